#include "services/merge/masters.h"

#include "services/masters/accounts/actgrpservice.h"
#include "services/masters/accounts/actmstservice.h"
#include "services/masters/general/locations.h"
#include "services/masters/general/smallmasters.h"
#include "services/masters/products/fields.h"
#include "services/masters/products/parts.h"
#include "services/masters/products/prdgroups.h"
#include "services/masters/products/prdrates.h"
#include "services/masters/products/productentry.h"
#include "services/masters/products/unitconversions.h"
#include "platform/db/savepoint.h"
#include "services/masters/products/units.h"
#include "platform/db/error.h"
#include "services/merge/namemap.h"

#include <QFileInfo>

#include <QHash>

#include <algorithm>
#include <array>

namespace vv::merge {

namespace {

const NameTable kActGrp{QStringLiteral("ActGrpMst"), QStringLiteral("ActGrpId"), QStringLiteral("ActGrpName"), true};
const NameTable kAct{QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"), true};
const NameTable kTerm{QStringLiteral("TermMst"), QStringLiteral("TermId"), QStringLiteral("TermName"), false};
const NameTable kUnit{QStringLiteral("UnitMst"), QStringLiteral("UnitId"), QStringLiteral("UnitName"), false};
const NameTable kField{QStringLiteral("PrdFld"), QStringLiteral("PrdFldId"), QStringLiteral("PrdFldName"), true};
const NameTable kLoc{QStringLiteral("LocMst"), QStringLiteral("LocId"), QStringLiteral("LocName"), true};
const NameTable kGdn{QStringLiteral("GdnMst"), QStringLiteral("GdnId"), QStringLiteral("GdnName"), true};
const NameTable kCost{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), true};
const NameTable kCity{QStringLiteral("CityMst"), QStringLiteral("CityId"), QStringLiteral("CityName"), false};
const NameTable kState{QStringLiteral("StateMst"), QStringLiteral("StateId"), QStringLiteral("StateName"), false};
const NameTable kCountry{QStringLiteral("CountryMst"), QStringLiteral("CountryId"), QStringLiteral("CountryName"), false};

struct Context {
    MergeRun& run;
    MergeSource& src;
    db::Connection& mst;
    maintenance::MaintenanceStep& step;
    QString srcFile;

    NameMap map(const NameTable& t) { return NameMap(mst, run.target.companyId, src.masters(), t); }

    // The source rows of a table, of the source company where it keeps one.
    db::Recordset rows(const NameTable& t, const QString& columns)
    {
        const QString sql = QStringLiteral("select ") + t.idCol + QStringLiteral(", ") + columns
                            + QStringLiteral(" from ") + t.table;
        return t.companyScope ? src.masters().query(sql + QStringLiteral(" where NewId = ?"), {run.sourceCompany})
                              : src.masters().query(sql);
    }

    QString where(const NameTable& t, qint64 id) const
    {
        return QStringLiteral(" (") + srcFile + QStringLiteral(", ") + t.table + QLatin1Char(' ')
               + QString::number(id) + QStringLiteral(")");
    }

    void refuse(const QString& what, const NameTable& t, qint64 id, const QString& why)
    {
        run.refusals << what + where(t, id) + QStringLiteral(": ") + why;
    }

    // Runs one row's save; a failing statement is collected with the step's
    // word and the row is skipped. A failure that ended the transaction
    // (the file locked, the disk full) ends the run.
    template <typename Fn>
    void guarded(const QString& word, const QString& what, const NameTable& t, qint64 id, Fn&& fn)
    {
        try {
            fn();
        } catch (const db::Error& e) {
            if (e.kind() == db::Error::Kind::Locked || !mst.inTransaction())
                throw;
            if (e.number() == 0) {
                refuse(what, t, id, e.description());
            } else {
                run.errors << word + e.description() + QLatin1Char(' ') + QString::number(e.number())
                                  + QLatin1Char(' ') + db::Error::source();
                refuse(what, t, id, e.description());
            }
        }
    }

    void begin(const QString& table, int rowCount)
    {
        maintenance::reachedMaintenanceStep(QStringLiteral("masters ") + table);
        step.progress(0, rowCount);
    }

    // Copies rows [0, n) a chunk at a time, each chunk under one savepoint:
    // `mark()` notes the step's counts as a chunk begins, `inChunk(i)` copies
    // row i with every refusal decided before it writes, and lets a failing
    // statement go. A chunk in which one fails is rolled back whole;
    // `restore()` takes the step's own record (names added, counts as
    // marked) back to what the file now holds, and the chunk's rows are
    // copied again one at a time by `alone(i)`, each under a savepoint of its
    // own and guarded, so the failing row alone is left out. A failure that
    // ended the transaction ends the run.
    template <typename Mark, typename InChunk, typename Restore, typename Alone>
    void inChunks(size_t n, Mark&& mark, InChunk&& inChunk, Restore&& restore, Alone&& alone)
    {
        constexpr size_t kChunk = 500;
        for (size_t first = 0; first < n; first += kChunk) {
            const size_t last = std::min(n, first + kChunk);
            const qsizetype refusals = run.refusals.size(), errors = run.errors.size();
            mark();
            try {
                db::Savepoint sp(mst, QStringLiteral("merge_rows"));
                for (size_t i = first; i < last; ++i) {
                    inChunk(i);
                    step.progress(static_cast<int>(i + 1), static_cast<int>(n));
                }
                sp.commit();
                continue;
            } catch (const db::Error& e) {
                if (e.kind() == db::Error::Kind::Locked || !mst.inTransaction())
                    throw;
            }
            run.refusals.erase(run.refusals.begin() + refusals, run.refusals.end());
            run.errors.erase(run.errors.begin() + errors, run.errors.end());
            restore();
            for (size_t i = first; i < last; ++i) {
                alone(i);
                step.progress(static_cast<int>(i + 1), static_cast<int>(n));
            }
        }
    }
};

QString quoted(const QString& name) { return QLatin1Char('\'') + name + QLatin1Char('\''); }

void accountGroups(Context& c)
{
    NameMap groups = c.map(kActGrp);
    const db::Recordset rs = c.rows(kActGrp, QStringLiteral("ActGrpName, ActGrpType, ActGrpCode"));
    c.begin(kActGrp.table, static_cast<int>(rs.size()));
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        if (groups.find(name) == 0) {
            const QString what = QStringLiteral("Account group ") + quoted(name);
            c.guarded(QStringLiteral("(Account Groups) "), what, kActGrp, srcId, [&] {
                masters::ActGrpInput in;
                in.name = name;
                in.code = rs.field(i, 3).toString();
                in.typePosition = masters::groupTypePosition(rs.field(i, 2).toString());
                const masters::ActGrpSaved s = masters::SaveActGrp(c.mst, in, c.run.target.companyId, c.run.target.yearId);
                if (s.fault != masters::ActGrpFault::None) {
                    c.refuse(what, kActGrp, srcId, masters::actGrpFaultText(s.fault));
                    return;
                }
                // A copied group carries no flags and names the user who merged it.
                c.mst.execute(QStringLiteral("update ActGrpMst set ActGrpExt = '', UserId = ? where ActGrpId = ?"),
                              {c.run.target.userId, s.id});
                groups.added(name, s.id);
                ++n;
            });
        }
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
    c.run.line(QStringLiteral("Account Groups Merged : "), n);
}

void accounts(Context& c)
{
    NameMap accts = c.map(kAct);
    const NameMap groups = c.map(kActGrp);
    const db::Recordset rs = c.rows(kAct, QStringLiteral("ActName, ActType, ActUsrCode1, ActUsrCode2, Mstts, ActGrpId"));
    c.begin(kAct.table, static_cast<int>(rs.size()));
    const MastersVariant& v = c.run.v().masters;
    // The source accounts' details, read once.
    QHash<qint64, db::Recordset::Row> det;
    if (v.accountDetails) {
        QString cols;
        for (const QString& col : masters::actDetCopyColumns())
            cols += QStringLiteral(", ") + col;
        c.src.masters().forEach(QStringLiteral("select ActId") + cols
                                    + QStringLiteral(" from ActDet where ActId in (select ActId from ActMst where "
                                                     "NewId = ?) order by ActId"),
                                {c.run.sourceCompany}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                                    const qint64 id = r[0].toInt();
                                    if (!det.contains(id))
                                        det.insert(id, db::Recordset::Row(r.begin() + 1, r.end()));
                                    return true;
                                });
    }
    const masters::ActCopyBy by{c.run.target.companyId, c.run.target.yearId,
                                v.accountLocationAndUser ? c.run.target.locId : 0,
                                v.accountLocationAndUser ? c.run.target.userId : 0};
    masters::TakenActNames taken(c.mst, c.run.target.companyId);
    qint64 n = 0, atChunk = 0;
    // One account; `alone`: guarded, the account and its details under a savepoint of their own.
    const auto account = [&](size_t i, bool alone) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        const QString what = QStringLiteral("Account ") + quoted(name);
        const auto details = [&](qint64 id) {
            const auto it = det.constFind(srcId);
            if (it != det.cend())
                masters::addCopiedActDet(c.mst, static_cast<int>(id), *it);
        };
        const auto body = [&] {
            qint64 id = accts.find(name);
            if (id != 0) {
                details(id);
                return;
            }
            const qint64 srcGroup = rs.field(i, 6).toInt();
            masters::ActCopy in;
            in.name = name;
            in.type = rs.field(i, 2).toString();
            in.code1 = rs.field(i, 3).toString();
            in.code2 = rs.field(i, 4).toInt();
            in.mstts = rs.field(i, 5).toInt();
            in.groupId = static_cast<int>(groups.remap(srcGroup));
            if (in.groupId == 0) {
                c.refuse(what, kAct, srcId,
                         QStringLiteral("group ") + quoted(groups.sourceName(srcGroup))
                             + QStringLiteral(" not found in this company."));
                return;
            }
            // The account and its details go in together or not at all; a
            // refused account writes nothing.
            bool refused = false;
            const auto save = [&] {
                const masters::ActSaved s = masters::addCopiedAct(c.mst, in, by, taken);
                if (s.fault != masters::ActFault::None) {
                    c.refuse(what, kAct, srcId, masters::actFaultText(s.fault));
                    refused = true;
                    return;
                }
                id = s.id;
                details(id);
            };
            if (alone)
                db::allOrNothing(c.mst, QStringLiteral("merge_account"), save);
            else
                save();
            if (refused)
                return;
            taken.added(c.mst, static_cast<int>(id));
            accts.added(name, id);
            ++n;
        };
        if (alone)
            c.guarded(QStringLiteral("(Accounts) "), what, kAct, srcId, body);
        else
            body();
    };
    c.inChunks(
        rs.size(), [&] { atChunk = n; }, [&](size_t i) { account(i, false); },
        [&] {
            accts = c.map(kAct);
            taken = masters::TakenActNames(c.mst, c.run.target.companyId);
            n = atChunk;
        },
        [&](size_t i) { account(i, true); });
    c.run.line(QStringLiteral("Accounts Merged : "), n);
}

// Terms, godowns and cost centres: the small masters' save.
void smallMaster(Context& c, masters::SmallMaster kind, const NameTable& t, const QString& word,
                 const QString& caption, const QString& logText)
{
    NameMap rows = c.map(t);
    const bool term = kind == masters::SmallMaster::Term;
    const QString p = kind == masters::SmallMaster::Godown ? QStringLiteral("Gdn") : QStringLiteral("Cost");
    const db::Recordset rs =
        term ? c.rows(t, QStringLiteral("TermName"))
             : c.rows(t, p + QStringLiteral("Name, ") + p + QStringLiteral("Code, ") + p + QStringLiteral("Rmk, LocId"));
    std::optional<NameMap> locs;
    if (!term)
        locs.emplace(c.map(kLoc));
    c.begin(t.table, static_cast<int>(rs.size()));
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        if (rows.find(name) == 0) {
            const QString what = caption + quoted(name);
            c.guarded(word, what, t, srcId, [&] {
                masters::Saver by{c.run.target.companyId, 0, c.run.target.userId};
                QString code, remark;
                if (!term) {
                    code = rs.field(i, 2).toString();
                    remark = rs.field(i, 3).toString();
                    by.locId = static_cast<int>(locs->remap(rs.field(i, 4).toInt()));
                }
                if (const auto r = masters::validateSmallMaster(c.mst, kind, by.companyId, 0, code, name)) {
                    c.refuse(what, t, srcId, r->message);
                    return;
                }
                rows.added(name, masters::saveSmallMaster(c.mst, kind, by, 0, code, name, remark));
                ++n;
            });
        }
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
    c.run.line(logText, n);
}

void units(Context& c)
{
    NameMap rows = c.map(kUnit);
    const db::Recordset rs = c.rows(kUnit, QStringLiteral("UnitName, UnitSName"));
    c.begin(kUnit.table, static_cast<int>(rs.size()));
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        if (rows.find(name) == 0)
            c.guarded(QStringLiteral("(Units) "), QStringLiteral("Unit ") + quoted(name), kUnit, srcId, [&] {
                rows.added(name, masters::products::saveUnit(c.mst, {0, name, rs.field(i, 2).toString()}));
                ++n;
            });
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
    c.run.line(QStringLiteral("Units Merged : "), n);
}

void fields(Context& c)
{
    NameMap rows = c.map(kField);
    const db::Recordset rs = c.rows(kField, QStringLiteral("PrdFldName, PrdFldValId"));
    c.begin(kField.table, static_cast<int>(rs.size()));
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        if (rows.find(name) == 0)
            c.guarded(QStringLiteral("(Products parts) "), QStringLiteral("Product field ") + quoted(name), kField,
                      srcId, [&] {
                          masters::products::FieldSave in;
                          in.name = name;
                          in.kind = static_cast<int>(rs.field(i, 2).toInt());
                          rows.added(name, masters::products::saveField(c.mst, c.run.target.companyId, in));
                          ++n;
                      });
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
    c.run.line(QStringLiteral("Product Fields Merged : "), n);
}

const NameTable kPrd{QStringLiteral("PrdMst"), QStringLiteral("PrdId"), QStringLiteral("PrdName"), true};
const NameTable kGrp{QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId"), QStringLiteral("PrdGrpName"), true};
const NameTable kGrpMn{QStringLiteral("PrdGrpMn"), QStringLiteral("PrdGrpMnId"), QStringLiteral("PrdGrpMnName"), true};

NameTable partTable(int k)
{
    const QString n = QString::number(k);
    return {QStringLiteral("PrdMst") + n, QStringLiteral("PrdId") + n, QStringLiteral("PrdName") + n, true};
}

// The rows hanging on the source's products, read once, by source product,
// each product's in its own order.
using ByProduct = QHash<qint64, std::vector<db::Recordset::Row>>;

ByProduct byProduct(Context& c, const QString& table, const QString& columns, const QString& idCol)
{
    ByProduct out;
    c.src.masters().forEach(QStringLiteral("select PrdId, ") + columns + QStringLiteral(" from ") + table
                                + QStringLiteral(" where PrdId in (select PrdId from PrdMst where NewId = ?) "
                                                 "order by PrdId, ")
                                + idCol,
                            {c.run.sourceCompany}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                                out[r[0].toInt()].emplace_back(r.begin() + 1, r.end());
                                return true;
                            });
    return out;
}

const std::vector<db::Recordset::Row>& rowsOf(const ByProduct& rows, qint64 srcId)
{
    static const std::vector<db::Recordset::Row> none;
    const auto it = rows.constFind(srcId);
    return it == rows.cend() ? none : *it;
}

// Products with their groups, main groups, part entries, suppliers and field
// values: the product window's save, one product at a time. The source's
// groups, main groups and the rows hanging on its products are read once
// before the first product.
class Products {
public:
    explicit Products(Context& c) : c(c), units(c.map(kUnit)), accts(c.map(kAct)), flds(c.map(kField)), gdns(c.map(kGdn))
    {
        mapTargets();
        c.src.masters().forEach(
            QStringLiteral("select PrdGrpId, PrdGrpName, PrdGrpCode, PrdGrpRmk, PrdGrpMnId from PrdGrpMst"), {},
            [this](const db::Recordset::Row& r, const std::vector<QString>&) {
                if (!srcGroups.contains(r[0].toInt()))
                    srcGroups.insert(r[0].toInt(), db::Recordset::Row(r.begin() + 1, r.end()));
                return true;
            });
        c.src.masters().forEach(QStringLiteral("select PrdGrpMnId, PrdGrpMnCode from PrdGrpMn"), {},
                                [this](const db::Recordset::Row& r, const std::vector<QString>&) {
                                    if (!srcMainCodes.contains(r[0].toInt()))
                                        srcMainCodes.insert(r[0].toInt(), r[1].toString());
                                    return true;
                                });
        suppliers = byProduct(c, QStringLiteral("PrdSource"), QStringLiteral("PrdSourceDt, ActId, SupplCode"),
                              QStringLiteral("PrdSourceId"));
        fieldValues = byProduct(c, QStringLiteral("PrdDetFld"), QStringLiteral("PrdFldId, PrdFldVal"),
                                QStringLiteral("PrdDetFldId"));
        partyRates = byProduct(c, QStringLiteral("PrtyWRate"),
                               QStringLiteral("UnitId, RateType, RateDate, ActId, PurRate, SalRate"),
                               QStringLiteral("PrtyWRateId"));
        if (c.run.v().masters.godownRatesAndConversions) {
            godownRates = byProduct(c, QStringLiteral("PrdGdnRate"),
                                    QStringLiteral("PGRId, GdnId, UnitId, RateDate, PurRate, SalRate"),
                                    QStringLiteral("PGRId"));
            conversionRows = byProduct(c, QStringLiteral("UnitCnv"), QStringLiteral("UnitCnvId, FrUnitId, ToUnitId, Factor"),
                                       QStringLiteral("UnitCnvId"));
        }
    }

    void run()
    {
        const db::Recordset rs = c.rows(
            kPrd, QStringLiteral("PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3, "
                                 "PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, PrdChaptHead, PrdNoCtrl, "
                                 "PrdExt1, PrdExt2, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5"));
        c.begin(kPrd.table, static_cast<int>(rs.size()));
        // The second bar counts the parts of one product as it is copied.
        c.step.subProgress(0, kParts);
        struct Counts {
            qint64 prd, group, main;
            std::array<qint64, 5> part;
        } marked{};
        const auto product = [&](size_t i, bool alone) {
            const qint64 srcId = rs.field(i, 0).toInt();
            const QString name = rs.field(i, 1).toString();
            if (prds.find(name) != 0)
                return;
            if (alone)
                c.guarded(QStringLiteral("(Products) "), QStringLiteral("Product ") + quoted(name), kPrd, srcId,
                          [&] { copy(rs, i, srcId, name, true); });
            else
                copy(rs, i, srcId, name, false);
        };
        c.inChunks(
            rs.size(), [&] { marked = {nPrd, nGroup, nMain, nPart}; }, [&](size_t i) { product(i, false); },
            [&] {
                mapTargets();
                nPrd = marked.prd;
                nGroup = marked.group;
                nMain = marked.main;
                nPart = marked.part;
            },
            [&](size_t i) { product(i, true); });
        c.step.subProgress(0, 0);
        c.run.line(QStringLiteral("Product Main Groups Merged : "), nMain);
        c.run.line(QStringLiteral("Product Sub Groups Merged : "), nGroup);
        for (int k = 0; k < 5; ++k)
            c.run.line(QStringLiteral("Product Part%1 Merged : ").arg(k + 1), nPart[k]);
        c.run.line(QStringLiteral("Products Merged : "), nPrd);
    }

private:
    // The names the target holds now, of the tables the step adds to.
    void mapTargets()
    {
        prds = c.map(kPrd);
        grps = c.map(kGrp);
        mains = c.map(kGrpMn);
        for (int k = 1; k <= 5; ++k)
            parts[k - 1] = c.map(partTable(k));
    }

    // One product; `alone`: under a savepoint of its own (the caller guards it).
    void copy(const db::Recordset& rs, size_t i, qint64 srcId, const QString& name, bool alone)
    {
        namespace p = masters::products;
        auto text = [&](int col) { return rs.field(i, col).toString(); };
        c.step.subProgress(0, kParts);
        p::ProductEntry e;
        e.name = name;
        e.spec = text(2);
        e.code = text(3);
        e.type = text(4);
        e.subGroupId = group(rs.field(i, 5).toInt());
        c.step.subProgress(2, kParts);
        // A first unit this company lacks is its unit 1.
        e.unit1 = static_cast<int>(units.remap(rs.field(i, 6).toInt()));
        if (e.unit1 == 0)
            e.unit1 = 1;
        if (c.run.v().masters.otherUnits) {
            e.unit2 = static_cast<int>(units.remap(rs.field(i, 7).toInt()));
            e.unit3 = static_cast<int>(units.remap(rs.field(i, 8).toInt()));
        }
        e.minLevel = rs.field(i, 9).toDouble();
        e.maxLevel = rs.field(i, 10).toDouble();
        e.reorder = rs.field(i, 11).toDouble();
        e.tariff = text(12);
        e.idMark = text(13);
        e.chapter = text(14);
        e.batchControl = text(15) == QLatin1String("1");
        e.ext1 = text(16);
        e.ext2 = text(17);
        for (int k = 1; k <= 5; ++k) {
            e.parts[k - 1] = part(k, rs.field(i, 17 + k).toInt());
            c.step.subProgress(2 + k, kParts);
        }
        for (const db::Recordset::Row& r : rowsOf(suppliers, srcId))
            e.suppliers.push_back({QDate::fromString(r[0].toString().left(10), Qt::ISODate),
                                   static_cast<int>(accts.remap(r[1].toInt())), r[2].toString()});
        for (const db::Recordset::Row& r : rowsOf(fieldValues, srcId))
            e.fields.push_back({static_cast<int>(flds.remap(r[0].toInt())), QString(), r[1].toString()});
        // The product and the rows hanging on it go in together or not at all.
        // The product's save decides its refusal before it writes, under a
        // savepoint of its own; its rates and conversions follow it.
        try {
            int id = 0;
            const auto save = [&] {
                id = p::SavePrdMst(c.mst, c.run.target.companyId, c.run.target.locId, c.run.target.userId, e);
                // The product's save wrote its suppliers and field values.
                c.step.subProgress(10, kParts);
                rates(srcId, id, name);
                c.step.subProgress(11, kParts);
                conversions(srcId, id, name);
                c.step.subProgress(kParts, kParts);
            };
            if (alone)
                db::allOrNothing(c.mst, QStringLiteral("merge_product"), save);
            else
                save();
            prds.added(e.name.toUpper(), id);
            ++nPrd;
        } catch (const p::ProductRefused& r) {
            c.refuse(QStringLiteral("Product ") + quoted(name), kPrd, srcId, r.refusal.message);
        }
    }

    void rates(qint64 srcId, int id, const QString& name)
    {
        namespace p = masters::products;
        p::RatesCopy copy{c.run.target.companyId, c.run.target.locId, c.run.target.userId, id, {}, {}};
        for (const db::Recordset::Row& r : rowsOf(partyRates, srcId)) {
            const long unit = c.run.v().masters.otherUnits ? static_cast<long>(units.remap(r[0].toInt())) : 0;
            copy.rates.push_back({unit, r[1].toString(), QDate::fromString(r[2].toString().left(10), Qt::ISODate),
                                  static_cast<long>(accts.remap(r[3].toInt())), r[4].toDouble(), r[5].toDouble()});
        }
        const NameTable rateTable{QStringLiteral("PrdGdnRate"), QStringLiteral("PGRId"), QString(), false};
        for (const db::Recordset::Row& r : rowsOf(godownRates, srcId)) {
            const long gdn = static_cast<long>(gdns.remap(r[1].toInt()));
            // Godowns come over after products: a godown only the source has
            // leaves its rate out, never at godown 0.
            if (gdn == 0) {
                c.refuse(QStringLiteral("Godown rate of product ") + quoted(name), rateTable, r[0].toInt(),
                         QStringLiteral("godown ") + quoted(gdns.sourceName(r[1].toInt()))
                             + QStringLiteral(" not found in this company."));
                continue;
            }
            copy.godownRates.push_back({gdn, static_cast<long>(units.remap(r[2].toInt())),
                                        QDate::fromString(r[3].toString().left(10), Qt::ISODate), r[4].toDouble(),
                                        r[5].toDouble()});
        }
        if (!copy.rates.empty() || !copy.godownRates.empty())
            p::addCopiedRates(c.mst, copy);
    }

    void conversions(qint64 srcId, int id, const QString& name)
    {
        namespace p = masters::products;
        const NameTable cnvTable{QStringLiteral("UnitCnv"), QStringLiteral("UnitCnvId"), QString(), false};
        for (const db::Recordset::Row& r : rowsOf(conversionRows, srcId)) {
            p::CnvInput in;
            in.from = static_cast<int>(units.remap(r[1].toInt()));
            in.to = static_cast<int>(units.remap(r[2].toInt()));
            in.factor = r[3].toString();
            try {
                p::saveConversion(c.mst, c.run.target.companyId, id, in);
            } catch (const db::Error& e) {
                if (e.number() != 0 || !c.mst.inTransaction())
                    throw;
                c.refuse(QStringLiteral("Unit conversion of product ") + quoted(name), cnvTable, r[0].toInt(),
                         e.description());
            }
        }
    }

    int mainGroup(qint64 srcId)
    {
        if (srcId <= 0)
            return 0;
        const QString name = mains.sourceName(srcId);
        if (const qint64 id = mains.find(name))
            return static_cast<int>(id);
        masters::products::MainGroupInput in;
        in.name = name;
        in.code = srcMainCodes.value(srcId);
        try {
            const int id = masters::products::saveMainGroup(c.mst, c.run.target.companyId, c.run.target.locId,
                                                            c.run.target.userId, in);
            mains.added(name, id);
            ++nMain;
            c.step.subProgress(1, kParts);
            return id;
        } catch (const masters::products::GroupRefused& r) {
            c.refuse(QStringLiteral("Product main group ") + quoted(name), kGrpMn, srcId, masters::products::groupFaultMessage(r.fault, true));
            return 0;
        }
    }

    int group(qint64 srcId)
    {
        if (srcId <= 0)
            return 0;
        const auto src = srcGroups.constFind(srcId);
        if (src == srcGroups.cend())
            return 0;
        const db::Recordset::Row& row = *src;
        const QString name = row[0].toString();
        if (const qint64 id = grps.find(name))
            return static_cast<int>(id);
        masters::products::SubGroupInput in;
        in.name = name;
        in.code = row[1].toString();
        in.remark = row[2].toString();
        in.mainGroupId = mainGroup(row[3].toInt());
        try {
            const int id = masters::products::saveSubGroup(c.mst, c.run.target.companyId, c.run.target.locId,
                                                           c.run.target.userId, in);
            grps.added(name, id);
            ++nGroup;
            return id;
        } catch (const masters::products::GroupRefused& r) {
            c.refuse(QStringLiteral("Product group ") + quoted(name), kGrp, srcId, masters::products::groupFaultMessage(r.fault, false));
            return 0;
        }
    }

    int part(int k, qint64 srcId)
    {
        if (srcId < 1)
            return 0;
        NameMap& m = parts[k - 1];
        const QString name = m.sourceName(srcId);
        // The part lists take no empty entry: an entry the source lacks is none.
        if (nameKey(name).isEmpty())
            return 0;
        if (const qint64 id = m.find(name))
            return static_cast<int>(id);
        masters::products::PartSave in;
        in.list = k;
        in.name = name;
        const int id = masters::products::savePart(c.mst, c.run.target.companyId, in);
        m.added(name, id);
        ++nPart[k - 1];
        return id;
    }

    // The second bar's steps for one product: 1 its main group added, 2 its
    // group, 3 to 7 its part lists, 10 the product with its suppliers and
    // field values, 11 its rates, 12 its conversions.
    static constexpr int kParts = 12;
    Context& c;
    NameMap prds, grps, mains, units, accts, flds, gdns;
    std::array<NameMap, 5> parts;
    QHash<qint64, db::Recordset::Row> srcGroups;  // name, code, remark, main group
    QHash<qint64, QString> srcMainCodes;
    ByProduct suppliers, fieldValues, partyRates, godownRates, conversionRows;
    qint64 nPrd = 0, nGroup = 0, nMain = 0;
    std::array<qint64, 5> nPart{};
};

void locations(Context& c)
{
    NameMap rows = c.map(kLoc);
    const NameMap cities = c.map(kCity), states = c.map(kState), countries = c.map(kCountry);
    QString cols = QStringLiteral("LocCityId, LocStateId, LocCountryId");
    for (const QString& col : masters::locationCopyColumns())
        cols += QStringLiteral(", ") + col;
    const db::Recordset rs = c.rows(kLoc, cols);
    const int nameAt = 4 + 1;  // LocName follows LocCode
    c.begin(kLoc.table, static_cast<int>(rs.size()));
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, nameAt).toString();
        if (rows.find(name) == 0)
            c.guarded(QStringLiteral("(Merging locations) "), QStringLiteral("Location ") + quoted(name), kLoc, srcId,
                      [&] {
                          masters::LocationCopy in;
                          in.cityId = cities.remap(rs.field(i, 1).toInt());
                          in.stateId = states.remap(rs.field(i, 2).toInt());
                          in.countryId = countries.remap(rs.field(i, 3).toInt());
                          for (size_t k = 0; k < masters::locationCopyColumns().size(); ++k)
                              in.texts.push_back(rs.field(i, static_cast<int>(4 + k)).toString());
                          rows.added(name, masters::addCopiedLocation(c.mst, in, c.run.target.companyId,
                                                                      c.run.target.userId));
                          ++n;
                      });
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
    c.run.line(QStringLiteral("Locations Merged : "), n);
}

} // namespace

void mergeMasters(MergeRun& run, MergeSource& src, db::Connection& mst, maintenance::MaintenanceRun& frame)
{
    MergeRun staged = run;
    frame.step(QStringLiteral("masters"), QStringLiteral("Account Group Master"), mst,
               [&](maintenance::MaintenanceStep& step) {
                   staged = run;
                   Context c{staged, src, mst, step, QFileInfo(src.masters().path()).fileName()};
                   accountGroups(c);
                   frame.status(QStringLiteral("Account Master"));
                   accounts(c);
                   frame.status(QStringLiteral("Term Master"));
                   smallMaster(c, masters::SmallMaster::Term, kTerm, QStringLiteral("(Terms) "),
                               QStringLiteral("Term "), QStringLiteral("Terms Merged : "));
                   frame.status(QStringLiteral("Unit Master"));
                   units(c);
                   frame.status(QStringLiteral("Product Field Master"));
                   fields(c);
                   frame.status(QStringLiteral("Product Master"));
                   Products(c).run();
                   if (!c.run.v().masters.locationsGodownsCostCentres)
                       return;
                   frame.status(QStringLiteral("Location Master"));
                   locations(c);
                   frame.status(QStringLiteral("Godown Master"));
                   smallMaster(c, masters::SmallMaster::Godown, kGdn, QStringLiteral("(Godown) "),
                               QStringLiteral("Godown "), QStringLiteral("Godowns Merged : "));
                   frame.status(QStringLiteral("Cost Center Master"));
                   smallMaster(c, masters::SmallMaster::CostCentre, kCost, QStringLiteral("(Cost centers) "),
                               QStringLiteral("Cost centre "), QStringLiteral("Cost Entry Merged : "));
               });
    // The counts and refusals are the run's only once the masters committed.
    run = staged;
}

} // namespace vv::merge

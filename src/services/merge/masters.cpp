#include "services/merge/masters.h"

#include "masters/accounts/actgrpservice.h"
#include "masters/accounts/actmstservice.h"
#include "masters/general/locations.h"
#include "masters/general/smallmasters.h"
#include "masters/products/fields.h"
#include "masters/products/units.h"
#include "platform/db/error.h"
#include "services/merge/namemap.h"

#include <QFileInfo>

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
    QString detCols;
    for (const QString& col : masters::actDetCopyColumns())
        detCols += (detCols.isEmpty() ? QString() : QStringLiteral(", ")) + col;
    const QString detSql = QStringLiteral("select ") + detCols + QStringLiteral(" from ActDet where ActId = ?");
    const masters::ActCopyBy by{c.run.target.companyId, c.run.target.yearId, c.run.target.locId, c.run.target.userId};
    qint64 n = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const qint64 srcId = rs.field(i, 0).toInt();
        const QString name = rs.field(i, 1).toString();
        const QString what = QStringLiteral("Account ") + quoted(name);
        c.guarded(QStringLiteral("(Accounts) "), what, kAct, srcId, [&] {
            qint64 id = accts.find(name);
            if (id == 0) {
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
                const masters::ActSaved s = masters::addCopiedAct(c.mst, in, by);
                if (s.fault != masters::ActFault::None) {
                    c.refuse(what, kAct, srcId, masters::actFaultText(s.fault));
                    return;
                }
                id = s.id;
                accts.added(name, id);
                ++n;
            }
            const db::Recordset det = c.src.masters().query(detSql, {srcId});
            if (!det.empty())
                masters::addCopiedActDet(c.mst, static_cast<int>(id), det.rows().front());
        });
        c.step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
    }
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

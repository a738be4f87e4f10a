#include "services/merge/importdb.h"

#include "common/libcombo.h"
#include "services/masters/accounts/actmstservice.h"
#include "services/masters/products/prdgroups.h"
#include "services/masters/products/productentry.h"
#include "services/masters/products/units.h"
#include "platform/db/filecheck.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <memory>
#include <vector>

namespace vv::merge {

namespace p = masters::products;

ImportError::ImportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString importFilePath(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // Only a plain file of the folder itself, whatever the case of its name.
    const QStringList found =
        dir.entryList({QString::fromLatin1(kImportFileName)}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : found)
        if (name.compare(QLatin1String(kImportFileName), Qt::CaseInsensitive) == 0
            && QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    return {};
}

namespace {

// A table of the import database read whole, in the order the database
// returns its rows; the columns in the order asked for, each value as text,
// a Null as empty text.
struct SourceRows {
    QString path;
    std::vector<std::vector<QString>> rows;
};

SourceRows readTable(const QString& folder, const QString& table, const std::vector<QString>& columns)
{
    SourceRows out;
    out.path = importFilePath(folder);
    if (out.path.isEmpty())
        throw ImportError(kImportNotFound);
    try {
        const std::unique_ptr<db::Connection> cn = db::Connection::openReadOnly(out.path);
        std::vector<QString> names;
        cn->scan(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table},
                 [&](const db::Connection::RowView& r) {
                     names.push_back(r.text(0));
                     return true;
                 });
        if (names.empty())
            throw ImportError(QStringLiteral("Database ") + out.path + QStringLiteral(" has no table ") + table
                              + QStringLiteral("."));
        // Column names are compared without regard to case; `select *` gives
        // the columns in the table's own order, so no name read from the file
        // goes into a statement.
        std::vector<int> at;
        for (const QString& col : columns) {
            int found = -1;
            for (size_t i = 0; i < names.size() && found < 0; ++i)
                if (names[i].compare(col, Qt::CaseInsensitive) == 0)
                    found = static_cast<int>(i);
            if (found < 0)
                throw ImportError(QStringLiteral("Table ") + table + QStringLiteral(" of ") + out.path
                                  + QStringLiteral(" has no column ") + col + QStringLiteral("."));
            at.push_back(found);
        }
        cn->scan(QStringLiteral("select * from ") + table, {}, [&](const db::Connection::RowView& r) {
            std::vector<QString> row;
            row.reserve(at.size());
            for (int i : at)
                row.push_back(r.text(i));
            out.rows.push_back(std::move(row));
            return true;
        });
    } catch (const db::Error& e) {
        throw ImportError(QStringLiteral("File ") + out.path + QStringLiteral(" cannot be read: ") + db::sourceReason(e));
    }
    return out;
}

// A row a service refused: its message, and the row is left out whole.
struct RowRefused {
    QString message;
};

// Runs one source row under a savepoint of the import's transaction. A
// service's refusal undoes the row and is named; any other failure ends the
// import (its transaction rolls back).
template <typename Work>
bool importRow(db::Connection& mst, ImportOutcome& out, const QString& table, const QString& path, size_t index,
               Work&& work)
{
    QString refusal;
    {
        db::Savepoint sp(mst, QStringLiteral("import_row"));
        try {
            work();
            sp.commit();
            return true;
        } catch (const RowRefused& r) {
            refusal = r.message;
        } catch (const p::ProductRefused& r) {
            refusal = r.refusal.message;
        } catch (const p::GroupRefused& r) {
            refusal = p::groupFaultMessage(r.fault, false);
        } catch (const db::Error& e) {
            // The services' own refusals carry no SQLite error number.
            if (e.number() != 0 || e.kind() == db::Error::Kind::Locked || !mst.inTransaction())
                throw;
            refusal = e.description();
        }
    }
    out.refused << QStringLiteral("Row %1 of ").arg(index + 1) + table + QStringLiteral(" in ") + path
                       + QStringLiteral(": ") + refusal;
    return false;
}

const std::vector<QString> kProductColumns{
    QStringLiteral("Name"),        QStringLiteral("Type"),     QStringLiteral("Capacity"),
    QStringLiteral("Company"),     QStringLiteral("Part5"),    QStringLiteral("BaseUnit"),
    QStringLiteral("Specification"), QStringLiteral("ProductCode"), QStringLiteral("SubGroup"),
    QStringLiteral("MainGroup")};
enum ProductColumn { Name, Type, Capacity, Company, Part5, BaseUnit, Specification, ProductCode, SubGroup, MainGroup };

inline constexpr int kGroupLength = 100;
inline constexpr int kProductNameLength = 200;

// The finds and adds of one product import, each through the masters' own
// service, inside the import's transaction. The ids of part entries, units
// and groups found or added are kept by name for the rest of the run: the
// transaction holds the file, so no other workstation changes them
// meanwhile, and what a refused row added is forgotten with it.
class ProductRows {
public:
    ProductRows(db::Connection& mst, const ImportTarget& t) : mst(mst), t(t) {}

    // Returns whether a product was added.
    bool import(const std::vector<QString>& row)
    {
        m_rowAdds.clear();
        p::ProductEntry e;
        // Part 1 is found or added for every row, an empty name too.
        const QString first = RmvQuote(row[Name]);
        e.parts[0] = part(1, first);
        QString name = first;
        for (int k = 2; k <= 5; ++k) {
            const QString piece = RmvQuote(row[Type + k - 2]);
            if (piece.isEmpty())
                continue;
            e.parts[k - 1] = part(k, piece);
            name += u'-' + piece;
        }
        e.unit1 = unit(RmvQuote(row[BaseUnit]));
        e.name = RmvQuote(name).left(kProductNameLength);
        if (productFound(e.name))
            return false;
        e.spec = row[Specification];
        e.code = row[ProductCode];
        e.type = QStringLiteral("3");
        e.subGroupId = group(RmvQuote(row[SubGroup]), RmvQuote(row[MainGroup]));
        if (const p::Refusal r = p::FormValidating(mst, t.companyId, e))
            throw RowRefused{r.message};
        p::SavePrdMst(mst, t.companyId, t.locId, t.userId, e);
        return true;
    }

    // The row was refused and rolled back: what it added is no longer there.
    void forgetRow()
    {
        for (const auto& [ids, key] : m_rowAdds)
            ids->remove(key);
        m_rowAdds.clear();
    }

private:
    using Ids = QHash<QString, int>;

    static QString key(const QString& name) { return name.trimmed().toUpper(); }

    // The id kept for the name, else `find`, else `add` (remembered as this row's).
    template <typename Find, typename Add>
    int kept(Ids& ids, const QString& name, Find&& find, Add&& add)
    {
        const QString k = key(name);
        if (const auto at = ids.constFind(k); at != ids.constEnd())
            return at.value();
        int id = find();
        if (id == 0) {
            id = add();
            m_rowAdds.emplace_back(&ids, k);
        }
        ids.insert(k, id);
        return id;
    }

    int part(int k, const QString& text)
    {
        const QString cut = text.left(p::kPartLength);
        return kept(
            m_parts[k - 1], cut,
            [&] {
                const auto found = p::findPartValue(mst, t.companyId, k, cut);
                return found ? found->id : 0;
            },
            [&] { return p::addPartValue(mst, t.companyId, k, cut).id; });
    }

    int unit(const QString& name)
    {
        return kept(
            m_units, name,
            [&] {
                const db::Recordset r = mst.query(
                    QStringLiteral("select UnitId from UnitMst where upper(trim(UnitName)) = ? order by UnitId limit 1"),
                    {key(name)});
                return r.empty() ? 0 : static_cast<int>(r[0].toInt());
            },
            [&] {
                // An added unit names the importing user and no extra text.
                const int id = p::saveUnit(mst, {0, name, name});
                mst.execute(QStringLiteral("update UnitMst set UnitExt = '', UserId = ? where UnitId = ?"),
                            {t.userId, id});
                return id;
            });
    }

    bool productFound(const QString& name)
    {
        // PrdSpec is read so that the planner takes the index on the
        // trimmed, upper-cased name rather than a covering one.
        return !mst.query(QStringLiteral("select PrdId, PrdSpec from PrdMst where NewId = ? and "
                                         "upper(trim(PrdName)) = ? limit 1"),
                          {t.companyId, name.trimmed().toUpper()})
                    .empty();
    }

    int mainGroup(const QString& name)
    {
        const QString cut = name.left(kGroupLength);
        return kept(
            m_mains, cut,
            [&] {
                const db::Recordset r = mst.query(QStringLiteral("select PrdGrpMnId from PrdGrpMn where NewId = ? and "
                                                                 "upper(trim(PrdGrpMnName)) = ? order by PrdGrpMnId "
                                                                 "limit 1"),
                                                  {t.companyId, key(cut)});
                return r.empty() ? 0 : static_cast<int>(r[0].toInt());
            },
            [&] {
                p::MainGroupInput in;
                in.name = cut;
                try {
                    return p::saveMainGroup(mst, t.companyId, t.locId, t.userId, in);
                } catch (const p::GroupRefused& g) {
                    throw RowRefused{p::groupFaultMessage(g.fault, true)};
                }
            });
    }

    // The sub group by name, added under its main group when missing; a
    // group found keeps its own main group, which is found or added all the same.
    int group(const QString& sub, const QString& main)
    {
        const int mainId = mainGroup(main.isEmpty() ? QStringLiteral("MAIN GROUP") : main);
        const QString cut = sub.left(kGroupLength);
        return kept(
            m_groups, cut,
            [&] {
                const db::Recordset r = mst.query(QStringLiteral("select PrdGrpId from PrdGrpMst where NewId = ? and "
                                                                 "upper(trim(PrdGrpName)) = ? order by PrdGrpId limit 1"),
                                                  {t.companyId, key(cut)});
                return r.empty() ? 0 : static_cast<int>(r[0].toInt());
            },
            [&] {
                p::SubGroupInput in;
                in.name = cut;
                in.mainGroupId = mainId;
                return p::saveSubGroup(mst, t.companyId, t.locId, t.userId, in);
            });
    }

    db::Connection& mst;
    const ImportTarget& t;
    std::array<Ids, 5> m_parts;
    Ids m_units, m_mains, m_groups;
    std::vector<std::pair<Ids*, QString>> m_rowAdds;
};

const std::vector<QString> kPartyColumns{
    QStringLiteral("Name"),   QStringLiteral("Code"),   QStringLiteral("Address1"), QStringLiteral("Address2"),
    QStringLiteral("City"),   QStringLiteral("PIN"),    QStringLiteral("phone1"),   QStringLiteral("Phone2"),
    QStringLiteral("Phone3"), QStringLiteral("Phone4"), QStringLiteral("LST"),      QStringLiteral("CST")};
enum PartyColumn { PName, PCode, Add1, Add2, City, Pin, Phone1, Phone2, Phone3, Phone4, Lst, Cst };

inline constexpr int kActNameLength = 50;
inline constexpr int kActCodeLength = 15;

// The company's accounts as the import finds a party already there (its
// name by upper(trim(ActName))) and as the save's checks compare them, read
// once for the run; a row rolled back is forgotten.
class PartyRows {
public:
    PartyRows(db::Connection& mst, const ImportTarget& t, int groupId)
        : mst(mst), t(t), groupId(groupId), m_taken(mst, t.companyId)
    {
        mst.scan(QStringLiteral("select upper(trim(ActName)) from ActMst where NewId = ? and ActName is not null"),
                 {t.companyId}, [&](const db::Connection::RowView& r) {
                     ++m_found[r.text(0)];
                     return true;
                 });
    }

    // Returns whether an account was added.
    bool import(const std::vector<QString>& row)
    {
        m_rowAdded = 0;
        // The name is tested as it is stored, cut to its width, so a long name
        // is found again by the next import.
        const QString name = row[PName].left(kActNameLength);
        if (m_found.contains(name.trimmed().toUpper()))
            return false;
        const int id = importParty(mst, t, groupId, m_taken, name, row);
        const db::Recordset stored =
            mst.query(QStringLiteral("select upper(trim(ActName)) from ActMst where ActId = ? and ActName is not null"), {id});
        m_rowFound = stored.empty() ? QString() : stored[0].toString();
        if (!stored.empty())
            ++m_found[m_rowFound];
        m_taken.added(mst, id);
        m_rowAdded = id;
        return true;
    }

    // The row was refused and rolled back: its account is no longer there.
    void forgetRow()
    {
        if (m_rowAdded == 0)
            return;
        m_taken.forget(m_rowAdded);
        if (const auto at = m_found.find(m_rowFound); at != m_found.end() && --at.value() <= 0)
            m_found.erase(at);
        m_rowAdded = 0;
    }

private:
    static int importParty(db::Connection& mst, const ImportTarget& t, int groupId, const masters::TakenActNames& taken,
                           const QString& name, const std::vector<QString>& row);

    db::Connection& mst;
    const ImportTarget& t;
    const int groupId;
    masters::TakenActNames m_taken;
    QHash<QString, int> m_found;  // how many accounts hold each found name
    int m_rowAdded = 0;
    QString m_rowFound;
};

// Adds the party's account and its details; returns its id.
int PartyRows::importParty(db::Connection& mst, const ImportTarget& t, int groupId, const masters::TakenActNames& taken,
                           const QString& name, const std::vector<QString>& row)
{
    masters::ActCopy in;
    in.name = name;
    in.code1 = row[PCode].left(kActCodeLength);
    in.code2 = 0;
    in.mstts = 1;
    in.groupId = groupId;
    const masters::ActSaved saved = masters::addCopiedAct(mst, in, {t.companyId, t.yearId, t.locId, t.userId}, taken);
    if (saved.fault != masters::ActFault::None)
        throw RowRefused{masters::actFaultText(saved.fault)};
    bool anyDetail = false;
    for (int c = Add1; c <= Cst; ++c)
        anyDetail = anyDetail || !row[c].isEmpty();
    if (!anyDetail)
        return saved.id;
    // In the order of actDetCopyColumns(); what the import has no column for
    // is empty text, the place ids and the country 0.
    const QString none;
    const db::Params details{row[PName].left(30),   none,  row[Add1].left(50),   row[Add2].left(50),
                             none /* MAdd3 */,      row[City].left(30), row[Pin].left(10), none /* MState */,
                             0 /* MCountry */,      row[Phone1].left(30), row[Phone2].left(20), row[Phone3].left(20),
                             row[Phone4].left(20),  none /* MPhoneO4 */, none /* MWLL */, none /* MFax */,
                             none /* MPhoneR */,    none /* MMobile */, none /* MEmail */, none /* MURL */,
                             row[Cst].left(20),     row[Lst].left(20), none /* ExRegNo */, none /* EccNo */,
                             none /* ExRng */,      none /* ExCom */, none /* ExDiv */, none /* MType */,
                             0 /* MCityId */,       0 /* MStateId */, 0 /* MCountryId */};
    masters::addCopiedActDet(mst, saved.id, details);
    return saved.id;
}

template <typename RowFn, typename RefusedFn>
ImportOutcome run(const QString& folder, const QString& table, const std::vector<QString>& columns,
                  db::Connection& mst, const ImportProgress& progress, RowFn&& importOne, RefusedFn&& refused)
{
    const SourceRows src = readTable(folder, table, columns);
    ImportOutcome out;
    out.rows = static_cast<qint64>(src.rows.size());
    const int total = static_cast<int>(src.rows.size());
    db::Transaction tx(mst);
    for (size_t i = 0; i < src.rows.size(); ++i) {
        bool added = false;
        if (!importRow(mst, out, table, src.path, i, [&] { added = importOne(src.rows[i]); }))
            refused();
        if (added)
            ++out.added;
        if (progress)
            progress(static_cast<int>(i + 1), total);
    }
    tx.commit();
    return out;
}

} // namespace

ImportOutcome importProducts(const QString& folder, db::Connection& mst, const ImportTarget& target,
                             const ImportProgress& progress)
{
    ProductRows rows(mst, target);
    return run(folder, QStringLiteral("Products"), kProductColumns, mst, progress,
               [&](const std::vector<QString>& row) { return rows.import(row); }, [&] { rows.forgetRow(); });
}

ImportOutcome importParties(const QString& folder, PartyKind kind, db::Connection& mst, const ImportTarget& target,
                            const ImportProgress& progress)
{
    // Customers go into the built-in group of sundry debtors, suppliers into
    // that of sundry creditors.
    const bool customers = kind == PartyKind::Customers;
    const int groupId = customers ? 4 : 5;
    PartyRows rows(mst, target, groupId);
    return run(folder, customers ? QStringLiteral("Customers") : QStringLiteral("Suppliers"), kPartyColumns, mst,
               progress, [&](const std::vector<QString>& row) { return rows.import(row); }, [&] { rows.forgetRow(); });
}

QString importSummary(const ImportOutcome& outcome, const QString& what)
{
    QString text = what + QStringLiteral(" Imported : ") + QString::number(outcome.added);
    if (outcome.refused.isEmpty())
        return text;
    text += QStringLiteral("\r\n") + QString::number(outcome.refused.size())
            + QStringLiteral(" rows were not imported:");
    // A message box holds a screenful; the rest are counted.
    constexpr int kShown = 20;
    for (int i = 0; i < outcome.refused.size() && i < kShown; ++i)
        text += QStringLiteral("\r\n") + outcome.refused[i];
    if (outcome.refused.size() > kShown)
        text += QStringLiteral("\r\n") + QStringLiteral("and %1 more.").arg(outcome.refused.size() - kShown);
    return text;
}

} // namespace vv::merge

#include "services/billwise/reallocate.h"

#include "common/cachedlist.h"
#include "platform/db/jetfunctions.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace vv::billwise {

namespace {

// A prefix as the service binds it for a comparison: trimmed, in capitals.
QString boundPrefKey(const QString& pref) { return pref.trimmed().toUpper(); }

// What SQLite makes of a text we store: trim() (our own, blanks only) and
// upper() (SQLite's own, plain letters only).
QString sqlTrim(const QString& s) { return db::trimSpaces(s); }
QString sqlUpperTrim(const QString& s)
{
    QString t = sqlTrim(s);
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return t;
}

// An integer column as stored: `exact` when it holds a whole number (only
// then can a comparison with a bound number match it), and the number the
// service reads from it (Null 0, text by its leading number).
struct Int {
    std::optional<qint64> exact;
    qint64 read = 0;
    static Int of(qint64 v) { return {v, v}; }
    static Int of(const db::Value& v)
    {
        return {v.type() == db::Value::Type::Integer ? std::optional<qint64>(v.toInt()) : std::nullopt, v.toInt()};
    }
    bool is(qint64 v) const { return exact && *exact == v; }
    db::Value value() const { return exact ? db::Value(*exact) : db::Value(); }
};

// Texts held once; 0 is Null.
class Texts {
public:
    static constexpr int null = 0;
    int id(const QString& s)
    {
        const auto it = m_ids.constFind(s);
        if (it != m_ids.cend())
            return *it;
        const int n = int(m_list.size());
        m_list.push_back(s);
        m_ids.insert(s, n);
        return n;
    }
    int of(const db::Value& v) { return v.isNull() ? null : id(v.toString()); }
    // A date as it is bound: ISO text, or Null when not a date.
    int ofDate(const QDate& d) { return of(db::Value(d)); }
    const QString& text(int id) const { return m_list[size_t(id)]; }
    db::Value value(int id) const { return id == null ? db::Value() : db::Value(m_list[size_t(id)]); }

private:
    std::vector<QString> m_list{QString()};
    QHash<QString, int> m_ids;
};

// Where a row stands against what is stored: `fromDb` while a stored row has
// its id (to be deleted when the row goes or another takes its id), `created`
// for a row the pass made (inserted at the end).
struct RowState {
    bool live = true;
    bool fromDb = true;
    bool created = false;
};

// The columns items and adjustments share, as stored or as the pass left
// them: the adjusting or owning document's identity, its account and its
// amount.
struct Stored : RowState {
    Int newId, oldId, locId, docId, docNo, file1Id, grpId, actId;
    int docPref = 0, prefKey = 0, docDate = 0, dueDate = 0, effect = 0;  // prefKey: upper(trim(coalesce(DocPref, '')))
    std::optional<double> docAmt;
};

// An open item (AgA1), without its remark and extension, which every write
// of the pass sets to empty text.
struct Item : Stored {
    int effectTrim = 0;     // trim(ActEffect)
    bool identity = false;  // every column a document's save sets, to be written
    bool amount = false;    // DocAmt to be written
    // Its place in the open lists, when it stands in one.
    bool open = false;
    qint64 openAct = 0;
    int openEffect = 0, openDate = 0;
};

// An adjustment (AgA2).
struct Adj : Stored {
    Int aga1Id;
    std::optional<double> adjAmt;
    bool whole = false;   // every column a document's save sets, to be written
    bool amount = false;  // AdjAmt to be written
};

// A document's identity in a row: company, year, location, kind, number,
// account, prefix key and direction.
using Key = std::array<qint64, 8>;
struct KeyHash {
    size_t operator()(const Key& k) const
    {
        size_t h = 1469598103934665603ull;
        for (const qint64 v : k)
            h = (h ^ std::hash<qint64>{}(v)) * 1099511628211ull;
        return h;
    }
};
using KeyIndex = std::unordered_map<Key, std::vector<qint64>, KeyHash>;

void addSorted(std::vector<qint64>& ids, qint64 id)
{
    ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
}
void removeSorted(std::vector<qint64>& ids, qint64 id)
{
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    if (it != ids.end() && *it == id)
        ids.erase(it);
}

std::optional<Key> keyOf(const Int& newId, const Int& oldId, const Int& locId, const Int& docId, const Int& docNo,
                         const Int& actId, int prefKey, int effect)
{
    if (!newId.exact || !oldId.exact || !locId.exact || !docId.exact || !docNo.exact || !actId.exact
        || effect == Texts::null)
        return std::nullopt;
    return Key{*newId.exact, *oldId.exact, *locId.exact, *docId.exact, *docNo.exact, *actId.exact, prefKey, effect};
}

// The largest id of a table plus one, as the service reads it inside the
// transaction, while the pass deletes and makes rows in memory.
class Ids {
public:
    Ids(db::Connection& cn, const QString& table, const QString& column) : m_cn(cn), m_table(table), m_column(column)
    {
        m_dbTop = highestBelow(std::nullopt);
    }
    qint64 next()
    {
        while (m_dbTop > 0 && m_deadDb.count(m_dbTop))
            m_dbTop = highestBelow(m_dbTop);
        const qint64 made = m_made.empty() ? 0 : *m_made.rbegin();
        return std::max(m_dbTop, made) + 1;
    }
    void made(qint64 id) { m_made.insert(id); }
    void dropped(qint64 id, bool fromDb)
    {
        m_made.erase(id);
        if (fromDb)
            m_deadDb.insert(id);
    }

private:
    qint64 highestBelow(std::optional<qint64> below)
    {
        const QString sql = QStringLiteral("Select Max(%1) from %2").arg(m_column, m_table);
        const db::Recordset rs = below ? m_cn.query(sql + QStringLiteral(" where %1 < ?").arg(m_column), {*below})
                                       : m_cn.query(sql);
        return rs.empty() || rs[0].isNull() ? 0 : rs[0].toInt();
    }
    db::Connection& m_cn;
    QString m_table, m_column;
    qint64 m_dbTop = 0;
    std::set<qint64> m_made;
    std::unordered_set<qint64> m_deadDb;
};

// The shared columns in the order readStored() takes them; an item's
// query follows them with trim(ActEffect), an adjustment's with AdjAmt.
const QString kStoredColumns = QStringLiteral(
    "NewId, OldId, LocId, DocId, DocNo, File1Id, GrpId, ActId, DocPref, upper(trim(coalesce(DocPref, ''))), DocDate, "
    "DueDate, ActEffect, DocAmt");
constexpr int kStoredCount = 14;
const QString kItemColumns = QStringLiteral("AgA1Id, ") + kStoredColumns + QStringLiteral(", trim(ActEffect)");
const QString kAdjColumns = QStringLiteral("AgA2Id, AgA1Id, ") + kStoredColumns + QStringLiteral(", AdjAmt");

std::optional<double> amountOf(const db::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Rows whose stored values the pass does not read as the service's SQL does.
bool irregularRows(db::Connection& year)
{
    const QString blob = QStringLiteral("typeof(%1) = 'blob'");
    const auto anyOf = [&](const QString& table, const QStringList& columns, const QStringList& amounts) {
        QStringList c;
        for (const QString& col : columns)
            c << blob.arg(col);
        for (const QString& col : amounts)
            c << QStringLiteral("typeof(%1) NOT IN ('real', 'integer', 'null')").arg(col);
        return !year.query(QStringLiteral("Select 1 from %1 where %2 limit 1").arg(table, c.join(QStringLiteral(" Or "))))
                    .empty();
    };
    return anyOf(QStringLiteral("AgA1"),
                 {"NewId", "OldId", "LocId", "DocId", "DocNo", "File1Id", "GrpId", "ActId", "DocPref", "DocDate",
                  "DueDate", "ActEffect"},
                 {"DocAmt"})
           || anyOf(QStringLiteral("AgA2"),
                    {"AgA1Id", "NewId", "OldId", "LocId", "DocId", "DocNo", "File1Id", "GrpId", "ActId", "DocPref",
                     "DocDate", "DueDate", "ActEffect"},
                    {"DocAmt", "AdjAmt"});
}

} // namespace

struct Reallocation::Pass {
    db::Connection& year;
    db::Connection& mst;
    const int companyId, yearId;
    Texts texts;
    std::unordered_map<qint64, Item> items;
    std::unordered_map<qint64, Adj> adjs;
    KeyIndex itemsByKey, adjsByKey;                            // live rows only
    std::unordered_map<qint64, std::vector<qint64>> adjsOnItem;  // AgA1Id → AgA2Ids, live or not
    // The open items (outstanding above nothing) of the company and year, by
    // account and direction, oldest first (same date by id).
    struct OpenEntry {
        int date;
        qint64 id;
    };
    struct OpenLess {
        const Texts* texts;
        bool operator()(const OpenEntry& a, const OpenEntry& b) const
        {
            if (a.date != b.date) {
                if (a.date == Texts::null || b.date == Texts::null)
                    return a.date == Texts::null;
                return compareListText(texts->text(a.date), texts->text(b.date)) < 0;
            }
            return a.id < b.id;
        }
    };
    std::map<std::pair<qint64, int>, std::set<OpenEntry, OpenLess>> open;
    std::unordered_set<qint64> partiesRead;  // accounts whose items (and their adjustments) are read
    std::unordered_set<qint64> itemsRead;    // items read with every adjustment against them
    std::unordered_set<qint64> absent;       // item ids named by an adjustment with no stored item
    std::set<qint64> zeros;                  // live adjustments whose amount is 0
    bool storedZerosRead = false;            // every stored adjustment of 0 is held
    std::unordered_map<qint64, qint64> groups;
    Ids itemIds, adjIds;

    Pass(db::Connection& y, db::Connection& m, int company, int yr)
        : year(y), mst(m), companyId(company), yearId(yr), itemIds(y, QStringLiteral("AgA1"), QStringLiteral("AgA1Id")),
          adjIds(y, QStringLiteral("AgA2"), QStringLiteral("AgA2Id"))
    {
    }

    // ---- reading

    // `fill` gets an IN list of the ids: bound marks for a few, a temporary
    // table for many.
    void withIds(const std::vector<qint64>& ids, const std::function<void(const QString&, const db::Params&)>& fill)
    {
        if (ids.empty())
            return;
        if (ids.size() <= 50) {
            QStringList marks;
            db::Params p;
            for (const qint64 id : ids) {
                marks << QStringLiteral("?");
                p.emplace_back(id);
            }
            fill(QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"), p);
            return;
        }
        year.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS bw_ids (Id INTEGER PRIMARY KEY)"));
        year.execute(QStringLiteral("DELETE FROM temp.bw_ids"));
        for (const qint64 id : ids)
            year.execute(QStringLiteral("INSERT OR IGNORE INTO temp.bw_ids (Id) VALUES (?)"), {id});
        fill(QStringLiteral("(SELECT Id FROM temp.bw_ids)"), {});
        year.execute(QStringLiteral("DELETE FROM temp.bw_ids"));
    }

    // The shared columns from `first` on.
    void readStored(const db::Connection::RowView& v, int first, Stored& r)
    {
        Int* const ints[] = {&r.newId, &r.oldId, &r.locId, &r.docId, &r.docNo, &r.file1Id, &r.grpId, &r.actId};
        int c = first;
        for (Int* i : ints)
            *i = Int::of(v.value(c++));
        for (int* t : {&r.docPref, &r.prefKey, &r.docDate, &r.dueDate, &r.effect})
            *t = texts.of(v.value(c++));
        r.docAmt = amountOf(v.value(c));
    }

    // Stored items not held yet; returns their ids.
    std::vector<qint64> readItems(const QString& where, const db::Params& params)
    {
        std::vector<qint64> added;
        year.scan(QStringLiteral("Select ") + kItemColumns + QStringLiteral(" from AgA1 where ") + where, params,
                  [&](const db::Connection::RowView& v) {
                      const qint64 id = v.integer(0);
                      if (items.count(id))
                          return true;
                      Item it;
                      readStored(v, 1, it);
                      it.effectTrim = texts.of(v.value(1 + kStoredCount));
                      items.emplace(id, it);
                      indexItem(id);
                      absent.erase(id);
                      added.push_back(id);
                      return true;
                  });
        return added;
    }

    // Stored adjustments not held yet; returns the items they name that are
    // not held.
    std::vector<qint64> readAdjs(const QString& where, const db::Params& params)
    {
        std::vector<qint64> named;
        year.scan(QStringLiteral("Select ") + kAdjColumns + QStringLiteral(" from AgA2 where ") + where, params,
                  [&](const db::Connection::RowView& v) {
                      const qint64 id = v.integer(0);
                      if (adjs.count(id))
                          return true;
                      Adj a;
                      a.aga1Id = Int::of(v.value(1));
                      readStored(v, 2, a);
                      a.adjAmt = amountOf(v.value(2 + kStoredCount));
                      adjs.emplace(id, a);
                      indexAdj(id);
                      noteAmount(id);
                      if (a.aga1Id.exact) {
                          addSorted(adjsOnItem[*a.aga1Id.exact], id);
                          if (!items.count(*a.aga1Id.exact) && !absent.count(*a.aga1Id.exact))
                              named.push_back(*a.aga1Id.exact);
                      }
                      return true;
                  });
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        return named;
    }

    // The items of the accounts, the adjustments of the accounts and those
    // against their items, the items those adjustments name, and every
    // adjustment against those: all a document of the accounts reads.
    void readParties(const std::vector<qint64>& parties)
    {
        std::vector<qint64> ids;
        for (const qint64 p : parties)
            if (partiesRead.insert(p).second)
                ids.push_back(p);
        std::vector<qint64> added, named;
        withIds(ids, [&](const QString& in, const db::Params& p) {
            added = readItems(QStringLiteral("ActId IN ") + in, p);
            named = readAdjs(QStringLiteral("ActId IN ") + in, p);
            const std::vector<qint64> more = readAdjs(
                QStringLiteral("AgA1Id IN (Select AgA1Id from AgA1 where ActId IN ") + in + QStringLiteral(")"), p);
            named.insert(named.end(), more.begin(), more.end());
        });
        for (const qint64 id : added)
            itemsRead.insert(id);
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        std::vector<qint64> found;
        withIds(named, [&](const QString& in, const db::Params& p) {
            found = readItems(QStringLiteral("AgA1Id IN ") + in, p);
        });
        for (const qint64 id : named)
            if (!items.count(id))
                absent.insert(id);
        withIds(found, [&](const QString& in, const db::Params& p) { readAdjs(QStringLiteral("AgA1Id IN ") + in, p); });
        for (const qint64 id : found)
            itemsRead.insert(id);
        for (const qint64 id : added)
            refreshOpen(id);
        for (const qint64 id : found)
            refreshOpen(id);
    }
    // Adjustments against an item id no stored item has: an item the pass
    // makes may take that id, and they count against it as they would in SQL.
    void readOrphans()
    {
        std::vector<qint64> ids;
        year.scan(QStringLiteral("Select DISTINCT b.AgA1Id from AgA2 b where typeof(b.AgA1Id) = 'integer' And NOT "
                                 "EXISTS (Select 1 from AgA1 a where a.AgA1Id = b.AgA1Id)"),
                  {}, [&](const db::Connection::RowView& v) {
                      ids.push_back(v.integer(0));
                      return true;
                  });
        for (const qint64 id : ids) {
            absent.insert(id);
            itemsRead.insert(id);
        }
        withIds(ids, [&](const QString& in, const db::Params& p) { readAdjs(QStringLiteral("AgA1Id IN ") + in, p); });
    }
    void readParty(qint64 actId)
    {
        if (!partiesRead.count(actId))
            readParties({actId});
    }
    // One item and every adjustment against it.
    void readItem(qint64 id)
    {
        if (itemsRead.count(id))
            return;
        itemsRead.insert(id);
        if (!items.count(id) && !absent.count(id) && readItems(QStringLiteral("AgA1Id = ?"), {id}).empty())
            absent.insert(id);
        readAdjs(QStringLiteral("AgA1Id = ?"), {id});
        if (items.count(id))
            refreshOpen(id);
    }

    qint64 groupOf(qint64 actId)
    {
        const auto it = groups.find(actId);
        if (it != groups.end())
            return it->second;
        const db::Recordset rs = mst.query(QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {actId});
        return groups[actId] = rs.empty() ? 0 : rs[0].toInt();
    }

    // ---- indexes

    std::optional<Key> itemKey(const Item& it) const
    {
        return keyOf(it.newId, it.oldId, it.locId, it.docId, it.docNo, it.actId, it.prefKey, it.effectTrim);
    }
    std::optional<Key> adjKey(const Adj& a) const
    {
        return keyOf(a.newId, a.oldId, a.locId, a.docId, a.docNo, a.actId, a.prefKey, a.effect);
    }
    void indexItem(qint64 id)
    {
        if (const auto k = itemKey(items.at(id)))
            addSorted(itemsByKey[*k], id);
    }
    void unindexItem(qint64 id)
    {
        if (const auto k = itemKey(items.at(id)))
            removeSorted(itemsByKey[*k], id);
    }
    void indexAdj(qint64 id)
    {
        if (const auto k = adjKey(adjs.at(id)))
            addSorted(adjsByKey[*k], id);
    }
    void unindexAdj(qint64 id)
    {
        if (const auto k = adjKey(adjs.at(id)))
            removeSorted(adjsByKey[*k], id);
    }
    const std::vector<qint64>& lookup(const KeyIndex& index, const Key& k) const
    {
        static const std::vector<qint64> none;
        const auto it = index.find(k);
        return it == index.end() ? none : it->second;
    }

    // ---- figures

    bool adjLive(qint64 id) const
    {
        const auto it = adjs.find(id);
        return it != adjs.end() && it->second.live;
    }
    const Item* liveItem(qint64 id) const
    {
        const auto it = items.find(id);
        return it != items.end() && it->second.live ? &it->second : nullptr;
    }
    // What the company's year adjusted against an item: Sum(AdjAmt) of its
    // adjustments by id, as SQLite adds them; nothing when none counts.
    std::optional<double> adjustedAgainst(qint64 itemId) const
    {
        const auto it = adjsOnItem.find(itemId);
        if (it == adjsOnItem.end())
            return std::nullopt;
        std::optional<double> sum;
        for (const qint64 id : it->second) {
            const Adj& a = adjs.at(id);
            if (a.live && a.newId.is(companyId) && a.oldId.is(yearId) && a.adjAmt)
                sum = sum.value_or(0) + *a.adjAmt;
        }
        return sum;
    }
    double outstanding(const Item& it, qint64 id) const
    {
        return round2(it.docAmt.value_or(0) - adjustedAgainst(id).value_or(0));
    }
    void refreshOpen(qint64 id)
    {
        Item& it = items.at(id);
        const bool wanted = it.live && it.newId.is(companyId) && it.oldId.is(yearId) && it.actId.exact
                            && it.effect != Texts::null && paise(outstanding(it, id)) > 0;
        if (it.open && (!wanted || it.openAct != *it.actId.exact || it.openEffect != it.effect
                        || it.openDate != it.docDate)) {
            open.at({it.openAct, it.openEffect}).erase({it.openDate, id});
            it.open = false;
        }
        if (wanted && !it.open) {
            it.openAct = *it.actId.exact;
            it.openEffect = it.effect;
            it.openDate = it.docDate;
            open.try_emplace({it.openAct, it.openEffect}, OpenLess{&texts}).first->second.insert({it.openDate, id});
            it.open = true;
        }
    }

    // ---- the rows a document's save changes

    // The first item of the document's identity in its own direction,
    // compared trimmed or as it stands: id and amount.
    std::optional<std::pair<qint64, double>> ownItem(const DocIdentity& d, bool trimEffect)
    {
        const int pref = texts.id(boundPrefKey(d.docPref));
        const int want = texts.id(d.ownEffect);
        const int key = texts.id(trimEffect ? d.ownEffect.trimmed() : sqlTrim(d.ownEffect));
        for (const qint64 id : lookup(itemsByKey, {d.companyId, d.yearId, d.locId, d.docId, d.docNo, d.actId, pref, key})) {
            const Item& it = items.at(id);
            if (trimEffect || it.effect == want)
                return std::make_pair(id, it.docAmt.value_or(0));
        }
        return std::nullopt;
    }

    // The shared columns as a save binds them.
    void setStored(Stored& r, int company, int yr, int loc, qint64 docId, const QString& docPref, qint64 docNo,
                   const QDate& docDate, const QDate& dueDate, qint64 file1Id, qint64 grpId, qint64 actId,
                   const QString& effect, double docAmt)
    {
        r.newId = Int::of(company);
        r.oldId = Int::of(yr);
        r.locId = Int::of(loc);
        r.docId = Int::of(docId);
        r.docPref = texts.id(docPref);
        r.prefKey = texts.id(sqlUpperTrim(docPref));
        r.docNo = Int::of(docNo);
        r.docDate = texts.ofDate(docDate);
        r.dueDate = texts.ofDate(dueDate);
        r.file1Id = Int::of(file1Id);
        r.grpId = Int::of(grpId);
        r.actId = Int::of(actId);
        r.effect = texts.id(effect);
        r.docAmt = docAmt;
    }
    void setIdentity(Item& it, int company, int yr, int loc, qint64 docId, const QString& docPref, qint64 docNo,
                     const QDate& docDate, const QDate& dueDate, qint64 file1Id, qint64 grpId, qint64 actId,
                     const QString& effect, double amount)
    {
        setStored(it, company, yr, loc, docId, docPref, docNo, docDate, dueDate, file1Id, grpId, actId, effect,
                  round2(amount));
        it.effectTrim = texts.id(sqlTrim(effect));
        it.identity = true;
    }
    Item& makeItem()
    {
        const qint64 id = itemIds.next();
        itemIds.made(id);
        // A stored row whose id it takes is deleted before it is written.
        const auto old = items.find(id);
        const bool fromDb = old != items.end() && old->second.fromDb;
        Item& it = items[id];
        it = Item{};
        it.fromDb = fromDb;
        it.created = true;
        m_madeItem = id;
        return it;
    }
    void placeItem(qint64 id)
    {
        indexItem(id);
        refreshOpen(id);
    }
    void addOwnItem(const DocIdentity& d, qint64 grpId, double amount)
    {
        Item& it = makeItem();
        setIdentity(it, d.companyId, d.yearId, d.locId, d.docId, d.docPref, d.docNo, d.docDate, d.dueDate, d.file1Id,
                    grpId, d.actId, d.ownEffect, amount);
        placeItem(m_madeItem);
    }
    void updateOwnItem(qint64 id, const DocIdentity& d, qint64 grpId, double amount)
    {
        unindexItem(id);
        setIdentity(items.at(id), d.companyId, d.yearId, d.locId, d.docId, d.docPref, d.docNo, d.docDate, d.dueDate,
                    d.file1Id, grpId, d.actId, d.ownEffect, amount);
        placeItem(id);
    }
    void setItemAmount(qint64 id, double amount)
    {
        Item* it = items.count(id) ? &items.at(id) : nullptr;
        if (!it || !it->live)
            return;
        it->docAmt = amount;
        it->amount = true;
        refreshOpen(id);
    }
    void deleteItem(qint64 id)
    {
        Item* it = items.count(id) ? &items.at(id) : nullptr;
        if (!it || !it->live)
            return;
        unindexItem(id);
        it->live = false;
        refreshOpen(id);
        itemIds.dropped(id, it->fromDb);
    }

    void refreshItemOf(const Adj& a)
    {
        if (a.aga1Id.exact && items.count(*a.aga1Id.exact))
            refreshOpen(*a.aga1Id.exact);
    }
    void deleteAdj(qint64 id)
    {
        Adj& a = adjs.at(id);
        if (!a.live)
            return;
        unindexAdj(id);
        a.live = false;
        zeros.erase(id);
        adjIds.dropped(id, a.fromDb);
        refreshItemOf(a);
    }
    // A new adjustment against the item: only its id and item until its
    // columns are set.
    qint64 makeAdj(qint64 itemId)
    {
        const qint64 id = adjIds.next();
        adjIds.made(id);
        const auto old = adjs.find(id);
        const bool fromDb = old != adjs.end() && old->second.fromDb;
        if (old != adjs.end() && old->second.aga1Id.exact)
            removeSorted(adjsOnItem[*old->second.aga1Id.exact], id);
        Adj& a = adjs[id];
        a = Adj{};
        a.fromDb = fromDb;
        a.created = true;
        a.aga1Id = Int::of(itemId);
        zeros.erase(id);
        addSorted(adjsOnItem[itemId], id);
        return id;
    }
    void setAdj(qint64 id, const DocIdentity& d, qint64 grpId, double docAmt, double adjAmt)
    {
        unindexAdj(id);
        Adj& a = adjs.at(id);
        setStored(a, d.companyId, d.yearId, d.locId, d.docId, d.docPref, d.docNo, d.docDate, d.dueDate, d.file1Id, grpId,
                  d.actId, d.ownEffect, docAmt);
        a.adjAmt = adjAmt;
        a.whole = true;
        noteAmount(id);
        indexAdj(id);
        refreshItemOf(a);
    }
    void setAdjAmount(qint64 id, double amount)
    {
        Adj& a = adjs.at(id);
        a.adjAmt = amount;
        a.amount = true;
        noteAmount(id);
        refreshItemOf(a);
    }
    // "AdjAmt = 0" as SQL reads it: a stored 0, not Null.
    void noteAmount(qint64 id)
    {
        const Adj& a = adjs.at(id);
        if (a.live && a.adjAmt && *a.adjAmt == 0)
            zeros.insert(id);
        else
            zeros.erase(id);
    }

    // ---- one document

    void document(const DocIdentity& d)
    {
        readParty(d.actId);
        const int pref = texts.id(boundPrefKey(d.docPref));
        const int own = texts.id(d.ownEffect);

        // The document's own items: the first gives what others adjusted
        // against it, the first in the direction as it stands the amount
        // as last saved.
        Allocation a;
        a.doc = d;
        a.mode = LoadMode::Edited;
        std::optional<double> ownAmt, adjBy;
        for (const qint64 id : lookup(itemsByKey, {d.companyId, d.yearId, d.locId, d.docId, d.docNo, d.actId, pref,
                                                   texts.id(d.ownEffect.trimmed())})) {
            const Item& it = items.at(id);
            if (!adjBy) {
                adjBy = adjustedAgainst(id).value_or(0);
                a.ownAtLoad = std::make_pair(id, it.docAmt.value_or(0));
            }
            if (!ownAmt && it.effect == own)
                ownAmt = it.docAmt.value_or(0);
        }
        double pre = ownAmt.value_or(0);

        // Its own adjustments first, with what each item would have open without it.
        std::unordered_set<qint64> listed;
        for (const qint64 id : lookup(adjsByKey, {d.companyId, d.yearId, d.locId, d.docId, d.docNo, d.actId, pref, own})) {
            const Adj& b = adjs.at(id);
            const Item* it = b.aga1Id.exact ? liveItem(*b.aga1Id.exact) : nullptr;
            if (!it)
                continue;
            const qint64 itemId = *b.aga1Id.exact;
            const double adj = round2(b.adjAmt.value_or(0));
            pre = round2(pre + adj);
            AllocRow row;
            row.item.itemId = itemId;
            row.available = round2(round2(it->docAmt.value_or(0)) - adjustedAgainst(itemId).value_or(0) + adj);
            row.adjusted = adj;
            row.storedAdj = adj;
            row.storedAdjId = id;
            listed.insert(itemId);
            a.rows.push_back(row);
        }
        if (adjBy)
            a.adjBy = round2(*adjBy);
        a.preAmt = pre;
        a.total = round2(d.amount);
        if (paise(a.total) < paise(a.adjBy)) {
            shrink(d);
            return;
        }

        // The other open items, oldest first, as far as the allocation
        // reaches: the items after them would take nothing.
        double remaining = round2(a.total - a.adjBy);
        const auto take = [&](double available) {
            remaining = paise(remaining) >= paise(available) ? round2(remaining - available) : 0;
        };
        for (const AllocRow& r : a.rows) {
            if (paise(remaining) <= 0)
                break;
            take(r.available);
        }
        const auto list = open.find({d.actId, texts.id(d.listEffect)});
        if (list != open.end() && d.companyId == companyId && d.yearId == yearId) {
            for (const OpenEntry& e : list->second) {
                if (paise(remaining) <= 0)
                    break;
                if (listed.count(e.id))
                    continue;
                AllocRow row;
                row.item.itemId = e.id;
                row.available = outstanding(items.at(e.id), e.id);
                a.rows.push_back(row);
                take(row.available);
            }
        }
        autoAdjust(a);
        save(a, groupOf(d.actId));
    }

    // saveInUnit of an edited document.
    void save(const Allocation& a, qint64 grpId)
    {
        const DocIdentity& d = a.doc;
        for (const AllocRow& r : a.rows) {
            if (paise(r.adjusted) == 0) {
                if (r.storedAdjId && adjs.count(r.storedAdjId))
                    deleteAdj(r.storedAdjId);
                continue;
            }
            if (paise(r.adjusted) < 0)
                continue;
            const qint64 id = r.storedAdjId && adjLive(r.storedAdjId) ? r.storedAdjId : makeAdj(r.item.itemId);
            setAdj(id, d, grpId, round2(a.total), round2(r.adjusted));
        }
        double change = round2(a.preAmt - a.total);
        for (const AllocRow& r : a.rows)
            change = round2(change + r.adjusted - r.storedAdj.value_or(0));
        const double unadjusted = a.unadjusted();
        const auto own = ownItem(d, true);
        if (paise(unadjusted) > 0 && !own) {
            addOwnItem(d, grpId, unadjusted);
            return;
        }
        if (!own || paise(unadjusted) < 0)
            return;
        const double amount = round2(own->second - change);
        if (paise(unadjusted) > 0)
            updateOwnItem(own->first, d, grpId, amount);
        else
            setItemAmount(own->first, amount);
        if (paise(amount) == 0)
            deleteItem(own->first);
    }

    // billwise::shrink.
    void shrink(const DocIdentity& d)
    {
        const auto own = ownItem(d, false);
        const qint64 itemId = own ? own->first : 0;
        readItem(itemId);
        double remaining = round2(d.amount);
        const std::vector<qint64> against = adjsOnItem.count(itemId) ? adjsOnItem.at(itemId) : std::vector<qint64>{};
        for (const qint64 id : against) {
            if (!adjLive(id))
                continue;
            const Adj r = adjs.at(id);
            const double adjAmt = r.adjAmt.value_or(0);
            if (paise(adjAmt) < paise(remaining)) {
                remaining = round2(remaining - adjAmt);
                continue;
            }
            giveBack(d, r, round2(adjAmt - remaining));
            setAdjAmount(id, remaining);
            remaining = 0;
        }
        // Every adjustment of 0 in the year file goes, held or not.
        if (!storedZerosRead) {
            readAdjs(QStringLiteral("AdjAmt = 0"), {});
            storedZerosRead = true;
        }
        const std::set<qint64> zero = zeros;
        for (const qint64 id : zero)
            deleteAdj(id);
        setItemAmount(itemId, round2(d.amount));
        const std::vector<qint64> ownAdjs = lookup(adjsByKey, {d.companyId, d.yearId, d.locId, d.docId, d.docNo, d.actId,
                                                               texts.id(boundPrefKey(d.docPref)), texts.id(d.ownEffect)});
        for (const qint64 id : ownAdjs)
            deleteAdj(id);
    }

    // What was cut from an adjustment goes back to the adjusting
    // document's own item, in that document's own company, year and
    // location, made from the adjustment when it has none.
    void giveBack(const DocIdentity&, const Adj& r, double amount)
    {
        const qint64 actId = r.actId.read;
        readParty(actId);
        const int docId = int(r.docId.read);
        const int company = int(r.newId.read), yr = int(r.oldId.read), loc = int(r.locId.read);
        const QString pref = texts.text(r.docPref);
        const QString effect = texts.text(r.effect);
        const int want = texts.id(effect);
        for (const qint64 id : lookup(itemsByKey, {company, yr, loc, docId, r.docNo.read, actId,
                                                   texts.id(boundPrefKey(pref)), texts.id(sqlTrim(effect))})) {
            if (items.at(id).effect != want)
                continue;
            setItemAmount(id, round2(items.at(id).docAmt.value_or(0) + amount));
            return;
        }
        Item& it = makeItem();
        setIdentity(it, company, yr, loc, docId, pref, r.docNo.read,
                    texts.value(r.docDate).toDate(), texts.value(r.dueDate).toDate(), r.file1Id.read, r.grpId.read,
                    actId, effect, amount);
        placeItem(m_madeItem);
    }

    // ---- writing

    void write()
    {
        std::vector<qint64> itemIdsSorted, adjIdsSorted;
        for (const auto& [id, it] : items)
            if (it.created || it.identity || it.amount || !it.live)
                itemIdsSorted.push_back(id);
        for (const auto& [id, a] : adjs)
            if (a.created || a.whole || a.amount || !a.live)
                adjIdsSorted.push_back(id);
        std::sort(itemIdsSorted.begin(), itemIdsSorted.end());
        std::sort(adjIdsSorted.begin(), adjIdsSorted.end());
        // Deletions first: a row the pass made may take the id of one it deleted.
        for (const qint64 id : adjIdsSorted) {
            const Adj& a = adjs.at(id);
            if (a.fromDb && (!a.live || a.created))
                year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {id});
        }
        for (const qint64 id : itemIdsSorted) {
            const Item& it = items.at(id);
            if (it.fromDb && (!it.live || it.created))
                year.execute(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {id});
        }
        for (const qint64 id : itemIdsSorted) {
            const Item& it = items.at(id);
            if (!it.live)
                continue;
            if (it.created)
                year.execute(QStringLiteral("Insert into AgA1 (NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                            "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AgA1Id, DocRmk, "
                                            "AgA1Ext) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
                             itemCells(it, id));
            else if (it.identity)
                year.execute(QStringLiteral("Update AgA1 set NewId = ?, OldId = ?, LocId = ?, DocId = ?, DocPref = ?, "
                                            "DocNo = ?, DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, "
                                            "ActEffect = ?, DocAmt = ?, DocRmk = '', AgA1Ext = '' where AgA1Id = ?"),
                             itemCells(it, id));
            else if (it.amount)
                year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"), {amountValue(it.docAmt), id});
        }
        for (const qint64 id : adjIdsSorted) {
            const Adj& a = adjs.at(id);
            if (!a.live)
                continue;
            if (a.created)
                year.execute(QStringLiteral("Insert into AgA2 (NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                            "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA1Id, AgA2Id, "
                                            "AgA2Ext) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                             withId(adjCells(a), a.aga1Id.value(), id));
            else if (a.whole)
                year.execute(QStringLiteral("Update AgA2 set NewId = ?, OldId = ?, LocId = ?, DocId = ?, DocPref = ?, "
                                            "DocNo = ?, DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, "
                                            "ActEffect = ?, DocAmt = ?, AdjAmt = ?, AgA2Ext = '' where AgA2Id = ?"),
                             withId(adjCells(a), id));
            else if (a.amount)
                year.execute(QStringLiteral("Update AgA2 set AdjAmt = ? where AgA2Id = ?"), {amountValue(a.adjAmt), id});
        }
    }
    static db::Value amountValue(const std::optional<double>& v) { return v ? db::Value(*v) : db::Value(); }
    template <class... Ids>
    static db::Params withId(db::Params p, const Ids&... ids)
    {
        (p.emplace_back(ids), ...);
        return p;
    }
    // The shared columns a save sets, in the order of the statements below.
    db::Params storedCells(const Stored& r) const
    {
        return {r.newId.value(),       r.oldId.value(),       r.locId.value(),       r.docId.value(),
                texts.value(r.docPref), r.docNo.value(),       texts.value(r.docDate), texts.value(r.dueDate),
                r.file1Id.value(),     r.grpId.value(),       r.actId.value(),       texts.value(r.effect),
                amountValue(r.docAmt)};
    }
    db::Params itemCells(const Item& it, qint64 id) const { return withId(storedCells(it), id); }
    db::Params adjCells(const Adj& a) const { return withId(storedCells(a), amountValue(a.adjAmt)); }

    qint64 m_madeItem = 0;
};

Reallocation::Reallocation(db::Connection& year, db::Connection& mst, const std::vector<DocIdentity>& docs, Walk walk)
    : m_year(year), m_mst(mst)
{
    if (!year.inTransaction())
        throw std::logic_error("bill-wise re-allocation outside a transaction");
    if (walk == Walk::OneByOne || docs.empty())
        return;
    for (const DocIdentity& d : docs)
        if (d.companyId != docs.front().companyId || d.yearId != docs.front().yearId)
            return;
    if (irregularRows(year))
        return;
    m_pass = std::make_unique<Pass>(year, mst, docs.front().companyId, docs.front().yearId);
    std::vector<qint64> parties;
    for (const DocIdentity& d : docs)
        parties.push_back(d.actId);
    std::sort(parties.begin(), parties.end());
    parties.erase(std::unique(parties.begin(), parties.end()), parties.end());
    m_pass->readOrphans();
    m_pass->readParties(parties);
}

Reallocation::~Reallocation() = default;

Reallocation::Walk Reallocation::walk() const { return m_pass ? Walk::InMemory : Walk::OneByOne; }

void Reallocation::document(const DocIdentity& doc)
{
    if (m_pass) {
        m_pass->document(doc);
        return;
    }
    Allocation a = loadEdited(m_year, m_mst, doc);
    if (paise(a.total) < paise(a.adjBy)) {
        shrink(m_year, doc);
        return;
    }
    autoAdjust(a);
    save(m_year, m_mst, a);
}

void Reallocation::write()
{
    if (m_pass)
        m_pass->write();
}

} // namespace vv::billwise

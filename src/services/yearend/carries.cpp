// The stock and open-bill carries into the next year's file.

#include "services/yearend/yearend.h"

#include "common/context.h"
#include "platform/db/nextid.h"
#include "services/billwise/billwise.h"
#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/stock/stock.h"
#include "services/valuation/ratemethod.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace vv::yearend {

namespace {

namespace stk = services::stock;
namespace val = services::valuation;

qint64 paise(double amount) { return billwise::paise(amount); }

} // namespace

// The rate of each product by the chosen option in each godown. The purchase
// options fall back on the open year's opening-stock rate; the sales options
// have no fall-back.
val::GodownRates carryRates(RateBy rate, const val::UnitOf& unitOf, const std::vector<int>& godowns)
{
    Context& c = ctx();
    val::RateMethodRequest r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.date = c.gFinYrTo;
    r.locationId = c.gLocId;
    r.method = static_cast<int>(rate);
    r.purchaseKinds = val::purchaseKinds();
    r.saleKinds = val::movementSaleKinds();
    r.fallBack = val::RateFallBack::OpeningStock;
    r.revised = val::RevisedRate::RevisedPurchase;
    return val::methodRatesByGodown(*c.gCnYear, *c.gCnMst, r, unitOf, godowns);
}

namespace {

// While it lives, the connection's page cache holds up to 256 MiB, so that
// a step writing a year's rows keeps its pages in memory until it commits
// rather than writing them out (and syncing the journal) part way.
class LargeCache {
public:
    explicit LargeCache(db::Connection& cn)
        : m_cn(cn), m_before(cn.query(QStringLiteral("PRAGMA cache_size"))[0].toInt())
    {
        cn.execute(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    ~LargeCache()
    {
        try {
            m_cn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_before));
        } catch (...) {
            // The connection is closed after the run all the same.
        }
    }
    LargeCache(const LargeCache&) = delete;
    LargeCache& operator=(const LargeCache&) = delete;

private:
    db::Connection& m_cn;
    qint64 m_before;
};

// Into empty tables of a file of our own (`CarryTarget::NewFile`) a carry
// writes its rows without the tables' secondary indexes: they go inside the
// step's transaction and are created again from their stored statements,
// each in one sorted pass, by rebuild() once the rows are in (or as soon as
// the step needs to look rows up through them). The file's layout afterwards
// is the one it had, and a failure anywhere rolls the drop back with the
// rows. Into a year in use, or a table with rows, nothing is dropped.
class RebuiltIndexes {
public:
    RebuiltIndexes(db::Connection& cn, CarryTarget target, std::initializer_list<const char*> tables) : m_cn(cn)
    {
        if (target != CarryTarget::NewFile)
            return;
        for (const char* table : tables)
            if (!cn.query(QStringLiteral("Select 1 from %1 limit 1").arg(QLatin1String(table))).empty())
                return;
        std::vector<QString> names;
        for (const char* table : tables)
            cn.forEach(QStringLiteral("Select name, sql from sqlite_master where type = 'index' and tbl_name = ? "
                                      "and sql is not null order by rowid"),
                       {QString::fromLatin1(table)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                           names.push_back(r[0].toString());
                           m_creates.push_back(r[1].toString());
                           return true;
                       });
        for (const QString& name : names)
            cn.execute(QStringLiteral("DROP INDEX \"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))));
    }
    // The indexes back, in the file's order; nothing once they are.
    void rebuild()
    {
        for (const QString& create : m_creates)
            m_cn.execute(create);
        m_creates.clear();
    }
    RebuiltIndexes(const RebuiltIndexes&) = delete;
    RebuiltIndexes& operator=(const RebuiltIndexes&) = delete;

private:
    db::Connection& m_cn;
    std::vector<QString> m_creates;  // the dropped indexes' CREATE statements
};

// A next year's opening-stock row as the carry writes it.
struct StockRow {
    qint64 id = 0;
    int docId = 0, locId = 0, unitId = 0, userId = 0, costId = 0, refId = 0;
    double qty = 0, basQty = 0, rate = 0, basRate = 0;
    bool blankTexts = false;
};

} // namespace

void carryStock(maintenance::MaintenanceStep& step, int nextYearId, RateBy rate, CarryTarget target)
{
    Context& c = ctx();
    db::Connection& next = step.cn;
    // Products with stock of their own: no service, no batch control (a
    // missing type or control does not qualify either).
    std::vector<std::pair<long, int>> products;  // id, first unit
    c.gCnMst->scan(QStringLiteral("Select PrdId, coalesce(PrdUnit1Id, 0) from PrdMst where NewId = ? "
                                  "and trim(PrdType) <> '4' and trim(PrdNoCtrl) <> '1' order by PrdName, PrdId"),
                   {c.gNewId}, [&](const db::Connection::RowView& r) {
                       products.emplace_back(static_cast<long>(r.integer(0)), static_cast<int>(r.integer(1)));
                       return true;
                   });
    std::vector<int> godowns;
    c.gCnMst->forEach(QStringLiteral("Select GdnId from GdnMst where NewId = ? and LocId = ? order by GdnName, GdnId"),
                      {c.gNewId, c.gLocId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                          godowns.push_back(static_cast<int>(r[0].toInt()));
                          return true;
                      });
    if (products.empty() || godowns.empty())
        return;
    const auto qty = stk::positionsByGodown(*c.gCnYear, {c.gNewId, c.gYearId, 0, c.gLocId, 0, 0},
                                            stk::KindLists::fromContext(), services::PosKind::Closing, c.gFinYrTo);
    const auto closing = [&](long product, int godown) {
        const double* q = qty.find(stk::godownKey(product, godown));
        return q ? *q : 0.0;
    };
    // Rates only for what has stock; the base unit (0) throughout.
    val::UnitOf wanted;
    for (const auto& [product, unit] : products)
        for (const int g : godowns)
            if (closing(product, g) != 0) {
                wanted.emplace(product, 0);
                break;
            }
    const val::GodownRates rates = carryRates(rate, wanted, godowns);
    const auto rateOf = [&](long product, int godown) {
        const double* at = rates.find(godownPair(product, godown));
        return at ? *at : 0.0;
    };

    // The next year's rows by product and godown, the first found of each.
    std::unordered_set<long> carried;
    for (const auto& p : products)
        carried.insert(p.first);
    std::unordered_map<qint64, StockRow> rows;
    next.forEach(QStringLiteral("Select OpStkId, PrdId, GdnId, DocId, LocId, UnitId, UserId, CostId, RefId, Qty, BasQty, "
                                "Rate, BasRate, coalesce(Rmk, '') || coalesce(PrdExt1, '') || coalesce(PrdExt2, '') || "
                                "coalesce(PrdExt3, '') || coalesce(PrdExt4, '') || coalesce(PrdExt5, '') = '' "
                                "from OpStk where NewId = ? and OldId = ? order by OpStkId"),
                 {c.gNewId, nextYearId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const long product = static_cast<long>(r[1].toInt());
                     if (!carried.count(product))
                         return true;
                     StockRow row{r[0].toInt(), static_cast<int>(r[3].toInt()), static_cast<int>(r[4].toInt()),
                                  static_cast<int>(r[5].toInt()), static_cast<int>(r[6].toInt()),
                                  static_cast<int>(r[7].toInt()), static_cast<int>(r[8].toInt()), r[9].toDouble(),
                                  r[10].toDouble(), r[11].toDouble(), r[12].toDouble(), r[13].toInt() != 0};
                     rows.try_emplace(stk::godownKey(product, static_cast<int>(r[2].toInt())), row);
                     return true;
                 });
    qint64 nextStkId = db::nextId(next, QStringLiteral("OpStk"), QStringLiteral("OpStkId"));
    qint64 srNo = 1;
    {
        const db::Recordset rs = next.query(QStringLiteral("Select Max(SrNo) from OpStk where NewId = ? and OldId = ?"),
                                            {c.gNewId, nextYearId});
        if (!rs.empty() && !rs[0].isNull())
            srNo = rs[0].toInt() + 1;
    }
    // A year's rows with their seven indexes outgrow the connection's page
    // cache: the step keeps its pages in memory until it commits rather than
    // writing them out part way.
    const LargeCache cache(next);
    RebuiltIndexes indexes(next, target, {"OpStk"});
    // New rows go in several to a statement, all of them written by the end
    // of each chunk.
    reports::RowBatch added(next,
                            QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, SrNo, PrdId, DocId, LocId, GdnId, "
                                           "UnitId, Qty, BasQty, Rate, BasRate, RefId, Rmk, PrdExt1, PrdExt2, PrdExt3, "
                                           "PrdExt4, PrdExt5, UserId, CostId) VALUES "),
                            QStringLiteral("(?,?,?,?,?,99,?,?,?,?,?,?,?,1,'','','','','','',?,0)"), 13);
    step.chunks(products.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const auto [product, unit] = products[i];
            for (const int g : godowns) {
                const double q = closing(product, g);
                const auto found = rows.find(stk::godownKey(product, g));
                if (q == 0) {
                    if (found != rows.end())
                        next.execute(QStringLiteral("Delete from OpStk where OpStkId = ?"), {found->second.id});
                    continue;
                }
                const double r = rateOf(product, g);
                if (found == rows.end()) {
                    added.add({nextStkId++, c.gNewId, nextYearId, srNo++, static_cast<qint64>(product), c.gLocId, g,
                               unit, q, q, r, r, c.gUserId});
                    continue;
                }
                const StockRow& o = found->second;
                // A row that already holds what would be written is left alone.
                if (o.docId == 99 && o.locId == c.gLocId && o.unitId == unit && o.userId == c.gUserId && o.costId == 0
                    && o.refId == 1 && o.blankTexts && o.qty == q && o.basQty == q && o.rate == r && o.basRate == r)
                    continue;
                next.execute(QStringLiteral("Update OpStk set DocId = 99, LocId = ?, GdnId = ?, UnitId = ?, Qty = ?, "
                                            "BasQty = ?, Rate = ?, BasRate = ?, RefId = 1, Rmk = '', PrdExt1 = '', "
                                            "PrdExt2 = '', PrdExt3 = '', PrdExt4 = '', PrdExt5 = '', UserId = ?, "
                                            "CostId = 0 where OpStkId = ?"),
                             {c.gLocId, g, unit, q, q, r, r, c.gUserId, o.id});
            }
        }
        added.flush();
    });
    indexes.rebuild();
}

namespace {

// An open item or an adjustment as the bill carry compares them: the
// document identity (company, year, kind, prefix trimmed and upper-cased,
// number, account, location), with the direction for the item identity.
struct Identity {
    qint64 companyId = 0, yearId = 0, docId = 0, docNo = 0, actId = 0, locId = 0;
    QString pref, effect;
};

size_t docHash(const Identity& i)
{
    size_t h = qHash(i.pref);
    for (const qint64 v : {i.companyId, i.yearId, i.docId, i.docNo, i.actId, i.locId})
        h = h * 1000003u ^ std::hash<qint64>()(v);
    return h;
}
bool sameDoc(const Identity& a, const Identity& b)
{
    return a.docNo == b.docNo && a.actId == b.actId && a.docId == b.docId && a.yearId == b.yearId
           && a.companyId == b.companyId && a.locId == b.locId && a.pref == b.pref;
}
struct DocHash {
    size_t operator()(const Identity& i) const { return docHash(i); }
};
struct DocEq {
    bool operator()(const Identity& a, const Identity& b) const { return sameDoc(a, b); }
};
struct ItemHash {
    size_t operator()(const Identity& i) const { return docHash(i) * 31u ^ qHash(i.effect); }
};
struct ItemEq {
    bool operator()(const Identity& a, const Identity& b) const { return sameDoc(a, b) && a.effect == b.effect; }
};
using DocSet = std::unordered_set<Identity, DocHash, DocEq>;
template <typename V>
using ItemMap = std::unordered_map<Identity, V, ItemHash, ItemEq>;

// The identity columns, in this order, of a statement over AgA1 or AgA2
// (`t` the table's alias with its dot, or nothing).
QString identityColumns(const QString& t = QString())
{
    return QStringLiteral("%1NewId, %1OldId, %1DocId, %1DocNo, %1ActId, %1LocId, upper(trim(coalesce(%1DocPref, ''))), "
                          "trim(coalesce(%1ActEffect, ''))")
        .arg(t);
}

Identity identityAt(const db::Recordset::Row& r, size_t at = 0)
{
    return {r[at].toInt(),     r[at + 1].toInt(), r[at + 2].toInt(),     r[at + 3].toInt(),
            r[at + 4].toInt(), r[at + 5].toInt(), r[at + 6].toString(), r[at + 7].toString()};
}

// The texts a bill carry reads over and over (prefixes, directions, dates)
// are made once each and shared after, rather than made for every row; so
// are their trimmed and upper-cased forms the identities compare, worked out
// by the file's own trim() and upper() once for each distinct text.
class TextPool {
public:
    // A text, and trim(text) and upper(trim(text)) as SQLite makes them; an
    // empty one reads as "" throughout.
    struct Pooled {
        QString text, trimmed, upperTrimmed;
    };
    explicit TextPool(db::Connection& cn) : m_cn(cn) {}
    // The column as its text (Null reads as ""), with its trimmed forms.
    const Pooled& entry(const db::Connection::RowView& r, int column)
    {
        static const Pooled empty;
        const QByteArrayView bytes = r.utf8(column);
        if (bytes.isEmpty())
            return empty;
        if (const auto at = m_texts.find(QByteArray::fromRawData(bytes.data(), bytes.size())); at != m_texts.end())
            return at->second;
        Pooled made;
        made.text = QString::fromUtf8(bytes);
        const db::Recordset forms = m_cn.query(QStringLiteral("Select trim(?), upper(trim(?))"), {made.text, made.text});
        made.trimmed = nonEmpty(forms.field(0, 0).toString());
        made.upperTrimmed = nonEmpty(forms.field(0, 1).toString());
        // References to the map's elements stay valid as it grows.
        return m_texts.emplace(QByteArray(bytes.data(), bytes.size()), std::move(made)).first->second;
    }
    // The column's text; Null reads as "".
    QString text(const db::Connection::RowView& r, int column) { return entry(r, column).text; }
    // The column as RowView::value reads it, its text shared when `isText`.
    db::Value value(const db::Connection::RowView& r, int column, bool isText)
    {
        return isText ? db::Value(text(r, column)) : r.value(column);
    }

private:
    static QString nonEmpty(const QString& s) { return s.isEmpty() ? QString() : s; }
    struct BytesHash {
        size_t operator()(const QByteArray& b) const { return qHash(b); }
    };
    db::Connection& m_cn;
    std::unordered_map<QByteArray, Pooled, BytesHash> m_texts;
};

// The columns an identity is made of, in this order, as stored (`t` the
// table's alias with its dot, or nothing): identityFrom reads them.
QString storedIdentityColumns(const QString& t = QString())
{
    return QStringLiteral("%1NewId, %1OldId, %1DocId, %1DocNo, %1ActId, %1LocId, %1DocPref, %1ActEffect").arg(t);
}

// The identity of storedIdentityColumns from `at`, as identityColumns makes
// it (prefix trimmed and upper-cased, direction trimmed, Null as "").
Identity identityFrom(const db::Connection::RowView& r, TextPool& texts, int at = 0)
{
    return {r.integer(at),     r.integer(at + 1),
            r.integer(at + 2), r.integer(at + 3),
            r.integer(at + 4), r.integer(at + 5),
            texts.entry(r, at + 6).upperTrimmed, texts.entry(r, at + 7).trimmed};
}

const QString kSameDoc = QStringLiteral(
    "NewId = ? and OldId = ? and DocId = ? and DocNo = ? and ActId = ? and LocId = ? and "
    "upper(trim(coalesce(DocPref, ''))) = ?");
const QString kSameItem = kSameDoc + QStringLiteral(" and trim(coalesce(ActEffect, '')) = ?");
db::Params docParams(const Identity& id)
{
    return {id.companyId, id.yearId, id.docId, id.docNo, id.actId, id.locId, id.pref};
}
db::Params itemParams(const Identity& id)
{
    db::Params p = docParams(id);
    p.push_back(id.effect);
    return p;
}

billwise::DocIdentity docIdentity(const Identity& i, const QString& pref, const QString& effect, double amount)
{
    billwise::DocIdentity d;
    d.companyId = static_cast<int>(i.companyId);
    d.yearId = static_cast<int>(i.yearId);
    d.locId = static_cast<int>(i.locId);
    d.docId = static_cast<int>(i.docId);
    d.docPref = pref;
    d.docNo = i.docNo;
    d.actId = i.actId;
    d.ownEffect = effect;
    d.listEffect = billwise::otherEffect(effect);
    d.amount = amount;
    return d;
}

// An open item of the open year with what is outstanding of it.
struct OpenItem {
    Identity id;
    QString pref, effect;
    db::Value docDate, dueDate;
    qint64 file1Id = 0, grpId = 0;
    QString rmk, ext;
    double outstanding = 0;
};

// The next year's carried items of one item identity: the first row (by id)
// and the sum of all.
struct NextItems {
    qint64 firstId = 0;
    double firstAmt = 0, total = 0;
    QString effect;
    db::Value docDate, dueDate, file1Id, grpId, rmk, ext, pref;
};

bool same(const db::Value& a, const db::Value& b) { return a.isNull() == b.isNull() && a.toString() == b.toString(); }

} // namespace

void carryBills(maintenance::MaintenanceStep& step, CarryTarget target)
{
    Context& c = ctx();
    db::Connection& next = step.cn;
    db::Connection& open = *c.gCnYear;

    // Phase 1: what an earlier run carried from the open year whose document
    // or opening balance the open year no longer holds is released, party by
    // party (by name), items before adjustments, each by id.
    const std::vector<billwise::Party> parties = billwise::listParties(*c.gCnMst, c.gNewId);
    std::unordered_map<qint64, size_t> partyOrder;
    for (size_t i = 0; i < parties.size(); ++i)
        partyOrder.emplace(parties[i].actId, i);
    struct Carried {
        size_t party = 0;
        int table = 0;  // 0 items, 1 adjustments
        qint64 rowId = 0;
        Identity id;
        QString pref;
    };
    std::vector<Carried> carried;
    // What the next year holds of each item identity, all years of the
    // company: its items (the first by id and the sum) and what adjusted it;
    // and the document identities with rows, made a set when the first
    // settled item asks. Read once here, with the open year's own rows for
    // phase 1, and again after phase 1 only if it changed anything.
    ItemMap<NextItems> nextItems;
    ItemMap<double> nextAdjusted;
    std::vector<Identity> nextRows;
    std::optional<DocSet> nextDocuments;
    TextPool texts(next);
    const auto readNext = [&](bool withCarried) {
        nextItems.clear();
        nextAdjusted.clear();
        nextRows.clear();
        next.scan(QStringLiteral("Select AgA1Id, %1, DocAmt, DocDate, DueDate, File1Id, GrpId, DocRmk, AgA1Ext "
                                 "from AgA1 where NewId = ?")
                      .arg(storedIdentityColumns()),
                  {c.gNewId}, [&](const db::Connection::RowView& r) {
                      const qint64 rowId = r.integer(0);
                      // A prefix or direction stored other than as text is
                      // taken as it is before its text is read.
                      const bool prefText = r.isText(7), effectText = r.isText(8);
                      const bool docDateText = r.isText(10), dueDateText = r.isText(11);
                      const db::Value prefValue = prefText ? db::Value() : r.value(7);
                      const QString effectValue = effectText ? QString() : r.value(8).toString();
                      const TextPool::Pooled& pref = texts.entry(r, 7);
                      const TextPool::Pooled& effect = texts.entry(r, 8);
                      Identity id{r.integer(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5), r.integer(6),
                                  pref.upperTrimmed, effect.trimmed};
                      if (withCarried && id.yearId == c.gYearId)
                          if (const auto party = partyOrder.find(id.actId); party != partyOrder.end())
                              carried.push_back({party->second, 0, rowId, id, pref.text});
                      const double amount = r.value(9).toDouble();
                      auto [at, added] = nextItems.try_emplace(id);
                      NextItems& k = at->second;
                      if (added || rowId < k.firstId) {
                          const double total = added ? 0.0 : k.total;
                          k = NextItems{rowId,
                                        amount,
                                        total,
                                        effectText ? effect.text : effectValue,
                                        texts.value(r, 10, docDateText),
                                        texts.value(r, 11, dueDateText),
                                        r.value(12),
                                        r.value(13),
                                        r.value(14),
                                        r.value(15),
                                        prefText ? db::Value(pref.text) : prefValue};
                      }
                      k.total += amount;
                      nextRows.push_back(std::move(id));
                      return true;
                  });
        next.scan(QStringLiteral("Select AgA2Id, %1, AdjAmt from AgA2 where NewId = ?").arg(storedIdentityColumns()),
                  {c.gNewId}, [&](const db::Connection::RowView& r) {
                      Identity id = identityFrom(r, texts, 1);
                      if (withCarried && id.yearId == c.gYearId)
                          if (const auto party = partyOrder.find(id.actId); party != partyOrder.end())
                              carried.push_back({party->second, 1, r.integer(0), id, texts.text(r, 7)});
                      nextAdjusted[id] += r.real(9);
                      nextRows.push_back(std::move(id));
                      return true;
                  });
    };
    readNext(true);
    std::sort(carried.begin(), carried.end(), [](const Carried& a, const Carried& b) {
        return std::tie(a.party, a.table, a.rowId) < std::tie(b.party, b.table, b.rowId);
    });
    // The sources still held, looked up in one statement each: a document
    // is an item document (SP) or a voucher (File1) of the open year, an
    // opening item the account's opening balance there.
    DocSet held;  // by kind, prefix and number (the other fields 0)
    std::unordered_set<qint64> openings;
    const auto docOnly = [](qint64 docId, const QString& pref, qint64 docNo) {
        Identity i;
        i.docId = docId;
        i.pref = pref;
        i.docNo = docNo;
        return i;
    };
    {
        // Item documents first; only what they do not hold is looked for
        // among the vouchers.
        DocSet asked;
        asked.reserve(carried.size());
        held.reserve(carried.size());
        for (const Carried& k : carried)
            if (k.id.docId != -1)
                asked.insert(docOnly(k.id.docId, k.id.pref, k.id.docNo));
        // Each table's documents of the asked kinds are read once in place
        // (through its index on the trimmed, upper-cased prefix) and kept
        // where asked.
        for (const QString& table : {QStringLiteral("SP"), QStringLiteral("File1")}) {
            std::vector<long> kinds;
            for (const Identity& d : asked)
                if (!held.count(d))
                    kinds.push_back(static_cast<long>(d.docId));
            if (kinds.empty())
                break;
            std::sort(kinds.begin(), kinds.end());
            kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
            // File1 holds its kinds as text: they are asked for as text
            // there, as numbers in SP.
            QJsonArray kindList;
            for (const long k : kinds)
                kindList.append(table == QStringLiteral("File1") ? QJsonValue(QString::number(k))
                                                                 : QJsonValue(static_cast<qint64>(k)));
            Identity probe;
            open.scan(QStringLiteral("Select DocId, upper(trim(DocPref)), DocNo from %1 where NewId = ? and OldId = ? "
                                     "and DocId in (Select value from json_each(?))")
                          .arg(table),
                      {c.gNewId, c.gYearId, QString::fromUtf8(QJsonDocument(kindList).toJson(QJsonDocument::Compact))},
                      [&](const db::Connection::RowView& r) {
                          if (r.isNull(0) || r.isNull(1) || r.isNull(2))
                              return true;
                          probe.docId = r.integer(0);
                          probe.pref = r.text(1);
                          probe.docNo = r.integer(2);
                          if (asked.count(probe))
                              held.insert(probe);
                          return true;
                      });
        }
        open.forEach(QStringLiteral("Select distinct ActId from OpBal where NewId = ? and OldId = ?"), {c.gNewId, c.gYearId},
                     [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         openings.insert(r[0].toInt());
                         return true;
                     });
    }
    // The bar counts the party list (the accounts of the party group types);
    // it moves one for each of them that is carried, up to its maximum.
    std::unordered_set<qint64> stepping;
    int partyCount = 0;
    c.gCnMst->forEach(QStringLiteral("Select ActMst.ActId, ActGrpType from ActMst, ActGrpMst where ActMst.NewId = ? "
                                     "and ActMst.ActGrpId = ActGrpMst.ActGrpId and ActGrpType in ('ASST', 'LIAB', "
                                     "'EMPY', 'PRTY', 'CASH')"),
                      {c.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                          ++partyCount;
                          if (r[1].toString() != QLatin1String("CASH"))
                              stepping.insert(r[0].toInt());
                          return true;
                      });
    int partiesDone = 0;
    step.progress(0, partyCount);
    DocSet released;
    size_t at = 0;
    step.chunks(
        parties.size(),
        [&](size_t from, size_t to) {
            for (size_t p = from; p < to; ++p) {
                for (; at < carried.size() && carried[at].party == p; ++at) {
                    const Carried& k = carried[at];
                    const bool found = k.id.docId == -1 ? openings.count(k.id.actId) > 0
                                                        : held.count(docOnly(k.id.docId, k.id.pref, k.id.docNo)) > 0;
                    if (found || !released.insert(k.id).second)
                        continue;
                    billwise::removeDocument(next, docIdentity(k.id, k.pref, k.id.effect, 0));
                }
                if (stepping.count(parties[p].actId) && partiesDone < partyCount)
                    step.progress(++partiesDone, partyCount);
            }
        },
        100, false);

    // Phase 2: every open item of the open year against what the next year
    // holds of it, both read with one grouped statement each.
    const LargeCache cache(next);
    std::vector<OpenItem> items;
    open.scan(QStringLiteral("Select %1, a.DocDate, a.DueDate, a.File1Id, a.GrpId, a.DocRmk, a.AgA1Ext, "
                             "coalesce(a.DocAmt, 0) - coalesce(s.adj, 0) from AgA1 a left join (Select AgA1Id, "
                             "total(AdjAmt) as adj from AgA2 where NewId = ? group by AgA1Id) s on s.AgA1Id = a.AgA1Id "
                             "where a.NewId = ? order by a.AgA1Id")
                  .arg(storedIdentityColumns(QStringLiteral("a."))),
              {c.gNewId, c.gNewId}, [&](const db::Connection::RowView& r) {
                  OpenItem it;
                  const bool docDateText = r.isText(8), dueDateText = r.isText(9);
                  it.id = identityFrom(r, texts);
                  it.pref = texts.text(r, 6);
                  it.effect = texts.text(r, 7);
                  it.docDate = texts.value(r, 8, docDateText);
                  it.dueDate = texts.value(r, 9, dueDateText);
                  it.file1Id = r.value(10).toInt();
                  it.grpId = r.value(11).toInt();
                  it.rmk = r.value(12).toString();
                  it.ext = r.value(13).toString();
                  it.outstanding = billwise::round2(r.value(14).toDouble());
                  items.push_back(std::move(it));
                  return true;
              });
    if (!released.empty())
        readNext(false);
    // Room for a copy of every open item without growing the table on the way.
    nextItems.reserve(nextItems.size() + items.size());
    // New items take ids from here. The bill-wise routines add and change
    // rows of their own: of the document they are called for and of the
    // documents that adjusted it, whose figures are read again from the file
    // when their items come; the next id is read again too.
    qint64 nextItemId = 0;
    DocSet touched;
    const auto newItemId = [&] {
        if (nextItemId == 0)
            nextItemId = db::nextId(next, QStringLiteral("AgA1"), QStringLiteral("AgA1Id"));
        return nextItemId++;
    };
    const auto touching = [&](const Identity& doc) {
        touched.insert(doc);
        next.forEach(QStringLiteral("Select %1 from AgA2 where AgA1Id in (Select AgA1Id from AgA1 where %2)")
                         .arg(identityColumns(), kSameDoc),
                     docParams(doc), [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         touched.insert(identityAt(r));
                         return true;
                     });
        nextItemId = 0;
    };
    const auto refresh = [&](const OpenItem& it) {
        const db::Recordset n = next.query(QStringLiteral("Select min(AgA1Id), DocAmt, total(DocAmt), ActEffect, DocDate, "
                                                          "DueDate, File1Id, GrpId, DocRmk, AgA1Ext, DocPref, count(*) "
                                                          "from AgA1 where ") + kSameItem,
                                           itemParams(it.id));
        if (n.empty() || n.field(0, 11).toInt() == 0) {
            nextItems.erase(it.id);
        } else {
            const auto& r = n.rows().front();
            nextItems[it.id] = NextItems{r[0].toInt(), r[1].toDouble(), r[2].toDouble(), r[3].toString(), r[4], r[5],
                                         r[6], r[7], r[8], r[9], r[10]};
        }
        const db::Recordset l = next.query(QStringLiteral("Select total(AdjAmt) from AgA2 where ") + kSameItem,
                                           itemParams(it.id));
        nextAdjusted[it.id] = l.empty() ? 0.0 : l[0].toDouble();
    };
    // New copies go in several to a statement, all of them written before
    // anything else reads or writes the next year, and by the end of each
    // chunk.
    reports::RowBatch newCopies(next,
                                QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                                               "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, "
                                               "AgA1Ext) values "),
                                QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), 16);
    // Into empty tables of a new file the copies go without the indexes.
    // Adding a copy reads the next year only for its id (the largest key)
    // and changing one goes by its id; the bill-wise routines and the reads
    // of a document's rows go by identity, through the indexes, which come
    // back first.
    RebuiltIndexes indexes(next, target, {"AgA1", "AgA2"});
    const auto byIdentity = [&] {
        newCopies.flush();
        indexes.rebuild();
    };
    step.chunks(items.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const OpenItem& it = items[i];
            const qint64 o = paise(it.outstanding);
            if (o < 0)
                continue;  // over-adjusted in the open year: its copy stays as it is
            const bool changed = touched.count(it.id) > 0;
            if (o == 0) {
                // Settled: the copy goes, and what the next year adjusted
                // against it goes back to the documents that made it.
                if (!nextDocuments)
                    nextDocuments.emplace(nextRows.begin(), nextRows.end());
                if (changed || nextDocuments->count(it.id)) {
                    byIdentity();
                    touching(it.id);
                    billwise::removeDocument(next, docIdentity(it.id, it.pref, it.effect, 0));
                }
                continue;
            }
            if (changed) {
                byIdentity();
                refresh(it);
            }
            const auto n = nextItems.find(it.id);
            const auto l = nextAdjusted.find(it.id);
            const qint64 held = n == nextItems.end() ? 0 : paise(n->second.total);
            const qint64 used = l == nextAdjusted.end() ? 0 : paise(l->second);
            qint64 excess = held + used - o;
            if (excess <= 0) {
                if (n == nextItems.end()) {
                    const double amount = static_cast<double>(-excess) / 100.0;
                    const qint64 id = newItemId();
                    newCopies.add({id, it.id.companyId, it.id.yearId, it.id.locId, it.id.docId, it.pref, it.id.docNo,
                                   it.docDate, it.dueDate, it.file1Id, it.grpId, it.id.actId, it.effect, amount, it.rmk,
                                   it.ext});
                    nextItems.emplace(it.id, NextItems{id, amount, amount, it.effect, it.docDate, it.dueDate,
                                                       it.file1Id, it.grpId, it.rmk, it.ext, it.pref});
                    continue;
                }
                NextItems& k = n->second;
                // A copy whose figures and fields agree is not written.
                if (excess == 0 && k.effect == it.effect && k.pref.toString() == it.pref && same(k.docDate, it.docDate)
                    && same(k.dueDate, it.dueDate) && k.file1Id.toInt() == it.file1Id && k.grpId.toInt() == it.grpId
                    && k.rmk.toString() == it.rmk && k.ext.toString() == it.ext)
                    continue;
                const double amount = billwise::round2(k.firstAmt - static_cast<double>(excess) / 100.0);
                newCopies.flush();
                next.execute(QStringLiteral("Update AgA1 set DocAmt = ?, LocId = ?, DocId = ?, DocPref = ?, DocNo = ?, "
                                            "DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, ActEffect = ?, "
                                            "DocRmk = ?, AgA1Ext = ? where AgA1Id = ?"),
                             {amount, it.id.locId, it.id.docId, it.pref, it.id.docNo, it.docDate, it.dueDate, it.file1Id,
                              it.grpId, it.id.actId, it.effect, it.rmk, it.ext, k.firstId});
                k = NextItems{k.firstId, amount, static_cast<double>(o - used) / 100.0, it.effect, it.docDate,
                              it.dueDate, it.file1Id, it.grpId, it.rmk, it.ext, it.pref};
                continue;
            }
            // Too much in the next year: first what the copy adjusted there
            // is cut down, oldest first, then the copy's own amount.
            byIdentity();
            if (used > 0) {
                for (const billwise::Adjustment& a : billwise::adjustmentsWhere(next, kSameItem, itemParams(it.id))) {
                    if (excess <= 0)
                        break;
                    const qint64 adj = paise(a.adjAmt);
                    const qint64 cut = std::min(adj, excess);
                    excess -= cut;
                    if (adj - cut == 0)
                        next.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {a.adjId});
                    else
                        next.execute(QStringLiteral("Update AgA2 set AdjAmt = ? where AgA2Id = ?"),
                                     {static_cast<double>(adj - cut) / 100.0, a.adjId});
                }
            }
            if (excess > 0 && n != nextItems.end()) {
                // The copy falls to what is left; adjustments against it
                // beyond that go back to the documents that made them.
                const double left =
                    std::max(0.0, billwise::round2(n->second.firstAmt - static_cast<double>(excess) / 100.0));
                touching(it.id);
                billwise::shrink(next, docIdentity(it.id, n->second.pref.toString(), n->second.effect, left));
            }
            touched.insert(it.id);
        }
        newCopies.flush();
    });
    indexes.rebuild();
}

} // namespace vv::yearend

/*
 * Turns a company's product groups and products into a flat list of tree nodes, and carries out
 * the deletions offered on those nodes. A node is known by a string key that packs a kind letter
 * and an id; kindOfKey and idOfKey take a chosen key apart again, to find its buttons and its
 * database row. The group deletions test for children inside their own transaction. deleteProduct
 * makes no such test, so a caller has to ask ChkPrdInUse first and go on only when the result is
 * Free.
 */
#include "masters/products/prdtree.h"

#include "services/years/yearscan.h"

#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <exception>

namespace vv::masters::products {

namespace {

// Letter G and id 12 give 'G12' with its quotes: the letter at index 1, the digits from index 2,
// one closing quote. kindOfKey, kindLetter and idOfKey cut keys by these positions, so the layout
// can change only together with them.
QString keyOf(QChar letter, long id) { return QStringLiteral("'") + letter + QString::number(id) + QStringLiteral("'"); }

// True when the query yields a row; a table missing from the file counts as none.
bool anyRow(db::Connection& cn, const QString& sql, const db::Params& params)
{
    try {
        return !cn.query(sql, params).empty();
    } catch (const db::Error& e) {
        if (e.isMissingTable())
            return false;
        throw;
    }
}

} // namespace

QString mainGroupKey(long id) { return keyOf(QLatin1Char('G'), id); }
QString subGroupKey(long id) { return keyOf(QLatin1Char('S'), id); }
QString productKey(long id) { return keyOf(QLatin1Char('P'), id); }

NodeKind kindOfKey(const QString& key)
{
    // The root key has a single character and so no letter at index 1; without this test it would
    // come out as None. An empty key does end as None.
    if (key == RootKey)
        return NodeKind::Root;
    const QString letter = key.mid(1, 1);
    if (letter == QLatin1String("G"))
        return NodeKind::MainGroup;
    if (letter == QLatin1String("S"))
        return NodeKind::SubGroup;
    if (letter == QLatin1String("P"))
        return NodeKind::Product;
    return NodeKind::None;
}

QString kindLetter(const QString& key) { return key.mid(1, 1); }

long idOfKey(const QString& key)
{
    if (key.size() < 3)
        return 0;
    // Cuts off the opening quote, the letter and the closing quote: 'P12' with its quotes has size
    // 5, so two characters are taken from index 2, giving 12. Text that is no number gives 0.
    return key.mid(2, key.size() - 3).trimmed().toLong();
}

TreeData loadTree(db::Connection& mst, int companyId)
{
    TreeData t;
    const db::Recordset mains = mst.query(
        QStringLiteral("Select PrdGrpMnId, PrdGrpMnName from PrdGrpMn where NewId = ? order by PrdGrpMnName, PrdGrpMnId"),
        {companyId});
    // Leaves before the root is pushed, so an empty node list, not a lone root, tells the caller
    // that there is no tree.
    if (mains.empty())
        return t;

    // Sub groups by main group and products by sub group, each list in name order.
    QHash<qint64, std::vector<size_t>> subsOf;
    const db::Recordset subs = mst.query(QStringLiteral("Select PrdGrpId, PrdGrpName, PrdGrpMnId from PrdGrpMst "
                                                        "where NewId = ? order by PrdGrpName, PrdGrpId"),
                                         {companyId});
    // The map holds row positions in the recordset, appended in query order, so each main group's
    // list stays sorted by name without another sort.
    for (size_t i = 0; i < subs.size(); ++i)
        subsOf[subs.field(i, 2).toInt()].push_back(i);
    QHash<qint64, std::vector<size_t>> productsOf;
    const db::Recordset prds = mst.query(
        QStringLiteral("Select PrdId, PrdName, PrdGrpId from PrdMst where NewId = ? order by PrdGrpId, PrdName, PrdId"),
        {companyId});
    for (size_t i = 0; i < prds.size(); ++i)
        productsOf[prds.field(i, 2).toInt()].push_back(i);

    // This is an upper limit. A sub group or product whose parent row was not read is never
    // reached by the loops below, so it gets no node and is not counted.
    t.nodes.reserve(1 + mains.size() + subs.size() + prds.size());
    t.nodes.push_back({QString(), RootKey, RootText});
    for (const auto& m : mains.rows()) {
        const QString mKey = mainGroupKey(static_cast<long>(m[0].toInt()));
        t.nodes.push_back({RootKey, mKey, m[1].toString()});
        ++t.mainGroups;
        const auto s = subsOf.constFind(m[0].toInt());
        // A main group gets an entry in the map only through a sub group row, so a missing entry
        // means it has no children. Its own node is already pushed and stays in the tree.
        if (s == subsOf.cend()) {
            t.mainWithoutSub = true;
            continue;
        }
        for (size_t si : *s) {
            const qint64 subId = subs.field(si, 0).toInt();
            const QString sKey = subGroupKey(static_cast<long>(subId));
            t.nodes.push_back({mKey, sKey, subs.field(si, 1).toString()});
            ++t.subGroups;
            const auto p = productsOf.constFind(subId);
            if (p == productsOf.cend()) {
                t.subWithoutProduct = true;
                continue;
            }
            for (size_t pi : *p) {
                t.nodes.push_back({sKey, productKey(static_cast<long>(prds.field(pi, 0).toInt())),
                                   prds.field(pi, 1).toString()});
                ++t.products;
            }
        }
    }
    return t;
}

Buttons buttonsFor(NodeKind kind)
{
    Buttons b;
    b.addMain = true;
    switch (kind) {
    case NodeKind::None:
    case NodeKind::Root:
        break;
    case NodeKind::MainGroup:
        // No addProduct here, because a product hangs under a sub group and a main group alone
        // does not say which one.
        b.editMain = b.deleteMain = b.addSub = true;
        break;
    case NodeKind::SubGroup:
        b.addSub = b.editSub = b.deleteSub = b.addProduct = b.unitCnv = true;
        break;
    case NodeKind::Product:
        // A product node also offers the additions; placeOfProduct finds the groups that the
        // chosen product stands in.
        b.addSub = b.addProduct = b.editProduct = b.deleteProduct = b.rate = b.tax = b.unitCnv = true;
        break;
    }
    return b;
}

bool IsMainGrpEmpty(db::Connection& mst, long mainGroupId)
{
    // One row is enough to answer, hence the limit. The test goes by the group id alone, without
    // the company.
    return mst.query(QStringLiteral("select PrdGrpMnId From PrdGrpMst where PrdGrpMnId = ? limit 1"), {mainGroupId})
        .empty();
}

bool IsSubGrpEmpty(db::Connection& mst, long subGroupId)
{
    return mst.query(QStringLiteral("select PrdGrpId From PrdMst where PrdGrpId = ? limit 1"), {subGroupId}).empty();
}

bool deleteMainGroup(db::Connection& mst, long mainGroupId)
{
    db::Transaction tx(mst);
    // The test shares the transaction with the delete below. Returning here skips the commit, and
    // nothing has been written by then.
    if (!IsMainGrpEmpty(mst, mainGroupId))
        return false;
    // The count is 0 when the id no longer exists, which turns into false for the caller.
    const int n = mst.execute(QStringLiteral("Delete from PrdGrpMn where PrdGrpMnId = ?"), {mainGroupId});
    tx.commit();
    return n > 0;
}

bool deleteSubGroup(db::Connection& mst, long subGroupId)
{
    db::Transaction tx(mst);
    if (!IsSubGrpEmpty(mst, subGroupId))
        return false;
    // Products refer to this row by PrdGrpId, so it may go only after IsSubGrpEmpty has found none
    // of them.
    const int n = mst.execute(QStringLiteral("Delete from PrdGrpMst where PrdGrpId = ?"), {subGroupId});
    tx.commit();
    return n > 0;
}

void deleteProduct(db::Connection& mst, long productId)
{
    db::Transaction tx(mst);
    // PrdMst stands last, so the rows that carry the product's id go before the product itself. A
    // table name cannot be a bound value, so it is put into the text from this fixed list, while
    // the id is bound. A new table with rows by PrdId belongs in this list, ahead of PrdMst.
    for (const char* table : {"PrdDetFld", "PrdSource", "UnitCnv", "PrdTax", "PrtyWRate", "PrdGdnRate", "PrdGdnSet", "PrdMst"})
        mst.execute(QStringLiteral("Delete from %1 where PrdId = ?").arg(QLatin1String(table)), {productId});
    tx.commit();
}

ProductUse ChkPrdInUse(db::Connection& sys, const QString& folder, int companyId, long productId)
{
    using services::years::Probe;
    using services::years::YearFile;
    // Lines of this company and year only; batches belong to the year file.
    const Probe::ParamsOf companyYear = [companyId, productId](const YearFile& y) {
        // The order must match the placeholders of the probes that use it: NewId, OldId, PrdId. It
        // is worked out per year file because yearId differs from one to the next.
        return db::Params{companyId, y.yearId, productId};
    };
    // Each probe names the tables its query reads, then the query, then its values. PrdEnt is
    // asked by product id alone and so takes fixed values.
    const std::vector<Probe> probes{
        Probe({QStringLiteral("SPDet"), QStringLiteral("SP")},
              QStringLiteral("Select 1 from SPDet inner join SP on SP.SpId = SPDet.SpId "
                             "where SP.NewId = ? And SP.OldId = ? And SPDet.PrdId = ?"),
              companyYear),
        Probe({QStringLiteral("SF2"), QStringLiteral("SF1")},
              QStringLiteral("Select 1 from SF2 inner join SF1 on SF1.SF1Id = SF2.SF1Id "
                             "where SF1.NewId = ? And SF1.OldId = ? And SF2.PrdId = ?"),
              companyYear),
        Probe({QStringLiteral("OPStk")}, QStringLiteral("Select 1 from OPStk where NewId = ? And OldId = ? And PrdId = ?"),
              companyYear),
        Probe({QStringLiteral("PrdEnt")}, QStringLiteral("Select 1 from PrdEnt where PrdId = ?"), db::Params{productId}),
        Probe({QStringLiteral("Book2"), QStringLiteral("Book1")},
              QStringLiteral("Select 1 from Book2 inner join Book1 on Book1.Book1Id = Book2.Book1Id "
                             "where Book1.NewId = ? And Book1.OldId = ? And Book2.PrdId = ?"),
              companyYear),
    };
    try {
        if (services::years::anyYearHas(sys, folder, companyId, probes))
            return {ProductUse::Used, QString()};
        return {};
    } catch (const services::years::YearFileError& e) {
        // Handlers are tried in order, so this one has to stand before the general one to keep the
        // name of the file for the message.
        return {ProductUse::FileMissing, e.dbName()};
    } catch (const std::exception&) {
        // Kept apart from Free, so that a check that broke off is not read as leave to delete.
        return {ProductUse::Failed, QString()};
    }
}

ProductPlace placeOfProduct(db::Connection& mst, long productId)
{
    ProductPlace p;
    const db::Recordset prd = mst.query(QStringLiteral("Select PrdGrpId from PrdMst where PrdId = ?"), {productId});
    // An unknown product gives 0 for both ids. A product whose sub group row is gone keeps its
    // subGroupId and has 0 for the main group.
    if (prd.empty())
        return p;
    p.subGroupId = static_cast<long>(prd[0].toInt());
    const db::Recordset sub = mst.query(QStringLiteral("Select PrdGrpMnId from PrdGrpMst where PrdGrpId = ?"), {p.subGroupId});
    if (!sub.empty())
        p.mainGroupId = static_cast<long>(sub[0].toInt());
    return p;
}

} // namespace vv::masters::products

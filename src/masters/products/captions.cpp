/*
 * Reads and writes the five captions that a company keeps in PrdCaption. Reading, tidying and
 * saving agree on one rule: the row with the lowest PrdCapId is the company's row. Keep that rule
 * the same in all three, or a save could change a row that readCaptions does not return.
 */
#include "masters/products/captions.h"

#include "services/masters/products/common.h"
#include "platform/db/transaction.h"

namespace vv::masters::products {

std::optional<Captions> readCaptions(db::Connection& mst, int companyId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("select Cap1, Cap2, Cap3, Cap4, Cap5 from PrdCaption where NewId = ? order by PrdCapId limit 1"),
        {companyId});
    if (rs.empty())
        return std::nullopt;
    Captions c;
    for (int i = 0; i < 5; ++i)
        c[i] = rs[i].toString();
    return c;
}

int dropExtraCaptionRows(db::Connection& mst, int companyId)
{
    // Read first: the window calls this on every activation, and one row needs no write lock.
    if (mst.query(QStringLiteral("select count(*) from PrdCaption where NewId = ?"), {companyId})[0].toInt() <= 1)
        return 0;
    // The delete finds the lowest id itself and does not rely on the count above. With ids 4, 7
    // and 9, row 4 stays and 2 is returned.
    db::Transaction tx(mst);
    const int n = mst.execute(QStringLiteral("delete from PrdCaption where NewId = ? and PrdCapId > "
                                             "(select min(PrdCapId) from PrdCaption where NewId = ?)"),
                              {companyId, companyId});
    tx.commit();
    return n;
}

std::vector<std::pair<int, QString>> partLists(const Captions& captions)
{
    std::vector<std::pair<int, QString>> out;
    // The number keeps the caption's place, so a blank one leaves a gap: "Size", "", "Colour"
    // gives (1, Size) and (3, Colour).
    for (int i = 0; i < 5; ++i)
        if (!isBlank(captions[i]))
            out.emplace_back(i + 1, captions[i]);
    return out;
}

bool anyProduct(db::Connection& mst)
{
    // Rows with PrdId 0 or below do not count as products.
    return !mst.query(QStringLiteral("select PrdId from PrdMst where PrdId > 0 limit 1")).empty();
}

void saveCaptions(db::Connection& mst, int companyId, int yearId, const Captions& c)
{
    // refuseSave throws, so a blank first caption ends the call before the transaction is opened.
    if (isBlank(c[0]))
        refuseSave(QStringLiteral("Enter Caption Name."));
    db::Transaction tx(mst);
    const db::Recordset rs =
        mst.query(QStringLiteral("select min(PrdCapId) from PrdCaption where NewId = ?"), {companyId});
    // min over no rows still returns one row, holding null, so the null test is what detects a
    // company without captions. From here on, id 0 means that a row must be added.
    int id = rs.empty() || rs[0].isNull() ? 0 : static_cast<int>(rs[0].toInt());
    if (id == 0) {
        id = nextId(mst, QStringLiteral("PrdCaption"), QStringLiteral("PrdCapId"));
        mst.execute(QStringLiteral("insert into PrdCaption (PrdCapId, NewId) values (?, ?)"), {id, companyId});
    }
    // The insert sets only the two ids; this update fills in the captions for a new row and an old
    // one alike.
    mst.execute(QStringLiteral("update PrdCaption set NewId = ?, OldId = ?, Cap1 = ?, Cap2 = ?, Cap3 = ?, Cap4 = ?, Cap5 = ? "
                               "where PrdCapId = ?"),
                {companyId, yearId, c[0], c[1], c[2], c[3], c[4], id});
    tx.commit();
}

} // namespace vv::masters::products

/*
 * Answers look-ups on stored documents, sales targets and product codes, in two layers. The
 * routines in services::sales take a connection and keys, run their queries and let database
 * errors pass to the caller. The functions in vv that read a database call them through opened(),
 * and turn anything thrown into a message box and a result of 0 or an empty text. The party sums
 * share one query, whose document kinds come from kindGroup(), while effectiveRate() takes its
 * second discount from the shared line definition in lineamounts.
 */
#include "services/sales/sales.h"

#include "services/sales/lineamounts.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/ui/messages.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <map>

namespace vv::services::sales {

namespace {

// The result goes into an IN (...) list as it stands: {12, 81} gives "12,81". An empty list would
// give empty text, which is why partySum() returns before it gets here.
QString kindList(const std::vector<int>& kinds)
{
    QStringList parts;
    for (int k : kinds)
        parts << QString::number(k);
    return parts.join(u',');
}

// The matching lines of one party, product, period and kind group.
double partySum(db::Connection& year, const PartyProductQuery& q, const QString& expr)
{
    const std::vector<int>& kinds = kindGroup(q.group);
    // A group we do not know has no kinds to sum over: the look-up fails
    // with the library's message, and the sum is 0.
    if (kinds.empty()) {
        showFldValError({-1, QStringLiteral("There is no document kind group %1.").arg(q.group), QStringLiteral("Vevare")});
        return 0;
    }
    // `expr` and the kinds become part of the statement itself, so `expr` has to be program text;
    // the keys and days are bound, in the order of the question marks. The upper bound is
    // exclusive and lies on the day after `to`: for 1 to 31 March it asks for dates before 1
    // April, so a document stamped with a time on the 31st still counts.
    const QString sql = QStringLiteral("SELECT sum(%1) FROM SP s JOIN SPDet d ON d.SpId = s.SPId "
                                       "WHERE s.Act1Id = ? AND d.PrdId = ? AND s.NewId = ? AND s.OldId = ? "
                                       "AND s.DocDate >= ? AND s.DocDate < ? AND s.DocId IN (%2)")
                            .arg(expr, kindList(kinds));
    const db::Recordset rs = year.query(sql, {q.accountId, q.productId, q.companyId, q.yearId, isoDay(q.from),
                                              isoDayAfter(q.to)});
    // sum() without GROUP BY yields one row even when no line matches; its value is then Null, so
    // an empty set is not the sign of "nothing found".
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

bool inList(int kind, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

} // namespace

// Finds one line of a sales document of kind 93, with no adding up over lines. The party is
// matched on CNTId, whereas partySum() matches Act1Id, so the two take different ids. A sale dated
// on `date` itself qualifies. Where DocDate is equal the larger SPId wins, then the smaller
// SpDetId: of documents 40 and 52, the first matching line of 52 is returned.
std::optional<LastSale> lastSale(db::Connection& year, int companyId, int yearId, long productId, long partyId,
                                 const QDate& date)
{
    // Among lines of the latest day the latest document's first line.
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT d.Qty, d.Rate, s.DocPref, s.DocNo, s.DocDate FROM SPDet d JOIN SP s ON s.SPId = d.SpId "
                       "WHERE d.PrdId = ? AND s.DocId = 93 AND s.CNTId = ? AND s.NewId = ? AND s.OldId = ? "
                       "AND s.DocDate < ? ORDER BY s.DocDate DESC, s.SPId DESC, d.SpDetId LIMIT 1"),
        {productId, partyId, companyId, yearId, isoDayAfter(date)});
    if (rs.empty())
        return std::nullopt;
    return LastSale{rs.field(0, 0).toDouble(), rs.field(0, 1).toDouble(), rs.field(0, 2).toString(),
                    static_cast<long>(rs.field(0, 3).toInt()), rs.field(0, 4).toDate()};
}

// The product name is used only when there is a sale, so a caller may pass an empty one otherwise.
// The prefix is trimmed and joined to the number without a gap ("SB " and 12 read "Doc.No.SB12"),
// and the C locale keeps the month name in English on every workstation.
QString lastSaleText(const std::optional<LastSale>& sale, const QString& productName)
{
    if (!sale)
        return QStringLiteral("Not found last sales of this product to this party.");
    return QStringLiteral("Last sales of ") + productName + QStringLiteral(" Qty: ") + db::Value(sale->qty).toString()
           + QStringLiteral(", Rate: ") + db::Value(sale->rate).toString() + QStringLiteral(", Doc.No.")
           + sale->docPref.trimmed() + QString::number(sale->docNo) + QStringLiteral(", Date: ")
           + QLocale::c().toString(sale->docDate, QStringLiteral("dd-MMM-yyyy"));
}

// Returns a reference to static data, so it stays valid after the call; an unknown group gives the
// empty list, which callers must check for. Groups may overlap: kind 142 is in both 1 and 3, and
// kind 5 is in 1 and again alone in 5, so sums of different groups can't simply be added together.
const std::vector<int>& kindGroup(int group)
{
    static const std::map<int, std::vector<int>> groups{
        {1, {2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146, 148, 162, 163, 165,
             186, 210, 224}},
        {2, {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225}},
        {3, {11, 80, 90, 96, 142}},
        {4, {12, 81, 91, 97}},
        {5, {5}},
    };
    static const std::vector<int> none;
    const auto it = groups.find(group);
    return it == groups.end() ? none : it->second;
}

// The value is before discounts, tax and header charges. A line whose Qty or Rate is Null makes
// the product Null, and sum() passes over it.
double partyProductValue(db::Connection& year, const PartyProductQuery& q)
{
    return partySum(year, q, QStringLiteral("d.Qty * d.Rate"));
}

// Counts Qty alone; the quantities in Qty1 and Qty3 take no part.
double partyProductQty(db::Connection& year, const PartyProductQuery& q)
{
    return partySum(year, q, QStringLiteral("d.Qty"));
}

// Account level 1 matches a single account and 2 an account group. Product level 0 puts no
// condition on the product and ignores productOrGroupId; 1 to 3 match the product, its group or
// its main group. The level check must stay ahead of the query, as the levels index the two column
// arrays.
double targetValue(db::Connection& mst, const QDate& from, const QDate& to, long accountOrGroupId, int accountLevel,
                   int productLevel, long productOrGroupId)
{
    static const QString accountColumns[] = {QStringLiteral("ActId"), QStringLiteral("ActGrpId")};
    static const QString productColumns[] = {QStringLiteral("PrdId"), QStringLiteral("PrdGrpId"),
                                             QStringLiteral("PrdGrpMnId")};
    // A level we do not know leaves the target's condition incomplete: the
    // look-up fails with the library's message, and the target is 0.
    if (accountLevel < 1 || accountLevel > 2 || productLevel < 0 || productLevel > 3) {
        showFldValError({-1,
                         QStringLiteral("There is no account level %1 or no product level %2.")
                             .arg(accountLevel)
                             .arg(productLevel),
                         QStringLiteral("Vevare")});
        return 0;
    }
    // A target counts only when its whole period lies inside the one asked for. Asking for April
    // to June takes in a target for May, but not one running from March to April, and no target is
    // split by days.
    QString sql = QStringLiteral("SELECT sum(TrgtVal) FROM Target WHERE FrDt >= ? AND ToDt < ? AND %1 = ?")
                      .arg(accountColumns[accountLevel - 1]);
    db::Params params{isoDay(from), isoDayAfter(to), accountOrGroupId};
    if (productLevel > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(productColumns[productLevel - 1]);
        // Added together with its condition, so that the number of bound values always equals the
        // number of question marks.
        params.push_back(productOrGroupId);
    }
    const db::Recordset rs = mst.query(sql, params);
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

// Returns 2 for credit, 1 for debit and 0 for no effect. These lists are separate from
// kindGroup(): adding a kind to a group there doesn't give it a side here.
int partyEffect(int k)
{
    // Purchases, sales returns and receipts put the party on the credit side.
    if (inList(k, {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225, 11, 80,
                   90, 96, 142, 15, 67, 136, 160, 175}))
        return 2;
    // Sales, purchase returns, payments and bills on the debit side.
    if (inList(k, {2, 5, 7, 14, 87, 93, 104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 146, 148,
                   161, 162, 163, 165, 210, 224, 12, 81, 91, 97, 16, 68, 75, 76}))
        return 1;
    // Goods received, challans, stock and cash movements, journals, notes,
    // quotations and opening stock carry no party value.
    return 0;
}

// Gives the value of one unit of a product with its share of the header's charges. Source 1 reads
// a document from SP, source 2 an order from SPOrd; another source, a missing header, no lines or
// a product not among them gives 0.
double effectiveRate(db::Connection& year, long documentId, long productId, int source)
{
    if (source != 1 && source != 2)
        return 0;
    const bool doc = source == 1;
    // Every column goes through coalesce because a single Null would turn the whole sum into Null.
    const db::Recordset head =
        doc ? year.query(QStringLiteral("SELECT coalesce(STaxVal,0) + coalesce(SurVal,0) + coalesce(TOTVal,0) "
                                        "+ coalesce(AddOthVal,0) - coalesce(DiscVal,0) - coalesce(LessOthVal,0) "
                                        "FROM SP WHERE SPId = ?"),
                         {documentId})
            : year.query(QStringLiteral("SELECT coalesce(STaxVal,0) + coalesce(AddOthVal,0) + coalesce(PackChrgVal,0) "
                                        "+ coalesce(ExcVal,0) + coalesce(ETVal,0) + coalesce(OctrVal,0) "
                                        "+ coalesce(AOVal2,0) - coalesce(DiscVal,0) - coalesce(LessOthVal,0) "
                                        "- coalesce(LOVal2,0) FROM SPOrd WHERE SPOrdId = ?"),
                         {documentId});
    if (head.empty())
        return 0;
    const double charges = head.field(0, 0).toDouble();

    // Both statements return the same nine columns in the same order, since the code below reads
    // them by position. The default rules suffice here, because the disc2 expression depends on
    // the document kind and not on the tax settings.
    const db::Recordset lines = year.query(
        // A document line's second discount is where its kind keeps it.
        doc ? QStringLiteral("SELECT d.PrdId, d.Qty, d.Qty3, d.Rate, d.Disc1Val, %1, d.LessVal1, d.STVal, d.AddVal1 "
                             "FROM SPDet d JOIN SP s ON s.SPId = d.SpId WHERE d.SpId = ? ORDER BY d.SpDetId")
                  .arg(lines::lineSql(QStringLiteral("s"), QStringLiteral("d"), {}).disc2)
            : QStringLiteral("SELECT PrdId, Qty, Qty3, Rate, Disc1Val, Disc2Val, LessVal1, STVal, AddVal1 FROM SPOrdDet "
                             "WHERE SPOrdId = ? ORDER BY SPOrdDetId"),
        {documentId});
    if (lines.empty())
        return 0;
    double total = 0;
    std::optional<size_t> first;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A document's total counts the second quantity as well; an order's does not.
        total += lines.field(i, 1).toDouble() + (doc ? lines.field(i, 2).toDouble() : 0);
        // Only the product's first line is priced, though the loop runs on so that the total
        // covers all lines.
        if (!first && lines.field(i, 0).toInt() == productId)
            first = i;
    }
    if (!first)
        return 0;
    const auto v = [&](int c) { return lines.field(*first, c).toDouble(); };
    // Say the line has Qty 10, Qty3 2, rate 50, discount 20 and added values of 30: 510 / 12 is
    // 42.50. Charges of 60 over a document total of 24 add 2.50, so the result is 45.
    const double lineValue = v(1) * v(3) - v(4) - v(5) - v(6) + v(7) + v(8);
    const double lineQty = v(1) + v(2);
    // Floating-point division wouldn't raise an error by itself, so the zero case is thrown here,
    // before either quotient is formed.
    if (lineQty == 0 || total == 0)
        throw ServiceError(11, QStringLiteral("Division by zero"));
    return lineValue / lineQty + charges / total;
}

// A product qualifies when it passes both bounds, and both are inclusive. With codes 100 to 199 on
// product 4 and 120 to 180 on product 9, number 150 fits both and 4 is returned, because the map
// is walked in rising PrdId. A product lacking either field is never found, and 0 means no match.
long productByCodeRange(db::Connection& mst, long number)
{
    // Field 6 is the lower bound and field 7 the upper bound of a product's codes.
    std::map<long, bool> lowOk;  // by PrdId: a field 6 at most the number
    std::map<long, bool> highOk;
    mst.forEach(QStringLiteral("SELECT PrdId, PrdFldId, PrdFldVal FROM PrdDetFld WHERE PrdFldId IN (6, 7)"), {},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    const long prd = static_cast<long>(r[0].toInt());
                    const double val = db::leadingNumber(r[2].toString());
                    if (r[1].toInt() == 6 && val <= number)
                        lowOk[prd] = true;
                    if (r[1].toInt() == 7 && val >= number)
                        highOk[prd] = true;
                    return true;
                });
    for (const auto& [prd, ok] : lowOk)
        if (ok && highOk.count(prd))
            return prd;
    return 0;
}

} // namespace vv::services::sales

namespace vv {

using namespace services::sales;
using services::opened;

namespace {

// Must be called from inside a catch block, as it describes the exception being handled. The label
// brings its own trailing space before the error number.
void showSalesError(const QString& label, const QString& title)
{
    const ErrInfo e = services::describeCurrentError();
    ui::MsgBox(label + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation, title);
}

const QString kInformatin = QStringLiteral("Informatin Message");
const QString kInformation = QStringLiteral("Information Message");

} // namespace

QString ShowLstSal(long productId, long partyId, db::Connection* cnYear, const QDate& date)
{
    try {
        const auto sale = lastSale(opened(cnYear), ctx().gNewId, ctx().gYearId, productId, partyId, date);
        QString name;
        // The master file is asked for the name only after a sale is found; a product missing
        // there leaves the name blank but still shows the sale.
        if (sale) {
            const db::Recordset rs = opened(ctx().gCnMst.get())
                                         .query(QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"), {productId});
            name = rs.empty() ? QString() : rs.field(0, 0).toString();
        }
        return lastSaleText(sale, name);
    } catch (...) {
        showSalesError(QStringLiteral("ShowLstSal "), kInformatin);
        return {};
    }
}

double GetPrtyPrdVal(long accountId, long productId, int companyId, int yearId, const QDate& fromDate,
                     const QDate& toDate, db::Connection* cnYear, int group)
{
    try {
        // opened() is called inside the try, so what it throws is also shown to the user.
        return partyProductValue(opened(cnYear), {accountId, productId, companyId, yearId, fromDate, toDate, group});
    } catch (...) {
        showSalesError(QStringLiteral("Get Product Value "), kInformation);
        return 0;
    }
}

double GetPrtyPrdQty(long accountId, long productId, int companyId, int yearId, const QDate& fromDate,
                     const QDate& toDate, db::Connection* cnYear, int group)
{
    try {
        return partyProductQty(opened(cnYear), {accountId, productId, companyId, yearId, fromDate, toDate, group});
    } catch (...) {
        showSalesError(QStringLiteral("Get Qty "), kInformation);
        return 0;
    }
}

double GetTrgtVal(const QDate& fromDate, const QDate& toDate, long accountOrGroupId, int accountLevel,
                  db::Connection* cnMst, int productLevel, long productOrGroupId)
{
    try {
        return targetValue(opened(cnMst), fromDate, toDate, accountOrGroupId, accountLevel, productLevel,
                           productOrGroupId);
    } catch (...) {
        showSalesError(QStringLiteral("Get Target "), kInformation);
        return 0;
    }
}

int GetPrtyEffect(int documentKind) { return partyEffect(documentKind); }

double GetERateRetl(long documentId, long productId, db::Connection* cnYear, const QString& unused1,
                    const QString& unused2, long source)
{
    Q_UNUSED(unused1);
    Q_UNUSED(unused2);
    try {
        // The division by zero thrown by effectiveRate() ends up here as a message and a rate of
        // 0.
        return effectiveRate(opened(cnYear), documentId, productId, static_cast<int>(source));
    } catch (...) {
        showSalesError(QStringLiteral("GetERateRetl "), kInformatin);
        return 0;
    }
}

long GetPrdCodeRange(long number)
{
    try {
        return productByCodeRange(opened(ctx().gCnMst.get()), number);
    } catch (...) {
        showSalesError(QStringLiteral("GetPrdCodeRange "), kInformatin);
        return 0;
    }
}

double GetOpExciseVal(long value)
{
    Q_UNUSED(value);
    return 0;
}

} // namespace vv

/*
 * Lists the live vouchers of one kind for the search dialogs and holds the table of kinds those
 * dialogs serve. searchRows runs the statement of searchSql and turns each record into a
 * SearchRow, reading the columns by position, so the two must be changed together.
 */
#include "entries/vouchers/vouchersearch.h"

#include "platform/db/connection.h"

namespace vv::vouchers {

const std::vector<SearchKind>& searchKinds()
{
    static const std::vector<SearchKind> kinds{
        {62, "frmCashDep", "frmSearchVchr", "There is no Cash Deposited."},
        {63, "frmCashWi", "frmSearchVchr", "There is no Cash Withdrawal."},
        {67, "frmRecVchrWP", "frmSearchVchrWP", "There is no Receipt Voucher (WP)."},
        {68, "frmPayVchrWP", "frmSearchVchrWP", "There is no Payment Voucher (WP)."},
        {69, "frmJVWP", "frmSearchVchrWP", "There is no Journal Voucher (WP)."},
        {70, "frmJVDbtWP", "frmSearchVchrWP", "There is no Debit Note (WP)."},
        {71, "frmJVCdtWP", "frmSearchVchrWP", "There is no Credit Note (WP)."},
    };
    return kinds;
}

const SearchKind* searchKind(int docId)
{
    // The pointer leads into the static table, so it stays valid.
    for (const SearchKind& k : searchKinds())
        if (k.docId == docId)
            return &k;
    return nullptr;
}

QString searchSql()
{
    return QStringLiteral("Select File1Id, DocPref, DocNo, DocDate from File1 "
                          "where NewId = ? And OldId = ? And DocId = ? And SttsId = ? "
                          "order by upper(trim(DocPref)), DocNo, File1Id");
}

namespace {
// ISO date text ("yyyy-MM-dd…") read by hand: a list of many rows parses one per row.
QDate isoDate(const db::Value& v)
{
    // Null or short text gives a null date; anything after the tenth character, such as a time, is
    // ignored.
    const QString s = v.toString();
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    // Gives -1 at the first character that is no digit, which makes the whole date null.
    auto num = [&s](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i) {
            const int d = s[i].unicode() - u'0';
            if (d < 0 || d > 9)
                return -1;
            n = n * 10 + d;
        }
        return n;
    };
    // "2024-03-05" gives 2024, 3 and 5; an impossible day such as 2024-02-30 gives an invalid
    // QDate.
    const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}
} // namespace

std::vector<SearchRow> searchRows(db::Connection& year, int companyId, int yearId, const QString& sttsId, int docId)
{
    std::vector<SearchRow> rows;
    // The kind is bound as text, as File1 stores it.
    year.forEach(searchSql(), {companyId, yearId, QString::number(docId), sttsId},
                 [&rows](const db::Recordset::Row& r, const std::vector<QString>&) {
                     rows.push_back({r[0].toInt(), r[1].toString(), r[2].toInt(), isoDate(r[3])});
                     return true;
                 });
    return rows;
}

} // namespace vv::vouchers

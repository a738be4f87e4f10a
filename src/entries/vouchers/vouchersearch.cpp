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

std::vector<SearchRow> searchRows(db::Connection& year, int companyId, int yearId, const QString& sttsId, int docId)
{
    std::vector<SearchRow> rows;
    year.forEach(searchSql(), {companyId, yearId, QString::number(docId), sttsId},
                 [&rows](const db::Recordset::Row& r, const std::vector<QString>&) {
                     rows.push_back({r[0].toInt(), r[1].toString(), r[2].toInt(), r[3].toDate()});
                     return true;
                 });
    return rows;
}

} // namespace vv::vouchers

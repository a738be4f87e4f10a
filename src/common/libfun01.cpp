/*
 * Runs small look-ups and turns a failure into a message and a fallback result. GetFldVal,
 * GetNextId and RecExists share one pattern: need checks the connection inside the try, a callback
 * takes what it wants from the first row and returns false to ask for no more, and the catch shows
 * the error. GetCompOpt reads a whole recordset instead and leaves picking the character to
 * optionAt. Since failures do not reach the callers as exceptions, these must tell them from the
 * returned value or from the refused flag.
 */
#include "common/libfun01.h"

#include "common/liberrors.h"
#include "platform/ui/messages.h"

namespace vv {

namespace {
const QString kCr = QStringLiteral("\r");

// With an error 3704 and no source, the middle paragraph is "3704 Operation is not allowed when
// the object is closed.", set between the first line and the support request by blank lines.
void showQueryError(const QString& firstLine, const QString& title, const ErrInfo& e, bool withSource)
{
    QString text = firstLine + kCr + kCr + QString::number(e.number) + QStringLiteral(" ") + e.description;
    if (withSource)
        text += QStringLiteral(" ") + e.source;
    text += kCr + kCr + supportRequest();
    ui::MsgBox(text, ui::vbCritical, title);
}

// Throws on null, so a missing connection takes the same path as a failed query. It must be called
// inside the caller's try.
db::Connection& need(db::Connection* cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}
} // namespace

void showFldValError(const ErrInfo& e)
{
    showQueryError(QStringLiteral("Vantrel library detected following error."),
                   QStringLiteral("Vantrel internal error (LibFun01/01)"), e, true);
}

db::Value GetFldVal(db::Connection* cn, const QString& sql, const db::Params& params)
{
    // The flag is dropped here, so a caller of this form cannot tell a failed query from one
    // without a row.
    bool refused = false;
    return GetFldVal(cn, sql, params, refused);
}

db::Value GetFldVal(db::Connection* cn, const QString& sql, const db::Params& params, bool& refused)
{
    // Reset at the start, so a flag variable used for several calls does not keep an earlier
    // failure.
    refused = false;
    try {
        // Starts as an empty text and not as Null. A Null column does not replace it, so callers
        // get "" in both cases.
        db::Value result{QString()};
        need(cn).forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
            if (!row.empty() && !row[0].isNull())
                result = row[0];
            return false;
        });
        return result;
    } catch (...) {
        showFldValError(currentErrInfo());
        refused = true;
        return db::Value(QString());
    }
}

// Only the first row's first column is read, so the SQL itself must yield the largest id: 41 gives
// 42. A maximum over an empty table comes as one row holding Null and gives 1. Nothing is
// reserved, so two calls before a save get the same id.
qint64 GetNextId(db::Connection* cn, const QString& sql, const QString& callerLabel, const db::Params& params)
{
    try {
        qint64 result = 1;
        need(cn).forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
            if (!row.empty() && !row[0].isNull())
                result = row[0].toInt() + 1;
            return false;
        });
        return result;
    } catch (...) {
        showQueryError(QStringLiteral("Vantrel library detected following error (01/03)."),
                       QStringLiteral("Vantrel internal error(LibFun01/03) [") + callerLabel + QStringLiteral("]"),
                       currentErrInfo(), false);
        return 0;
    }
}

bool RecExists(db::Connection* cn, const QString& sql, const db::Params& params)
{
    try {
        bool found = false;
        need(cn).forEach(sql, params, [&](const db::Recordset::Row&, const std::vector<QString>&) {
            found = true;
            return false;
        });
        return found;
    } catch (...) {
        showQueryError(QStringLiteral("Vantrel library detected following error (01/04)."),
                       QStringLiteral("Vantrel internal error(LibFun01/04)"), currentErrInfo(), false);
        // The same answer as for no row: after an error, false does not prove that the record is
        // absent.
        return false;
    }
}

QString optionAt(const QString& options, int position)
{
    // Positions count from 1 and mid from 0. In "YNE" position 2 gives "N", while 0 and 4 give an
    // empty text.
    if (position < 1 || position > options.size())
        return QString();
    return options.mid(position - 1, 1);
}

QString GetCompOpt(int companyId, int position, db::Connection* cnSys)
{
    QString result;
    try {
        const db::Recordset rs = need(cnSys).query(
            QStringLiteral("Select * from NewMst where NewId = ?"), {companyId});
        if (rs.empty()) {
            ui::MsgBox(QStringLiteral("The requested company information can not be retrieved. (LibFun01/20)"),
                       ui::vbCritical, QStringLiteral("Internal working error"));
            // Returned directly, which keeps a missing company apart from the empty text that a
            // short option string or a trapped error gives.
            return QStringLiteral("E");
        }
        const db::Value& opt = rs[QStringLiteral("NewRes1")];
        // Thrown so that the catch below reports it as step 01/20; the result is then still empty.
        if (opt.isNull())
            throw db::Error(db::Error::Kind::Other, 94, QStringLiteral("Invalid use of Null"));
        result = optionAt(opt.toString(), position);
    } catch (...) {
        showStepError(QStringLiteral("01/20"), currentErrInfo());
    }
    return result;
}

void PostActStub(long, double, double, const QDate&, int, int, int, int, int, const QString&,
                 db::Connection*, double, const QString&)
{
}

} // namespace vv

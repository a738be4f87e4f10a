/*
 * Turns exceptions into a number, a description and a source, and lays these out as message text.
 * errInfo sorts an exception by its type, currentErrInfo feeds it from a catch block, and the show
 * functions put the result in a box. withBusyFile and savingFailure only build text and leave
 * showing it to the caller.
 */
#include "common/liberrors.h"

#include "platform/db/error.h"
#include "platform/print/printers.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"

namespace vv {

ErrInfo errInfo(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e))
        return {d->number(), d->description(), db::Error::source()};
    if (const auto* p = dynamic_cast<const print::PrintError*>(&e))
        return {p->number(), p->description(), QStringLiteral("Printer")};
    if (const auto* r = dynamic_cast<const report::ReportError*>(&e))
        return {r->number(), r->description(), r->source()};
    // Any other standard exception has no number of its own and gets -1, with what() read as
    // UTF-8.
    return {-1, QString::fromUtf8(e.what()), QStringLiteral("Vevare")};
}

ErrInfo currentErrInfo()
{
    try {
        // Throws the exception being handled once more to regain its type. Outside a catch block
        // there is none, and this statement would end the program.
        throw;
    } catch (const std::exception& e) {
        return errInfo(e);
    } catch (...) {
        return {-1, QStringLiteral("Unknown error"), QStringLiteral("Vevare")};
    }
}

// Step "Util-01/04" with error 383 reads "(Util-01/04) 'Text' property is read-only 383 Vevare".
void showStepError(const QString& step, const ErrInfo& e, const QString& title)
{
    ui::MsgBox(QStringLiteral("(") + step + QStringLiteral(") ") + e.description + QStringLiteral(" ")
                   + QString::number(e.number) + QStringLiteral(" ") + e.source,
               ui::vbInformation, title);
}

void showNamedError(const QString& name, const ErrInfo& e)
{
    ui::MsgBox(name + QStringLiteral(" ") + QString::number(e.number) + QStringLiteral(" ") + e.description,
               ui::vbInformation, QStringLiteral("Information Message"));
}

QString withBusyFile(const QString& text, const QString& file)
{
    return file.isEmpty() ? text : text + QStringLiteral("\n") + file;
}

QString savingFailure(const ErrInfo& e, const QString& request, const QString& gap)
{
    const QString head = QStringLiteral("(Saving): ") + e.description + QStringLiteral(" ") + QString::number(e.number)
                         + QStringLiteral(" ") + e.source;
    // The damage and unwritable numbers are looked at only for database errors; an error from
    // another source that happens to carry the same number keeps the request. Without the request
    // the gap is left out too.
    const bool waitingHelps = e.source != db::Error::source()
                              || (!db::Error::isDamageNumber(e.number) && !db::Error::isUnwritableNumber(e.number));
    return waitingHelps ? head + gap + request : head;
}

QString supportRequest()
{
    return QStringLiteral("Please write down the above error number and message, and contact ")
           + QStringLiteral("Vantrel support department. It is recommended that you capture ")
           + QStringLiteral("the screen by 'Print Screen' key and save it.");
}

// The routine's name appears only in the title, and the error's source is not shown.
void showLibraryError(const QString& routine, const ErrInfo& e)
{
    ui::MsgBox(QStringLiteral("Vantrel library detected following error.\r\r") + QString::number(e.number)
                   + QStringLiteral(" ") + e.description + QStringLiteral("\r\r") + supportRequest(),
               ui::vbCritical, QStringLiteral("Vantrel internal error(") + routine + QStringLiteral(")"));
}

} // namespace vv

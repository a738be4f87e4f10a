#pragma once
// The message forms with which routines and windows report an error that they
// trap: the step form "(Saving) description number source", the named form
// "GetMonthDays number description", and the forms of the query routines.

#include <QString>
#include <exception>

namespace vv {

struct ErrInfo {
    int number = 0;
    QString description;
    QString source;
};

// Number, description and source of whatever was thrown.
ErrInfo errInfo(const std::exception& e);
ErrInfo currentErrInfo();  // inside a catch (...) block

// "(" + step + ") " + description + " " + number + " " + source, information icon.
void showStepError(const QString& step, const ErrInfo& e,
                   const QString& title = QStringLiteral("Information message"));
// name + " " + number + " " + description under "Information Message".
void showNamedError(const QString& name, const ErrInfo& e);

// A locked save's message: the window's own text and, on a line of its own
// after it, the file another workstation held (db::Error::file()); the text
// alone when the file is not known.
QString withBusyFile(const QString& text, const QString& file);

// A failed save's message: "(Saving): " + description + " " + number + " " +
// source, then `gap` and the request to save again later (`request`, such
// as "Please save this bill after some time."). The request is left out
// where waiting cannot help, for a file that is damaged or cannot be
// written: its description says what to do instead.
QString savingFailure(const ErrInfo& e, const QString& request, const QString& gap = QStringLiteral("\r\r"));

// The closing request of the query routines' messages.
QString supportRequest();

// The library's error box: "Vantrel library detected following error.",
// number and description, the support request; error icon, titled
// "Vantrel internal error(" + routine + ")".
void showLibraryError(const QString& routine, const ErrInfo& e);

} // namespace vv

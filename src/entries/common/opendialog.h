#pragma once
// Opening a registered window from an entry window as a modal dialog: the
// search dialogs, the label window and the print dialogs of every document.
//
// openModal creates the window by its registered name, lets the caller hand
// it what it reads (properties, caption), shows it modally and returns once
// it is closed; a name nobody registered yet says "This window is not
// available yet." and returns false, and the caller goes on (a save stays
// done).
//
// openPrintDialog is the print launch of every document window. The caller
// has set gDocId, gSpId and gAmtInWords; the request names the dialog, its
// caption, the values it reads and how it is driven: shown for the user, or
// driven without showing it (destination and mode ticked, then its OK).

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vv::entries {

bool openModal(QWidget* parent, const QString& name, const std::function<void(QWidget*)>& prepare = {});

struct PrintRequest {
    QString dialog = QStringLiteral("RptPhrmBill");
    QString caption;  // empty keeps the dialog's own
    std::vector<std::pair<QByteArray, QVariant>> values;
    // How the dialog is driven: 0 the text layout to the printer, 1 the
    // template to the printer, 2 the template on the screen, each without
    // showing it; 3 shown for the user; any other mode prints nothing. A
    // print of mode 0 or 1 that could not reach the printer (its property
    // "printerMissed", or a print that counted a miss) shows the dialog on
    // the screen output after its message.
    int mode = 3;
};

// False when nothing was opened (not registered, or a mode that prints nothing).
bool openPrintDialog(QWidget* parent, const PrintRequest& request);

// A print that could not reach its printer (it has said why) offers the
// request's dialog on the screen output, shown for the clerk. False when
// nothing was opened.
bool offerPrintOnScreen(QWidget* parent, const PrintRequest& request);

} // namespace vv::entries

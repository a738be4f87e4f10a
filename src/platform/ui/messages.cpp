/*
 * Shows the program's messages and text prompts as modal Qt dialogs and holds the one service
 * object that answers them. Callers reach that object through messages(), while
 * setMessageService() swaps it and hands the old one to the caller. The dialog service splits the
 * added-together button value into icon, button set and default button, runs the box, and maps the
 * pressed Qt button back to a vb result. A separate counter goes up only through
 * detail::countMessage(), so a direct msgBox() call leaves it unchanged.
 */
#include "platform/ui/messages.h"

#include "platform/ui/keyboardreturn.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vv::ui {

namespace {
std::unique_ptr<MessageService>& current()
{
    // Built on the first call, so code running during static initialisation can already use it.
    static std::unique_ptr<MessageService> service = std::make_unique<DialogMessageService>();
    return service;
}

// Messages break their lines with a lone carriage return; a dialog needs line feeds.
QString displayText(const QString& text)
{
    QString s = text;
    // Pairs go first: otherwise "a\r\nb" would become "a\n\nb", with an extra blank line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
} // namespace

namespace {
int g_messagesShown = 0;
} // namespace

int messagesShown() { return g_messagesShown; }
void detail::countMessage() { ++g_messagesShown; }

MessageService& messages() { return *current(); }

std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service)
{
    // The slot is empty until the next line refills it, which keeps messages() from dereferencing
    // null.
    std::unique_ptr<MessageService> previous = std::move(current());
    current() = service ? std::move(service) : std::make_unique<DialogMessageService>();
    return previous;
}

int DialogMessageService::msgBox(const QString& prompt, int buttons, const QString& title)
{
    // Declared before the box, so it is destroyed after it.
    const KeyboardReturn keeper;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(displayText(prompt));
    // Compared as a whole masked value, since 48 is also 16 + 32. For 292 (vbYesNo + vbQuestion +
    // vbDefaultButton2) the icon part is 32, the button part 4 and the default index 1.
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton qt; int result; };
    std::vector<B> list;
    switch (buttons & 0x7) {
    case vbOKCancel: list = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        list = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        list = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: list = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: list = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: list = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : list)
        all |= b.qt;
    box.setStandardButtons(all);
    size_t def = 0;
    if (buttons & vbDefaultButton2)
        def = 1;
    if (buttons & vbDefaultButton3)
        def = 2;
    // An index past the list, such as vbDefaultButton3 with two buttons, sets no default here.
    if (def < list.size())
        box.setDefaultButton(list[def].qt);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const B& b : list)
        if (b.qt == pressed)
            return b.result;
    // Closed with Escape or the window's close box.
    for (const B& b : list)
        if (b.result == vbCancel || b.result == vbNo)
            return b.result;
    // Reached with neither Cancel nor No in the list: gives vbOK for a lone OK, vbAbort for
    // Abort/Retry/Ignore.
    return list.front().result;
}

std::optional<QString> DialogMessageService::inputBox(const QString& prompt, const QString& title,
                                                      const QString& defaultText, bool password)
{
    const KeyboardReturn keeper;
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(),
                                               title.isEmpty() ? QApplication::applicationName() : title,
                                               displayText(prompt),
                                               password ? QLineEdit::Password : QLineEdit::Normal,
                                               defaultText, &ok);
    // The flag tells a cancelled prompt from an empty line that was accepted.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace vv::ui

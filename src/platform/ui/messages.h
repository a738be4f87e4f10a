#pragma once
// The message service: every message box and input box of the program goes
// through it, so tests can replace it with a scripted one. Buttons, icon and
// default button are one value of the constants below, added together.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vv::ui {

enum MsgButtons : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a message; returns the button pressed.
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // Asks for a line of text; nullopt when cancelled. A password prompt hides what is typed.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText, bool password) = 0;
    // Asks for a line of text in a window of the program's own (`window`
    // shows it modally and gives what was entered); a service that answers
    // input boxes itself may answer it as the input box `prompt`, `title`.
    virtual std::optional<QString> askInWindow(const std::function<std::optional<QString>()>& window,
                                               const QString& prompt, const QString& title, bool password)
    {
        (void)prompt, (void)title, (void)password;
        return window();
    }
};

// The service in force (a dialog-based one unless a test installed another).
MessageService& messages();
// Installs a service; returns the previous one. Passing nullptr restores the dialogs.
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service);

// How many message boxes the short form has shown since start-up: a check
// that refused tells by it whether it said why.
int messagesShown();
namespace detail {
void countMessage();
}

// Short forms.
inline int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString())
{
    detail::countMessage();
    return messages().msgBox(prompt, buttons, title);
}
inline std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                       const QString& defaultText = QString(), bool password = false)
{
    return messages().inputBox(prompt, title, defaultText, password);
}
inline std::optional<QString> AskInWindow(const std::function<std::optional<QString>()>& window,
                                          const QString& prompt, const QString& title, bool password = false)
{
    return messages().askInWindow(window, prompt, title, password);
}

// The dialog-based service.
class DialogMessageService : public MessageService {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText, bool password) override;
};

} // namespace vv::ui

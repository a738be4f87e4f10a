#pragma once
// A message service for tests: it answers the messages a test expects, in
// order, records every message, and fails the test on one it did not expect.
// While a message is answered the keyboard is out of the window it came from
// and comes back after, as with a real message box.

#include "platform/ui/messages.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace vv::test {

class ScriptedMessages : public ui::MessageService {
public:
    struct Shown {
        QString text;
        int buttons = 0;
        QString title;
        bool input = false;
        bool masked = false;  // an input box that hides what is typed
    };

    // The next message must contain `text` (and carry `title` when given); it is answered `answer`.
    ScriptedMessages& expect(const QString& text, int answer = ui::vbOK, const QString& title = QString());
    // The next message is the one that tells which file a report output wrote.
    ScriptedMessages& expectWritten(const QString& path);
    // The next input box must contain `prompt`; it is answered `reply` (nullopt: cancelled).
    ScriptedMessages& expectInput(const QString& prompt, std::optional<QString> reply);
    // Record messages without failing (for set-up code that is not under test).
    void setLenient(bool lenient) { m_lenient = lenient; }

    const std::vector<Shown>& shown() const { return m_shown; }
    bool pending() const { return !m_expected.empty(); }
    // Fails the test for each expected message that never came.
    void verify();

    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    bool password) override;
    // A window of the program's own that asks for text is answered as its input box.
    std::optional<QString> askInWindow(const std::function<std::optional<QString>()>&, const QString& prompt,
                                       const QString& title, bool password) override
    {
        return inputBox(prompt, title, QString(), password);
    }

private:
    struct Expected {
        QString text;
        QString title;
        int answer = ui::vbOK;
        bool input = false;
        bool cancel = false;  // the input box is cancelled
        QString reply;
    };
    std::deque<Expected> m_expected;
    std::vector<Shown> m_shown;
    bool m_lenient = false;
};

// The scripted service of the running test (installed before every test).
ScriptedMessages& scripted();

} // namespace vv::test

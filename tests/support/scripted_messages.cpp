#include "support/scripted_messages.h"

#include "platform/ui/keyboardreturn.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace vv::test {

namespace {
ScriptedMessages* g_current = nullptr;

int safeAnswer(int buttons)
{
    switch (buttons & 0x7) {
    case ui::vbOKCancel: case ui::vbRetryCancel: case ui::vbYesNoCancel: return ui::vbCancel;
    case ui::vbYesNo: return ui::vbNo;
    case ui::vbAbortRetryIgnore: return ui::vbAbort;
    default: return ui::vbOK;
    }
}

// Installs a fresh scripted service before each test and checks it after.
class Listener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        auto s = std::make_unique<ScriptedMessages>();
        g_current = s.get();
        ui::setMessageService(std::move(s));
    }
};

struct Install {
    Install() { ::testing::UnitTest::GetInstance()->listeners().Append(new Listener); }
};

// While a scripted message "shows", the keyboard is out of the window it came
// from, as under a real message box: the window is no longer active and its
// control has lost the focus to the box. Once the message is answered the
// window is active again and the keyboard comes back as the dialog service
// gives it back.
class ShownBox {
public:
    ShownBox()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        m_from = QApplication::activeWindow();
        // A dropped list closes with the box over it: the window of its list box is the one.
        if (m_from && m_from->windowType() == Qt::Popup)
            m_from = m_from->parentWidget() ? m_from->parentWidget()->window() : nullptr;
        m_box = new QWidget(nullptr, Qt::Dialog);
        m_box->setObjectName(QStringLiteral("ScriptedMessageBox"));
        // Never drawn: a window manager has nothing to activate behind the test's back.
        m_box->setAttribute(Qt::WA_DontShowOnScreen);
        m_box->setFocusPolicy(Qt::StrongFocus);
        m_box->show();
        QApplication::setActiveWindow(m_box);
        m_box->setFocus(Qt::ActiveWindowFocusReason);
    }
    ~ShownBox()
    {
        if (!m_box)
            return;
        m_box->hide();
        delete m_box;
        if (m_from && m_from->isVisible())
            QApplication::setActiveWindow(m_from);
    }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;

private:
    const ui::KeyboardReturn m_keeper;  // made first, so it gives the keyboard back last
    QPointer<QWidget> m_from;
    QWidget* m_box = nullptr;
};

} // namespace

void installScriptedMessagesListener() { static Install once; }

ScriptedMessages& scripted()
{
    if (!g_current) {
        auto s = std::make_unique<ScriptedMessages>();
        g_current = s.get();
        ui::setMessageService(std::move(s));
    }
    return *g_current;
}

ScriptedMessages& ScriptedMessages::expect(const QString& text, int answer, const QString& title)
{
    m_expected.push_back({text, title, answer, false, false, QString()});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectWritten(const QString& path)
{
    return expect(QStringLiteral("The report is written to the file ") + path + u'.', ui::vbOK,
                  QStringLiteral("Information message"));
}

ScriptedMessages& ScriptedMessages::expectInput(const QString& prompt, std::optional<QString> reply)
{
    m_expected.push_back({prompt, QString(), ui::vbOK, true, !reply.has_value(), reply.value_or(QString())});
    return *this;
}

void ScriptedMessages::verify()
{
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "Expected message never shown: " << e.text.toStdString();
    m_expected.clear();
}

int ScriptedMessages::msgBox(const QString& prompt, int buttons, const QString& title)
{
    const ShownBox box;
    m_shown.push_back({prompt, buttons, title, false});
    if (!m_expected.empty() && !m_expected.front().input && prompt.contains(m_expected.front().text)
        && (m_expected.front().title.isEmpty() || m_expected.front().title == title)) {
        const int answer = m_expected.front().answer;
        m_expected.pop_front();
        return answer;
    }
    if (!m_lenient)
        ADD_FAILURE() << "Unexpected message: [" << title.toStdString() << "] " << prompt.toStdString()
                      << (m_expected.empty() ? std::string() : "\n  expected: " + m_expected.front().text.toStdString());
    return safeAnswer(buttons);
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title, const QString&, bool password)
{
    const ShownBox box;
    m_shown.push_back({prompt, 0, title, true, password});
    if (!m_expected.empty() && m_expected.front().input && prompt.contains(m_expected.front().text)) {
        const Expected e = m_expected.front();
        m_expected.pop_front();
        if (e.cancel)
            return std::nullopt;
        return e.reply;
    }
    if (!m_lenient)
        ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
    return std::nullopt;
}

} // namespace vv::test

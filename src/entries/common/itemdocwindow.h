#pragma once
// The window shell every item document shares: the prefix and number boxes
// with the walking buttons, the command buttons with their function keys,
// Enter moving on to the next control, the ids of the header's masters kept
// in the controls' tags, and the four states of a document window:
//
//   idle   prefix, number, up, down, New, Search, Cancel, Close; every input
//          disabled
//   new    every input; Save, Save&Print&New, Cancel, Close
//   shown  the idle controls plus Edit, Delete, Print and the controls the
//          kind lets the user look through (the grid)
//   edit   as new
//
// A kind builds its own inputs into body(), then calls registerInputs() once;
// it answers the boxes and commands through the virtual hooks. A command the
// kind does not offer yet stays disabled in every state (setCommandOffered).
// Function keys press the buttons only while they are enabled, tested in the
// order F12, F2, F9, F8, F3, F5, F6, F7 (a kind may turn them off). Cancel and Close do not run the
// check of the control that has the focus; every other command first commits
// what is being typed (commitPendingEdit), and a refusal there stops it.
// Close by its button and by the window's title bar ask the same question.
// Cancel asks before it drops typed work (cancelQuestion), No keeping it.
// Save and Save&Print of a day inside the locked period are refused here, so
// that every kind is held by the lock alike.

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vv::entries {

class ItemDocWindow : public QWidget {
    Q_OBJECT
public:
    enum class DocState { Idle, New, Shown, Edit };
    enum Command { CmdNew, CmdEdit, CmdDelete, CmdPrint, CmdSave, CmdCancel, CmdSearch, CmdSavePrint, CmdClose };
    static constexpr int kCommands = 9;

    explicit ItemDocWindow(QWidget* parent = nullptr);
    ~ItemDocWindow() override;

    QPushButton* button(Command c) const { return m_buttons[size_t(c)]; }
    // The command buttons captioned without their function keys ("&New",
    // "S&ave&&Print" ...); the keys still work unless turned off.
    void plainCaptions();
    // The label "Doc" before the prefix and the number.
    void docLabel();
    // The function keys press the command buttons (on at the start); a
    // window whose buttons answer to their letters only turns them off, and
    // the keys then reach the control that has the focus.
    void setFunctionKeys(bool on) { m_functionKeys = on; }
    bool functionKeys() const { return m_functionKeys; }
    DocState docState() const { return m_state; }
    void setDocState(DocState state);

    // A command the kind offers; one not offered stays disabled.
    void setCommandOffered(Command c, bool offered);
    bool commandOffered(Command c) const { return m_offered[size_t(c)]; }

    // The id kept in a control's tag (0 when empty or not a number).
    static qint64 tagId(const QWidget* control);
    static void setTagId(QWidget* control, qint64 id);

    // The question Close asks before the window goes.
    QString closeQuestion = QStringLiteral("Are you sure to exit?");  // "" closes at once
    bool closeDefaultNo = false;  // the close question has No preselected
    // The question Cancel asks before it drops typed work (holdsTypedWork);
    // "" drops it at once.
    QString cancelQuestion = QStringLiteral("The entry has not been saved. Are you sure to cancel it?");

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QPushButton* cmdUp;
    QPushButton* cmdDown;

    // The prefix and number row with its walking buttons; a kind without
    // document numbers hides it.
    void setNumberRowShown(bool shown);

    // Runs a command as its button does (nothing while it is disabled).
    void runCommand(Command c);
    // Closes the window (its MDI frame when it has one), after its question.
    void closeWindow();

protected:
    QVBoxLayout* body() const { return m_body; }
    QHBoxLayout* numberRow() const { return m_numberRow; }

    // Every input the kind built (text boxes, lists, check and option
    // buttons, date pickers, grids), apart from the overlay editors of its
    // grids; the controls listed in `lookable` are also enabled while a
    // document is shown.
    void registerInputs(const std::vector<QWidget*>& lookable);
    // Controls whose typed apostrophe is dropped.
    void dropQuotesIn(const std::vector<QWidget*>& controls);

    // Hooks of the kind.
    virtual bool prefixLeft() { return true; }
    virtual bool numberLeft() { return true; }
    virtual void walk(bool /*up*/) {}
    virtual void onCommand(Command c) = 0;
    // Keys the kind sees first in its key preview (set key 0 to swallow).
    virtual void previewKeyDown(QWidget* /*active*/, int& /*key*/) {}
    // The state has been applied.
    virtual void stateApplied(DocState) {}
    // What is being typed is taken before a command acts (a cell editor's
    // text); false refuses it and the command does not run.
    virtual bool commitPendingEdit() { return true; }
    // The user said Yes to the close question: the window goes.
    virtual void closing() {}
    // Whether the window holds work typed and not saved (a new or edited
    // document with lines), which Cancel asks about before dropping it.
    virtual bool holdsTypedWork() const { return false; }
    // The day the document on screen is saved under (invalid: the kind dates
    // nothing). Save and Save&Print refuse a day inside the locked period for
    // every user but the super user, before any check of the kind; the cursor
    // stays where it is (leaving a grid row would run the row's checks).
    virtual QDate savingDay() const { return {}; }

    void closeEvent(QCloseEvent* event) override;

    // The command buttons come last in the window's Tab and Enter order,
    // after every box the kind built (the buttons are made before the kind's
    // boxes): Enter on the party or any other box goes on to the next box,
    // never to Save. Called once the kind's boxes stand.
    void commandsLastInTabOrder();

private:
    bool cancelConfirmed();

    std::array<QPushButton*, kCommands> m_buttons{};
    std::array<bool, kCommands> m_offered{};
    std::vector<QWidget*> m_inputs;
    std::vector<QWidget*> m_lookable;
    std::vector<QWidget*> m_noQuote;
    QVBoxLayout* m_body;
    QHBoxLayout* m_numberRow;
    DocState m_state = DocState::Idle;
    bool m_functionKeys = true;
};

} // namespace vv::entries

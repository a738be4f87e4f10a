#include "entries/common/itemdocwindow.h"

#include "common/context.h"
#include "common/editguard.h"
#include "platform/ui/closing.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vv::entries {

namespace {

struct CommandButton {
    const char* name;
    const char* caption;
};
const CommandButton kCommandButtons[ItemDocWindow::kCommands] = {
    {"CmdNew", "&New (F8)"},     {"CmdEdit", "&Edit (F2)"},     {"CmdDelete", "&Delete (F3)"},
    {"cmdPrint", "&Print (F5)"}, {"cmdSave", "&Save (F6)"},     {"cmdCancel", "&Cancel (F7)"},
    {"CmdSearch", "Sea&rch (F9)"}, {"CmdsavePrint", "S&ave&&Print&&New (F12)"}, {"cmdClose", "C&lose"},
};

// Function keys in the order they are tested.
const std::pair<int, ItemDocWindow::Command> kFunctionKeys[] = {
    {Qt::Key_F12, ItemDocWindow::CmdSavePrint}, {Qt::Key_F2, ItemDocWindow::CmdEdit},
    {Qt::Key_F9, ItemDocWindow::CmdSearch},     {Qt::Key_F8, ItemDocWindow::CmdNew},
    {Qt::Key_F3, ItemDocWindow::CmdDelete},     {Qt::Key_F5, ItemDocWindow::CmdPrint},
    {Qt::Key_F6, ItemDocWindow::CmdSave},       {Qt::Key_F7, ItemDocWindow::CmdCancel},
};

// A command button may narrow to its caption, so that the row of nine fits
// the window's own width.
class CommandBarButton : public QPushButton {
public:
    CommandBarButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
    {
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    }
    QSize minimumSizeHint() const override
    {
        // The caption as shown: "&&" is one ampersand, a single "&" none.
        QString shown;
        const QString t = text();
        for (int k = 0; k < t.size(); ++k) {
            if (t[k] == QLatin1Char('&') && k + 1 < t.size())
                ++k;
            shown += t[k];
        }
        return {fontMetrics().horizontalAdvance(shown) + 12, QPushButton::minimumSizeHint().height()};
    }
};

bool contains(const std::vector<QWidget*>& v, const QWidget* w) { return std::find(v.begin(), v.end(), w) != v.end(); }

} // namespace

void ItemDocWindow::plainCaptions()
{
    const std::pair<Command, const char*> captions[] = {
        {CmdNew, "&New"},     {CmdEdit, "&Edit"},     {CmdDelete, "&Delete"},        {CmdSearch, "Sea&rch"},
        {CmdPrint, "&Print"}, {CmdSave, "&Save"},     {CmdSavePrint, "S&ave&&Print"}, {CmdCancel, "&Cancel"},
        {CmdClose, "C&lose"}};
    for (const auto& [c, text] : captions)
        button(c)->setText(QString::fromLatin1(text));
}

void ItemDocWindow::docLabel() { m_numberRow->insertWidget(0, new QLabel(QStringLiteral("Doc"), this)); }

ItemDocWindow::ItemDocWindow(QWidget* parent) : QWidget(parent)
{
    m_offered.fill(true);
    auto* root = new QVBoxLayout(this);
    m_numberRow = new QHBoxLayout;
    root->addLayout(m_numberRow);
    TxtDocPrefix = new QLineEdit(this);
    TxtDocPrefix->setObjectName(QStringLiteral("TxtDocPrefix"));
    TxtDocPrefix->setMaxLength(20);
    TxtDocPrefix->setMaximumWidth(80);
    TxtDocNo = new QLineEdit(this);
    TxtDocNo->setObjectName(QStringLiteral("TxtDocNo"));
    TxtDocNo->setMaximumWidth(90);
    cmdUp = new QPushButton(QStringLiteral("\u25B2"), this);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDown = new QPushButton(QStringLiteral("\u25BC"), this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    for (QPushButton* b : {cmdUp, cmdDown}) {
        b->setMaximumWidth(28);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    m_numberRow->addWidget(new QLabel(QStringLiteral("Prefix"), this));
    m_numberRow->addWidget(TxtDocPrefix);
    m_numberRow->addWidget(new QLabel(QStringLiteral("No"), this));
    m_numberRow->addWidget(TxtDocNo);
    m_numberRow->addWidget(cmdUp);
    m_numberRow->addWidget(cmdDown);

    m_body = new QVBoxLayout;
    root->addLayout(m_body, 1);

    auto* bar = new QHBoxLayout;
    for (int i = 0; i < kCommands; ++i) {
        auto* b = new CommandBarButton(QString::fromLatin1(kCommandButtons[i].caption), this);
        b->setObjectName(QString::fromLatin1(kCommandButtons[i].name));
        m_buttons[size_t(i)] = b;
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { runCommand(Command(i)); });
    }
    root->addLayout(bar);
    ui::setCausesValidation(button(CmdCancel), false);
    ui::setCausesValidation(button(CmdClose), false);

    connect(cmdUp, &QPushButton::clicked, this, [this] { walk(true); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { walk(false); });
    ui::onValidate(TxtDocPrefix, [this] { return prefixLeft(); });
    // A number that does not fit the series' whole numbers is refused before it is looked up.
    ui::setNumberBox(TxtDocNo, ui::wholeNumber(QStringLiteral("Document No.")));
    ui::onValidate(TxtDocNo, [this] { return ui::checkNumber(TxtDocNo) && numberLeft(); });
    for (QLineEdit* e : {TxtDocPrefix, TxtDocNo})
        ui::onFocus(e, [e] { e->selectAll(); });
    m_noQuote.push_back(TxtDocPrefix);

    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            if (key == '\'' && contains(m_noQuote, active))
                key = 0;
            ui::EnterToTab(active, key);
        },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            if (active == TxtDocPrefix && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
                walk(key == Qt::Key_PageUp);
                key = 0;
                return;
            }
            previewKeyDown(active, key);
            if (key == 0)
                return;
            ui::EnterToTabDn(active, key);
            if (!m_functionKeys)
                return;
            for (const auto& [fkey, cmd] : kFunctionKeys)
                if (key == fkey) {
                    key = 0;
                    if (button(cmd)->isEnabled())
                        runCommand(cmd);
                    return;
                }
        });
}

ItemDocWindow::~ItemDocWindow() = default;

void ItemDocWindow::commandsLastInTabOrder()
{
    // The window's controls follow it in the focus chain in the order they
    // were made; the last control that takes the focus (not a part of
    // another, as a list's text box is) and is not a command button is where
    // the buttons go.
    const auto isControl = [this](const QWidget* w) {
        if (w->focusPolicy() == Qt::NoFocus)
            return false;
        for (const QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
            if (p->focusPolicy() != Qt::NoFocus)
                return false;
        return std::find(m_buttons.begin(), m_buttons.end(), w) == m_buttons.end();
    };
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this && isAncestorOf(w); w = w->nextInFocusChain())
        if (isControl(w))
            last = w;
    if (!last)
        return;
    for (QPushButton* b : m_buttons) {
        QWidget::setTabOrder(last, b);
        last = b;
    }
}

void ItemDocWindow::runCommand(Command c)
{
    if (!button(c)->isEnabled())
        return;
    if (c == CmdCancel || c == CmdClose) {
        // They skip the checks: clearing the window moves the focus through
        // controls whose checks must not run.
        const ui::QuietChecks quiet(this);
        if (c == CmdClose)
            closeWindow();
        else if (cancelConfirmed())
            onCommand(c);
        return;
    }
    // A figure typed into a cell and not yet entered is the user's figure:
    // the command takes it through the cell's own check first.
    if (!commitPendingEdit() || !button(c)->isEnabled())
        return;
    if ((c == CmdSave || c == CmdSavePrint) && !ChkLockedPeriod(ctx().gUserId, savingDay()))
        return;
    onCommand(c);
}

bool ItemDocWindow::cancelConfirmed()
{
    if (cancelQuestion.isEmpty() || !holdsTypedWork())
        return true;
    return ui::MsgBox(cancelQuestion, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                      QStringLiteral("Confirmation Message"))
           == ui::vbYes;
}

void ItemDocWindow::closeWindow()
{
    if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
}

// The title bar, the MDI frame's close and the Close button all come here.
void ItemDocWindow::closeEvent(QCloseEvent* event)
{
    const int buttons = ui::vbYesNo + ui::vbQuestion + (closeDefaultNo ? ui::vbDefaultButton2 : 0);
    if (!ui::unloadingWindows() && !closeQuestion.isEmpty() && ui::MsgBox(closeQuestion, buttons) != ui::vbYes) {
        event->ignore();
        return;
    }
    closing();
    event->accept();
}

qint64 ItemDocWindow::tagId(const QWidget* control)
{
    return ui::tag(control).trimmed().toLongLong();
}

void ItemDocWindow::setTagId(QWidget* control, qint64 id)
{
    ui::setTag(control, id == 0 ? QString() : QString::number(id));
}

void ItemDocWindow::setNumberRowShown(bool shown)
{
    for (int i = 0; i < m_numberRow->count(); ++i)
        if (QWidget* w = m_numberRow->itemAt(i)->widget())
            w->setVisible(shown);
}

void ItemDocWindow::setCommandOffered(Command c, bool offered)
{
    m_offered[size_t(c)] = offered;
    if (!offered)
        button(c)->setEnabled(false);
}

namespace {
// A control inside a window of its own (a dropped list's popup) below `top`.
bool inOwnWindow(QWidget* w, const QWidget* top)
{
    for (QWidget* p = w; p && p != top; p = p->parentWidget())
        if (p->isWindow())
            return true;
    return false;
}
} // namespace

void ItemDocWindow::registerInputs(const std::vector<QWidget*>& lookable)
{
    m_lookable = lookable;
    m_inputs.clear();
    std::vector<QWidget*> tabStops;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == TxtDocPrefix || w == TxtDocNo || w == cmdUp || w == cmdDown)
            continue;
        if (contains(std::vector<QWidget*>(m_buttons.begin(), m_buttons.end()), w))
            continue;
        QWidget* p = w->parentWidget();
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QDateEdit*>(p) || qobject_cast<ui::FlexGrid*>(p))
            continue;  // parts of a list or a picker, and the grids' overlay editors
        // Every control but labels and lines is locked with the inputs: the
        // window's own lists (the counter's customers) too, never a dropped
        // list's view, which stands in a window of its own.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QDateEdit*>(w) || (qobject_cast<QAbstractItemView*>(w) && !inOwnWindow(w, this)))
            m_inputs.push_back(w);
        // Tab reaches the lists where they stand among the inputs; a dropped
        // list's view stands in a window of its own, which no Tab of this
        // window reaches.
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)
             || qobject_cast<QDateEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
            && !inOwnWindow(w, this))
            tabStops.push_back(w);
    }
    // Enter walks the number boxes, the kind's inputs in the order it built
    // them, then the command buttons.
    QWidget* prev = TxtDocNo;
    setTabOrder(TxtDocPrefix, TxtDocNo);
    for (QWidget* w : tabStops) {
        if (w->focusPolicy() & Qt::TabFocus) {
            setTabOrder(prev, w);
            prev = w;
        }
    }
    for (QPushButton* b : m_buttons) {
        setTabOrder(prev, b);
        prev = b;
    }
}

void ItemDocWindow::dropQuotesIn(const std::vector<QWidget*>& controls)
{
    m_noQuote.insert(m_noQuote.end(), controls.begin(), controls.end());
}

void ItemDocWindow::setDocState(DocState state)
{
    m_state = state;
    const bool entering = state == DocState::New || state == DocState::Edit;
    for (QWidget* w : m_inputs)
        w->setEnabled(entering || (state == DocState::Shown && contains(m_lookable, w)));
    for (QWidget* w : {static_cast<QWidget*>(TxtDocPrefix), static_cast<QWidget*>(TxtDocNo),
                       static_cast<QWidget*>(cmdUp), static_cast<QWidget*>(cmdDown)})
        w->setEnabled(!entering);
    auto on = [this](Command c, bool enabled) { button(c)->setEnabled(enabled && m_offered[size_t(c)]); };
    on(CmdNew, !entering);
    on(CmdSearch, !entering);
    on(CmdEdit, state == DocState::Shown);
    on(CmdDelete, state == DocState::Shown);
    on(CmdPrint, state == DocState::Shown);
    on(CmdSave, entering);
    on(CmdSavePrint, entering);
    on(CmdCancel, true);
    on(CmdClose, true);
    stateApplied(state);
}

} // namespace vv::entries

// Tab through every registered window, as a clerk does: from the box that
// has the keyboard when the window opens, Tab goes round the window's boxes
// in reading order (down the page, boxes on one line left to right, a form's
// second column or a frame beside another after the first, a grid or a list
// one stop), every box and every enabled button is reached, and every button
// has a letter of its own or a key. Enter from the same box goes from box to
// box up to a button, a grid or a list; neither key ever stops on a control
// the clerk cannot see: hidden, off, or cut off by the window or its frames.
// At every stop of either walk a key the stop takes is typed and found there
// (in the box, the cell's editor, or the search box of a picker the key
// opens), and the stop is put back before the walk goes on.

#include "app/VUZIrudiv.h"
#include "app/menus.h"
#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vv;

namespace {

QWidget* windowOf(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible() && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
            return w;
    return nullptr;
}

// A control inside a list, a combo box or a spin box is that control's part.
QWidget* stopOf(QWidget* f, const QWidget* window)
{
    QWidget* stop = f;
    for (QWidget* p = f ? f->parentWidget() : nullptr; p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            stop = p;
    return stop;
}

// What a key typed at a stop finds: the stop's own text (a box, a list, a
// date), or, for a grid, the editor its cell opened or the picker a key
// opened over it (the box of that picker with the keyboard).
QString textOf(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        // A dropped list that takes no typing shows the entry the keys found.
        if (!c->isEditable() && c->view()->isVisible() && c->view()->currentIndex().isValid())
            return c->view()->currentIndex().data().toString();
        return c->currentText();
    }
    if (const auto* d = qobject_cast<const QAbstractSpinBox*>(w))
        return d->text();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->currentIndex().data().toString();
    return {};
}

// Stops that by our rules take no key in a window just opened on a new
// company (a godown and a cost centre, no product, no partner): the sales
// invoice's footer amounts on an empty bill (gross 0) refuse every key; the
// profit-sharing grids take a share only on a listed account or cost
// centre, and list none; the product searches' extra-field grid takes a value
// in its value column only, and Tab brings the cursor onto the field's name.
bool takesNoKeyYet(const QString& window, const QString& stop)
{
    static const QSet<QString> listed = {
        QStringLiteral("FrmSalesPhrmI/TxtDiscVal"), QStringLiteral("FrmSalesPhrmI/TxtAOVal"),
        QStringLiteral("FrmSalesPhrmI/TxtLOVal"),
        QStringLiteral("FrmProfitShrDist11/Fg"),    QStringLiteral("FrmProfitShrDist11/FgCost"),
        QStringLiteral("frmSrchPrdAll/Fg"),         QStringLiteral("frmSrchMultiPrd/Fg")};
    return listed.contains(window + QLatin1Char('/') + stop);
}

// The kinds of stop, by what a clerk types there.
enum class Takes { Nothing, Text, Figure, Entry, Date, Grid };

Takes takesAt(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w))
        return Takes::Nothing;  // Space presses it; no text to find
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly() ? Takes::Nothing : Takes::Text;
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() && !c->lineEdit()->isReadOnly())
            return Takes::Text;
        // A list that takes no typing finds an entry by its letter.
        return c->count() > 0 ? Takes::Entry : Takes::Nothing;
    }
    if (qobject_cast<const QDateEdit*>(w))
        return Takes::Date;
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly() ? Takes::Nothing : Takes::Figure;
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly() ? Takes::Nothing : Takes::Text;
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->isReadOnly() ? Takes::Nothing : Takes::Text;
    if (qobject_cast<const ui::FlexGrid*>(w))
        return Takes::Grid;
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->model() && v->model()->rowCount(v->rootIndex()) > 0 ? Takes::Entry : Takes::Nothing;
    return Takes::Nothing;
}

// The letter a list finds an entry by: the first letter or digit of an entry
// other than the one it stands on (of that one when it is the only one).
QChar entryKeyOf(const QWidget* w)
{
    QStringList entries;
    QString current;
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i)
            entries << c->itemText(i);
        current = c->currentText();
    } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        const QModelIndex at = v->currentIndex();
        const int col = at.isValid() ? at.column() : 0;
        for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
            entries << v->model()->index(r, col, v->rootIndex()).data().toString();
        current = at.data().toString();
    }
    QChar any;
    for (const QString& e : entries) {
        const QString t = e.trimmed();
        if (t.isEmpty() || !t[0].isLetterOrNumber())
            continue;
        if (!t.startsWith(current.trimmed().left(1), Qt::CaseInsensitive) || current.trimmed().isEmpty())
            return t[0];
        if (any.isNull())
            any = t[0];
    }
    return any;
}

// The date as its digits are typed ("05/Mar/2024" as 05032024).
QString dateDigits(const QDateEdit* d) { return d->date().toString(QStringLiteral("ddMMyyyy")); }

bool isButton(const QWidget* w) { return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w); }

// The controls of the window (not of a window inside it) that Tab stops on.
QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isVisibleTo(window)
            || !w->isEnabled() || stopOf(w, window) != w)
            continue;
        bool own = true;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            own = own && !p->isWindow() && !qobject_cast<const QMdiSubWindow*>(p);
        // A radio button is one stop with the others of its group.
        if (own && !qobject_cast<QRadioButton*>(w))
            out << w;
    }
    return out;
}

QRect rectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// Two boxes stand on one line when they overlap over half the lower one's height.
bool oneLine(const QRect& a, const QRect& b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap * 2 > std::min(a.height(), b.height());
}

// The step of a Tab cycle that goes back in reading order, as {from, to}
// ({-1, -1} when none does), read from the box `first`. A step goes right on
// the same line, or down; or up into a new column that stands wholly right
// of the box or line it leaves (a form of two columns, frames side by side,
// the charges beside the narration).
std::pair<int, int> backStepFrom(const QList<QRect>& cycle, int first)
{
    int columnRight = cycle[first].right();
    for (int k = 1; k < cycle.size(); ++k) {
        const int from = (first + k - 1) % cycle.size(), to = (first + k) % cycle.size();
        const QRect &a = cycle[from], &b = cycle[to];
        if (b.left() >= columnRight - 2) {
            columnRight = b.right();
        } else if (oneLine(a, b) ? b.left() > a.left() : b.top() > a.top()) {
            columnRight = oneLine(a, b) ? std::max(columnRight, b.right()) : b.right();
        } else {
            return {from, to};
        }
    }
    return {-1, -1};
}

// Whether the cycle goes forward read from one of its boxes (where the
// clerk begins: the window may open on a later box, as a search opens in its
// name box, and wrap round to the first). The step that goes back when read
// from the top left box otherwise.
std::pair<int, int> backStep(const QList<QRect>& cycle)
{
    if (cycle.size() < 2)
        return {-1, -1};
    int topLeft = 0;
    for (int i = 0; i < cycle.size(); ++i) {
        if (backStepFrom(cycle, i).first < 0)
            return {-1, -1};
        const QRect &r = cycle[i], &f = cycle[topLeft];
        if (oneLine(r, f) ? r.left() < f.left() : r.top() < f.top())
            topLeft = i;
    }
    return backStepFrom(cycle, topLeft);
}

QString named(const QWidget* w, const QWidget* window)
{
    const QRect r = rectIn(w, window);
    return QStringLiteral("%1 (%2,%3)").arg(w->objectName()).arg(r.x()).arg(r.y());
}

// The letter a caption underlines ("&Save" S), lower case; none for "&&".
QChar letterOf(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// A key named in the caption ("(F5)", "(Ctrl+S)") or set on the button apart
// from its letter.
bool hasKey(const QAbstractButton* b)
{
    static const QRegularExpression named(QStringLiteral("\\((F\\d+|Ctrl\\+\\w+|Alt\\+\\w+|Esc|Page Up|Page Down)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (named.match(b->text()).hasMatch() || named.match(b->toolTip()).hasMatch())
        return true;
    const QKeySequence own = b->shortcut();
    return !own.isEmpty() && own != QKeySequence::mnemonic(b->text());
}

// Buttons that by our design have no letter of their own: the product
// searches' two "Show" buttons carry none, and their "&Cancel" shares its C
// with "Product &Code" (Escape cancels those dialogs); the sub-group unit
// conversion's "C&lose" shares its L with "App&ly to having no Unit
// conversion" (Alt+L goes to each in turn), and the VAT criteria's
// "Cus&tomize" its T with the option "Sales Re&turn", as the window's
// captions stand; the company selection's "OK" has no letter (Enter on the
// year reaches it), and the password windows' "&Close" shares its C with
// "&Confirm New Password "; the recalculation's "C&lose" shares its L with
// "Sa&le Return" (Alt+L goes to each in turn). Every other button is held
// to its own letter or key.
bool withoutOwnLetter(const QString& window, const QString& button)
{
    static const QSet<QString> listed = {
        QStringLiteral("frmSrchPrdAll/cmdShow1"),  QStringLiteral("frmSrchPrdAll/cmdShow2"),
        QStringLiteral("frmSrchMultiPrd/cmdShow1"), QStringLiteral("frmSrchMultiPrd/cmdShow2"),
        QStringLiteral("frmSrchPrdAll/cmdCancel"), QStringLiteral("frmSrchMultiPrd/cmdCancel"),
        QStringLiteral("frmSrchPrd/cmdCancel"),    QStringLiteral("FrmUnitCnvSubGrpNew/CmdClose"),
        QStringLiteral("rptTaxReportNew/cmdColOpt"), QStringLiteral("frmSelAccPhrm/cmdOk"),
        QStringLiteral("frmChangePwd/cmdClose"),   QStringLiteral("frmChnPwdEdt/cmdClose"),
        QStringLiteral("FrmRecalc/cmdClose")};
    return listed.contains(window + QLatin1Char('/') + button);
}

// The letters the window's controls that are on underline (buttons, check
// boxes, frames, labels that name a box), with the controls using each.
QHash<QChar, QStringList> lettersOf(QWidget* window)
{
    QHash<QChar, QStringList> out;
    auto add = [&](const QWidget* w, const QString& caption) {
        // A control that is off does not take its letter.
        if (const QChar l = letterOf(caption); !l.isNull() && w->isVisibleTo(window) && w->isEnabled())
            out[l] << w->objectName();
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        add(b, b->text());
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->isCheckable())
            add(g, g->title());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy())
            add(l, l->text());
    return out;
}

class TabThrough : public test::DesktopTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // Leaving a box may ask or warn: answered as it comes, not checked here.
        test::scripted().setLenient(true);
        // The company's godown and cost centre, which a document's lines are
        // typed against; no product yet, so a product's letter brings the
        // product list up empty.
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN STORE')");
    }

    // Opens the window as its menu item (or the window that calls it) does,
    // then Tabs from the box with the keyboard until the keyboard is back
    // there, noting each stop. False when the window never came.
    // Qt's warnings while the window opens and is walked: a tab order set
    // between controls of two windows (a dropped list's view stands in a
    // window of its own) is a step Tab never takes.
    static QStringList& warned()
    {
        static QStringList w;
        return w;
    }
    static void noteWarning(QtMsgType type, const QMessageLogContext& c, const QString& text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("setTabOrder")))
            warned() << text;
        if (previousHandler())
            previousHandler()(type, c, text);
    }
    static QtMessageHandler& previousHandler()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }

    bool walk(const QString& name, Qt::Key stepKey = Qt::Key_Tab)
    {
        warned().clear();
        previousHandler() = qInstallMessageHandler(noteWarning);
        const bool came = walkWindow(name, stepKey);
        qInstallMessageHandler(previousHandler());
        return came;
    }

    bool walkWindow(const QString& name, Qt::Key stepKey)
    {
        const bool byEnter = stepKey == Qt::Key_Return;
        QAction* item = nullptr;
        for (const app::MenuEntry& e : app::menuTree())
            if (e.kind == app::MenuEntry::Kind::Window && e.window.compare(name, Qt::CaseInsensitive) == 0)
                item = mainWindow->menuItem(e.name);
        later([this, item, name] {
            if (item)
                item->trigger();
            else
                mainWindow->openWindow(name);
        });
        int ticks = 0;
        int kept = 0;
        int moves = 0;
        bool dismissed = false;
        const QMetaObject::Connection counting =
            QObject::connect(qApp, &QApplication::focusChanged, [&moves] { ++moves; });
        bool came = false;
        watch([&] {
            ++ticks;
            if (!came) {
                QWidget* w = windowOf(name);
                QWidget* active = activeWindow();
                // A window it opens in front first (Quick Stock's product
                // list) is put away: the window itself is walked.
                if (w && active && active != w && QApplication::activeModalWidget() == active && ticks >= 10
                    && !dismissed) {
                    dismissed = true;
                    endModals();
                    return false;
                }
                if (!w || !hasKeyboard(w) || ticks < 10) {
                    QWidget* a = activeWindow();
                    seen = (a ? a->objectName() : QStringLiteral("none")) + QStringLiteral(", focus ") + focusName();
                    return false;
                }
                window = w;
                came = true;
                record(stopOf(focus(), w));
                for (QWidget* t : tabStops(w))
                    allStops << t;
                ticks = 0;
                moves = 0;
                endsHere = byEnter && endsEnter(stops.back().w);
                beginTyping(stopOf(focus(), w));
                return false;
            }
            // The key typed at the stop is looked for there, then the stop
            // is put back; then the walk goes on (or ends where Enter ends).
            if (typing.stop) {
                if (!typingTick())
                    return false;
                typing.stop = nullptr;
                if (endsHere)
                    return true;
                ticks = 0;
                moves = 0;
                later([stepKey] { key(stepKey); });
                return false;
            }
            // A Tab's handlers and a list it drops have had their time.
            if (ticks % 3 != 0)
                return false;
            if (!window || !hasKeyboard(window)) {
                QWidget* other = activeWindow();
                left = other ? other->objectName() : QStringLiteral("(none)");
                endModals();
                return true;
            }
            QWidget* now = stopOf(focus(), window);
            const bool stayed = now == stops.back().w;
            if ((now == stops.front().w && !(stayed && moves > 0)) || stops.size() > 200)
                return true;
            if (stayed) {
                // The box's check took the keyboard back (a number refused
                // is left at the next Tab; a box that must be filled holds
                // it); a Tab that moved nothing is lost.
                if (moves == 0) {
                    stuck = true;
                    return true;
                }
                if (kept++ > 0) {
                    held = named(now, window);
                    return true;
                }
            } else {
                kept = 0;
                record(now);
                // Enter on a button presses it; a grid or a list keeps Enter.
                endsHere = byEnter && endsEnter(now);
                beginTyping(now);
                return false;
            }
            moves = 0;
            later([stepKey] { key(stepKey); });
            return false;
        }, 90000);
        QObject::disconnect(counting);
        return came;
    }

    // At a stop, the key a clerk types there: a letter in a text box or a
    // grid's cell (a digit where the letter is not taken: a figure), a digit
    // in a figure box, an entry's first letter in a list, the date's first
    // digit in a date picker; it is found in the box, the cell's editor or
    // the search box of the picker the key opened. Then the stop is put
    // back: the box's text, the list's entry, the date typed whole again,
    // Esc for an editor or a picker.
    struct Typing {
        QPointer<QWidget> stop;
        Takes takes = Takes::Nothing;
        QString before;
        int beforeIndex = -1;
        QModelIndex beforeAt;
        QDate beforeDate;
        QChar typed;
        int phase = 0;  // 0 the key, 1 looked for, 2 put back
        int looks = 0;
        bool acting = false;  // the key's handlers still run (a picker's own loop)
        bool escaping = false;
        QPointer<QWidget> modalBefore;
        QString found;
    } typing;

    void beginTyping(QWidget* s)
    {
        typing = Typing{};
        typing.stop = s;
        typing.takes = s && !takesNoKeyYet(window->objectName(), s->objectName()) ? takesAt(s) : Takes::Nothing;
    }

    // The picker a key opened in front (a window of its own with the keyboard).
    QWidget* pickerUp() const
    {
        QWidget* m = QApplication::activeModalWidget();
        return m && m != typing.modalBefore && m != window ? m : nullptr;
    }

    bool hasTyped(const QString& text) const { return text.contains(typing.typed, Qt::CaseInsensitive); }

    bool keyFound()
    {
        QWidget* f = focus();
        if (QWidget* m = pickerUp()) {
            if (f && m->isAncestorOf(f) && hasTyped(textOf(stopOf(f, m)))) {
                typing.found = QStringLiteral("the picker ") + m->objectName() + QLatin1Char('/') + f->objectName();
                return true;
            }
            return false;
        }
        QWidget* s = typing.stop;
        if (typing.takes == Takes::Grid) {
            // The editor lies over the cell, in the grid or in its window.
            if (!f || f == s || !ui::isCellEditor(f) || !window->isAncestorOf(f))
                return false;
            QWidget* editor = f;
            if (qobject_cast<QComboBox*>(f->parentWidget()) || qobject_cast<QAbstractSpinBox*>(f->parentWidget()))
                editor = f->parentWidget();
            return hasTyped(textOf(editor));
        }
        const QString now = qobject_cast<QDateEdit*>(s) ? static_cast<QDateEdit*>(s)->findChild<QLineEdit*>()->text()
                                                        : textOf(s);
        if (typing.takes == Takes::Entry)
            return now.trimmed().startsWith(typing.typed, Qt::CaseInsensitive);
        return now != typing.before && hasTyped(now);
    }

    void typeLater(const QString& keys)
    {
        typing.acting = true;
        later([this, keys] {
            type(keys);
            typing.acting = false;
        });
    }

    bool typingTick()
    {
        QWidget* s = typing.stop;
        if (!s || typing.takes == Takes::Nothing || !window)
            return true;
        switch (typing.phase) {
        case 0: {
            if (typing.typed.isNull()) {
                typing.modalBefore = QApplication::activeModalWidget();
                typing.before = textOf(s);
                if (auto* c = qobject_cast<QComboBox*>(s))
                    typing.beforeIndex = c->currentIndex();
                if (auto* v = qobject_cast<QAbstractItemView*>(s))
                    typing.beforeAt = v->currentIndex();
                switch (typing.takes) {
                case Takes::Figure:
                    typing.typed = QLatin1Char('7');
                    break;
                case Takes::Entry:
                    typing.typed = entryKeyOf(s);
                    break;
                case Takes::Date: {
                    auto* d = static_cast<QDateEdit*>(s);
                    typing.before = d->findChild<QLineEdit*>()->text();
                    typing.beforeDate = d->date();
                    // Our pickers take the date's digits (the first of a
                    // blank one's); another takes its first section as shown.
                    if (!qobject_cast<ui::DatePicker*>(s))
                        typing.typed = d->locale().toString(d->date(), d->displayFormat()).at(0);
                    else
                        typing.typed = typing.before.trimmed().isEmpty() ? QLatin1Char('1') : dateDigits(d).at(0);
                    break;
                }
                default:
                    typing.typed = QLatin1Char('K');
                }
                if (typing.typed.isNull())
                    return true;
            }
            typing.looks = 0;
            typing.phase = 1;
            typeLater(QString(typing.typed));
            return false;
        }
        case 1:
            ++typing.looks;
            if (keyFound()) {
                typing.phase = 2;
                return false;
            }
            // The key's handlers are done and their events have run: a
            // letter not taken is a figure's box or cell, whose digit is tried.
            if ((!typing.acting && typing.looks >= 3) || typing.looks > 250) {
                if (!pickerUp() && typing.typed == QLatin1Char('K')
                    && (typing.takes == Takes::Text || typing.takes == Takes::Grid)) {
                    typing.typed = QLatin1Char('7');
                    typing.phase = 0;
                    return false;
                }
                QWidget* f = focus();
                lost << QStringLiteral("%1: \"%2\" typed, found nowhere (keyboard in %3, it shows \"%4\")")
                            .arg(named(s, window), QString(typing.typed), f ? f->objectName() : QStringLiteral("none"),
                                 textOf(stopOf(f, window)));
                typing.phase = 2;
            }
            return false;
        default:
            return putBack();
        }
    }

    bool putBack()
    {
        QWidget* s = typing.stop;
        QWidget* f = focus();
        const bool editorOpen = f && ui::isCellEditor(f);
        if (typing.escaping)
            return false;
        // A picker's loop holds the key's handlers until the picker goes.
        if (pickerUp() || editorOpen || (typing.takes == Takes::Grid && QApplication::activePopupWidget())) {
            // Esc gives the cell's edit up and closes the picker (a list
            // dropped in it first).
            typing.escaping = true;
            later([this] {
                key(Qt::Key_Escape);
                typing.escaping = false;
            });
            return false;
        }
        if (typing.acting)
            return false;
        if (typing.takes == Takes::Date) {
            auto* d = static_cast<QDateEdit*>(s);
            QLineEdit* e = d->findChild<QLineEdit*>();
            const bool blank = typing.before.trimmed().isEmpty();
            if (e->text() == typing.before || (blank && e->text().trimmed().isEmpty())
                || (!blank && ui::parseTypedDate(e->text()) == typing.beforeDate))
                return true;
            if (!qobject_cast<ui::DatePicker*>(s)) {
                d->setDate(typing.beforeDate);
                return true;
            }
            // The clerk's way back: the date typed whole again, a blank
            // one's digit taken off.
            if (typing.looks < 1000) {
                typing.looks = 1000;
                if (blank)
                    later([] { key(Qt::Key_Backspace); });
                else
                    typeLater(dateDigits(d).mid(1));
                return false;
            }
            if (++typing.looks > 1250) {
                lost << named(s, window) + QStringLiteral(": the date typed again shows \"") + e->text() + u'"';
                return true;
            }
            return false;
        }
        if (auto* e = qobject_cast<QLineEdit*>(s))
            e->setText(typing.before);
        else if (auto* c = qobject_cast<QComboBox*>(s)) {
            if (c->currentIndex() != typing.beforeIndex)
                c->setCurrentIndex(typing.beforeIndex);
            if (c->isEditable())
                c->setEditText(typing.before);
            else if (c->view()->isVisible() && typing.beforeIndex >= 0)
                c->view()->setCurrentIndex(c->model()->index(typing.beforeIndex, c->modelColumn()));
        } else if (auto* sp = qobject_cast<QAbstractSpinBox*>(s)) {
            if (auto* e = sp->findChild<QLineEdit*>())
                e->setText(typing.before);
        } else if (auto* t = qobject_cast<QTextEdit*>(s))
            t->setPlainText(typing.before);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(s))
            t->setPlainText(typing.before);
        else if (auto* v = qobject_cast<QAbstractItemView*>(s); v && !qobject_cast<ui::FlexGrid*>(s)
                                                                  && typing.beforeAt.isValid())
            v->setCurrentIndex(typing.beforeAt);
        // The keyboard back on the stop.
        if (typing.takes == Takes::Grid && stopOf(focus(), window) != s && ++typing.looks < 500)
            return false;
        return true;
    }

    static bool endsEnter(const QWidget* w) { return isButton(w) || qobject_cast<const QAbstractItemView*>(w); }

    // Where a Tab stopped, as it was then (a box may go with its window);
    // whether the clerk could see it there: shown, on, and some of it not
    // cut off by the window or the frames it lies in.
    struct Stop {
        const QWidget* w;
        QString name;
        QRect r;
        bool button;
        bool seen;
    };
    void record(QWidget* s)
    {
        const bool seen = s->isVisible() && s->isEnabled() && !s->visibleRegion().isEmpty();
        stops.push_back({s, named(s, window), rectIn(s, window), isButton(s), seen});
    }
    // The stops the clerk could not see.
    QStringList unseen() const
    {
        QStringList out;
        for (const Stop& s : stops)
            if (!s.seen)
                out << s.name;
        return out;
    }

    QPointer<QWidget> window;
    QList<Stop> stops;                   // where each Tab stopped, the first box first
    QList<QPointer<QWidget>> allStops;  // every control Tab should stop on
    QString seen;              // what had the keyboard while the window was awaited
    QString left;              // the window a Tab went to, when it left
    bool stuck = false;        // a Tab moved the keyboard nowhere
    QString held;              // the box whose check holds the keyboard
    QStringList lost;          // the stops where a key typed was found nowhere
    bool endsHere = false;     // the walk ends at the stop being typed at
};

TEST_P(TabThrough, VisitsTheBoxesInReadingOrderAndReachesEveryButtonByItsKey)
{
    const QString name = QString::fromStdString(GetParam());
    ASSERT_TRUE(walk(name)) << "the window did not come with the keyboard: active " << seen.toStdString();
    ASSERT_TRUE(window);
    EXPECT_TRUE(left.isEmpty()) << "Tab left the window for " << left.toStdString() << " after "
                                << stops.back().name.toStdString();
    EXPECT_FALSE(stuck) << "Tab is lost in " << stops.back().name.toStdString();
    EXPECT_TRUE(unseen().isEmpty()) << "Tab stops where nothing is seen: " << unseen().join(u' ').toStdString();
    EXPECT_TRUE(lost.isEmpty()) << "keys typed at Tab's stops are lost:\n  "
                                << lost.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(warned().isEmpty()) << warned().size() << " times: " << warned().value(0).toStdString();

    // Boxes in reading order (buttons stand where the window keeps them).
    QStringList boxes;
    QList<QRect> cycle;
    for (const Stop& s : stops)
        if (!s.button) {
            boxes << s.name;
            cycle << s.r;
        }
    const auto [from, to] = backStep(cycle);
    if (from >= 0)
        ADD_FAILURE() << "Tab goes from " << boxes[from].toStdString() << " back to " << boxes[to].toStdString()
                      << "\n  Tab: " << boxes.join(u' ').toStdString();

    // Past a box that must be filled first Tab cannot go: what the
    // walk saw is checked.
    QStringList missed, went;
    for (const QPointer<QWidget>& s : allStops)
        if (s && held.isEmpty() && std::none_of(stops.begin(), stops.end(), [&](const Stop& t) { return t.w == s; }))
            missed << named(s, window);
    for (const Stop& s : stops)
        went << s.name;
    EXPECT_TRUE(missed.isEmpty()) << "never reached by Tab: " << missed.join(u' ').toStdString()
                                  << "\n  Tab: " << went.join(u' ').toStdString();

    if (HasFailure()) {
        QStringList said;
        for (const test::ScriptedMessages::Shown& m : test::scripted().shown())
            said << m.text;
        ADD_FAILURE() << "messages on the way: " << said.join(QStringLiteral(" | ")).toStdString();
    }

    const QHash<QChar, QStringList> letters = lettersOf(window);
    for (const QPointer<QWidget>& s : allStops) {
        auto* b = qobject_cast<QAbstractButton*>(s.data());
        if (!b || !isButton(b) || withoutOwnLetter(window->objectName(), b->objectName()))
            continue;
        const QChar l = letterOf(b->text());
        if (!l.isNull())
            EXPECT_EQ(letters.value(l).size(), 1) << "the letter " << QString(l).toStdString() << " of "
                                                  << b->objectName().toStdString() << " is also "
                                                  << letters.value(l).join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_TRUE(hasKey(b)) << b->objectName().toStdString() << " \"" << b->text().toStdString()
                                   << "\" has no letter and no key";
    }
}

// Enter from the box the window opens on, box after box, up to a button, a
// grid or a list, or a box that keeps Enter (its check holds the keyboard,
// or it takes Enter as its own).
using EnterThrough = TabThrough;

TEST_P(EnterThrough, StopsOnlyOnControlsTheClerkSees)
{
    const QString name = QString::fromStdString(GetParam());
    ASSERT_TRUE(walk(name, Qt::Key_Return)) << "the window did not come with the keyboard: active " << seen.toStdString();
    QStringList went;
    for (const Stop& s : stops)
        went << s.name;
    EXPECT_TRUE(unseen().isEmpty()) << "Enter stops where nothing is seen: " << unseen().join(u' ').toStdString()
                                    << "\n  Enter: " << went.join(u' ').toStdString();
    EXPECT_TRUE(lost.isEmpty()) << "keys typed at Enter's stops are lost:\n  "
                                << lost.join(QStringLiteral("\n  ")).toStdString()
                                << "\n  Enter: " << went.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registry, EnterThrough, ::testing::ValuesIn(test::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Registry, TabThrough, ::testing::ValuesIn(test::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

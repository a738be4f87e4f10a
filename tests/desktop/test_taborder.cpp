// Tab through every registered window, as a clerk does: from the box that
// has the keyboard when the window opens, Tab goes round the window's boxes
// in reading order (down the page, boxes on one line left to right, a form's
// second column or a frame beside another after the first, a grid or a list
// one stop), every box and every enabled button is reached, and every button
// has a letter of its own or a key. Enter from the same box goes from box to
// box up to a button, a grid or a list; neither key ever stops on a control
// the clerk cannot see: hidden, off, or cut off by the window or its frames.

#include "app/VUZIrudiv.h"
#include "app/menus.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
        // Leaving a box may ask or warn: answered as it comes, not checked here.
        test::scripted().setLenient(true);
    }

    // Opens the window as its menu item (or the window that calls it) does,
    // then Tabs from the box with the keyboard until the keyboard is back
    // there, noting each stop. False when the window never came.
    bool walk(const QString& name, Qt::Key stepKey = Qt::Key_Tab)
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
                if (byEnter && endsEnter(stops.back().w))
                    return true;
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
                if (byEnter && endsEnter(now))
                    return true;
            }
            moves = 0;
            later([stepKey] { key(stepKey); });
            return false;
        }, 20000);
        QObject::disconnect(counting);
        return came;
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
}

INSTANTIATE_TEST_SUITE_P(Registry, EnterThrough, ::testing::ValuesIn(test::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Registry, TabThrough, ::testing::ValuesIn(test::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

// Every registered window on a clerk's desktop: opened by its menu item (or
// by the window that opens it), it has the keyboard in its first box and
// stands inside the work area; Escape closes it, after its question where
// its Close asks one; the keyboard is then back in the main window.

#include "app/VUZIrudiv.h"
#include "app/menus.h"
#include "app/windowregistry.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "support/desktop_fixture.h"
#include "support/longest_masters.h"
#include "support/window_fit.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace vv;


namespace {

// Answers every question Yes (and every other message OK), noting each.
class AnsweringMessages : public ui::MessageService {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        shown << (title + QStringLiteral(": ") + prompt);
        switch (buttons & 7) {
        case ui::vbYesNo:
        case ui::vbYesNoCancel: return ui::vbYes;
        case ui::vbRetryCancel: return ui::vbCancel;
        default: return ui::vbOK;
        }
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&, bool) override
    {
        shown << prompt;
        return std::nullopt;
    }
    QStringList shown;
};

const app::MenuEntry* menuOf(const QString& window)
{
    for (const app::MenuEntry& e : app::menuTree())
        if (e.kind == app::MenuEntry::Kind::Window && e.window.compare(window, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// The controls of a window that take the keyboard by Tab (not those of a
// window inside it).
bool isBox(const QWidget* w, const QWidget* window)
{
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isVisibleTo(window)
        || !w->isEnabled())
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return true;
}

QRect rectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The boxes of a window in reading order, cut as a page is read: where a
// line across the part passes between its blocks, the part above is read
// before the part below; else where a line down it does, the part on the
// left first. A frame (or any part that holds boxes) is read as one block,
// a box together with the label that names it.
struct Block {
    QWidget* w;
    QRect r;
    bool box;
};

void readBlocks(std::vector<Block> blocks, const QWidget* window, QList<QWidget*>& out);

void readInto(QWidget* part, const QWidget* window, QList<QWidget*>& out)
{
    std::vector<Block> blocks;
    for (QWidget* c : part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isVisibleTo(window) || c->isWindow())
            continue;
        if (isBox(c, window)) {
            // A caption over a box is read with it.
            QRect r = rectIn(c, window);
            for (QLabel* l : window->findChildren<QLabel*>()) {
                const QRect label = rectIn(l, window);
                if (l->buddy() == c && l->isVisibleTo(window) && label.bottom() <= r.top() + 2)
                    r |= label;
            }
            blocks.push_back({c, r, true});
            continue;
        }
        bool holds = false;
        for (QWidget* d : c->findChildren<QWidget*>())
            if (isBox(d, window)) {
                holds = true;
                break;
            }
        if (holds)
            blocks.push_back({c, rectIn(c, window), false});
    }
    readBlocks(std::move(blocks), window, out);
}

// Splits the blocks where a line between them runs across (or down), the
// two sides in reading order; false when no line passes.
bool cut(std::vector<Block>& blocks, bool across, std::vector<Block>& first, std::vector<Block>& second)
{
    auto from = [across](const Block& b) { return across ? b.r.top() : b.r.left(); };
    auto to = [across](const Block& b) { return across ? b.r.bottom() : b.r.right(); };
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) { return from(a) < from(b); });
    int reach = to(blocks.front());
    for (size_t i = 1; i < blocks.size(); ++i) {
        // Frames drawn edge to edge still leave a line between them.
        if (from(blocks[i]) >= reach - 2) {
            first.assign(blocks.begin(), blocks.begin() + long(i));
            second.assign(blocks.begin() + long(i), blocks.end());
            return true;
        }
        reach = std::max(reach, to(blocks[i]));
    }
    return false;
}

void readBlocks(std::vector<Block> blocks, const QWidget* window, QList<QWidget*>& out)
{
    if (blocks.empty())
        return;
    if (blocks.size() == 1) {
        if (blocks.front().box)
            out << blocks.front().w;
        else
            readInto(blocks.front().w, window, out);
        return;
    }
    std::vector<Block> first, second;
    if (!cut(blocks, true, first, second) && !cut(blocks, false, first, second)) {
        // Overlapping blocks: top down, then left to right.
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
        });
        for (const Block& b : blocks)
            readBlocks({b}, window, out);
        return;
    }
    readBlocks(std::move(first), window, out);
    readBlocks(std::move(second), window, out);
}

QList<QWidget*> readingOrder(QWidget* window)
{
    QList<QWidget*> out;
    readInto(window, window, out);
    return out;
}

// The first box a clerk types into: the first in reading order that is not
// only shown.
QWidget* firstBox(QWidget* window)
{
    for (QWidget* w : readingOrder(window)) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        return w;
    }
    return nullptr;
}

// Windows whose rule puts the keyboard elsewhere than the first box when
// they open: the product searches start in the name box.
QString opensAt(const QString& window)
{
    static const QHash<QString, QString> rule = {
        {QStringLiteral("frmSrchPrd"), QStringLiteral("txtPrdName")},
        {QStringLiteral("frmSrchPrdAll"), QStringLiteral("txtPrdName")},
        {QStringLiteral("frmSrchMultiPrd"), QStringLiteral("txtPrdName")},
    };
    return rule.value(window);
}

// The window of that name on the screen (inside the main window or over it).
QWidget* shownWindow(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class AnsweringDesktop : public vv::test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        auto answering = std::make_unique<AnsweringMessages>();
        messages = answering.get();
        m_scripted = ui::setMessageService(std::move(answering));
    }
    void TearDown() override
    {
        if (m_scripted)
            ui::setMessageService(std::move(m_scripted));
        DesktopTest::TearDown();
    }

    // Opens the window as its menu item, or the window that calls it, does.
    void open(const QString& name)
    {
        if (const app::MenuEntry* m = menuOf(name)) {
            QAction* a = mainWindow->menuItem(m->name);
            ASSERT_TRUE(a);
            later([a] { a->trigger(); });
            return;
        }
        later([this, name] { mainWindow->openWindow(name); });
    }

    AnsweringMessages* messages = nullptr;

private:
    std::unique_ptr<ui::MessageService> m_scripted;
};

class RegisteredWindow : public AnsweringDesktop, public ::testing::WithParamInterface<std::string> {};

TEST_P(RegisteredWindow, OpensWithTheKeyboardInsideTheWorkAreaAndEscapeClosesIt)
{
    const QString name = QString::fromStdString(GetParam());
    ASSERT_NO_FATAL_FAILURE(open(name));
    QPointer<QWidget> window;
    enum { Opening, Closing, Closed } stage = Opening;
    int ticks = 0;
    int escapes = 0;
    QString focusAtOpen, firstAtOpen, frameAtOpen, areaAtOpen;
    QStringList cutCaptions;
    bool inside = false;
    bool came = false;
    const bool finished = watch([&] {
        ++ticks;
        switch (stage) {
        case Opening: {
            QWidget* w = shownWindow(name);
            QWidget* active = activeWindow();
            // Its opening handlers run to their end first.
            if (!w || !active || !hasKeyboard(active) || ticks < 10)
                return false;
            window = w;
            came = true;
            // For a look at every window (VEVARE_SHOTS names the folder).
            shot(name);
            focusAtOpen = focusName();
            QWidget* first = firstBox(active);
            firstAtOpen = first ? first->objectName() : QString();
            if (const QString own = opensAt(name); !own.isEmpty())
                firstAtOpen = own;
            const QRect frame = onScreen(w);
            // Windows of their own too stand over the work area.
            const QRect area = workspace();
            inside = area.contains(frame);
            frameAtOpen = describe(frame);
            areaAtOpen = describe(area);
            // Every button's caption shows whole.
            for (const QPushButton* b : w->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(w) || b->text().isEmpty())
                    continue;
                QString shown = b->text();
                shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
                if (b->fontMetrics().horizontalAdvance(shown) > b->width() - 4)
                    cutCaptions << shown;
            }
            stage = Closing;
            ticks = 0;
            return false;
        }
        case Closing:
            if (!window || !window->isVisible()) {
                stage = Closed;
                ticks = 0;
                return false;
            }
            // Escape, again after a while for a window that asks twice
            // (a question, then its document's) or closes a list first.
            if (ticks % 15 == 1 && escapes < 4) {
                ++escapes;
                later([] { key(Qt::Key_Escape); });
            }
            if (ticks > 15 * 4 + 10) {
                endModals();
                return true;
            }
            return false;
        case Closed:
            return ticks > 5 && QApplication::activeWindow() == mainWindow.get() && !activeWindow();
        }
        return true;
    });
    ASSERT_TRUE(came) << "no window came; active " << (activeWindow() ? activeWindow()->objectName().toStdString() : "none");
    EXPECT_FALSE(focusAtOpen.isEmpty()) << "nothing has the keyboard";
    EXPECT_EQ(focusAtOpen.toStdString(), firstAtOpen.toStdString()) << "the keyboard is not in the first box";
    EXPECT_TRUE(inside) << "frame " << frameAtOpen.toStdString() << " area " << areaAtOpen.toStdString();
    EXPECT_TRUE(cutCaptions.isEmpty()) << "captions cut: " << cutCaptions.join(", ").toStdString();
    EXPECT_NE(stage, Closing) << "Escape left it open";
    EXPECT_TRUE(finished) << "the main window has not the keyboard back: active "
                          << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
                          << " focus " << focusName().toStdString();
}

// The same windows in a company whose masters hold names as long as their
// masters accept: each opens at the size it has with short names, inside
// the screen and the work area, every control whole inside it and on the
// screen; a long entry is cut in its box, not given room by a wider window.
class LongestNames : public AnsweringDesktop {};

class RegisteredWindowOfLongestNames : public LongestNames, public ::testing::WithParamInterface<std::string> {
protected:
    // Opens the window and calls `look` with each window that comes up by it
    // (a window may first show another, a product pick), once it has the
    // keyboard and its opening handlers have run; each modal one is then
    // ended, so the next shows. False when none came.
    bool opened(const QString& name, const std::function<void(QWidget*)>& look)
    {
        open(name);
        int ticks = 0, idle = 0;
        QList<QPointer<QWidget>> seen;
        const bool ended = watch([&] {
            QWidget* active = activeWindow();
            if (!active)
                return !seen.isEmpty() && ++idle > 10;
            idle = 0;
            if (!hasKeyboard(active) || ++ticks < 10)
                return false;
            ticks = 0;
            if (!seen.contains(active)) {
                seen << active;
                look(active);
            }
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                return true;
            endModals();
            return false;
        });
        endModals();
        closeAllWindows();
        return ended && !seen.isEmpty();
    }
};

// Where a window's controls lie: the ones cut off by its edge or the screen's.
QStringList cutControls(const QWidget* w)
{
    QStringList cut;
    for (const QString& fault : test::controlsOutOfPlace(w))
        if (fault.endsWith(QStringLiteral(" is cut off")))
            cut << fault;
    // What lies outside the screen is cut too, whatever size the window has.
    const QRect screen = w->screen()->availableGeometry();
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && !qobject_cast<const QAbstractScrollArea*>(b->parentWidget())
            && !screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            cut << b->objectName() + QStringLiteral(" is off the screen");
    return cut;
}

TEST_P(RegisteredWindowOfLongestNames, KeepsItsSizeInsideTheScreenWithItsControlsInside)
{
    const QString name = QString::fromStdString(GetParam());
    // Each window that came with short names: its size and what of it was cut already (by its own layout).
    QHash<QString, std::pair<QString, QStringList>> ordinary;
    ASSERT_TRUE(opened(name, [&](QWidget* w) { ordinary[w->objectName()] = {describe(w->rect()), cutControls(w)}; }))
        << "no window came";
    test::addLongestMasters();
    QStringList faults;
    ASSERT_TRUE(opened(name, [&](QWidget* w) {
        shot(w->objectName() + QStringLiteral("-longest"));
        const QRect f = onScreen(w);
        const QRect available = w->screen()->availableGeometry();
        if (!available.contains(f) || !workspace().contains(f))
            faults << w->objectName() + QStringLiteral(" stands at ") + describe(f) + QStringLiteral(", the work area ")
                          + describe(workspace()) + QStringLiteral(", the screen ") + describe(available);
        const auto before = ordinary.find(w->objectName());
        if (before == ordinary.end())
            return;
        if (const QString size = describe(w->rect()); size != before->first)
            faults << w->objectName() + QStringLiteral(" is ") + size + QStringLiteral(", not ") + before->first;
        for (const QString& cut : cutControls(w))
            if (!before->second.contains(cut))
                faults << cut;
    })) << "no window came";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// The unit list of Add Product keeps its box's width; dropped by F4 it shows
// the 320 characters of the long unit as far as the screen allows: dropped
// on entry, or by F4.
TEST_F(LongestNames, ADroppedListShowsItsLongestEntryWhole)
{
    test::addLongestMasters();
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("FrmProductAddMaster")));
    const QString unit = test::longestUnitName();
    int boxWidth = 0, listWidth = 0, textWidth = 0, screenWidth = 0, ticks = 0;
    bool focused = false;
    const bool dropped = watch([&] {
        QWidget* w = shownWindow(QStringLiteral("FrmProductAddMaster"));
        if (!w || !hasKeyboard(w) || ++ticks < 10)
            return false;
        auto* box = w->findChild<QComboBox*>(QStringLiteral("CboUnit"));
        if (!box)
            return true;
        if (!focused) {
            // The clerk comes to the box by the keyboard; the box drops its list on entry, else F4 drops it.
            focused = true;
            ticks = 0;
            box->setFocus(Qt::TabFocusReason);
            return false;
        }
        if (!box->view()->isVisible()) {
            if (ticks == 15)
                later([] { key(Qt::Key_F4); });
            return false;
        }
        boxWidth = box->width();
        listWidth = box->view()->viewport()->width();
        textWidth = box->view()->fontMetrics().horizontalAdvance(unit);
        screenWidth = w->screen()->availableGeometry().width();
        return true;
    });
    endModals();
    ASSERT_TRUE(dropped) << "the unit list did not drop";
    EXPECT_LT(boxWidth, textWidth) << "the box took the whole entry";
    EXPECT_GE(listWidth, std::min(textWidth, screenWidth - 60)) << "box " << boxWidth << " text " << textWidth;
    EXPECT_LE(listWidth, screenWidth);
}

std::vector<std::string> registeredWindows()
{
    QStringList names = app::WindowRegistry::instance().names();
    names.sort(Qt::CaseInsensitive);
    std::vector<std::string> out;
    for (const QString& n : names)
        out.push_back(n.toStdString());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Registry, RegisteredWindow, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Registry, RegisteredWindowOfLongestNames, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

/*
 * Installs one event filter on the application that keeps long entries and captions from widening
 * windows. When Qt polishes a widget, lists and labels left at their default sizing get a modest
 * minimum width. Just before a press or key opens a list, fitDropDownToEntries widens the
 * drop-down alone, so its entries can be read although the list is narrow. Each list owns a
 * DropWidth that remembers the measured width until the model reports a change.
 */
#include "platform/ui/contentwidth.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace vv::ui {

namespace {

constexpr int kCaptionChars = 40;
const char* const kDropWidthName = "vvDropWidth";

bool holds(const QLayout* layout, const QWidget* w)
{
    // Nested layouts are searched too: a label in a row inside a column is an item of the row, not
    // of the column.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holds(item->layout(), w)))
            return true;
    }
    return false;
}

bool laidOut(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), w);
}

// A list left to Qt's rule asks for its longest entry; ours asks for a few
// characters. A list its window sized for its own entries keeps that.
void narrowList(QComboBox* list)
{
    // The policy also marks a list already treated: once it is changed below, a second call leaves
    // here.
    if (list->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return;
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (list->minimumContentsLength() == 0)
        list->setMinimumContentsLength(kListChars);
    // Our lists show no pictures: the rule asks no room (nor height) for one.
    list->setIconSize(QSize(0, 0));
}

// A label in a layout keeps its caption whole; what it shows beyond it is cut.
void narrowLabel(QLabel* label)
{
    if (label->wordWrap() || label->minimumWidth() > 0 || !laidOut(label))
        return;
    const int caption = label->sizeHint().width();
    // An explicit minimum replaces the size hint as the layout's lower limit, so longer text set
    // later does not widen the window. At 6 pixels a character the cap is 240: a caption of 90
    // keeps 90, one of 400 gets 240. The floor of 1 serves an empty label, as a minimum of 0
    // counts as none.
    label->setMinimumWidth(std::clamp(caption, 1, label->fontMetrics().averageCharWidth() * kCaptionChars));
}

// The widest entry of a list, read again only after its entries changed.
class DropWidth : public QObject {
public:
    // The lookup depends on this name: without Q_OBJECT, the type does not tell this object from
    // the list's other children. The list, as parent, deletes it.
    explicit DropWidth(QComboBox* list) : QObject(list) { setObjectName(QLatin1String(kDropWidthName)); }

    int widest(QComboBox* list)
    {
        if (m_model != list->model()) {
            if (m_model)
                disconnect(m_model, nullptr, this, nullptr);
            m_model = list->model();
            // Only marks the width as stale, so adding a thousand rows costs one measuring, at the
            // next opening.
            const auto changed = [this] { m_dirty = true; };
            connect(m_model, &QAbstractItemModel::modelReset, this, changed);
            connect(m_model, &QAbstractItemModel::layoutChanged, this, changed);
            connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
            connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
            connect(m_model, &QAbstractItemModel::dataChanged, this, changed);
            m_dirty = true;
        }
        if (m_dirty) {
            const QFontMetrics fm(list->view()->font());
            m_widest = 0;
            for (int i = 0, n = list->count(); i < n; ++i)
                m_widest = std::max(m_widest, fm.horizontalAdvance(list->itemText(i)));
            m_dirty = false;
        }
        return m_widest;
    }

private:
    QPointer<QAbstractItemModel> m_model;
    bool m_dirty = true;
    int m_widest = 0;
};

bool dropsList(const QComboBox* list, const QKeyEvent* e)
{
    // Arrow keys may carry the keypad modifier, which must not hide Alt+Down.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_F4: return mods == Qt::NoModifier;
    case Qt::Key_Up:
    case Qt::Key_Down: return mods == Qt::AltModifier;
    case Qt::Key_Space: return mods == Qt::NoModifier && !list->isEditable();
    default: return false;
    }
}

class ContentWidth : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* list = qobject_cast<QComboBox*>(watched))
                narrowList(list);
            else if (auto* label = qobject_cast<QLabel*>(watched))
                narrowLabel(label);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* list = qobject_cast<QComboBox*>(watched))
                fitDropDownToEntries(list);
            break;
        case QEvent::KeyPress:
            if (auto* list = qobject_cast<QComboBox*>(watched); list && dropsList(list, static_cast<QKeyEvent*>(event)))
                fitDropDownToEntries(list);
            break;
        default: break;
        }
        // False passes the event on, so the widget opens its list after the width is set.
        return false;
    }
};

} // namespace

void keepWindowsToTheirSize()
{
    static QPointer<QObject> installed;
    // The QPointer empties when the application object is destroyed, so a later one gets its own
    // filter. A call before QApplication exists does nothing.
    if (installed || !qApp)
        return;
    installed = new ContentWidth(qApp);
    qApp->installEventFilter(installed);
}

void fitDropDownToEntries(QComboBox* list)
{
    if (!list)
        return;
    auto* width = list->findChild<DropWidth*>(QLatin1String(kDropWidthName), Qt::FindDirectChildrenOnly);
    if (!width)
        width = new DropWidth(list);
    QAbstractItemView* view = list->view();
    const QStyle* style = view->style();
    // The entry's text margins, the view's frame and, when the list scrolls, its bar.
    int room = width->widest(list) + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
               + 2 * view->frameWidth() + 8;
    // With a widest entry of 200, a margin of 2 and a frame of 1, the room is 200 + 6 + 2 + 8 =
    // 216; a scroll bar of 17 makes it 233.
    if (list->count() > list->maxVisibleItems())
        room += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const QScreen* screen = list->screen() ? list->screen() : QGuiApplication::primaryScreen();
    if (screen)
        room = std::min(room, screen->availableGeometry().width() - 20);
    view->setMinimumWidth(std::max(room, 0));
}

} // namespace vv::ui

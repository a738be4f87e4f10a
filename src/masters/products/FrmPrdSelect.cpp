/*
 * Shows a frameless popup over the caller's grid cell or product label, where a product is picked
 * by name and handed back through hidden text boxes. The caller sets fgMe or frmMe and puts the
 * typed letters in txtPrd, then calls showModal, which places and resets the popup through
 * Activate before it runs modally. F2 switches between one plain list and a layout with main group
 * and sub group combos that narrow a second list. Both lists are paged from the masters file by
 * PagedProductList. Select looks the text up and fills the result boxes, Close empties them, and
 * both end in hidePopup, which keeps the window for the next call.
 */
#include "masters/products/FrmPrdSelect.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "masters/products/mastersfile.h"
#include "masters/products/modalrun.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace vv::masters::products {

namespace {

// Registers the factory during static initialisation. The name must stay equal to the one shared()
// asks for, or the registry can't find the popup.
const app::RegisterWindow reg(QStringLiteral("FrmPrdSelect"), [](QWidget* parent) { return new FrmPrdSelect(parent); });

// These captions are also the state that toggleLayout reads back from CmdF2, so the button's text
// must be set from these two constants or F2 stops switching.
const QString kNormalCaption = QStringLiteral("F2 - &Addvance");
const QString kAdvanceCaption = QStringLiteral("F2 - Norm&al");
// Number of rows asked for at a time; a first read that returns fewer tells positionAt that the
// end of the list was reached.
constexpr int kPage = 100;
// Position of the product list in the advance layout, in twips like the other sizes here; px turns
// them into pixels.
constexpr int kAdvListTop = 1035;
constexpr int kAdvListLeft = 180;

int px(int twips) { return ui::twipsToPixels(twips); }

// The label is put straight before the error number, so callers end it with a blank.
void reportStep(const QString& label, const std::exception& ex)
{
    const ErrInfo e = errInfo(ex);
    ui::MsgBox(label + QString::number(e.number) + QStringLiteral("  ") + e.description, ui::vbInformation,
               QStringLiteral("Information Message"));
}

} // namespace

// One product combo over the pages of the product list: it holds the page
// around the typed text and reads the next or the previous page when the
// user scrolls past an end of what it holds.
class PagedProductList : public QObject {
public:
    // The combo owns this object, so both go together. The completer is removed because it would
    // finish the typed text by itself. textEdited fires for the user's typing and not for setText,
    // so refill can put the text back without starting another read; code that sets the text must
    // call positionAt itself.
    explicit PagedProductList(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(12);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { positionAt(t); });
        connect(combo->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
        combo->view()->installEventFilter(this);
    }

    // A list dropping down shows the row of the typed text, not the combo's choice.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The highlight waits for the next turn of the event loop, because the combo still places
        // its own current row while it opens and would undo it. False lets the event go on to the
        // view.
        if (e->type() == QEvent::Show && o == m_combo->view())
            QTimer::singleShot(0, this, [this] { highlight(m_offset); });
        return false;
    }

    // Stores the filter without reading anything; the rows change at the next positionAt.
    void setFilter(const GroupFilter& f) { m_filter = f; }
    const GroupFilter& filter() const { return m_filter; }
    const std::vector<PopupRow>& rows() const { return m_rows; }

    // Reads the page from the first name not below the text; the combo's text stays.
    void positionAt(const QString& text)
    {
        m_rows = popupPageFrom(mastersFile(), ctx().gNewId, m_filter, text, kPage);
        m_atStart = false;
        m_offset = 0;
        if (m_rows.size() < static_cast<size_t>(kPage)) {
            // Near the end of the list: the rows before fill the page, so the
            // list shows its last names rather than a stub (or nothing).
            PopupRow end;
            // With no row at or after the text there is no first row to read back from, so an end
            // mark with the largest id and the highest code point takes its place.
            end.id = std::numeric_limits<long>::max();
            end.key = QString::fromUcs4(U"\U0010FFFF");
            const auto before = popupPageBefore(mastersFile(), ctx().gNewId, m_filter,
                                                m_rows.empty() ? end : m_rows.front(),
                                                kPage - static_cast<int>(m_rows.size()));
            // The offset is the row of the first match once the earlier rows stand before it. With
            // 30 matches and 70 earlier rows it is min(70, 99) = 70. With no match and 100 earlier
            // rows it is min(100, 99) = 99, the last row. With no rows at all it is -1, which
            // highlight ignores.
            m_offset = std::min(static_cast<int>(before.size()), static_cast<int>(before.size() + m_rows.size()) - 1);
            m_rows.insert(m_rows.begin(), before.begin(), before.end());
        }
        refill(m_offset);
    }

private:
    // Rebuilds the combo from m_rows without disturbing what the user is typing. Clearing the
    // combo and resetting its index both empty the edit line, so text and cursor are saved first
    // and put back last. Blocking the combo's signals does not silence its scroll bar, so
    // m_filling keeps scrolled from reading more pages meanwhile.
    void refill(int currentRow)
    {
        const QString text = m_combo->lineEdit()->text();
        const int cursor = m_combo->lineEdit()->cursorPosition();
        m_filling = true;
        m_combo->blockSignals(true);
        m_combo->clear();
        for (const PopupRow& r : m_rows)
            m_combo->addItem(r.name, QVariant::fromValue<qlonglong>(r.id));
        m_combo->setCurrentIndex(-1);
        m_combo->lineEdit()->setText(text);
        m_combo->lineEdit()->setCursorPosition(cursor);
        m_combo->blockSignals(false);
        highlight(currentRow);
        m_filling = false;
    }

    // Moves the view's current row and not the combo's, so the typed text stays as it is. The
    // earlier value of m_filling is restored rather than set to false, because refill calls this
    // while its own guard is still up.
    void highlight(int row)
    {
        if (row < 0 || row >= m_combo->count())
            return;
        const bool filling = m_filling;
        m_filling = true;
        m_combo->view()->setCurrentIndex(m_combo->model()->index(row, 0));
        m_combo->view()->scrollTo(m_combo->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        m_filling = filling;
    }

    void scrolled(int value)
    {
        // Scrolling caused by the code itself is ignored, and without rows there is no front or
        // back row to read on from.
        if (m_filling || m_rows.empty())
            return;
        QScrollBar* bar = m_combo->view()->verticalScrollBar();
        try {
            if (value >= bar->maximum()) {
                auto more = popupPageAfter(mastersFile(), ctx().gNewId, m_filter, m_rows.back(), kPage);
                if (more.empty())
                    return;
                // Rows added at the end leave the indexes of the others alone, so no refill is
                // needed and the view keeps its place.
                for (const PopupRow& r : more)
                    m_combo->addItem(r.name, QVariant::fromValue<qlonglong>(r.id));
                m_rows.insert(m_rows.end(), more.begin(), more.end());
            } else if (value <= bar->minimum() && !m_atStart) {
                auto more = popupPageBefore(mastersFile(), ctx().gNewId, m_filter, m_rows.front(), kPage);
                if (more.empty()) {
                    // Remembers that nothing comes before the first row, so further scrolling to
                    // the top does not query again; positionAt clears it.
                    m_atStart = true;
                    return;
                }
                const QModelIndex current = m_combo->view()->currentIndex();
                // The rows put in front push the current one down, so its index grows by their
                // number: row 0 becomes row 100 after a full page.
                const int row = (current.isValid() ? current.row() : 0) + static_cast<int>(more.size());
                m_rows.insert(m_rows.begin(), more.begin(), more.end());
                refill(row);
            }
        } catch (const std::exception& e) {
            reportStep(QStringLiteral("Combo Add "), e);
        }
    }

    QComboBox* m_combo;
    GroupFilter m_filter;
    // Runs parallel to the combo's items, row for row, and grows as pages are read until
    // positionAt replaces it.
    std::vector<PopupRow> m_rows;
    // Row of the first name not below the text last given to positionAt, highlighted when the list
    // drops down.
    int m_offset = 0;
    bool m_atStart = false;
    // Set while code fills or scrolls the list, so that scrolled reacts to the user alone.
    bool m_filling = false;
};

FrmPrdSelect::FrmPrdSelect(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmPrdSelect"));
    setWindowTitle(QStringLiteral("Product Selection"));
    // Closing the window would delete it, which is why the popup is put away with hide and can be
    // used again.
    setAttribute(Qt::WA_DeleteOnClose);
    auto box = [this](QLineEdit*& e, const char* name) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
    };
    // Hidden boxes that carry values between the popup and its caller: txtPrd brings the letters
    // in, and Select writes the picked product into it and others.
    box(txtPrd, "txtPrd");
    box(txtPrdId, "txtPrdId");
    box(TxtPrdCode, "TxtPrdCode");
    box(TxtUnit1, "TxtUnit1");
    box(TxtUnit2, "TxtUnit2");
    box(TxtUnit3, "TxtUnit3");
    box(TxtNoCtl, "TxtNoCtl");
    box(TxtLeft, "TxtLeft");
    box(TxtTop, "TxtTop");
    auto combo = [this](const char* name, int left, int top, int width) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(px(left), px(top), px(width), c->sizeHint().height());
        return c;
    };
    auto label = [this](const char* name, const char* text, int left, int top) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->move(px(left), px(top));
        return l;
    };
    cmbPrd = combo("cmbPrd", 0, 0, 4500);
    CmbPrdAdv = combo("CmbPrdAdv", kAdvListLeft, kAdvListTop, 6700);
    lblMnGr = label("lblMnGr", "Main Group", 180, 60);
    lblSubGr = label("lblSubGr", "Sub Group", 3600, 60);
    LblPrd = label("LblPrd", "Product", 180, 780);
    CmbMGroup = combo("CmbMGroup", 180, 330, 3300);
    CmbGroup = combo("CmbGroup", 3600, 330, 3280);
    for (auto* c : {CmbMGroup, CmbGroup}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    for (int k = 0; k < 5; ++k) {
        cmbPrdParts[k] = new QComboBox(this);
        cmbPrdParts[k]->setObjectName(QStringLiteral("cmbPrd%1").arg(k + 1));
        cmbPrdParts[k]->hide();
    }
    auto button = [this](const char* name, const char* text, int left) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(left), px(1560), px(1500), px(400));
        b->setAutoDefault(false);
        return b;
    };
    CmdF2 = button("CmdF2", "F2 : &Addvance", 180);
    CmdSelect = button("CmdSelect", "&Select", 3700);
    CmdClose = button("CmdClose", "&Close", 5320);

    // Created before the handlers below, because the focus handler of CmbPrdAdv reads through
    // m_adv.
    m_normal = new PagedProductList(cmbPrd);
    m_adv = new PagedProductList(CmbPrdAdv);
    ui::setTag(cmbPrd, ui::NoEnterTag);
    ui::setTag(CmbPrdAdv, ui::NoEnterTag);

    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            // The focus can sit in the edit line inside an editable combo, so the parent is tested
            // as well. Enter in a product list selects; elsewhere it moves on like Tab.
            const bool inList = active && (active == cmbPrd || active == CmbPrdAdv || active->parentWidget() == cmbPrd
                                           || active->parentWidget() == CmbPrdAdv);
            if (key == ui::KeyAsciiEnter && inList) {
                key = 0;
                Select();
                return;
            }
            ui::EnterToTab(active, key);
        },
        [this](QWidget*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F2) {
                key = 0;
                toggleLayout();
            }
        });
    ui::setDropDownOnFocus(cmbPrd);
    ui::setDropDownOnFocus(CmbMGroup);
    ui::setDropDownOnFocus(CmbGroup);
    // The group's list takes the caller's letters; it drops and closes again
    // (F4 twice), so it is down only when the clerk opens it.
    ui::onFocus(CmbPrdAdv, [this] {
        CmbPrdAdv->setEditText(txtPrd->text());
        try {
            m_adv->positionAt(txtPrd->text());
        } catch (const std::exception& e) {
            reportStep(QStringLiteral("Combo Add "), e);
        }
    });
    ui::onFocus(CmbMGroup, {}, [this] { mainGroupLeft(); });
    ui::onFocus(CmbGroup, {}, [this] { subGroupLeft(); });
    ui::onKeyUp(cmbPrd, [this](int, Qt::KeyboardModifiers) {
        // The key that opened the popup in the caller is released here: the
        // caller's letters come back into the list's text.
        if (m_textRestored)
            return;
        // Done once per Activate; a restore at each key release would overwrite what the user goes
        // on typing.
        m_textRestored = true;
        cmbPrd->setEditText(txtPrd->text());
        cmbPrd->lineEdit()->end(false);
    });
    connect(CmdF2, &QPushButton::clicked, this, [this] { toggleLayout(); });
    connect(CmdSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { Close(); });

    FillCombos();
    ClearPick();
    TxtUnit2->setText(QStringLiteral("0"));
    TxtUnit3->setText(QStringLiteral("0"));
    ShowNormal();
}

FrmPrdSelect::~FrmPrdSelect() = default;

// Gives the one popup shared by its callers, created on first use and then hidden until showModal.
// The result is null when the registry has no window of this type to give.
FrmPrdSelect* FrmPrdSelect::shared()
{
    bool created = false;
    QWidget* w = app::WindowRegistry::instance().sharedOrCreate(QStringLiteral("FrmPrdSelect"), nullptr, &created);
    auto* p = qobject_cast<FrmPrdSelect*>(w);
    if (p && created)
        p->hide();
    return p;
}

// Text the popup starts with for the key pressed in the caller's cell. Space keeps the cell's
// text, Backspace drops its last character ("PARA" gives "PAR"), and another key starts afresh
// with its capital, so 97 gives "A".
QString FrmPrdSelect::seedText(int keyAscii, const QString& cellText)
{
    if (keyAscii == ui::KeyAsciiSpace)
        return cellText;
    if (keyAscii == ui::KeyAsciiBack)
        return cellText.left(cellText.size() - 1);
    return QString(QChar(keyAscii)).toUpper();
}

// Fills the main groups with none chosen. The sub groups stay empty until mainGroupLeft knows
// which main group they belong to.
void FrmPrdSelect::FillCombos()
{
    try {
        CmbMGroup->clear();
        for (const GroupRow& g : popupMainGroups(mastersFile(), ctx().gNewId))
            CmbMGroup->addItem(g.name, QVariant::fromValue<qlonglong>(g.id));
        CmbMGroup->setCurrentIndex(-1);
        CmbGroup->clear();
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Combo Add "), e);
    }
}

void FrmPrdSelect::showModal()
{
    // Loaded with the work windows, the popup leaves their frame: it lies
    // over the caller's cell as a window of its own.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A subwindow that is its own top-level window gives no main window to hang the popup on,
        // so the parent is then null. The popup is taken out of the frame before the frame closes,
        // so that it is not destroyed with it.
        QWidget* main = sub->window() == sub ? nullptr : sub->window();
        sub->setWidget(nullptr);
        setParent(main, Qt::Dialog | Qt::FramelessWindowHint);
        sub->close();
    }
    Activate();
    // The list drops down once the popup shows (its focus then comes from the showing).
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !m_advanced && (focusWidget() == cmbPrd || focusWidget() == cmbPrd->lineEdit()))
            ui::dropDown(cmbPrd);
    });
    runModal(this);
}

// Resets the popup for a new call. A failure to place it or to read the list is reported, and the
// popup still opens.
void FrmPrdSelect::Activate()
{
    try {
        place();
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Activating "), e);
    }
    m_mainGroupId = m_subGroupId = m_productId = 0;
    // ClearPick comes before the text is set, because resetting a combo's index empties its edit
    // line. It leaves txtPrd alone, so the caller's letters are still there.
    ClearPick();
    cmbPrd->setEditText(txtPrd->text());
    try {
        m_normal->setFilter({});
        m_normal->positionAt(txtPrd->text());
        // The second list gets its filter cleared but no rows yet; those are read when it takes
        // the focus.
        m_adv->setFilter({});
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Activating "), e);
    }
    m_textRestored = false;
    m_prdShown = true;
    ShowNormal();
}

// Finds the screen position and the list's width. A grid wins over a form: the list covers the
// current cell. On a form it lies over a visible txtPrd that replaces the label, or else just
// below the label, or else at the form's corner. Runs before ShowNormal, which fits the popup to
// the list's new size.
void FrmPrdSelect::place()
{
    QPoint at;
    if (auto* grid = qobject_cast<ui::FlexGrid*>(fgMe.data())) {
        const QRect cell = grid->cellRect(grid->row(), grid->col());
        at = grid->mapToGlobal(cell.topLeft());
        cmbPrd->resize(px(4500), cmbPrd->height());
    } else if (frmMe) {
        auto* label = frmMe->findChild<QLabel*>(QStringLiteral("lblPrdName"));
        // A caller that shows its own product box in the label's place (the
        // stock view of the batch picker) has the list laid over that box.
        auto* box = frmMe->findChild<QLineEdit*>(QStringLiteral("txtPrd"));
        if (label && !label->isVisible() && box && box->isVisible()) {
            at = box->mapToGlobal(QPoint(0, 0));
            cmbPrd->resize(box->width(), cmbPrd->height());
        } else if (label) {
            at = label->mapToGlobal(QPoint(0, label->height()));
            cmbPrd->resize(label->width(), cmbPrd->height());
        } else {
            at = frmMe->mapToGlobal(QPoint(0, 0));
        }
    }
    TxtLeft->setText(QString::number(ui::pixelsToTwips(at.x())));
    TxtTop->setText(QString::number(ui::pixelsToTwips(at.y())));
    // move takes screen coordinates for a top-level window but the parent's coordinates for a
    // child, so the point is converted only in the second case.
    const QPoint local = parentWidget() && !isWindow() ? parentWidget()->mapFromGlobal(at) : at;
    move(local);
}

// Zeroes the numeric result boxes and leaves the combos without a choice. txtPrd and TxtPrdCode
// are not touched.
void FrmPrdSelect::ClearPick()
{
    for (QComboBox* c : {CmbGroup, CmbMGroup, cmbPrd})
        c->setCurrentIndex(-1);
    for (QComboBox* c : cmbPrdParts)
        c->setCurrentIndex(-1);
    for (QLineEdit* e : {txtPrdId, TxtNoCtl, TxtUnit1, TxtUnit2, TxtUnit3})
        e->setText(QStringLiteral("0"));
}

void FrmPrdSelect::ShowNormal()
{
    m_advanced = false;
    for (QWidget* w : std::initializer_list<QWidget*>{CmbPrdAdv, lblMnGr, lblSubGr, LblPrd, CmbMGroup, CmbGroup})
        w->hide();
    m_prdShown = true;
    cmbPrd->move(0, 0);
    // The window shrinks to the list itself, so only the list covers the caller's cell.
    resize(cmbPrd->size());
    cmbPrd->show();
    cmbPrd->setFocus();
    CmdF2->setText(kNormalCaption);
}

void FrmPrdSelect::ShowAdvance()
{
    m_advanced = true;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMnGr, lblSubGr, LblPrd, CmbMGroup, CmbGroup})
        w->show();
    cmbPrd->hide();
    m_prdShown = false;
    CmbPrdAdv->move(px(kAdvListLeft), px(kAdvListTop));
    CmbPrdAdv->show();
    resize(px(7110), px(2175));
    CmbMGroup->setFocus();
    CmdF2->setText(kAdvanceCaption);
}

void FrmPrdSelect::toggleLayout()
{
    // A list that is down closes first, so the focus stays in the popup.
    for (QComboBox* c : {cmbPrd, CmbPrdAdv, CmbMGroup, CmbGroup})
        c->hidePopup();
    if (isVisible())
        activateWindow();
    if (CmdF2->text() == kNormalCaption)
        ShowAdvance();
    else if (CmdF2->text() == kAdvanceCaption)
        ShowNormal();
}

// The flag is separate from m_advanced, because the advance layout also shows the plain list while
// no group is chosen.
QComboBox* FrmPrdSelect::shownProductList() const { return m_prdShown ? cmbPrd : CmbPrdAdv; }

// Swaps the two lists at the same place in the advance layout. The filtered list is read again
// from an empty text, so it starts at the first name of its new filter; the plain list keeps the
// page it holds.
void FrmPrdSelect::showListAt1035(bool advancedList)
{
    QComboBox* shown = advancedList ? CmbPrdAdv : cmbPrd;
    QComboBox* other = advancedList ? cmbPrd : CmbPrdAdv;
    other->hide();
    shown->move(px(kAdvListLeft), px(kAdvListTop));
    shown->show();
    m_prdShown = !advancedList;
    if (advancedList)
        m_adv->positionAt(QString());
}

// Runs when the focus leaves the main group. The typed name is looked up as an id, and an id below
// 1 means no group, in which case the sub groups are not refilled.
void FrmPrdSelect::mainGroupLeft()
{
    try {
        m_mainGroupId = mainGroupIdByName(mastersFile(), ctx().gNewId, CmbMGroup->currentText());
        if (m_mainGroupId >= 1) {
            CmbGroup->clear();
            for (const GroupRow& g : popupSubGroups(mastersFile(), ctx().gNewId, m_mainGroupId))
                CmbGroup->addItem(g.name, QVariant::fromValue<qlonglong>(g.id));
            CmbGroup->setCurrentIndex(-1);
        }
        // The list is switched here only while no sub group is held; otherwise subGroupLeft
        // decides.
        if (m_mainGroupId >= 1 && m_subGroupId <= 0) {
            m_adv->setFilter({m_mainGroupId, 0});
            showListAt1035(true);
        } else if (m_mainGroupId <= 0 && m_subGroupId <= 0) {
            showListAt1035(false);
        }
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Validating "), e);
    }
}

// Chooses the list from both groups. Main 12 with sub 5 filters by {12, 5}, main 12 alone by {12,
// 0}, and neither brings back the plain list. A sub group without a main group changes nothing.
void FrmPrdSelect::subGroupLeft()
{
    try {
        m_subGroupId = subGroupIdByName(mastersFile(), ctx().gNewId, CmbGroup->currentText());
        if (m_mainGroupId >= 1 && m_subGroupId >= 1) {
            m_adv->setFilter({m_mainGroupId, m_subGroupId});
            showListAt1035(true);
        } else if (m_mainGroupId <= 0 && m_subGroupId <= 0) {
            showListAt1035(false);
        } else if (m_mainGroupId >= 1) {
            m_adv->setFilter({m_mainGroupId, 0});
            showListAt1035(true);
        }
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Validating "), e);
    }
}

// Looks the product up by the text of the visible list, not by its row, so a fully typed name
// works without opening the list. An unknown name keeps the popup open for another try; an empty
// text that finds nothing closes it, and so does a reported error.
void FrmPrdSelect::Select()
{
    try {
        QComboBox* list = shownProductList();
        const QString text = list->currentText();
        txtPrd->setText(text);
        const auto found = pickProduct(mastersFile(), ctx().gNewId, text);
        if (!found && !text.isEmpty()) {
            ui::MsgBox(QStringLiteral("The following product not found in master.") + QStringLiteral("\n") + text,
                       ui::vbInformation, QStringLiteral("Informative message"));
            list->setFocus();
            return;
        }
        if (found) {
            m_productId = found->id;
            txtPrdId->setText(QString::number(found->id));
            TxtUnit1->setText(QString::number(found->unit1));
            TxtPrdCode->setText(found->code);
            TxtNoCtl->setText(found->noCtrl);
            for (int k = 0; k < 5; ++k) {
                QComboBox* c = cmbPrdParts[k];
                c->clear();
                // A part keeps its slot: ids 7, 0, 9, 0, 0 fill cmbPrd1 and cmbPrd3 and leave the
                // others empty.
                if (found->partIds[k] > 0) {
                    c->addItem(found->partNames[k], QVariant::fromValue<qlonglong>(found->partIds[k]));
                    c->setCurrentIndex(0);
                }
            }
        }
    } catch (const std::exception& e) {
        reportStep(QStringLiteral("Select Click "), e);
    }
    hidePopup();
}

// Leaves without a pick: the caller finds an empty txtPrd and "0" in txtPrdId.
void FrmPrdSelect::Close()
{
    ClearPick();
    txtPrd->clear();
    cmbPrd->setEditText(QString());
    CmbPrdAdv->setEditText(QString());
    hidePopup();
}

void FrmPrdSelect::hidePopup()
{
    // Forgets the grid, because place prefers it to a form and would otherwise put the next call
    // from a form over the old cell.
    fgMe = nullptr;
    hide();
}

void FrmPrdSelect::keyPressEvent(QKeyEvent* e)
{
    // Enter that reaches the window itself has been handled as Select.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return e->accept();
    QWidget::keyPressEvent(e);
}

} // namespace vv::masters::products

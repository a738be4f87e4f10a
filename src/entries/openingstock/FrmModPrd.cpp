/*
 * Corrects the number and expiry of an existing batch, picked from a list. PopBatchList fills the
 * list, takeSelectedRow copies a row into the two boxes, and modify takes the old values from the
 * row and the new ones from the boxes. After the duplicate check and the correction, modify writes
 * the new values back into the row, so the list need not be read again. The hidden ISO date column
 * is the link between these steps, since the visible expiry may lack the day. The picker's minimum
 * date stands for "no expiry" throughout, and expiryChosen turns it into an invalid date.
 */
#include "entries/openingstock/FrmModPrd.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/error.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/place.h"
#include "services/batches/correction.h"
#include "services/servicecommon.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::entries {

namespace {

// Constructing this object registers the window's factory under its name; nothing else in these
// lines refers to it.
const app::RegisterWindow registration(QStringLiteral("FrmModPrd"), [](QWidget* p) { return new FrmModPrd(p); });

// The first six columns, in the order of the addColumn calls in the constructor. The seventh, the
// ISO expiry, is kColExpiry in the class.
enum Col { ColSrNo, ColName, ColBatch, ColExpiry, ColPrdId, ColPrdEntId };

// The C locale keeps the month names English whatever the computer's language, as in the picker.
QString monthText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString(); }

// The failure of a correction, rolled back: a lock as the saves say it,
// anything else with its description.
void showCorrectionFailure()
{
    // Rethrows the exception being handled to learn its type, so this function may be called from
    // a catch block alone; with no exception active, the bare throw would end the program.
    bool locked = false;
    QString file;
    try {
        throw;
    } catch (const db::Error& e) {
        locked = e.isLocked();
        file = e.file();
    } catch (...) {
    }
    if (locked) {
        ui::MsgBox(withBusyFile(QStringLiteral("Someone else on network is working on same bill OR same data. Please "
                                               "save this bill after some time."),
                                file),
                   ui::vbInformation, QStringLiteral("Help message - Save bill after some time"));
        return;
    }
    // The inner handlers are done by now, and the caller's exception is the current one again, so
    // it can still be described.
    const ErrInfo e = services::describeCurrentError();
    ui::MsgBox(QStringLiteral("(Saving): ") + e.description, ui::vbExclamation, QStringLiteral("Informative message"));
}

} // namespace

FrmModPrd::FrmModPrd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmModPrd"));
    setWindowTitle(QStringLiteral("Modify Product"));
    LVWPrd = new ui::ReportList(this);
    LVWPrd->setObjectName(QStringLiteral("LVWPrd"));
    LVWPrd->addColumn(QStringLiteral("SrNo"), 700);
    LVWPrd->addColumn(QStringLiteral("Product Name"), 4500);
    LVWPrd->addColumn(QStringLiteral("Batch No"), 1200);
    LVWPrd->addColumn(QStringLiteral("Expiry Date"), 1200);
    LVWPrd->addColumn(QStringLiteral("PrdId"), 0);
    LVWPrd->addColumn(QStringLiteral("PrdEntId"), 0);
    // This column has index 6 and must stay where kColExpiry points: selection and correction both
    // read the date from it.
    LVWPrd->addColumn(QStringLiteral("ExpDate"), 0);
    TxtBtchNo = new QLineEdit(this);
    TxtBtchNo->setObjectName(QStringLiteral("TxtBtchNo"));
    DTPExpDt = new QDateEdit(this);
    DTPExpDt->setObjectName(QStringLiteral("DTPExpDt"));
    DTPExpDt->setLocale(QLocale::c());
    DTPExpDt->setDisplayFormat(QStringLiteral("MMM/yyyy"));
    DTPExpDt->setCalendarPopup(true);
    // A batch without expiry shows a blank picker, which stays "no expiry"
    // until the clerk gives it a month.
    DTPExpDt->setSpecialValueText(QStringLiteral(" "));
    DTPExpDt->setDate(DTPExpDt->minimumDate());
    // The popup calendar is a widget of its own, so its Show event reaches eventFilter only
    // through this filter.
    DTPExpDt->calendarWidget()->installEventFilter(this);
    CmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    CmdModify->setObjectName(QStringLiteral("CmdModify"));
    CmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));

    auto* root = new QVBoxLayout(this);
    root->addWidget(LVWPrd, 1);
    auto* fields = new QGridLayout;
    auto* lblBatch = new QLabel(QStringLiteral("Batch No"), this);
    auto* lblExp = new QLabel(QStringLiteral("Expiry Date"), this);
    fields->addWidget(lblBatch, 0, 0);
    fields->addWidget(TxtBtchNo, 0, 1);
    fields->addWidget(lblExp, 0, 2);
    fields->addWidget(DTPExpDt, 0, 3);
    root->addLayout(fields);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(CmdModify);
    bar->addWidget(CmdClose);
    root->addLayout(bar);
    resize(ui::twipsToPixels(8685), ui::twipsToPixels(7200));
    ui::placeInWorkArea(this, 1500, 0);

    ui::setKeyPreview(this, [](QWidget* active, int& key) { ui::EnterToTab(active, key); },
                      [](QWidget* active, int& key, Qt::KeyboardModifiers) { ui::EnterToTabDn(active, key); });
    connect(LVWPrd, &ui::ReportList::itemClick, this, [this] { takeSelectedRow(); });
    // Qt numbers Home, End, the four arrows, Page Up and Page Down in one run, which the range
    // test relies on. The queued call runs after the list has handled the key, when the new row is
    // already selected.
    ui::onKeyDown(LVWPrd, [this](int& key, Qt::KeyboardModifiers) {
        // The row moves first; the fields follow it (the key's release).
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
            QMetaObject::invokeMethod(this, [this] { takeSelectedRow(); }, Qt::QueuedConnection);
    });
    // Stepping a blank picker starts from this month, not from its minimum,
    // and so does a month typed into it (its letters or digits go on into
    // the month). Tab leaves the picker (the arrow keys move between month
    // and year).
    ui::onKeyDown(DTPExpDt, [this](int& key, Qt::KeyboardModifiers mods) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            key == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? ui::focusPreviousControl(DTPExpDt)
                                                                : ui::focusNextControl(DTPExpDt);
            key = 0;
            return;
        }
        // With a month chosen the picker handles its keys itself. Alt combinations also pass, so
        // Alt+Down can still drop the calendar.
        if (expiryChosen().isValid() || (mods & Qt::AltModifier))
            return;
        // The key is swallowed after the month is set: the first Up on a blank picker gives the
        // current month, not the one after it.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            DTPExpDt->setDate(QDate::currentDate());
            key = 0;
        } else if (!(mods & Qt::ControlModifier)
                   && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) {
            // Here the key is left alone, so the typed letter or digit lands in the selected month
            // section.
            DTPExpDt->setDate(QDate::currentDate());
            DTPExpDt->setCurrentSection(QDateTimeEdit::MonthSection);
            DTPExpDt->setSelectedSection(QDateTimeEdit::MonthSection);
        }
    });
    connect(LVWPrd, &ui::ReportList::columnClick, this, [this](int col) {
        LVWPrd->setSortKey(col);
        LVWPrd->setSortOrder(Qt::AscendingOrder);
        LVWPrd->setSorted(true);
    });
    connect(CmdModify, &QPushButton::clicked, this, [this] { modify(); });
    // Inside an MDI area the frame around the window is what has to close, not just its content.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });

    PopBatchList();
    LVWPrd->setSortKey(ColName);
    LVWPrd->setSortOrder(Qt::AscendingOrder);
    LVWPrd->setSorted(true);
}

void FrmModPrd::PopBatchList()
{
    LVWPrd->clearItems();
    const Context& c = ctx();
    // Without both databases open the list simply stays empty, with no message.
    if (!c.gCnYear || !c.gCnMst)
        return;
    try {
        std::vector<QStringList> rows;
        int n = 1;
        // An expiry of 31 March 2026 shows as "Mar/2026" and is kept as "2026-03-31" in the hidden
        // column. A stored text that is no date is shown as it stands, and the hidden cell stays
        // empty.
        for (const auto& b : services::batches::batchesWithMovements(*c.gCnYear, *c.gCnMst, c.gNewId))
            rows.push_back({QString::number(n++), b.productName, b.batchNo,
                            b.expiry.isValid() ? monthText(b.expiry) : b.expiryText, QString::number(b.productId),
                            QString::number(b.batchId), b.expiry.isValid() ? b.expiry.toString(Qt::ISODate) : QString()});
        LVWPrd->addItems(rows);
    } catch (...) {
        showNamedError(QStringLiteral("Populating "), services::describeCurrentError());
    }
}

// The stored expiry, day included: correcting the number alone keeps it.
void FrmModPrd::takeSelectedRow()
{
    const int row = LVWPrd->selectedRow();
    if (LVWPrd->rowCount() == 0 || row < 0)
        return;
    TxtBtchNo->setText(LVWPrd->text(row, ColBatch));
    // An empty or unreadable ISO cell puts the picker at its minimum, where it shows blank.
    const QDate d = QDate::fromString(LVWPrd->text(row, kColExpiry), Qt::ISODate);
    DTPExpDt->setDate(d.isValid() ? d : DTPExpDt->minimumDate());
}

QDate FrmModPrd::expiryChosen() const
{
    return DTPExpDt->date() == DTPExpDt->minimumDate() ? QDate() : DTPExpDt->date();
}

// The calendar dropped from a blank picker opens on this month.
bool FrmModPrd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == DTPExpDt->calendarWidget() && !expiryChosen().isValid()) {
        const QDate today = QDate::currentDate();
        DTPExpDt->calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when there is no duplicate, so modify goes on with true. The batch's own id goes
// along so that the batch does not count as its own duplicate. A row must be selected before the
// call.
bool FrmModPrd::ChkDupBatch()
{
    const int row = LVWPrd->selectedRow();
    const long productId = LVWPrd->text(row, ColPrdId).toLong();
    const long batchId = LVWPrd->text(row, ColPrdEntId).toLong();
    if (services::batches::duplicateBatch(*ctx().gCnYear, productId, batchId, TxtBtchNo->text(), expiryChosen())) {
        ui::MsgBox(QStringLiteral("Product with this Batch No & Expiry Date already exist."), ui::vbInformation,
                   QStringLiteral("Message"));
        TxtBtchNo->setFocus();
        return false;
    }
    return true;
}

void FrmModPrd::modify()
{
    const int row = LVWPrd->selectedRow();
    if (LVWPrd->rowCount() == 0 || row < 0)
        return;
    try {
        if (!ChkDupBatch())
            return;
        // The old values come from the list row and the new ones from the boxes, so the row must
        // not be touched before correctBatch has returned. If it throws, the row still shows what
        // it showed before.
        services::batches::BatchCorrection c;
        c.productId = LVWPrd->text(row, ColPrdId).toLong();
        c.batchId = LVWPrd->text(row, ColPrdEntId).toLong();
        c.oldBatchNo = LVWPrd->text(row, ColBatch);
        c.oldExpiry = QDate::fromString(LVWPrd->text(row, kColExpiry), Qt::ISODate);
        c.newBatchNo = TxtBtchNo->text();
        c.newExpiry = expiryChosen();
        services::batches::correctBatch(*ctx().gCnYear, c);
        // The row shows the batch number as typed and the new expiry in the
        // computer's short date form.
        LVWPrd->setText(row, ColBatch, TxtBtchNo->text());
        LVWPrd->setText(row, ColExpiry, c.newExpiry.isValid() ? QLocale().toString(c.newExpiry, QLocale::ShortFormat)
                                                              : QString());
        // The hidden date must follow as well: a second correction of the same row takes its old
        // expiry from here.
        LVWPrd->setText(row, kColExpiry, c.newExpiry.toString(Qt::ISODate));
    } catch (...) {
        showCorrectionFailure();
        return;
    }
    ui::MsgBox(QStringLiteral("Product entry modified."), ui::vbInformation, QStringLiteral("Message"));
    TxtBtchNo->clear();
}

} // namespace vv::entries

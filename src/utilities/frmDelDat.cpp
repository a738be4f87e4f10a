/*
 * Builds the window that deletes data of the open year under one of five exclusive options, and
 * runs the deletion. The constructor places the controls in twips, widens captions that don't fit
 * and wires the buttons, while setCashBoxes() turns the eight cash kinds on or off with the chosen
 * option. cmdYes_Click() turns the ticks into a DeleteOption and CashKinds, asks its questions and
 * passes the answers to maintenance::deleteData(). The questions must stay ahead of the
 * MaintenanceRun object, so that no message box waits on the clerk while the deletion is under
 * way.
 */
#include "utilities/frmDelDat.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/maintenance/deletedata.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vv::utilities {

namespace {
// Constructed during static initialisation, so the name and its factory are handed over before any
// window is asked for. The factory gives the new window to the parent it receives.
const app::RegisterWindow registration(QStringLiteral("frmDelDat"), [](QWidget* parent) { return new frmDelDat(parent); });

// Returns the same pointer in its own type, so a control can be created, placed and stored in its
// member in one expression. The position is relative to the control's parent.
template <class W>
W* place(W* w, int left, int top, int width, int height, const char* name)
{
    using ui::twipsToPixels;
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmDelDat::frmDelDat(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmDelDat"));
    setWindowTitle(QStringLiteral("Delete Data"));
    setGeometry(twipsToPixels(2000), twipsToPixels(1000), twipsToPixels(6885), twipsToPixels(5100));
    setProperty("vvPlacement", QPoint(twipsToPixels(2000), twipsToPixels(1000)));
    Frame1 = place(new QGroupBox(QStringLiteral("Deletion Options"), this), 120, 120, 6600, 3300, "Frame1");
    // The radio buttons share Frame1 as parent, and Qt makes sibling radio buttons exclusive. One
    // created on another parent would stay checked beside these.
    auto option = [&](const char* caption, int top, const char* name) {
        return place(new QRadioButton(QString::fromLatin1(caption), Frame1), 240, top, 6200, 315, name);
    };
    // A doubled ampersand shows as one.
    optActTrn = option("Accounts && Transactions", 300, "optActTrn");
    optPrdTrn = option("Products && Transactions", 660, "optPrdTrn");
    optTrn = option("Transactions", 1020, "optTrn");
    optCashTrn = option("Delete only Cash Transactions", 1380, "optCashTrn");
    auto box = [&](const char* caption, int left, int top, const char* name) {
        return place(new QCheckBox(QString::fromLatin1(caption), Frame1), left, top, 1500, 315, name);
    };
    ChkSale = box("Sales", 600, 1740, "ChkSale");
    ChkSalRet = box("Sales Return", 2040, 1740, "ChkSalRet");
    ChkPurchase = box("Purchase", 3600, 1740, "ChkPurchase");
    ChkPurRet = box("Purchase Return", 4920, 1740, "ChkPurRet");
    ChkDC = box("DC", 600, 2100, "ChkDC");
    ChkGRN = box("GRN", 2040, 2100, "ChkGRN");
    ChkRec = box("Receipt", 3600, 2100, "ChkRec");
    ChkPay = box("Payment", 4920, 2100, "ChkPay");
    optDelTrnNoOp = option("Delete all transactions other than opening stock && opening balance.", 2520, "optDelTrnNoOp");
    Label1 = place(new QLabel(this), 240, 3540, 6400, 735, "Label1");
    Label1->setText(QStringLiteral("This will delete complete data of the selected year.") + QStringLiteral("\r\n\r\n")
                    + QStringLiteral("Are you sure you want to delete complete data?"));
    Label1->setWordWrap(true);
    cmdYes = place(new QPushButton(QStringLiteral("&Yes"), this), 3600, 4380, 1400, 405, "cmdYes");
    cmdNo = place(new QPushButton(QStringLiteral("&No"), this), 5160, 4380, 1400, 405, "cmdNo");
    // Captions keep as much of their text as the frame holds; the window
    // keeps its own size.
    const int frameRight = width() - Frame1->x() - twipsToPixels(120);
    int right = 0;
    // Widens a button to its caption but stops 12 pixels short of the frame's limit. With
    // frameRight 440, a button at x 136 that wants 320 gets min(320, 440 - 136 - 12) = 292.
    for (QAbstractButton* b : Frame1->findChildren<QAbstractButton*>()) {
        if (b->sizeHint().width() > b->width())
            b->resize(std::min(b->sizeHint().width(), frameRight - b->x() - 12), b->height());
        right = std::max(right, b->geometry().right());
    }
    Frame1->resize(std::min(std::max(Frame1->width(), right + 12), frameRight), Frame1->height());
    Label1->resize(Frame1->width() - 120, Label1->height());
    // No goes first because Yes is placed 12 pixels to the left of No's new position.
    cmdNo->move(Frame1->geometry().right() - cmdNo->width(), cmdNo->y());
    cmdYes->move(cmdNo->x() - 12 - cmdYes->width(), cmdYes->y());
    QWidget* order[] = {optActTrn, optPrdTrn, optTrn, optCashTrn, ChkSale, ChkSalRet, ChkPurchase, ChkPurRet,
                        ChkDC, ChkGRN, ChkRec, ChkPay, optDelTrnNoOp, cmdYes, cmdNo};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // setChecked() doesn't emit clicked, so the handlers connected below would not set the boxes
    // for this first choice; the next line does it directly.
    optActTrn->setChecked(true);
    setCashBoxes(false);
    connect(optCashTrn, &QRadioButton::clicked, this, [this] { setCashBoxes(true); });
    for (QRadioButton* o : {optTrn, optActTrn, optPrdTrn})
        connect(o, &QRadioButton::clicked, this, [this] { setCashBoxes(false); });
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

// Changes only whether the boxes can be used. A tick made earlier stays on a disabled box, and
// cmdYes_Click() still reads it into the kinds.
void frmDelDat::setCashBoxes(bool on)
{
    for (QCheckBox* b : {ChkSale, ChkSalRet, ChkPurchase, ChkPurRet, ChkDC, ChkGRN, ChkRec, ChkPay})
        b->setEnabled(on);
}

void frmDelDat::cmdYes_Click()
{
    // A refusal here ends the click before any question is asked or any option is read.
    if (!ChkLockedYear())
        return;
    using maintenance::DeleteOption;
    // No is the default button, so pressing Enter at the prompt deletes nothing.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete data?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion, QStringLiteral("Question"))
        != ui::vbYes)
        return;
    // The first checked button decides. The last option has no test of its own: with the other
    // four unchecked, AllButOpening is what remains, so a new radio button needs its own branch
    // here.
    const DeleteOption option = optActTrn->isChecked()   ? DeleteOption::AccountsAndTransactions
                                : optPrdTrn->isChecked() ? DeleteOption::ProductsAndTransactions
                                : optTrn->isChecked()    ? DeleteOption::Transactions
                                : optCashTrn->isChecked() ? DeleteOption::CashOnly
                                                          : DeleteOption::AllButOpening;
    maintenance::CashKinds kinds;
    kinds.sale = ChkSale->isChecked();
    kinds.salesReturn = ChkSalRet->isChecked();
    kinds.purchase = ChkPurchase->isChecked();
    kinds.purchaseReturn = ChkPurRet->isChecked();
    kinds.dc = ChkDC->isChecked();
    kinds.grn = ChkGRN->isChecked();
    kinds.receipt = ChkRec->isChecked();
    kinds.payment = ChkPay->isChecked();
    // Declared outside the try block, so the notices outlive the run and can be shown once it has
    // ended.
    std::vector<maintenance::DeleteNotice> notices;
    try {
        // Every voucher made from a bill or a commission asks before the
        // deletion takes its locks.
        std::set<qint64> yes;
        // Only the cash option asks these questions. A Yes stores the question's file1Id and a No
        // leaves it out; under the other options the set goes to deleteData() empty.
        if (option == DeleteOption::CashOnly)
            for (const maintenance::CashQuestion& q : maintenance::cashQuestions(kinds))
                if (ui::MsgBox(q.text, ui::vbYesNo + ui::vbDefaultButton2 + ui::vbInformation, QStringLiteral("Warning"))
                    == ui::vbYes)
                    yes.insert(q.file1Id);
        // The view is declared before the run and so is destroyed after it, which keeps the
        // callback valid for the run's whole life. Disabling the window also disables the controls
        // in it.
        maintenance::RunView view;
        view.input = [this](bool on) { setEnabled(on); };
        maintenance::MaintenanceRun run(view);
        notices = maintenance::deleteData(option, kinds, yes, run);
    } catch (const maintenance::DeleteFailure& f) {
        const ErrInfo& e = f.info;
        // This one list has its own title and a single space after the bracket; other lists get
        // two spaces there.
        const bool products = f.list == QLatin1String("Delete products");
        ui::MsgBox(QStringLiteral("(") + f.list + QStringLiteral(") ") + (products ? QString() : QStringLiteral(" "))
                       + e.description + QStringLiteral(" ") + QString::number(e.number) + QStringLiteral(" ") + e.source,
                   ui::vbInformation, products ? QStringLiteral("Information mesage") : QStringLiteral("Information message"));
        // The window stays open after a failure, with the clerk's choices intact, and neither the
        // notices nor the closing message appear.
        return;
    } catch (...) {
        showStepError(QStringLiteral("Deleteing transactions"), currentErrInfo());
        return;
    }
    for (const maintenance::DeleteNotice& n : notices)
        ui::MsgBox(n.text, ui::vbCritical + ui::vbOKOnly, n.title);
    ui::MsgBox(QStringLiteral("Deleted sucessfully complete data."), ui::vbInformation,
               QStringLiteral("Confirmation message"));
    close();
}

} // namespace vv::utilities

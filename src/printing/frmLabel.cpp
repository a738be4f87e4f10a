/*
 * Lets the user print product labels for the lines of the current document, with a count for each
 * line. The list is filled from the document on the first show; printing turns its rows into
 * requests, writes label rows to the work database and runs a report over just that block of rows.
 * m_block remembers the rows written, and they are removed before the next print, after a failure
 * and when the dialog ends. The key filter on the list opens the count editor.
 */
#include "printing/frmLabel.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "platform/report/reportjob.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::printing {

namespace {

// List columns: the item text and its sub-items.
// A line's labels are counted up to a million.
constexpr int kCountDigits = 6;
// The numbers follow the order of the addColumn() calls and of the texts built in fillList(); all
// three have to change together, as print() reads the cells by these numbers.
constexpr int colQty = 0, colRetlCode = 1, colPrdName = 2, colBatch = 3, colExpiry = 4, colPrdId = 5, colSpDetId = 6;

// The dialog is destroyed when it closes, so an opener must not use its pointer afterwards.
const app::RegisterWindow reg(QStringLiteral("frmLabel"), [](QWidget* parent) {
    auto* w = new frmLabel(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
});


} // namespace

frmLabel::frmLabel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("Print Label"));
    setModal(true);
    setGeometry(ui::twipsToPixels(1500), ui::twipsToPixels(1300), ui::twipsToPixels(9975), ui::twipsToPixels(6615));

    lvwPrd = new ui::ReportList(this);
    lvwPrd->setObjectName(QStringLiteral("lvwPrd"));
    lvwPrd->addColumn(QStringLiteral("Quantity"), 800);
    lvwPrd->addColumn(QStringLiteral("Retail Code"), 1500);
    lvwPrd->addColumn(QStringLiteral("Product Name"), 4000);
    lvwPrd->addColumn(QStringLiteral("BatchNo"), 1500);
    lvwPrd->addColumn(QStringLiteral("Expiry Date"), 1500);
    // The two id columns have width 0: the user does not see them, but print() reads the ids back
    // from their text.
    lvwPrd->addColumn(QStringLiteral("PrdId"), 0);
    lvwPrd->addColumn(QStringLiteral("SpDetId"), 0);
    lvwPrd->setCheckBoxes(true);
    // Qt's own ways of starting an edit are switched off; eventFilter() opens the editor instead.
    lvwPrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The count typed is a number of labels, a whole number: a figure the
    // number rule refuses ("2.5" among them) stays in the editor with its
    // message, never printed as another count.
    ui::NumberRule count = ui::wholeNumber(QStringLiteral("Quantity"));
    count.digits = kCountDigits;
    count.pointKept = true;
    lvwPrd->setLabelRule(count);
    lvwPrd->installEventFilter(this);

    Check1 = new QCheckBox(QStringLiteral("&Select All"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // clicked comes from the user's click and not from setChecked(), which is why fillList() calls
    // selectAll() itself after ticking the box.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { selectAll(on); });

    auto* sheets = new QGroupBox(this);
    auto* sheetRow = new QHBoxLayout(sheets);
    const char* captions[3] = {"&Normal (3 X 10)", "Nor&mal (3 X 12)", "&Lasor (3 X 7)"};
    // The index is the sheet number that chosenSheet() returns and sheetTemplate() turns into a
    // file, so the captions must stay in this order.
    for (int i = 0; i < 3; ++i) {
        optPrMode[i] = new QRadioButton(QString::fromLatin1(captions[i]), sheets);
        optPrMode[i]->setObjectName(QStringLiteral("optPrMode_%1").arg(i));
        sheetRow->addWidget(optPrMode[i]);
    }
    optPrMode[0]->setChecked(true);

    cmdOk = new QPushButton(QStringLiteral("&Print"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a QDialog, Enter would otherwise press a default button; here Enter belongs to the count
    // in the list.
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdOk, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });

    PrgBar = new QProgressBar(this);
    PrgBar->setObjectName(QStringLiteral("PrgBar"));
    PrgBar->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwPrd, 1);
    layout->addWidget(sheets);
    layout->addWidget(PrgBar);
    layout->addLayout(buttons);
    // Tab as the window reads: the list, the sheet, Select All, the buttons.
    setTabOrder(lvwPrd, optPrMode[0]);
    setTabOrder(optPrMode[0], optPrMode[1]);
    setTabOrder(optPrMode[1], optPrMode[2]);
    setTabOrder(optPrMode[2], Check1);
    setTabOrder(Check1, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
}

frmLabel::~frmLabel()
{
    // Covers a dialog destroyed without having been closed. If the rows are already gone, m_block
    // is empty and nothing happens.
    releaseRows();
}

// Mode 0 and any unknown number both give the 3 X 10 sheet, the same one the dialog starts with.
QString frmLabel::sheetTemplate(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("RptPrdLbl.rpt");
    case 2: return QStringLiteral("RptPrdLblLsr.rpt");
    default: return QStringLiteral("RptPrdLbl310.rpt");
    }
}

int frmLabel::chosenSheet() const
{
    for (int i = 0; i < 3; ++i)
        if (optPrMode[i]->isChecked())
            return i;
    return 0;
}

void frmLabel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show must not fill the list again, or the counts and ticks the user has set would be
    // lost.
    if (!m_filled)
        fillList();
}

void frmLabel::fillList()
{
    // Set before the reading starts, so a failed load is reported once and not repeated at the
    // next show.
    m_filled = true;
    Context& c = ctx();
    lvwPrd->clearItems();
    try {
        // The rows are gathered first and added together, so a failure while reading leaves the
        // list empty, not half filled.
        std::vector<QStringList> rows;
        for (const LabelSource& s : labelSources(*c.gCnYear, *c.gCnMst, c.gSpId))
            rows.push_back({s.qty, s.retlCode, s.prdName, s.batchNo, s.expiry, QString::number(s.prdId),
                            QString::number(s.spDetId)});
        lvwPrd->addItems(rows);
    } catch (...) {
        showNamedError(QStringLiteral("Label Printing"), currentErrInfo());
    }
    Check1->setChecked(true);
    selectAll(true);
    if (lvwPrd->rowCount() > 0)
        lvwPrd->setSelectedRow(0);
    PrgBar->setVisible(false);
}

void frmLabel::selectAll(bool on)
{
    for (int r = 0; r < lvwPrd->rowCount(); ++r)
        lvwPrd->setChecked(r, on);
}

// May be called several times while a dialog ends, since an empty block returns at once. It shows
// no error, which suits its use in the destructor.
void frmLabel::releaseRows()
{
    if (m_block.empty())
        return;
    Context& c = ctx();
    if (!c.gCnWork)
        return;
    try {
        removeLabels(*c.gCnWork, m_block);
        // Emptied after the removal has worked; if that throws, the block is kept and a later call
        // tries again.
        m_block = {};
    } catch (...) {
        // The rows of a failed removal stay outside every later run's block.
    }
}

void frmLabel::print()
{
    // A count still being typed is the line's count: Alt+P clicks Print
    // without taking the focus from the editor, so it is ended here as a
    // click that takes the focus ends it.
    if (!lvwPrd->endLabelEdit())
        return;
    Context& c = ctx();
    try {
        // The previous run's rows go before this run writes its own.
        removeLabels(*c.gCnWork, m_block);
        // Forgotten at once, so that a failure further down does not make releaseRows() remove the
        // same rows twice.
        m_block = {};

        std::vector<LabelRequest> requests;
        for (int r = 0; r < lvwPrd->rowCount(); ++r) {
            LabelRequest q;
            if (lvwPrd->isChecked(r)) {
                q.spDetId = lvwPrd->text(r, colSpDetId).toLongLong();
                q.prdId = lvwPrd->text(r, colPrdId).toLongLong();
                q.retlCode = lvwPrd->text(r, colRetlCode);
                q.count = labelCount(lvwPrd->text(r, colQty));
            }
            // An unticked line is passed on too, as a request with its default values. With 5
            // lines and 2 ticked there are 5 requests, matching the row count used for the
            // progress bar.
            requests.push_back(q);
        }
        // At least 1, because a QProgressBar with minimum and maximum both 0 shows a busy
        // animation instead of progress.
        PrgBar->setMaximum(std::max(1, lvwPrd->rowCount()));
        PrgBar->setValue(0);
        PrgBar->setVisible(true);
        // The block is stored before the report starts, so the handlers below can remove the rows
        // if the report fails.
        m_block = writeLabels(*c.gCnWork, *c.gCnYear, requests, [this](int done) { PrgBar->setValue(done); });

        report::ReportJob job;
        SetCrWinOpt(job);
        job.setTemplate(c.gAppPath, sheetTemplate(chosenSheet()));
        job.setWindowState(report::WindowState::Maximised);
        job.setParameter(QStringLiteral("CompName"), c.gCompName);
        // Limits the report to this run's rows: with a block from 41 to 52, rows left over from an
        // earlier run are not printed.
        job.filter().between(QStringLiteral("TblPrintLbl.PrintId"), m_block.first, m_block.last);
        job.setDataFile(QStringLiteral("masters"), c.gMstDbPath);
        job.setDataFile(QStringLiteral("work"), c.gWorkDbPath);
        job.run();
    } catch (const report::ReportError& e) {
        // A ReportError carries its own number, description and source. Its handler has to stand
        // before the catch-all, which would otherwise take it.
        PrgBar->setVisible(false);
        releaseRows();
        showNamedError(QStringLiteral("Label Printing"), ErrInfo{e.number(), e.description(), e.source()});
        return;
    } catch (...) {
        const ErrInfo info = currentErrInfo();
        PrgBar->setVisible(false);
        releaseRows();
        showNamedError(QStringLiteral("Label Printing"), info);
        return;
    }
    // After a successful run the rows stay in the work database until the next print or the end of
    // the dialog.
    PrgBar->setVisible(false);
}

// Sees the list's keys before the list does; returning true swallows a key. With a row selected,
// typing 7 opens the editor with "7" in place of the old count, Backspace opens it empty, and
// Enter opens it with the old count selected.
bool frmLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwPrd && event->type() == QEvent::KeyPress) {
        // Keys an open count editor passes on are the list's own.
        if (lvwPrd->labelEditor())
            return QDialog::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        const int row = lvwPrd->selectedRow();
        // isDigit() also accepts digits of other scripts, so the code limit keeps to 0 to 9.
        const bool digit = text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool back = k->key() == Qt::Key_Backspace;
        if (digit || enter || back) {
            if (row >= 0) {
                lvwPrd->startLabelEdit(row);
                // The key that opened the editor is its first character.
                if (QLineEdit* editor = lvwPrd->labelEditor()) {
                    if (digit)
                        editor->setText(text);
                    else if (back)
                        editor->clear();
                    else
                        editor->selectAll();
                }
            }
            // Swallowed even when no row is selected, so these keys have no other effect in the
            // list.
            return true;
        }
        // Other typed characters are dropped; the arrows, space (tick) and
        // the command keys keep their work.
        if (!text.isEmpty() && text[0].isPrint() && text != QLatin1String(" "))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLabel::closeEvent(QCloseEvent* e)
{
    releaseRows();
    QDialog::closeEvent(e);
}

// Escape ends a QDialog through done() without a close event, so the rows have to be released here
// as well as in closeEvent().
void frmLabel::done(int r)
{
    releaseRows();
    QDialog::done(r);
}

} // namespace vv::printing

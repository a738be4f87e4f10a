// The batch-wise summary and ledger windows opened from their menus and
// driven with the clerk's keys: the checks, the runs in the year file, the
// files equal to their golden text and the table emptied on close.

#include "batch_fixture.h"

#include "app/VUZIrudiv.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/stock/batchwindows.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace vv;
using vv::test::scripted;

namespace {

class BatchWindowTest : public vv::test::BatchFixture {
protected:
    void SetUp() override
    {
        BatchFixture::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        mst().execute("UPDATE PrdMst SET PrdName = 'Paracip 500' WHERE PrdId = 100");
        mst().execute("UPDATE PrdMst SET PrdName = 'Cofsil' WHERE PrdId = 200");
        opening(100, {1, 20, 0, 20, 1, 0});
        report::installTemplates(folder->path());
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    template <class W> W* menu(const char* item)
    {
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        W* w = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        // The ledger is a window of its own, beside the main window.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!w && t->isVisible())
                w = qobject_cast<W*>(t);
        EXPECT_TRUE(w) << item;
        m_window = w;
        return w;
    }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    // A date typed into a picker as ddmmyyyy, then Enter.
    static void typeDate(ui::DatePicker* p, const QString& digits)
    {
        p->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(p, digits);
        QTest::keyClick(p, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Alt+O as the clerk presses it; a preview shown is closed again.
    void pressOk()
    {
        QPointer<QPushButton> ok = m_window->cmdOk;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        previewShown = false;
        if (QWidget* p = m_window->Cr.previewWindow()) {
            previewShown = true;
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        else
            m_window->activateWindow();
        QApplication::processEvents();
    }
    void toFile(const QString& name)
    {
        m_window->optFile->setFocus();
        m_window->optFile->setChecked(true);
        m_window->txtFileName->setFocus();
        type(name);
        pressOk();
    }
    QByteArray file(const QString& name)
    {
        QFile f(folder->file(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    QByteArray golden(const char* name)
    {
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + name));
        EXPECT_TRUE(g.open(QIODevice::ReadOnly)) << name;
        return g.readAll();
    }
    static int count(const char* table)
    {
        return static_cast<int>(year().query(QStringLiteral("SELECT COUNT(*) FROM ") + table).field(0, 0).toInt());
    }
    QPointer<reports::ReportCriteriaWindow> m_window;
    bool previewShown = false;
};

// The text of the label standing for `control`.
QString labelText(const QWidget* window, const QWidget* control)
{
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() == control)
            return l->text();
    return QStringLiteral("<none>");
}

TEST_F(BatchWindowTest, LedgerChecksItsCriteriaRunsAndEmptiesItsTableOnClose)
{
    auto* w = menu<reports::RptPhrmStkLedg>("mnuBatWiseStkleg2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Product Wise Stock Ledger Report");
    auto* from = w->date("DTPFrDt");
    auto* to = w->date("DTPToDt");
    EXPECT_EQ(from->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to->value(), QDate(2025, 3, 31));
    EXPECT_TRUE(w->DTPDate->isNull());
    EXPECT_FALSE(w->products->CmbSelected->isEnabled());
    // The ledger labels its batch and expiry boxes with the captions of the working context.
    EXPECT_EQ(labelText(w, w->txtSrNo), "Batch No.");
    EXPECT_EQ(labelText(w, w->DTPDate), "Expiry Date");

    // From after to: refused before any write, opening stock untouched.
    typeDate(from, "30042024");
    typeDate(to, "10042024");
    scripted().expect("To Date should not be smaller than from date");
    pressOk();
    scripted().verify();
    EXPECT_EQ(test::dumpRows(year(), "SELECT CostId FROM OpStk"), QStringList({"0"}));
    EXPECT_EQ(count("TempTblLedg"), 0);

    typeDate(from, "10042024");
    typeDate(to, "30042024");
    // An expiry without a number.
    typeDate(w->DTPDate, "30062025");
    scripted().expect("Enter Batch No.      of the Product.", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), w->txtSrNo);
    w->DTPDate->setValue(QDate());

    // "Selected" without a product.
    w->products->OptSelected->setFocus();
    w->products->OptSelected->setChecked(true);
    scripted().expect("Please select the product name.", ui::vbInformation, "Validation Message");
    pressOk();
    scripted().verify();
    ui::closeDroppedLists();
    EXPECT_EQ(QApplication::focusWidget(), w->products->CmbSelected);
    w->products->OptAll->setFocus();
    w->products->OptAll->setChecked(true);

    scripted().expectWritten(folder->file("ledger.txt"));
    toFile("ledger.txt");
    EXPECT_EQ(file("ledger.txt").toStdString(), golden("RptPhrmStkLedg.txt").toStdString());
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptPhrmStkLedg.rpt");
    EXPECT_EQ(w->lblRpt->text(), w->Cr.reportFileName());
    EXPECT_EQ(test::dumpRows(year(), "SELECT CostId FROM OpStk"), QStringList({"1"}));
    EXPECT_EQ(count("TempTblLedg"), 11);
    EXPECT_FALSE(w->pg->isVisible());

    // The cost-centre move failing is named under "(Printing) " with its
    // number and text, and the run goes on to the report.
    year().execute("UPDATE OpStk SET CostId = 0");
    year().execute("CREATE TEMP TRIGGER refuseMove BEFORE UPDATE ON OpStk BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->optScreen->setFocus();
    w->optScreen->setChecked(true);
    scripted().expect("(Printing) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(test::dumpRows(year(), "SELECT CostId FROM OpStk"), QStringList({"0"}));
    year().execute("DROP TRIGGER refuseMove");

    // A build that fails is named "(Populating) " with its number and text.
    year().execute("CREATE TEMP TRIGGER refuseLine BEFORE INSERT ON TempTblLedg BEGIN SELECT RAISE(ABORT, 'disk full'); "
                   "END");
    scripted().expect("(Populating) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);  // a failed build prints nothing
    year().execute("DROP TRIGGER refuseLine");

    // A template that cannot be run is told as the Ok step's printing.
    QFile::remove(folder->file("RptPhrmStkLedg.rpt"));
    scripted().expect("(Printing) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(QRegularExpression("^\\(Printing\\) -?\\d+ \\S").match(scripted().shown().back().text).hasMatch())
        << scripted().shown().back().text.toStdString();

    w->close();
    QApplication::processEvents();
    EXPECT_EQ(count("TempTblLedg"), 0);
}

TEST_F(BatchWindowTest, SummaryShowsTheAsOnDateWithTheDetailAndValuesTheBalance)
{
    auto* w = menu<reports::RptPhrmStk>("mnuBatchStkSum2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Product Wise Stock Report");
    // The summary keeps its own labels.
    EXPECT_EQ(labelText(w, w->txtSrNo), "Bacth No");
    EXPECT_EQ(labelText(w, w->DTPDate), "Expiry Date");
    auto* asOn = w->date("DTPFrDt");
    EXPECT_EQ(w->date("DtpFrom")->value(), QDate(2024, 4, 1));
    EXPECT_EQ(asOn->value(), QDate(2025, 3, 31));
    EXPECT_TRUE(w->optShort->isChecked());
    EXPECT_TRUE(w->OptWValue->isChecked());
    EXPECT_EQ(w->CboGdn->currentText(), "All Godowns");
    EXPECT_EQ(w->CboGdn->count(), 3);
    EXPECT_TRUE(asOn->isHidden());
    w->optDetail->setChecked(true);
    EXPECT_FALSE(asOn->isHidden());
    w->optShort->setChecked(true);
    EXPECT_TRUE(asOn->isHidden());

    // A product typed by name in another case finds it; one that is no product is refused.
    w->products->OptSelected->setFocus();
    w->products->OptSelected->setChecked(true);
    w->products->CmbSelected->setFocus();
    ui::closeDroppedLists();
    type("Nothing");
    scripted().expect("Product Name does not found", ui::vbInformation, "validation Message");
    key(Qt::Key_Tab);
    scripted().verify();
    ui::closeDroppedLists();
    w->products->CmbSelected->setEditText(QString());
    type("cofsil");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    w->OptValue->setFocus();
    w->OptValue->setChecked(true);
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptPhrmStkVal.rpt");
    EXPECT_EQ(test::dumpRows(year(), "SELECT PrdEntId, BalQty, SalRate FROM TempTbl"), QStringList({"3|6|24"}));

    // Every product, with value, to a file.
    w->products->OptAll->setFocus();
    w->products->OptAll->setChecked(true);
    scripted().expectWritten(folder->file("stock.txt"));
    toFile("stock.txt");
    EXPECT_EQ(file("stock.txt").toStdString(), golden("RptPhrmStkVal.txt").toStdString());
    EXPECT_EQ(w->Cr.parameter("FrDate").toString(),
              "Batch Number Wise Stock Summary of All Godowns From 01-Apr-2024 to 31-Mar-2025 for Base Unit");

    // One godown and the detail layout name the godown and pick their template.
    w->CboGdn->setCurrentIndex(w->CboGdn->findText("Back"));
    w->optDetail->setChecked(true);
    w->optScreen->setFocus();
    w->optScreen->setChecked(true);
    pressOk();
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptPhrmStkDet.rpt");
    EXPECT_EQ(w->Cr.parameter("FrDate").toString(),
              "Batch Number Wise Stock Summary of Godown Back From 01-Apr-2024 to 31-Mar-2025 for Base Unit");
    EXPECT_EQ(test::dumpRows(year(), "SELECT PrdEntId, GdnName, BalQty FROM TempTbl"), QStringList({"1|Back|35"}));
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("AB12"));

    w->close();
    QApplication::processEvents();
    EXPECT_EQ(count("TempTbl"), 0);
}

} // namespace

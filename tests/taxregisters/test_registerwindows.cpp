// The two tax register windows opened from the "&Tax Reports" menu and
// driven with the clerk's keys: their state after load, the modes the menus
// switch, the kind each window keeps, the bad input, the reverse
// calculation's question and run, and a register written to a ".Txt" file.

#include "taxregisters_fixture.h"

#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/tax/register.h"
#include "services/reports/tax/revtax.h"
#include "platform/ui/twips.h"
#include "support/modal_closer.h"
#include "support/window_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::tax;
using vv::test::scripted;

namespace {

const char* const kAfterYear = "Date is after the selected financial year. ";

class TaxRegisterWindowTest : public test::TaxRegistersTest {
protected:
    void SetUp() override
    {
        TaxRegistersTest::SetUp();
        report::installTemplates(folder->path());
        bills();
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }

    // The window a menu item shows, in front and active. The first showing
    // fits today (after the open year) into the year, with its message.
    RptTaxRegister* menu(const char* item, bool first = true)
    {
        if (first)
            scripted().expect(kAfterYear, ui::vbOK, "Validation message");
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        scripted().verify();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<RptTaxRegister*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w) << item;
        m_window = w;
        return w;
    }
    template <class T = QWidget> T* find(const char* name)
    {
        T* c = m_window->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    ui::DatePicker* from() { return find<ui::DatePicker>("DTPFrDt"); }
    ui::DatePicker* to() { return find<ui::DatePicker>("DTPToDt"); }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Back from a modal dialog the main window takes the keys again.
        if (!QApplication::focusWidget()) {
            mainWindow->activateWindow();
            QApplication::processEvents();
        }
        QWidget* target = QApplication::focusWidget();
        EXPECT_TRUE(target);
        if (!target)
            return;
        QTest::keyClick(target, k, m);
        QApplication::processEvents();
    }
    void period(const QDate& f, const QDate& t)
    {
        from()->setValue(f);
        to()->setValue(t);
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
        activate(m_window);
    }
    void activate(RptTaxRegister* w)
    {
        m_window = w;
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
    }
    QString templateFile() { return QFileInfo(m_window->Cr.reportFileName()).fileName(); }
    QString filterValues()
    {
        QStringList v;
        for (const db::Value& x : m_window->Cr.filter().values())
            v << x.toString();
        return v.join(u'|');
    }
    // Focus on the control, then the keys.
    void typeInto(QWidget* w, const QString& keys)
    {
        w->setFocus();
        QApplication::processEvents();
        ui::closeDroppedLists();
        type(keys);
        ui::closeDroppedLists();
    }
    QStringList tempTaxRuns() { return test::dumpRows(work(), "SELECT DISTINCT TempId FROM TempTax ORDER BY 1"); }

    bool previewShown = false;
    QPointer<RptTaxRegister> m_window;
};

TEST_F(TaxRegisterWindowTest, ProductWiseLoadsAndSwitchesModeWithItsMenus)
{
    auto* w = menu("mnuTaxRegPurPrd2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "RptTaxVorn");
    EXPECT_EQ(w->windowTitle(), "Tax Register - Purchase");
    EXPECT_EQ(from()->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to()->value(), QDate(2025, 3, 31));
    EXPECT_EQ(w->intRegMode, 2);
    EXPECT_TRUE(w->CmbActPur->isVisible());
    EXPECT_FALSE(w->CmbActSal->isVisible());
    EXPECT_FALSE(w->optSalNCM->isVisible());
    EXPECT_FALSE(w->optCashMem->isVisible());
    EXPECT_EQ(w->optSal->text(), "Purchase");
    EXPECT_EQ(w->optSalRet->text(), "Purchase Return");
    // "All Account", then the accounts of the purchase groups only.
    EXPECT_EQ(w->CmbActPur->itemText(0), "All Account");
    EXPECT_GE(w->CmbActPur->findText("Purchase A/c"), 1);
    EXPECT_EQ(w->CmbActPur->findText("Sales A/c"), -1);
    EXPECT_GE(w->CmbActSal->findText("Counter Sales"), 1);
    EXPECT_EQ(w->CmbActSal->findText("Purchase A/c"), -1);
    EXPECT_EQ(w->CboTax->currentText(), "All taxes");
    EXPECT_EQ(w->CboTax->count(), 8);
    EXPECT_EQ(w->CboTax->itemData(5).toInt(), 11);  // "URD"
    EXPECT_TRUE(w->OptShort->isChecked());
    EXPECT_TRUE(w->optPrd->isChecked());
    EXPECT_FALSE(w->chkRev->isChecked());
    EXPECT_TRUE(w->optScreen->isChecked());
    EXPECT_EQ(find<QGroupBox>("frOPut")->title(), "OutPut");
    EXPECT_FALSE(find<QLineEdit>("TxtFilename")->isVisible());
    EXPECT_FALSE(find<QLabel>("lblFilename")->isVisible());

    // Detail and Short exclude each other; File shows the file box.
    w->OptDetail->click();
    EXPECT_FALSE(w->OptShort->isChecked());
    w->optFile->click();
    EXPECT_TRUE(find<QLineEdit>("TxtFilename")->isVisible());
    EXPECT_TRUE(find<QLabel>("lblFilename")->isVisible());

    auto* again = menu("mnuTaxRegSalPrd2", false);
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->windowTitle(), "Tax Register - Sales");
    EXPECT_EQ(w->intRegMode, 1);
    EXPECT_TRUE(w->CmbActSal->isVisible());
    EXPECT_FALSE(w->CmbActPur->isVisible());
    EXPECT_TRUE(w->optSalNCM->isVisible());
    EXPECT_TRUE(w->optCashMem->isVisible());
    EXPECT_EQ(w->optSal->text(), "Sales");
    EXPECT_EQ(w->optSalRet->text(), "Sales Return");
    EXPECT_TRUE(w->OptDetail->isChecked());  // kept as the clerk left it

    scripted().expect("Invalid Indicator Passed");
    w->SalOrPur(3, 1);
    scripted().verify();
    EXPECT_EQ(w->intRegMode, 1);

    // A cash-memo choice does not go with the purchase side: it becomes
    // "Purchase" there and stays so on the way back.
    w->optCashMem->click();
    EXPECT_EQ(menu("mnuTaxRegPurPrd2", false), w);
    EXPECT_TRUE(w->optSal->isChecked());
    EXPECT_FALSE(w->optCashMem->isChecked());
    EXPECT_EQ(menu("mnuTaxRegSalPrd2", false), w);
    EXPECT_TRUE(w->optSal->isChecked());
}

TEST_F(TaxRegisterWindowTest, TypedVatRateSelectsLinesAtThatTaxRateIntoATextFile)
{
    auto* w = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    typeInto(w->CboTax, "V");  // "VAT"
    EXPECT_EQ(w->CboTax->currentText(), "VAT");
    typeInto(w->txtTax, "12.5");
    w->optFile->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(w->optFile->isChecked());
    typeInto(w->txtFileName, "vat");
    const QString path = folder->file("vat.Txt");
    scripted().expect("Report Transferd in " + path + " File Successfully.");
    pressOk();
    scripted().verify();
    EXPECT_EQ(templateFile(), "RptTaxRegDtPrdSalTin.rpt");
    EXPECT_EQ(find<QLabel>("lblRpt")->text(), w->Cr.reportFileName());
    EXPECT_TRUE(filterValues().endsWith("|1|1|12.5|1")) << filterValues().toStdString();
    EXPECT_EQ(w->Cr.parameter("RptHead").toString(),
              "VAT Tax Register Sales of All Account for the period from 01-Apr-2024 To 31-May-2024 @ 12.5 %");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // S1's Paracetamol line at VAT 12.5 %; not its 4 % line, nor S2's CST line at 12.5 %.
    EXPECT_TRUE(text.contains("Paracetamol 500")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cough Syrup")) << text.toStdString();
}

TEST_F(TaxRegisterWindowTest, AccountTypedByNameOrNamingNone)
{
    auto* w = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    w->CmbActSal->setEditText(QString());
    typeInto(w->CmbActSal, " sales a/c ");
    key(Qt::Key_Tab);
    pressOk();
    EXPECT_TRUE(filterValues().endsWith("|1|1|301")) << filterValues().toStdString();
    EXPECT_EQ(w->Cr.parameter("RptHead").toString(),
              "All taxes Tax Register Sales of  sales a/c  for the period from 01-Apr-2024 To 31-May-2024");
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("Arun Medicals"));
    // No account of that name: every account, the typed text in the heading.
    w->CmbActSal->setEditText("Nobody");
    pressOk();
    EXPECT_TRUE(filterValues().endsWith("|210|1|1")) << filterValues().toStdString();
    EXPECT_EQ(w->Cr.parameter("RptHead").toString(),
              "All taxes Tax Register Sales of Nobody for the period from 01-Apr-2024 To 31-May-2024");
}

TEST_F(TaxRegisterWindowTest, EachWindowKeepsTheKindOfItsOwnMenu)
{
    auto* product = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(product);
    period({2024, 4, 1}, {2024, 5, 31});
    auto* bill = menu("mnuTaxRegPurBil2");
    ASSERT_TRUE(bill);
    EXPECT_NE(bill, product);
    EXPECT_EQ(bill->objectName(), "RptTaxRegNew");
    EXPECT_EQ(bill->windowTitle(), "Tax Register Purchase - Bill Wise");
    EXPECT_EQ(ctx().gTaxRegKind, 4);

    activate(product);
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(templateFile(), "RptTaxRegDtPrdSalTin.rpt");
    EXPECT_TRUE(filterValues().contains("|93|")) << filterValues().toStdString();

    activate(bill);
    period({2024, 4, 1}, {2024, 5, 31});
    pressOk();
    EXPECT_EQ(templateFile(), "RptTaxReg.rpt");
    EXPECT_TRUE(filterValues().contains("|92|")) << filterValues().toStdString();
    EXPECT_EQ(bill->Cr.parameter("RptHead").toString(), "Tax Register Purchase From 01-Apr-2024 To 31-May-2024");
    EXPECT_TRUE(report::documentText(bill->Cr.render()).contains("Bharat Pharma"));
}

TEST_F(TaxRegisterWindowTest, BadInputRunsNothing)
{
    auto* w = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(w);
    w->chkRev->setChecked(true);
    // From after to: the warning, both pickers today, no question and no report.
    period({2024, 5, 1}, {2024, 4, 1});
    scripted().expect("Invalid Date Entered.\rPlease Enter New Date", ui::vbOK, "Date Input Error");
    pressOk();
    scripted().verify();
    EXPECT_EQ(from()->value(), QDate::currentDate());
    EXPECT_EQ(to()->value(), QDate::currentDate());
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_TRUE(tempTaxRuns().isEmpty());

    // File: no name, or one with a folder in it.
    w->chkRev->setChecked(false);
    w->optFile->setChecked(true);
    for (const char* name : {"", "../out"}) {
        SCOPED_TRACE(name);
        period({2024, 4, 1}, {2024, 5, 31});  // Ok fits the dates into the year; these are inside it
        w->txtFileName->setText(name);
        scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
        pressOk();
        scripted().verify();
        EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
        EXPECT_TRUE(w->txtFileName->hasFocus());
    }
    EXPECT_FALSE(QFile::exists(folder->path() + "/../out.Txt"));

    // A template missing from the program folder.
    QFile::remove(folder->file("RptTaxRegDtPrdSalTin.rpt"));
    w->optScreen->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(w->optScreen->isChecked());
    scripted().expect("Following file is missing.\r\r" + folder->file("RptTaxRegDtPrdSalTin.rpt"));
    pressOk();
    scripted().verify();
}

TEST_F(TaxRegisterWindowTest, ReverseCalculationAsksFirstAndItsRunGoesWithTheWindow)
{
    definitions();
    auto* w = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    w->chkRev->setChecked(true);
    // Three products in the period (Paracetamol, Cough Syrup, Amoxicillin).
    scripted().expect("Now it will start searching tax definition for 3 products", ui::vbNo, "It may take some time");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(tempTaxRuns().isEmpty());
    EXPECT_EQ(templateFile(), "RptTaxRegDtPrdRGrp.rpt");  // Ok goes on to the register
    // The number of products stays in the strip, over the bar at 0 of them.
    EXPECT_TRUE(w->picMsg->isVisible());
    EXPECT_EQ(w->picMsg->text(), "3");
    EXPECT_EQ(w->pg->maximum(), 3);
    EXPECT_EQ(w->pg->value(), 0);

    scripted().expect("Now it will start searching tax definition for 3 products", ui::vbYes);
    pressOk();
    scripted().verify();
    const qint64 run = w->property("lngTempId").toLongLong();
    ASSERT_NE(run, 0);
    EXPECT_EQ(test::dumpRows(work(), QString("SELECT PrdId, TaxRate FROM TempTax WHERE TempId = %1 ORDER BY PrdId")
                                         .arg(run)),
              QStringList({"1|5", "2|4"}));
    EXPECT_EQ(w->picMsg->text(), "3");
    EXPECT_EQ(w->pg->value(), 3);
    EXPECT_EQ(w->Cr.parameter("TempId").toInt(), run);
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("Tax @  5.00 %")) << text.toStdString();

    // A failure part way keeps the previous run and prints nothing.
    work().execute("CREATE TRIGGER fail_temptax BEFORE INSERT ON TempTax WHEN NEW.PrdId = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->Cr.reset();
    // Its message: the description, the number and the source, under
    // "Informative message" with the warning icon.
    scripted().expect("3 products", ui::vbYes).expect("disk full ", ui::vbOK, "Informative message");
    pressOk();
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    const auto& failed = scripted().shown().back();
    EXPECT_TRUE(failed.text.startsWith("disk full ")) << failed.text.toStdString();
    EXPECT_EQ(failed.buttons & 0x70, ui::vbExclamation);
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_EQ(tempTaxRuns(), QStringList({QString::number(run)}));
    work().execute("DROP TRIGGER fail_temptax");

    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(tempTaxRuns().isEmpty());
}

// A product without a group reaches its main group's lookup, which fails:
// the warning names it and the calculation and the register go on.
TEST_F(TaxRegisterWindowTest, AProductWithoutAGroupIsToldOfAndTheRegisterGoesOn)
{
    definitions();
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId) VALUES (4, 1, 1, 'Loose', NULL)");
    bill({93, "S", 3, {2024, 5, 4}, Arun, SalesAc, 1, "", 0, 0, {{4, 1, 1.00, 0, 0, 0, ""}}});
    auto* w = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    w->chkRev->setChecked(true);
    scripted()
        .expect("Now it will start searching tax definition for 4 products", ui::vbYes, "It may take some time")
        .expect("No main group found for the product Loose -1 Vevare", ui::vbOK, "Informative message");
    pressOk();
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbExclamation);
    const qint64 run = w->property("lngTempId").toLongLong();
    EXPECT_EQ(test::dumpRows(work(), QString("SELECT PrdId, TaxRate FROM TempTax WHERE TempId = %1 ORDER BY PrdId")
                                         .arg(run)),
              QStringList({"1|5", "2|4"}));
    EXPECT_EQ(templateFile(), "RptTaxRegDtPrdRGrp.rpt");
}

// Each register window opens at its size and place in twips, in either
// mode, with every control it shows whole inside it and none over another.
TEST_F(TaxRegisterWindowTest, EachRegisterWindowTakesItsSizeAndPlaceWithEveryControlInside)
{
    struct Case {
        const char* menuItem;
        bool first;
        int left, top, width, height;
    } const cases[] = {
        {"mnuTaxRegSalPrd2", true, 2500, 1000, 5400, 7455},
        {"mnuTaxRegPurPrd2", false, 2500, 1000, 5400, 7455},
        {"mnuTaxRegSalBil2", true, 2500, 1500, 5055, 4605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto* w = menu(c.menuItem, c.first);
        ASSERT_TRUE(w);
        test::expectInPlace(w, {c.left, c.top, c.width, c.height});
    }
}

TEST_F(TaxRegisterWindowTest, BillWiseSalesByCostCentreAndItsFileEqualToItsGolden)
{
    auto* w = menu("mnuTaxRegSalBil2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Tax Register Sales - Bill Wise");
    ASSERT_TRUE(w->CmbCostCnt);
    EXPECT_EQ(w->CmbCostCnt->itemText(0), "All Cost Centres");
    EXPECT_EQ(w->CmbCostCnt->itemText(1), "Branch");  // by name
    period({2024, 4, 1}, {2024, 5, 31});

    w->CmbCostCnt->setEditText(QString());
    typeInto(w->CmbCostCnt, "branch");
    pressOk();
    EXPECT_EQ(templateFile(), "RptTaxReg.rpt");
    EXPECT_TRUE(filterValues().endsWith("|1|1|2")) << filterValues().toStdString();
    EXPECT_TRUE(w->Cr.subreports().count("summary"));
    // A name that is no cost centre: all of them.
    w->CmbCostCnt->setEditText("Nowhere");
    pressOk();
    EXPECT_TRUE(filterValues().endsWith("|210|1|1")) << filterValues().toStdString();

    // A to date after the year is printed as entered.
    period({2024, 4, 1}, {2025, 4, 30});
    pressOk();
    EXPECT_TRUE(filterValues().startsWith("2024-04-01|2025-05-01|")) << filterValues().toStdString();
    EXPECT_EQ(to()->value(), QDate(2025, 4, 30));

    period({2024, 4, 1}, {2024, 5, 31});
    w->CmbCostCnt->setCurrentIndex(0);
    w->optFile->setChecked(true);
    typeInto(w->txtFileName, "billwise");
    scripted().expect("Report Transferd in " + folder->file("billwise.Txt") + " File Successfully.");
    pressOk();
    scripted().verify();
    QFile out(folder->file("billwise.Txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QFile g(VV_FINDTESTDATA("golden/RptTaxReg.txt"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), g.readAll().toStdString());
}

// A template missing from the program folder ends the bill-wise register's
// Ok with the library's error box, as any error of its run does.
TEST_F(TaxRegisterWindowTest, BillWiseMissingTemplateShowsTheLibraryErrorBox)
{
    auto* w = menu("mnuTaxRegSalBil2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    ASSERT_TRUE(QFile::remove(folder->file("RptTaxReg.rpt")));
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error(Printing)");
    pressOk();
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);
}

TEST_F(TaxRegisterWindowTest, PrinterOutputLetsTheProductWiseRegisterChooseThePrinter)
{
    const QString pdf = folder->file("printed.pdf");
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    // Product-wise: the printer choice comes first; cancelled, nothing is printed.
    auto* product = menu("mnuTaxRegSalPrd2");
    ASSERT_TRUE(product);
    period({2024, 4, 1}, {2024, 5, 31});
    product->optPrinter->setFocus();
    key(Qt::Key_Space);
    {
        test::ModalCloser closer;
        pressOk();
        EXPECT_EQ(closer.closed, 1);
    }
    EXPECT_EQ(product->Cr.destination(), report::Destination::Printer);
    EXPECT_FALSE(QFile::exists(pdf));
    // Bill-wise: straight to the printer.
    auto* bill = menu("mnuTaxRegSalBil2");
    ASSERT_TRUE(bill);
    period({2024, 4, 1}, {2024, 5, 31});
    bill->optPrinter->setFocus();
    key(Qt::Key_Space);
    {
        test::ModalCloser closer;
        pressOk();
        EXPECT_EQ(closer.closed, 0);
    }
    report::setPrinterFactory(previous);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace

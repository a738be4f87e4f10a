// The merge window's captions and bars while it runs, and merged opening
// figures opened in their own windows.

#include "merge_fixture.h"
#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "entries/common/itemgrid.h"
#include "entries/openingstock/FrmOpStkPhrm.h"
#include "entries/vouchers/frmVchrWP.h"
#include "masters/openbal/FrmOpenBal.h"
#include "platform/ui/flexgrid.h"
#include "printing/golden.h"
#include "services/maintenance/run.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/FrmImp10To11.h"
#include "utilities/frmMergePhrm.h"
#include "utilities/frmSelCmpPhrm.h"
#include "utilities/frmSelCompFur.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

class MergeWindowTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ASSERT_TRUE(srcDir.isValid());
        test::makeMergeSource(srcDir.path());
    }
    void TearDown() override
    {
        maintenance::setMaintenanceStepHook({});
        test::scripted().setLenient(true);
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::OpenCompanyTest::TearDown();
    }
    qint64 sourceRows(const char* table, bool company)
    {
        db::Connection m(QDir(srcDir.path()).filePath("M2.sdb"));
        return m.query(QStringLiteral("select count(*) from %1%2")
                           .arg(QLatin1String(table), company ? QStringLiteral(" where NewId = 2") : QString()))[0]
            .toInt();
    }

    QTemporaryDir srcDir;
};

// Each window of the Utilities menu opens at its own place in the main
// window's area, whatever is open there already: not cascaded below the
// other windows, where its Ok, Cancel and progress bar fall out of view.
TEST_F(MergeWindowTest, TheMergeAndImportWindowsOpenAtTheirOwnPlace)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    struct Case {
        const char* item;
        const char* before;  // open and active when the item is chosen
        int leftTwips, topTwips;
    };
    const Case cases[] = {{"mnuMerge1", "mnuImpDat1", 1000, 500},
                          {"mnuImp1", "mnuMerge1", 1000, 500},
                          {"mnuImpDat1", "mnuImp1", 2500, 500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        // Another window is open and active, as a bill window would be.
        mainWindow->menuItem(k.before)->trigger();
        QApplication::processEvents();
        mainWindow->menuItem(k.item)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->pos(), QPoint((k.leftTwips + 14) / 15, (k.topTwips + 14) / 15));
        // The whole window lies inside the area.
        EXPECT_TRUE(mainWindow->mdiArea()->viewport()->rect().contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height();
        mainWindow->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Both pickers open at left 2500, top 1300 twips, 7590 by 4920 twips.
TEST_F(MergeWindowTest, ThePickersOpenAtTheirOwnPlaceAndSize)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    const auto px = [](int twips) { return (twips + 14) / 15; };
    for (const bool import : {false, true}) {
        SCOPED_TRACE(import ? "frmSelCompFur" : "frmSelCmpPhrm");
        std::unique_ptr<utilities::frmSelCmpPhrm> picker =
            import ? std::make_unique<utilities::frmSelCompFur>(srcDir.path(), mainWindow.get())
                   : std::make_unique<utilities::frmSelCmpPhrm>(srcDir.path(), mainWindow.get());
        picker->show();
        QApplication::processEvents();
        EXPECT_EQ(picker->pos(), QPoint(px(2500), px(1300)));
        EXPECT_EQ(picker->size(), QSize(px(7590), px(4920)));
        picker->close();
    }
}

// The company list stands under the chosen company, empty, and Tab goes
// from Select Company to it and on to the boxes of what is copied.
TEST_F(MergeWindowTest, TheEmptyCompanyListStandsBetweenTheCompanyAndTheBoxes)
{
    for (const bool import : {false, true}) {
        SCOPED_TRACE(import ? "FrmImp10To11" : "frmMergePhrm");
        std::unique_ptr<utilities::frmMergePhrm> w = import ? std::make_unique<utilities::FrmImp10To11>()
                                                            : std::make_unique<utilities::frmMergePhrm>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        auto* list = w->findChild<QComboBox*>("CboCompName");
        auto* company = w->findChild<QLabel*>("lblCompName");
        auto* frame = w->findChild<QWidget*>("Frame1");
        ASSERT_TRUE(list && company && frame);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->count(), 0);
        const QRect r(list->mapTo(w.get(), QPoint()), list->size());
        EXPECT_TRUE(w->rect().contains(r));
        EXPECT_GE(r.top(), company->mapTo(w.get(), QPoint()).y() + company->height());
        EXPECT_LE(r.bottom(), frame->mapTo(w.get(), QPoint()).y());
        auto* select = w->findChild<QPushButton*>("CmdSelComp");
        select->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>("ChMaster"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), list);
        w->close();
    }
}

// At each point of the run: the caption shown, the first bar (the step's
// source rows done) and whether the second bar is shown.
TEST_F(MergeWindowTest, TheCaptionAndBarsFollowTheStepThatRuns)
{
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NO_FATAL_FAILURE(test::pickMergeSource(w, srcDir.path()));
    auto* picture = w.findChild<QLabel*>("Picture1");
    auto* bar1 = w.findChild<QProgressBar*>("PrgBar1");
    auto* bar2 = w.findChild<QProgressBar*>("PrgBar2");
    QStringList seen;
    maintenance::setMaintenanceStepHook([&](const char* point) {
        seen << QString::fromUtf8(point) + " | " + picture->text() + " | " + QString::number(bar1->value()) + "/"
                    + QString::number(bar1->maximum()) + (bar2->isVisible() ? " | bar 2" : "");
    });
    QList<int> parts;
    QObject::connect(bar2, &QProgressBar::valueChanged, [&](int v) { parts << v; });
    // Payment vouchers: a group without source rows.
    for (const char* box : {"ChMaster", "ChOpBal", "ChOpStk", "ChExStk", "ChReceipt", "ChPayment", "ChJV"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    maintenance::setMaintenanceStepHook({});
    EXPECT_FALSE(w.isVisible());

    // Each step's bar ends at its own number of source rows; a step without
    // rows (fields) leaves the maximum as it was.
    const QString groups = QString::number(sourceRows("ActGrpMst", true));
    const QString accounts = QString::number(sourceRows("ActMst", true));
    const QString units = QString::number(sourceRows("UnitMst", false));
    ASSERT_EQ(sourceRows("PrdFld", true), 0);
    const QStringList want = {
        "masters ActGrpMst | Account Group Master | 0/100",
        "masters ActMst | Account Master | " + groups + "/" + groups,
        "masters TermMst | Term Master | " + accounts + "/" + accounts,
        "masters UnitMst | Unit Master | 1/1",
        "masters PrdFld | Product Field Master | " + units + "/" + units,
        "masters PrdMst | Product Master | 0/" + units,
        "masters LocMst | Location Master | 1/1",
        "masters GdnMst | Godown Master | 1/1",
        "masters CostMst | Cost Center Master | 1/1",
        "masters done | Cost Center Master | 1/1",
        "masters committed | Cost Center Master | 1/1",
        "year OpBal | Opening Balance | 1/1",
        "year OpStk |  | 2/2",
        "year SF1 Excess of Stock | Excess of Stock | 1/1",
        // Each accounting group shows its own caption and counts its own
        // vouchers; a group without vouchers starts its bar at 0.
        "year File1 Receipt Voucher | Receipt Voucher | 1/1",
        "year File1 Payment Voucher | Payment Voucher | 1/1",
        "year File1 Journal Voucher | Journal Voucher | 0/1",
        "year done | Journal Voucher | 1/1",
        "year committed | Journal Voucher | 1/1",
        "log written | Journal Voucher | 1/1",
    };
    EXPECT_EQ(lines(seen), lines(want));
    // The second bar goes through the parts of the one product copied:
    // group, the five part lists, the product, its rates and conversions.
    EXPECT_EQ(parts, (QList<int>{0, 2, 3, 4, 5, 6, 7, 10, 11, 12}));
    EXPECT_FALSE(bar1->isVisible());
    EXPECT_FALSE(bar2->isVisible());
    EXPECT_EQ(picture->text(), QString());
}

// A run cut off among the transactions after its masters were committed:
// the log of this run tells of the masters merged and of nothing else; the
// log of an earlier run is not left standing.
TEST_F(MergeWindowTest, ARunCutOffAfterItsMastersWritesItsOwnLog)
{
    const QString logPath = QDir(ctx().gAppPath).filePath("KMerge.log");
    {
        QFile earlier(logPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier run\n");
    }
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NO_FATAL_FAILURE(test::pickMergeSource(w, srcDir.path()));
    for (const char* box : {"ChMaster", "ChOpBal", "ChOpStk"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    maintenance::setMaintenanceStepHook([](const char* point) {
        if (QLatin1String(point) == QLatin1String("year OpStk"))
            throw std::runtime_error("disk gone");
    });
    test::scripted().expect("Nothing of the transactions was merged: disk gone", ui::vbOK, "Information message");
    const QDateTime before = QDateTime::currentDateTime();
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    const QDateTime after = QDateTime::currentDateTime();
    maintenance::setMaintenanceStepHook({});
    EXPECT_TRUE(dumpRows(*ctx().gCnYear, "select 1 from OpBal").isEmpty());
    EXPECT_EQ(lines(dumpRows(*ctx().gCnMst, "select ActName from ActMst where ActId > 30 order by ActId")), "Mehta\nShah");

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    auto head = [](const QDateTime& t) {
        return "Import/Merge                Date : " + t.toString("dd-MMM-yyyy") + "  Time : " + t.toString("hh:mm")
             + "\nMerged From (Source) : Source Co  \n (From 01-Apr-2024  To 31-Mar-2025)\n"
               "Current Company (Destination) : Test Traders\n"
               "Current Financial year : From 01-Apr-2024  To 31-Mar-2025\n\n";
    };
    const QString masters = "Account Groups Merged : 1\nAccounts Merged : 2\nTerms Merged : 1\nUnits Merged : 1\n"
                            "Product Fields Merged : 0\nProduct Main Groups Merged : 0\nProduct Sub Groups Merged : 0\n"
                            "Product Part1 Merged : 0\nProduct Part2 Merged : 0\nProduct Part3 Merged : 0\n"
                            "Product Part4 Merged : 0\nProduct Part5 Merged : 0\nProducts Merged : 1\n"
                            "Locations Merged : 0\nGodowns Merged : 1\nCost Entry Merged : 1\n\n";
    EXPECT_TRUE(text == head(before) + masters || text == head(after) + masters) << text.toStdString();
}

// While the documents are copied the picture shows each kind's own caption,
// a challan's and a sales bill's other than their log lines.
TEST_F(MergeWindowTest, TheDocumentKindsShowTheirCaptionsAsTheyRun)
{
    ASSERT_NO_FATAL_FAILURE(test::addMergeDocuments(srcDir.path()));
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NO_FATAL_FAILURE(test::pickMergeSource(w, srcDir.path()));
    auto* picture = w.findChild<QLabel*>("Picture1");
    QStringList seen;
    maintenance::setMaintenanceStepHook([&](const char* point) {
        if (QString::fromUtf8(point).startsWith("year SP "))
            seen << QString::fromUtf8(point) + " | " + picture->text();
    });
    for (const char* box : {"ChMaster", "ChDC", "ChGRN", "ChSale", "ChPur", "ChSalRet", "ChPurRet", "ChQuot"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(lines(seen), "year SP Delivery Challan | Dellivery Challan\n"
                           "year SP GRN | GRN\n"
                           "year SP Sales Invoice | Sales Bill\n"
                           "year SP Purchase Voucher | Purchase Voucher\n"
                           "year SP Sales Return | Sales Return\n"
                           "year SP Purchase Return | Purchase Return\n"
                           "year SP Quotation | Quotation");
}

// The opening balance window on cost centre Branch, shown by the clerk's keys:
// code, name, amount and side of every account with a balance.
QStringList openingBalancesShown(masters::FrmOpenBal& bal)
{
    auto* cost = bal.findChild<QComboBox*>("CboCost");
    cost->setFocus();
    QTest::keyClicks(cost, "B");
    EXPECT_EQ(cost->currentText().toUpper(), "BRANCH");
    QTest::keyClick(bal.findChild<QPushButton*>("cmdShow"), Qt::Key_Space);
    ui::FlexGrid* fg = bal.grid();
    QStringList shown;
    for (int r = 1; r < fg->rows(); ++r)
        if (!fg->textMatrix(r, masters::FrmOpenBal::ColName).isEmpty())
            shown << fg->textMatrix(r, masters::FrmOpenBal::ColCode) + "|" + fg->textMatrix(r, masters::FrmOpenBal::ColName)
                         + "|" + fg->textMatrix(r, masters::FrmOpenBal::ColAmount) + "|"
                         + fg->textMatrix(r, masters::FrmOpenBal::ColDrCr);
    return shown;
}

// From the menu to the log, by the clerk's keys: masters, opening figures, a
// stock voucher and two vouchers merged; the log as written by hand, and the
// merged receipt and balances in their own windows.
TEST_F(MergeWindowTest, TheWindowFromTheMenuMergesACompanyAndItsYear)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    QAction* item = mainWindow->menuItem("mnuMerge1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Merge Data");
    item->trigger();
    auto* w = mainWindow->findChild<utilities::frmMergePhrm*>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Merge");
    ASSERT_NO_FATAL_FAILURE(test::pickMergeSource(*w, srcDir.path()));
    for (const char* box : {"ChMaster", "ChOpBal", "ChOpStk", "ChExStk", "ChReceipt", "ChJV"})
        QTest::keyClick(w->findChild<QCheckBox*>(box), Qt::Key_Space);
    const QDateTime before = QDateTime::currentDateTime();
    QTest::keyClick(w->findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_FALSE(w->isVisible());

    QFile log(QDir(ctx().gAppPath).filePath("KMerge.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QFile golden(VV_FINDTESTDATA("golden/KMerge-window.log"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString want = QString::fromUtf8(golden.readAll());
    // The head names the moment of the run: the minute Ok was pressed or the next.
    auto at = [&](const QDateTime& t) {
        return QString(want).replace("@DATE@", t.toString("dd-MMM-yyyy")).replace("@TIME@", t.toString("hh:mm"));
    };
    EXPECT_TRUE(text == at(before) || text == at(after)) << text.toStdString();

    // The merged receipt in the receipt window, opened from its menu item.
    mainWindow->menuItem("mnuRctVoc1")->trigger();
    auto* receipt = mainWindow->findChild<vouchers::frmVchrWP*>();
    ASSERT_NE(receipt, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::typeVoucherNumber(*receipt, "R", "1"));
    EXPECT_EQ(receipt->lblTotal->text(), "400.00");
    ASSERT_GE(receipt->Fg->rows(), 2);
    EXPECT_EQ(receipt->Fg->textMatrix(1, 2), "Mehta");
    EXPECT_EQ(receipt->Fg->textMatrix(1, 4), "400.00");
    EXPECT_EQ(receipt->txtRmk->text(), "cheque returned in cash");
    EXPECT_EQ(receipt->CboCost->currentText(), "Branch");

    mainWindow->menuItem("mnuActStk1")->trigger();
    auto* bal = mainWindow->findChild<masters::FrmOpenBal*>();
    ASSERT_TRUE(bal);
    EXPECT_EQ(lines(openingBalancesShown(*bal)), "MEH|Mehta|1000.00|Dr\nSHA|Shah|250.00|Cr");
}

// The merged balances in the opening balance window and the merged stock in
// the opening stock window, chosen by the clerk's keys: the source's figures.
TEST_F(MergeWindowTest, MergedOpeningFiguresShowInTheirWindows)
{
    test::mergeOnce(srcDir.path());
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    mainWindow->menuItem("mnuActStk1")->trigger();
    auto* bal = mainWindow->findChild<masters::FrmOpenBal*>();
    ASSERT_TRUE(bal);
    EXPECT_EQ(lines(openingBalancesShown(*bal)), "MEH|Mehta|1000.00|Dr\nSHA|Shah|250.00|Cr");
    QTest::keyClick(bal->findChild<QPushButton*>("cmdGetStkVal"), Qt::Key_Space);
    EXPECT_EQ(bal->findChild<QLineEdit*>("txtOpStkVal")->text(), "55.00");

    QPointer<entries::FrmOpStkPhrm> stk =
        qobject_cast<entries::FrmOpStkPhrm*>(app::WindowRegistry::instance().create(QStringLiteral("FrmOpStkPhrm"), nullptr));
    ASSERT_TRUE(stk);
    stk->show();
    stk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stk));
    // The lists as the opening stock tests choose them; then Show by its key.
    stk->CboCost->setCurrentIndex(stk->CboCost->findText("Branch"));
    ASSERT_TRUE(stk->CboCost_Validate());
    stk->CboGdn->setCurrentIndex(stk->CboGdn->findText("Cold Room"));
    ASSERT_TRUE(stk->CboGdn_Validate());
    QTest::keyClick(stk->CmdShow, Qt::Key_Space);
    using Col = entries::FrmOpStkPhrm::Col;
    const QStringList row{stk->Fg->textMatrix(1, Col::ColPrdName), stk->Fg->textMatrix(1, Col::ColBatchNo),
                          stk->Fg->textMatrix(1, Col::ColExpDate), stk->Fg->textMatrix(1, Col::ColQty),
                          stk->Fg->textMatrix(1, Col::ColUnit),    stk->Fg->textMatrix(1, Col::ColRate),
                          stk->Fg->textMatrix(1, Col::ColValue)};
    EXPECT_EQ(lines(row), "CROCIN\nB1\n31/Dec/2026\n10.00\nSTR\n5.50\n55.00");
    test::scripted().setLenient(true);
    delete stk.data();
}

} // namespace
} // namespace vv

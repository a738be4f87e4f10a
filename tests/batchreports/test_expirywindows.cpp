// The expiry windows opened from their menus and driven with the clerk's
// keys: the limit boxes and their checks, the range choice, the runs under
// the window's id and the ageing file equal to its golden text.

#include "expiry_fixture.h"

#include "app/VUZIrudiv.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/stock/expirywindows.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace vv;
using vv::test::scripted;

namespace {

// Drives the expiry windows through the real main window. SetUp fills in the company heading,
// installs the report templates and logs in. A test then calls menu, which opens a window and
// remembers it in m_window. pressOk and refused work on that remembered window, so menu has to
// succeed before either is called.
class ExpiryWindowTest : public vv::test::ExpiryFixture {
protected:
    void SetUp() override
    {
        ExpiryFixture::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        report::installTemplates(folder->path());
        // A fatal failure inside showLoggedIn would only leave that function. The macro makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    // Gives null, with a recorded failure naming the menu item, when the active window is not a W.
    // That failure does not end the test, so callers assert the result before using it.
    template <class W> W* menu(const char* item)
    {
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        W* w = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w) << item;
        m_window = w;
        return w;
    }
    // Keys are added to what the box already holds. A test that retypes a limit clears the box
    // first, or "3" followed by "1" would read as 31.
    static void type(QWidget* box, const QString& keys)
    {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, keys);
    }
    // The digits go in as day, month and year without separators: "15032025" is 15/03/2025. Return
    // then ends the entry.
    static void typeDate(ui::DatePicker* p, const QString& digits)
    {
        type(p, digits);
        QTest::keyClick(p, Qt::Key_Return);
        QApplication::processEvents();
    }
    void pressOk()
    {
        QPointer<QPushButton> ok = m_window->cmdOk;
        ui::closeDroppedLists();
        // The key goes to whichever widget has the focus, and Alt+O finds the button by its
        // mnemonic, as it would for a clerk typing in a box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QApplication::processEvents();
        // A mnemonic shows the button pressed for a moment and clicks on release, so the report
        // has not run until the button is up. The wait is at most 500 x 10 ms, about 5 seconds,
        // and also ends if the button is destroyed meanwhile.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        if (QWidget* p = m_window->Cr.previewWindow()) {
            // When the preview sits in an MDI frame the frame is closed, since closing the inner
            // widget alone could leave an empty frame behind.
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
        // Opening and closing a preview can leave another window active. The criteria window is
        // brought back so that the next keys reach it.
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_window->parentWidget()));
        QApplication::processEvents();
    }
    void refused(const char* message, QWidget* focus)
    {
        // The message is scripted before Ok is pressed because it comes up during the press. The
        // focus check then shows that the clerk is put back on the box to correct.
        scripted().expect(message, ui::vbInformation, "Message");
        pressOk();
        scripted().verify();
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    // Batch ids in the order the build inserted them, so a comparison checks order as well as
    // choice. An empty list means the run has no rows left.
    static QStringList runRows(qint64 run)
    {
        return test::dumpRows(*ctx().gCnWork,
                              QStringLiteral("SELECT PrdEntId FROM TmpMedExp WHERE MedExpId = %1 ORDER BY rowid").arg(run));
    }
    QPointer<reports::ReportCriteriaWindow> m_window;
};

TEST_F(ExpiryWindowTest, AgeingTakesDigitsChecksItsLimitsAndWritesItsFile)
{
    auto* w = menu<reports::RptMedExp>("mnuExpAge2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Medicine Expiry Report");
    // The month boxes stand under their heading label.
    const QLabel* heading = w->findChild<QLabel*>("lblAgeing");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), "<--------------------------------------Ageing period monthss"
                               "-------------------------------->");
    EXPECT_TRUE(w->OptExpry->isChecked());
    EXPECT_EQ(w->LblCnd[0]->text(), "<=");
    EXPECT_EQ(w->LblCnd[1]->text(), "> & <=");
    EXPECT_EQ(w->LblCnd[3]->text(), ">");
    // The signs turn round with the option: limits count months ahead for expiring batches and
    // months back for expired ones.
    w->OptExpd->setChecked(true);
    EXPECT_EQ(w->LblCnd[0]->text(), ">=");
    EXPECT_EQ(w->LblCnd[2]->text(), "< & >=");
    EXPECT_EQ(w->LblCnd[3]->text(), "<");
    w->OptExpry->setChecked(true);

    refused("Enter aging month conditions properly.", w->txtAge[0]);
    // Only the digit of "3a-" is kept.
    type(w->txtAge[0], "3a-");
    EXPECT_EQ(w->txtAge[0]->text(), "3");
    // Equal limits are refused too: 3 and 3 here, and 6 and 6 for the third box below. Each limit
    // must be strictly greater than the one before.
    type(w->txtAge[1], "3");
    type(w->txtAge[2], "6");
    refused("Second aging month should be more than first.", w->txtAge[1]);
    w->txtAge[0]->clear();
    type(w->txtAge[0], "1");
    w->txtAge[1]->clear();
    type(w->txtAge[1], "6");
    refused("Third aging month should be more than second.", w->txtAge[2]);
    // A month count past a whole number's range is refused by its name, not read as some other number.
    w->txtAge[2]->clear();
    // Twenty nines exceed even a 64-bit integer, whose largest signed value is about 9.2e18.
    type(w->txtAge[2], "99999999999999999999");
    // Scripted by hand because this message has another title and button style than the ones
    // refused expects.
    scripted().expect("Ageing month is too large.", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), w->txtAge[2]);

    w->txtAge[1]->clear();
    type(w->txtAge[1], "2");
    w->txtAge[2]->clear();
    type(w->txtAge[2], "3");
    typeDate(w->date("DTPDate"), "15032025");
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("ageing.txt"));
    type(w->txtFileName, "ageing.txt");
    pressOk();
    QFile out(folder->file("ageing.txt"));
    // Opened without text mode, so line endings are compared as well.
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QFile g(VV_FINDTESTDATA(QStringLiteral("golden/RptMedExp.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), g.readAll().toStdString());
    EXPECT_EQ(w->Cr.parameter("RptType").toString(), "1");
    EXPECT_EQ(w->Cr.parameter("Mnth3").toString(), "3");
    EXPECT_EQ(runRows(w->runId()).size(), 8);

    // The expired report replaces the window's run.
    w->OptExpd->setFocus();
    w->OptExpd->setChecked(true);
    w->optScreen->setChecked(true);
    pressOk();
    EXPECT_EQ(w->Cr.parameter("RptHdng").toString(), "Medicine Expired Report");
    EXPECT_EQ(runRows(w->runId()).size(), 5);
    // Counts the whole table, not one run: had the 8 expiring rows stayed beside the 5 expired
    // ones, this would be 13.
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT count(*) FROM TmpMedExp"), QStringList({"5"}));

    // The id is read before closing, as the window may not outlive it.
    const qint64 last = w->runId();
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(runRows(last).isEmpty());
}

// Batches kept in the day/month-name form beside ISO ones print their
// expiry as a date and in expiry order: the same file as with ISO alone.
TEST_F(ExpiryWindowTest, AgeingFileOfAMixedYearPrintsEveryExpiryAsADate)
{
    // Sorted as plain text, "01/JUL/2025" and "20/may/2025" would come before every ISO date of
    // 2025 and "31/Mar/2025" after them. The golden file matches only if order follows the day.
    const std::pair<long, const char*> kept[] = {{mar31, "31/Mar/2025"}, {may, "20/may/2025"}, {jul, "01/JUL/2025"}};
    for (const auto& [b, text] : kept)
        year().execute("UPDATE PrdEnt SET RgPgNo = ? WHERE PrdEntId = ?", {QString::fromLatin1(text), b});
    auto* w = menu<reports::RptMedExp>("mnuExpAge2");
    ASSERT_TRUE(w);
    type(w->txtAge[0], "1");
    type(w->txtAge[1], "2");
    type(w->txtAge[2], "3");
    typeDate(w->date("DTPDate"), "15032025");
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("mixed.txt"));
    type(w->txtFileName, "mixed.txt");
    pressOk();
    QFile out(folder->file("mixed.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QFile g(VV_FINDTESTDATA(QStringLiteral("golden/RptMedExp.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), g.readAll().toStdString());
}

TEST_F(ExpiryWindowTest, RangeAsksForARangeAndListsUpToItsSecondMonth)
{
    auto* w = menu<reports::RptMedExp1>("mnuExpDTRng2");
    ASSERT_TRUE(w);
    auto* asOn = w->date("DTPDate");
    // The options are the pickers' only captions: "&As On Date :" beside the
    // as-on date, the range pickers under their option with no label.
    QStringList captions;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().isEmpty())
            captions << l->text();
    for (const char* absent : {"Stock As On", "From", "To"})
        EXPECT_FALSE(captions.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(w->OptOnDt->text(), "&As On Date :");
    EXPECT_EQ(w->OptInRng->text(), "&Medicine Expiring within follwing range :");
    // Positions are mapped to the window, so controls with different parents can be compared.
    const auto placed = [w](const QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    EXPECT_LT(placed(w->OptOnDt).right(), placed(asOn).left());
    // Together with the check above: the option ends left of the picker, yet reaches below its
    // top, so it stands beside it and not above.
    EXPECT_GT(placed(w->OptOnDt).bottom(), placed(asOn).top());
    EXPECT_LT(placed(w->OptInRng).bottom(), placed(w->dtpEx1).top());
    EXPECT_TRUE(w->OptOnDt->isChecked());
    EXPECT_TRUE(asOn->isEnabled());
    EXPECT_FALSE(w->dtpEx1->isEnabled());
    typeDate(asOn, "15032025");
    pressOk();
    EXPECT_EQ(runRows(w->runId()), QStringList({QString::number(mar1), QString::number(mar31)}));
    EXPECT_EQ(QFileInfo(w->lblrpt->text()).fileName(), "RptMedExp1.rpt");

    w->OptInRng->setFocus();
    w->OptInRng->setChecked(true);
    EXPECT_FALSE(asOn->isEnabled());
    EXPECT_TRUE(w->dtpEx1->isEnabled());
    refused("Please enter date range.", w->dtpEx1);

    // Only the second month: expired batches too, by expiry; the stock as on the kept date.
    typeDate(w->dtpEx2, "01032025");
    pressOk();
    // The range ends on 01/03/2025, but the batch of 31 March is listed: the last date counts for
    // its whole month.
    EXPECT_EQ(runRows(w->runId()), QStringList({QString::number(aug), QString::number(nov), QString::number(feb),
                                                QString::number(mar1), QString::number(mar31)}));
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("MAR31"));

    // A failed build and a template that cannot be run, each told in its
    // step with number and description. After the failed build nothing is
    // launched: with the template gone, a launch would tell "(Printing) " too.
    const QRegularExpression named("^\\((Populating|Printing)\\) -?\\d+ \\S");
    // Removing the template and clearing its label first makes a wrong launch visible, either as a
    // second message or as a refilled label.
    QFile::remove(folder->file("RptMedExp1.rpt"));
    w->lblrpt->clear();
    // The trigger makes each insert into TmpMedExp fail, so the build stops at its first row. It
    // must be dropped before the next Ok, or the printing step would not be reached.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER full BEFORE INSERT ON TmpMedExp BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    typeDate(w->dtpEx2, "01032025");
    const std::size_t before = scripted().shown().size();
    scripted().expect("(Populating) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    // Exactly one message more than before: the build's failure, with none from printing.
    EXPECT_EQ(scripted().shown().size(), before + 1);
    EXPECT_TRUE(named.match(scripted().shown().back().text).hasMatch()) << scripted().shown().back().text.toStdString();
    EXPECT_TRUE(w->lblrpt->text().isEmpty()) << "no template was launched";
    ctx().gCnWork->execute("DROP TRIGGER full");
    typeDate(w->dtpEx2, "01032025");
    scripted().expect("(Printing) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(named.match(scripted().shown().back().text).hasMatch()) << scripted().shown().back().text.toStdString();

    // Closing drops the last run here too.
    const qint64 last = w->runId();
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(runRows(last).isEmpty());
}

} // namespace

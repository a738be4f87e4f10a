// Shelf labels of a stored purchase: the label window's list, the label rows
// of a run in the shared work file, and the three label sheets as text.

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "platform/ui/reportlist.h"
#include "printing/frmLabel.h"
#include "printing/labels.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "printing/golden.h"

using namespace vv;
using namespace vv::printing;

namespace {

class LabelTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        report::installTemplates(c.gAppPath);
        c.gCnMst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName) VALUES (501, 1, 'Paracetamol 500'), "
                          "(502, 1, 'Cough Syrup 100ml'), (503, 1, 'Bandage Roll')");
        c.gCnYear->execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) "
                           "VALUES (50, 1, 1, 92, 'P', 7, '2024-06-10')");
        c.gCnYear->execute(
            "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, MRPRate, RetlCode, RgEntNo, RgPgNo) VALUES "
            "(801, 50, 1, 501, 12, 25.5, 'R0001', 'B12', '2026-03-31'), "
            "(802, 50, 2, 502, 2.5, 60, 'R0002', 'C7', '2025-11-30'), "
            "(803, 50, 3, 503, 3.5, 12.25, 'R0003', '', '')");
        c.gSpId = 50;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow.get())
                w->close();
        test::scripted().verify();
        OpenCompanyTest::TearDown();
    }
    static int labelRows() { return ctx().gCnWork->query("Select Count(*) from TblPrintLbl")[0].toInt(); }
    static QStringList labelDump()
    {
        return test::dumpRows(*ctx().gCnWork, "Select PrdId, MRPRate, RetlCode from TblPrintLbl order by PrintId");
    }
};

QLineEdit* visibleEditor(frmLabel& w)
{
    for (QLineEdit* e : w.lvwPrd->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

TEST(LabelCount, RoundsHalvesToEvenAndRefusesNothingButCounts)
{
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"0", 0}, {"2.5", 2}, {"3.5", 4}, {"2.4", 2}, {"-3", 0}, {"abc", 0}, {"", 0}, {" 7 ", 7}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(labelCount(text), want) << text;
}

TEST_F(LabelTest, ListsTheLinesTickedWithTheirQuantities)
{
    frmLabel w;
    w.show();
    ASSERT_EQ(w.lvwPrd->rowCount(), 3);
    EXPECT_EQ(w.windowTitle(), "Print Label");
    const QStringList first = {w.lvwPrd->text(0, 0), w.lvwPrd->text(0, 1), w.lvwPrd->text(0, 2),
                               w.lvwPrd->text(0, 3), w.lvwPrd->text(0, 4), w.lvwPrd->text(0, 5),
                               w.lvwPrd->text(0, 6)};
    EXPECT_EQ(first, (QStringList{"12", "R0001", "Paracetamol 500", "B12", "31/03/2026", "501", "801"}));
    EXPECT_EQ(w.lvwPrd->text(1, 0), "2.5");
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(w.lvwPrd->isChecked(r)) << r;
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(w.optPrMode[0]->isChecked());
    EXPECT_FALSE(w.PrgBar->isVisible());

    // Clearing Select All unticks every line; ticking it again ticks every line.
    w.lvwPrd->setChecked(1, false);
    w.Check1->click();
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(w.lvwPrd->isChecked(r)) << r;
    w.lvwPrd->setChecked(2, true);
    w.Check1->click();
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(w.lvwPrd->isChecked(r)) << r;
}

TEST_F(LabelTest, ALetterDoesNothingAndADigitStartsTheCount)
{
    frmLabel w;
    w.show();
    w.lvwPrd->setFocus();
    w.lvwPrd->setSelectedRow(0);
    QTest::keyClick(w.lvwPrd, Qt::Key_A);
    EXPECT_EQ(w.lvwPrd->text(0, 0), "12");
    EXPECT_EQ(visibleEditor(w), nullptr);

    QTest::keyClick(w.lvwPrd, Qt::Key_5);
    QLineEdit* editor = visibleEditor(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "5");
    QTest::keyClick(editor, Qt::Key_0);
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_TRUE(QTest::qWaitFor([&] { return w.lvwPrd->text(0, 0) == "50"; }, 1000));

    // A second count on another line starts from its own digit.
    w.lvwPrd->setSelectedRow(1);
    QTest::keyClick(w.lvwPrd, Qt::Key_3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleEditor(w) != nullptr; }, 1000));
    ASSERT_NE(visibleEditor(w), nullptr);
    EXPECT_EQ(visibleEditor(w)->text(), "3");
}

// Alt+P clicks Print while the count editor keeps the focus: the count typed
// there is the one printed.
TEST_F(LabelTest, TheCountBeingTypedIsPrinted)
{
    frmLabel w;
    w.show();
    w.lvwPrd->setFocus();
    w.lvwPrd->setSelectedRow(0);
    QTest::keyClick(w.lvwPrd, Qt::Key_7);
    ASSERT_NE(visibleEditor(w), nullptr);
    w.cmdOk->click();
    EXPECT_EQ(w.lvwPrd->text(0, 0), "7");
    EXPECT_EQ(visibleEditor(w), nullptr);
    EXPECT_EQ(labelRows(), 7 + 2 + 4);
}

// Every bad input typed or pasted into the count editor of the window as
// the purchase opens it: what the number rule refuses stays in the editor
// with its message naming the quantity, selected, and Esc gives it up with
// the line's count as it was; a figure taken is the line's count as shown.
// A refused count left in the editor prints nothing.
TEST_F(LabelTest, ACountTheNumberRuleRefusesStaysInItsEditorAndPrintsNothing)
{
    QPointer<QWidget> made = app::WindowRegistry::instance().create(QStringLiteral("frmLabel"), nullptr);
    auto* w = qobject_cast<frmLabel*>(made.data());
    ASSERT_TRUE(w);
    w->show();
    auto activate = [w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w);
    };
    test::scripted().setLenient(true);
    for (const test::BadInput& in : test::kBadInputs) {
        SCOPED_TRACE(in.name);
        activate();
        w->lvwPrd->setFocus();
        w->lvwPrd->setSelectedRow(0);
        const QString before = w->lvwPrd->text(0, 0);
        // Enter opens the count with its text selected, to be typed over.
        QTest::keyClick(w->lvwPrd, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleEditor(*w) && visibleEditor(*w)->hasFocus(); }, 2000));
        QLineEdit* editor = visibleEditor(*w);
        const QString text = QString::fromUtf8(in.text);
        const size_t from = test::scripted().shown().size();
        if (in.pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(editor, text);
        }
        const QString typed = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(1);
        if (visibleEditor(*w)) {
            // A count is a whole number: a point typed is refused too.
            EXPECT_TRUE(*in.refusal || typed.contains(u'.')) << typed.toStdString();
            if (*in.refusal && typed == text)
                EXPECT_TRUE(test::shownSince(from, "Quantity" + QString::fromUtf8(in.refusal))) << typed.toStdString();
            EXPECT_EQ(editor->text(), typed);
            EXPECT_EQ(editor->selectedText(), typed);
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_FALSE(visibleEditor(*w));
            EXPECT_EQ(w->lvwPrd->text(0, 0), before);
            continue;
        }
        const QString count = w->lvwPrd->text(0, 0);
        EXPECT_FALSE(*in.refusal && typed == text) << count.toStdString();
        EXPECT_TRUE(count.isEmpty() || test::plainFigure(count)) << count.toStdString();
        if (in.kept && typed == text)
            EXPECT_EQ(ui::numberValue(count), QByteArray(in.kept).toDouble()) << count.toStdString();
    }
    test::scripted().setLenient(false);

    // A count left refused in its editor: Print refuses it and writes no label.
    activate();
    w->lvwPrd->setFocus();
    w->lvwPrd->setSelectedRow(0);
    QTest::keyClick(w->lvwPrd, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleEditor(*w) != nullptr; }, 2000));
    QApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    QTest::keyClick(visibleEditor(*w), Qt::Key_V, Qt::ControlModifier);
    test::scripted().expect("Quantity should be a number.", ui::vbOK, "Validation Message");
    w->cmdOk->click();
    EXPECT_EQ(labelRows(), 0);
    ASSERT_TRUE(visibleEditor(*w));
    EXPECT_EQ(visibleEditor(*w)->text(), "1.2.3");
    // Typed over with a count the rule takes, the line prints that many.
    visibleEditor(*w)->selectAll();
    QTest::keyClicks(visibleEditor(*w), "03");
    w->cmdOk->click();
    EXPECT_EQ(w->lvwPrd->text(0, 0), "3");
    EXPECT_EQ(labelRows(), 3 + 2 + 4);
    w->close();
}

// A count is a whole number: "2.5" typed or pasted is refused at the cell
// with its message, never taken as 2 labels (nor its point dropped to 25).
TEST_F(LabelTest, AFractionalCountIsRefusedAtTheCell)
{
    frmLabel w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        w.lvwPrd->setFocus();
        w.lvwPrd->setSelectedRow(0);
        QTest::keyClick(w.lvwPrd, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleEditor(w) && visibleEditor(w)->hasFocus(); }, 2000));
        QLineEdit* editor = visibleEditor(w);
        if (pasted) {
            QApplication::clipboard()->setText(QStringLiteral("2.5"));
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(editor, "2.5");
        }
        ASSERT_EQ(editor->text(), "2.5");
        test::scripted().expect("Quantity should be a number.", ui::vbOK, "Validation Message");
        QTest::keyClick(editor, Qt::Key_Return);
        test::scripted().verify();
        ASSERT_TRUE(visibleEditor(w));
        EXPECT_EQ(visibleEditor(w)->text(), "2.5");
        QTest::keyClick(visibleEditor(w), Qt::Key_Escape);
        EXPECT_EQ(w.lvwPrd->text(0, 0), "12");
    }
}

TEST_F(LabelTest, OneRowPerLabelOfTickedLinesAndOnlyTheLastRunStays)
{
    frmLabel w;
    w.show();
    w.print();
    // 12 labels, 2.5 gives 2, 3.5 gives 4; the rows of a line follow each other.
    const QStringList all = labelDump();
    ASSERT_EQ(all.size(), 18);
    EXPECT_EQ(all.front(), "501|25.5|R0001");
    EXPECT_EQ(all[12], "502|60|R0002");
    EXPECT_EQ(all.back(), "503|12.25|R0003");
    EXPECT_EQ(w.block().size(), 18);
    EXPECT_FALSE(w.PrgBar->isVisible());

    // An unticked line and a count of 0 give no label; a second print leaves only its rows.
    w.lvwPrd->setChecked(0, false);
    w.lvwPrd->setText(1, 0, "0");
    w.lvwPrd->setText(2, 0, "1");
    w.print();
    EXPECT_EQ(labelDump(), QStringList{"503|12.25|R0003"});

    w.close();
    EXPECT_EQ(labelRows(), 0);
}

TEST_F(LabelTest, TwoWorkstationsKeepTheirOwnRows)
{
    Context& c = ctx();
    db::Connection other(c.gWorkDbPath);
    const LabelBlock mine = writeLabels(*c.gCnWork, *c.gCnYear, {{801, 501, "R0001", 3}});
    const LabelBlock theirs = writeLabels(other, *c.gCnYear, {{802, 502, "R0002", 2}});
    EXPECT_EQ(theirs.first, mine.last + 1);
    removeLabels(*c.gCnWork, mine);
    EXPECT_EQ(labelDump(), (QStringList{"502|60|R0002", "502|60|R0002"}));

    // A line gone meanwhile prints with MRP 0.
    const LabelBlock gone = writeLabels(other, *c.gCnYear, {{999, 503, "X", 1}});
    EXPECT_EQ(test::dumpRows(other, "Select MRPRate from TblPrintLbl where PrintId = " + QString::number(gone.first)),
              QStringList{"0"});
}

TEST_F(LabelTest, AFailedRunLeavesNoRows)
{
    Context& c = ctx();
    c.gCnWork->execute("CREATE TRIGGER fail_third BEFORE INSERT ON TblPrintLbl WHEN "
                       "(Select Count(*) from TblPrintLbl) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    frmLabel w;
    w.show();
    test::scripted().expect("Label Printing");
    w.print();
    EXPECT_EQ(labelRows(), 0);
    EXPECT_TRUE(w.block().empty());
}

// Seven labels on each sheet: three, three and one across, the empty places blank.
TEST_F(LabelTest, TheThreeSheetsPrintSevenLabelsAsTheGoldenFiles)
{
    Context& c = ctx();
    c.gCompName = "Test Traders";
    const LabelBlock block = writeLabels(*c.gCnWork, *c.gCnYear, {{801, 501, "R0001", 4}, {802, 502, "R0002", 3}});
    for (int mode = 0; mode < 3; ++mode) {
        report::ReportJob job;
        job.setTemplate(c.gAppPath, frmLabel::sheetTemplate(mode));
        job.setParameter("CompName", c.gCompName);
        job.filter().between("TblPrintLbl.PrintId", block.first, block.last);
        job.setDataFile("masters", c.gMstDbPath);
        job.setDataFile("work", c.gWorkDbPath);
        const QByteArray printed = report::documentTextBytes(job.render());
        const QString name = QString(frmLabel::sheetTemplate(mode)).replace(".rpt", ".txt");
        const QString goldenPath = VV_FINDTESTDATA("golden/" + name);
        QFile g(goldenPath);
        const QByteArray golden = g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        if (printed != golden) {
            QFile out(QDir::temp().filePath(name));
            if (out.open(QIODevice::WriteOnly))
                out.write(printed);
            ADD_FAILURE() << name.toStdString() << " differs from its golden file; written to "
                          << out.fileName().toStdString();
        }
    }
}

} // namespace

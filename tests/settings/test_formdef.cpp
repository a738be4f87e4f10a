#include "common/context.h"
#include "platform/ui/flexgrid.h"
#include "settings/customisation.h"
#include "settings/frmFormDef.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;
using vv::test::scripted;
using Col = settings::frmFormDef::Col;

namespace {

class FormDefTest : public vv::test::OpenCompanyTest {
protected:
    void TearDown() override
    {
        window.reset();
        OpenCompanyTest::TearDown();
    }
    settings::frmFormDef& open()
    {
        window = std::make_unique<settings::frmFormDef>();
        window->show();
        return *window;
    }
    ui::FlexGrid* grid(const char* name) { return window->findChild<ui::FlexGrid*>(QLatin1String(name)); }
    QComboBox* doc() { return window->findChild<QComboBox*>("cboDoc"); }
    void showKind(int kind)
    {
        doc()->setCurrentIndex(doc()->findData(kind));
        window->show_();
    }
    // The grid's line of a control row, by its id; 0 when it is not listed.
    int lineOf(ui::FlexGrid* g, qint64 formDef2Id)
    {
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, Col::ColId).toLongLong() == formDef2Id)
                return r;
        return 0;
    }
    void key(ui::FlexGrid* g, int row, int col, char k)
    {
        g->setCurrentCell(row, col);
        QTest::keyClick(g, k);
    }
    void saved()
    {
        scripted().expect("Saved new settings", ui::vbOK, "Setting Saved");
        EXPECT_TRUE(window->save());
    }
    db::Connection& set() { return *ctx().gCnSet; }
    qint64 required(qint64 id)
    {
        return set().query("Select Required from FormDef2 where FormDef2Id = ?", {id})[0].toInt();
    }
    // The control rows of a definition, ids left out, in a fixed order.
    QStringList controls(db::Connection& cn, int def)
    {
        return dumpRows(cn, QStringLiteral("Select CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, CtrlCaption "
                                           "from FormDef2 where FormDef1Id = %1 order by CtrlType, CtrlName, CtrlName2")
                                .arg(def));
    }
    std::unique_ptr<settings::frmFormDef> window;
};

TEST_F(FormDefTest, ShowListsCaptionedRowsAndSaveStoresYesAsOneAndAnythingElseAsZero)
{
    // Three header rows of the sales invoice: no caption, an odd flag, a hidden one.
    set().execute("Update FormDef2 set CtrlCaption = '', Required = 5 where FormDef2Id = 193");
    set().execute("Update FormDef2 set Required = 2 where FormDef2Id = 194");
    set().execute("Update FormDef2 set Required = 0 where FormDef2Id = 195");
    set().execute("Update FormDef2 set Required = 0 where FormDef2Id = 216");
    open();
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdSave")->isEnabled());
    EXPECT_FALSE(window->findChild<QTabWidget*>("SSTab1")->isEnabled());
    // A Null flag is neither 0 nor 1: listed blank.
    set().execute("Update FormDef2 set Required = NULL where FormDef2Id = 195");
    showKind(93);
    EXPECT_EQ(grid("FG")->textMatrix(lineOf(grid("FG"), 195), Col::ColRequired), "");
    set().execute("Update FormDef2 set Required = 0 where FormDef2Id = 195");
    showKind(93);
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdSave")->isEnabled());

    ui::FlexGrid* fg = grid("FG");
    ui::FlexGrid* fgp = grid("FGP");
    const qint64 captioned = set().query("Select count(*) from FormDef2 where FormDef1Id = 4 and CtrlType <> 'FG' "
                                         "and CtrlCaption <> ''")[0].toInt();
    EXPECT_EQ(fg->rows() - 1, captioned);
    EXPECT_EQ(lineOf(fg, 193), 0);
    const int odd = lineOf(fg, 194);
    ASSERT_GT(odd, 0);
    EXPECT_EQ(fg->textMatrix(odd, Col::ColRequired), "");
    EXPECT_EQ(fg->textMatrix(odd, Col::ColField), "DueDate");
    EXPECT_EQ(fg->textMatrix(odd, Col::ColCaption), "DueDate");
    EXPECT_EQ(fg->textMatrix(lineOf(fg, 195), Col::ColRequired), "No");
    EXPECT_EQ(fg->textMatrix(0, Col::ColField), "Field Name");
    EXPECT_EQ(fgp->textMatrix(0, Col::ColField), "Field Nament");
    EXPECT_EQ(fg->colWidth(Col::ColId), 0);
    // Grid columns by their column number.
    EXPECT_EQ(fgp->rows() - 1, 18);
    EXPECT_EQ(fgp->textMatrix(1, Col::ColField), "Prod code");
    EXPECT_EQ(fgp->textMatrix(18, Col::ColField), "DC No");

    key(fg, lineOf(fg, 195), Col::ColRequired, 'y');
    key(fgp, lineOf(fgp, 216), Col::ColRequired, 'Y');
    key(fg, lineOf(fg, 196), Col::ColRequired, 'n');
    key(fg, 1, Col::ColField, 'x');  // ignored in the first column
    // Any other key in the flag column or after it is refused and changes nothing.
    for (int col : {int(Col::ColRequired), int(Col::ColCaption)}) {
        scripted().expect("Please press either 'Y' or 'N'", ui::vbOK, "Wrong key pressed");
        key(fg, odd, col, col == Col::ColCaption ? 'Y' : 'q');
    }
    EXPECT_EQ(fg->textMatrix(odd, Col::ColRequired), "");
    EXPECT_EQ(fg->textMatrix(odd, Col::ColCaption), "DueDate");
    // Enter moves on without a word.
    fg->setCurrentCell(1, Col::ColRequired);
    QTest::keyClick(fg, Qt::Key_Return);
    EXPECT_EQ(fg->row(), 2);

    saved();
    EXPECT_EQ(required(195), 1);
    EXPECT_EQ(required(216), 1);
    EXPECT_EQ(required(196), 0);
    EXPECT_EQ(required(194), 0);  // blank flag saved as 0
    EXPECT_EQ(required(193), 5);  // not listed, not touched
    EXPECT_EQ(fg->rows(), 1);     // back to the start
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdSave")->isEnabled());
}

TEST_F(FormDefTest, ADocumentWithoutGridRowsStillSavesItsFieldsAndFailuresStoreNothing)
{
    set().execute("Delete from FormDef2 where FormDef1Id = 4 and CtrlType = 'FG'");
    open();
    showKind(93);
    EXPECT_EQ(grid("FGP")->rows(), 1);
    const int line = lineOf(grid("FG"), 200);
    key(grid("FG"), line, Col::ColRequired, 'n');
    saved();
    EXPECT_EQ(required(200), 0);

    // A failing save rolls back: neither flag changes.
    showKind(93);
    key(grid("FG"), lineOf(grid("FG"), 200), Col::ColRequired, 'y');
    key(grid("FG"), lineOf(grid("FG"), 201), Col::ColRequired, 'n');
    set().execute("Create trigger refuse before update on FormDef2 when new.FormDef2Id = 201 "
                  "begin select raise(abort, 'disk full'); end");
    scripted().expect("(Saving) disk full");
    EXPECT_FALSE(window->save());
    EXPECT_FALSE(set().inTransaction());
    EXPECT_EQ(required(200), 0);
    EXPECT_EQ(required(201), 1);

    // Files whose layout has not been upgraded yet.
    set().execute("Drop trigger refuse");
    set().execute("Drop table FormDef2");
    // The menu item is named as the clerk reads it, without its access-key mark.
    scripted().expect("Please run 'Utilities\\Update Database'", ui::vbOK, "Important message");
    showKind(99);
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_FALSE(scripted().shown().back().text.contains('&')) << scripted().shown().back().text.toStdString();
}

// A step of the show that fails says so and the show goes on: the product
// columns that cannot be read leave the header and footer rows shown, and
// the save writes those.
TEST_F(FormDefTest, AShowStepThatFailsLeavesTheOtherSetShownAndSaved)
{
    set().execute("Alter table FormDef2 rename to FormDef2Rows");
    // Reading a product column's number fails (an integer overflow); the other rows read as stored.
    set().execute("Create view FormDef2 as select FormDef2Id, FormDef1Id, CtrlType, CtrlName, "
                  "case when upper(CtrlType) = 'FG' then abs(-9223372036854775807 - 1) else CtrlName2 end "
                  "as CtrlName2, CtrlLblName, Required, CtrlCaption from FormDef2Rows");
    open();
    scripted().expect("Update customisation settings: integer overflow", ui::vbOK, "Informative message");
    showKind(93);
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbExclamation);
    EXPECT_EQ(grid("FGP")->rows(), 1);
    const int line = lineOf(grid("FG"), 200);
    ASSERT_GT(line, 0);
    EXPECT_EQ(grid("FG")->textMatrix(line, Col::ColRequired), "Yes");
    key(grid("FG"), line, Col::ColRequired, 'n');

    set().execute("Drop view FormDef2");
    set().execute("Alter table FormDef2Rows rename to FormDef2");
    const QStringList columns =
        dumpRows(set(), "Select FormDef2Id, Required from FormDef2 where CtrlType = 'FG' order by FormDef2Id");
    saved();
    EXPECT_EQ(required(200), 0);
    EXPECT_EQ(dumpRows(set(), "Select FormDef2Id, Required from FormDef2 where CtrlType = 'FG' order by FormDef2Id"),
              columns);
}

TEST_F(FormDefTest, ResetBringsBackTheTemplateRowsOfTheThreeWindows)
{
    auto tpl = folder->open("VXDATS.MDB");
    const QStringList opening = controls(*tpl, 6);
    ASSERT_FALSE(opening.isEmpty());
    set().execute("Update FormDef2 set Required = 0 where FormDef1Id in (4, 5, 6)");
    set().execute("Delete from FormDef2 where FormDef2Id in (select FormDef2Id from FormDef2 where FormDef1Id = 6 "
                  "limit 3)");
    set().execute("Update FormDef1 set NewId = 0, FormName = 'X', DocId = 1 where FormDef1Id = 6");
    set().execute("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, FormDef1Ext) "
                  "values (7, 1, 'Stray', 99, '')");

    open();
    // With no document chosen: the rows are reset, then the select message, then done.
    scripted().expect("Please select any one document then press button 'Show'", ui::vbOK, "Please select document");
    scripted().expect("Reset completed.", ui::vbOK, "Information message");
    window->reset();

    EXPECT_EQ(controls(set(), 6), opening);
    EXPECT_EQ(controls(set(), 4), controls(*tpl, 4));
    EXPECT_EQ(controls(set(), 5), controls(*tpl, 5));
    EXPECT_EQ(dumpRows(set(), "Select * from FormDef1 order by FormDef1Id"),
              (QStringList{"4|1|FrmSalesPhrmI|93|", "5|1|FrmPurPhrmI|92|", "6|1|FrmOpStkPhrm|99|",
                           "7|1|Stray|99|"}));

    // The opening-stock window's rows are the ones its kind finds.
    EXPECT_EQ(settings::customisationOf(set(), 99), 6);
    scripted().expect("Reset completed.", ui::vbOK, "Information message");
    doc()->setCurrentIndex(doc()->findData(99));
    window->reset();
    EXPECT_GT(grid("FG")->rows() + grid("FGP")->rows(), 2);
}

// Escape in the flag column is one of the keys the column refuses.
TEST_F(FormDefTest, EscapeInTheFlagColumnIsAWrongKey)
{
    open();
    showKind(93);
    ui::FlexGrid* fg = grid("FG");
    ASSERT_GT(fg->rows(), 1);
    const QString flag = fg->textMatrix(1, Col::ColRequired);
    fg->setFocus();
    fg->setCurrentCell(1, Col::ColRequired);
    scripted().expect("Please press either 'Y' or 'N'", ui::vbOK, "Wrong key pressed");
    QTest::keyClick(fg, Qt::Key_Escape);
    scripted().verify();
    EXPECT_EQ(fg->textMatrix(1, Col::ColRequired), flag);
}

// A definition that cannot be written is said as the reset's step and the
// other two are written all the same.
TEST_F(FormDefTest, ResetWritesTheOtherDefinitionsWhenOneFails)
{
    set().execute("Update FormDef1 set NewId = 0, FormName = 'X' where FormDef1Id in (4, 5, 6)");
    set().execute("create trigger NoSales before update on FormDef1 when old.FormDef1Id = 4 "
                  "begin select raise(abort, 'disk full'); end");
    open();
    scripted().expect("(Updating) disk full ", ui::vbOK, "Information message");
    scripted().expect("Please select any one document then press button 'Show'", ui::vbOK, "Please select document");
    scripted().expect("Reset completed.", ui::vbOK, "Information message");
    window->reset();
    scripted().verify();
    EXPECT_FALSE(set().inTransaction());
    EXPECT_EQ(dumpRows(set(), "Select FormDef1Id, NewId, FormName from FormDef1 where FormDef1Id in (4, 5, 6) "
                              "order by FormDef1Id"),
              (QStringList{"4|0|X", "5|1|FrmPurPhrmI", "6|1|FrmOpStkPhrm"}));
}

} // namespace

// The default customisation rows: written into a settings file that lacks
// them, reset over one that has them without losing the user's choices.

#include "app/company.h"
#include "common/context.h"
#include "common/formdef.h"
#include "platform/ui/flexgrid.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/upcust.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Checks the seeding of the form definitions, where FormDef1 has one row per form and FormDef2 one
// row per control or grid column. The fixture opens a company and the shipped template; the tests
// remove or alter rows, call UpCustVevare and compare the tables as text. This list names the 14
// FormDef2 columns that the seeding writes. Required, CtrlValidation and CtrlCompulsory are left
// out because they hold the user's choices, so they are checked separately. Its order matters,
// since expected strings and field positions in the tests follow it.
const char* kWritten = "FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, FontName, CtrlCaption, "
                       "CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, CtrlDefault";

using vv::test::dumpRows;

// Gives the tests a running program with the second of two companies open, so a row written with a
// fixed or first company's NewId would show up as 1 instead of 2.
class UpCustTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        // Both companies have to exist before openCompany(2, 2) can select the second one.
        for (const char* name : {"First Traders", "Second Traders"})
            ASSERT_NO_FATAL_FAILURE(addCompany(name));
        ASSERT_TRUE(app::openCompany(2, 2));
        // Opened as a connection of its own, so the tests can change or empty the company's
        // settings and still have unchanged defaults to compare with.
        tpl = folder->open("VXDATS.MDB");
    }
    db::Connection& set() const { return *ctx().gCnSet; }
    // Selects whole rows of both tables, including the user's choices, so that a second run is
    // checked on more than the columns in kWritten.
    QStringList all() const
    {
        return dumpRows(set(), "Select * from FormDef1 order by FormDef1Id")
               + dumpRows(set(), "Select * from FormDef2 order by FormDef2Id");
    }

    std::unique_ptr<db::Connection> tpl;
};

TEST_F(UpCustTest, FileWithoutTheRowsGainsTheDefaultsAllHidden)
{
    set().execute("Delete from FormDef1");
    set().execute("Delete from FormDef2");

    utilities::UpCustVevare();

    // The expected DocId values 93, 92 and 99 tie the definitions to their documents, and
    // ApplyFormDef is later called with 92 to reach definition 5. FormDef1Ext is a single blank,
    // not NULL.
    EXPECT_EQ(dumpRows(set(), "Select FormDef1Id, NewId, FormName, DocId, FormDef1Ext from FormDef1 order by FormDef1Id")
                  .join(" / ").toStdString(),
              "4|2|FrmSalesPhrmI|93|  / 5|2|FrmPurPhrmI|92|  / 6|2|FrmOpStkPhrm|99| ");
    // Every written column as the shipped template has it, apostrophes included.
    const QString rows = QStringLiteral("Select %1 from FormDef2 order by FormDef2Id").arg(kWritten);
    // 89 rows are 50 for definition 4, 35 for definition 5 and 4 for definition 6. The size is
    // checked first so that a missing row is told apart from a differing one.
    const QStringList written = dumpRows(set(), rows);
    EXPECT_EQ(written.size(), 89);
    EXPECT_EQ(written.join("\n").toStdString(), dumpRows(*tpl, rows).join("\n").toStdString());
    EXPECT_TRUE(written.join("\n").contains("|Doctor's Name|"));
    // New rows start hidden; the columns the seeding does not write stay empty.
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where Required = 0")[0].toInt(), 89);
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where CtrlValidation is Null and CtrlCompulsory is Null")[0]
                  .toInt(),
              89);
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where FormDef1Id = 4")[0].toInt(), 50);
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where FormDef1Id = 5")[0].toInt(), 35);

    // Applied to a small purchase window, the fresh rows hide every listed field.
    QWidget window;
    // Gives each widget the object name that the definition rows refer to. The widgets are
    // children of the window on the stack, which deletes them at the end of the test.
    const auto add = [&](QWidget* w, const char* name) { w->setObjectName(name); return w; };
    add(new QLineEdit(&window), "txtGRNNo");
    add(new QPushButton(&window), "CmdGRN");
    add(new QLabel("GRN", &window), "LblGrnNo");
    add(new QLineEdit(&window), "TxtNotListed");
    auto* grid = new ui::FlexGrid(&window);
    // Spelled "Fg" while the rows say "FG": the hidden column below shows that the difference in
    // case does not matter.
    grid->setObjectName("Fg");
    // Row 242 lists column 29 and columns count from 0, so the grid needs 30 to include it.
    grid->setCols(30);
    ApplyFormDef(&window, 92);
    // The window is never shown, so isVisible would be false for every child. isVisibleTo asks
    // whether the child would appear if the window did, which singles out the fields that were
    // hidden.
    EXPECT_FALSE(window.findChild<QWidget*>("txtGRNNo")->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QWidget*>("CmdGRN")->isVisibleTo(&window));
    // The caption is applied to the label even though the field is hidden: the text changes from
    // "GRN" to the row's "Grn No".
    EXPECT_EQ(window.findChild<QLabel*>("LblGrnNo")->text(), "Grn No");
    EXPECT_TRUE(window.findChild<QWidget*>("TxtNotListed")->isVisibleTo(&window));
    EXPECT_EQ(grid->colWidth(29), 0);
    // Column 2 is not listed for definition 5, so it must keep its width.
    EXPECT_GT(grid->colWidth(2), 0);
}

TEST_F(UpCustTest, ExistingRowsKeepTheUsersChoicesAndASecondRunChangesNothing)
{
    // The user's choices, an edited default, a row of a listed id under another
    // definition, a row of an unlisted id and another definition.
    set().execute("Update FormDef2 set Required = 0, CtrlValidation = 'N', CtrlCompulsory = '1' where FormDef2Id = 195");
    set().execute("Update FormDef2 set CtrlCaption = 'Challan', CtrlWidth = 900, FontName = 'Arial' where FormDef2Id = 219");
    set().execute("Update FormDef2 set FormDef1Id = 9, CtrlName = 'Other' where FormDef2Id = 250");
    set().execute("Update FormDef1 set NewId = 1, FormName = 'Renamed' where FormDef1Id = 5");
    set().execute("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId) values (9, 2, 'FrmOwn', 500)");
    set().execute("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlCaption, Required) values "
                  "(300, 9, 'TB', 'TxtOwn', 'Own', Null), (301, 9, 'TB', 'TxtOwn2', 'Own 2', 1)");

    utilities::UpCustVevare();

    // value(0) gives an empty string when the id is not found, so a lost row fails the comparison
    // instead of reading past the end of the list.
    const auto row = [&](int id) {
        return dumpRows(set(), QStringLiteral("Select %1, Required, CtrlValidation, CtrlCompulsory from FormDef2 where "
                                          "FormDef2Id = %2").arg(kWritten).arg(id)).value(0);
    };
    EXPECT_EQ(row(195), "195|4|TB|TxtDcNo|CmdDC|LblDcNo| |DC No.|0|0|0|0|0| |0|N|1");
    // Caption, width and font return to the defaults, but Required stays 1: only new rows start
    // hidden, and a rerun must not hide a field the user already sees.
    EXPECT_EQ(row(219), "219|4|FG|FG|10| | |Amount|0|0|0|0|0| |1||0");
    // The row was moved to definition 9. It is found by its FormDef2Id alone and returned to
    // definition 6 with its control name, not inserted a second time.
    EXPECT_EQ(row(250), "250|6|FG|FG|1| | |Prod.Code|0|0|0|0|0| |1||0");
    // An unlisted row is left as it is except for Required, where NULL becomes 0. Row 301 has 1
    // there and keeps it.
    EXPECT_EQ(row(300), "300|9|TB|TxtOwn|<null>|<null>|<null>|Own|<null>|<null>|<null>|<null>|<null>|<null>|0|<null>|<null>");
    // kWritten fills fields 0 to 13, so field 14 is Required.
    EXPECT_EQ(row(301).section('|', 14, 14), "1");
    EXPECT_EQ(dumpRows(set(), "Select * from FormDef1 order by FormDef1Id").join(" / ").toStdString(),
              "4|2|FrmSalesPhrmI|93|  / 5|2|FrmPurPhrmI|92|  / 6|2|FrmOpStkPhrm|99|  / 9|2|FrmOwn|500|<null>");
    // The 89 default rows plus the user's own 300 and 301.
    EXPECT_EQ(set().query("Select Count(*) from FormDef2")[0].toInt(), 91);

    const QStringList once = all();
    utilities::UpCustVevare();
    EXPECT_EQ(all().join("\n").toStdString(), once.join("\n").toStdString());
}

// The trigger refuses one purchase row, 170, and one sales row, 200. Each refusal gives its own
// message, and the rows after it are still written, so 89 - 2 = 87 remain.
TEST_F(UpCustTest, AFailedRowIsReportedAndTheOthersAreKept)
{
    set().execute("Delete from FormDef2");
    set().execute("Create trigger NoRow before insert on FormDef2 when NEW.FormDef2Id in (170, 200) "
                  "begin select raise(abort, 'row refused'); end");
    scripted().expect("(Updateing pur customisation) row refused", ui::vbOK, "Information message");
    scripted().expect("(Updating customisation) row refused", ui::vbOK, "Information message");

    utilities::UpCustVevare();

    EXPECT_EQ(set().query("Select Count(*) from FormDef2")[0].toInt(), 87);
    // The refused rows must not leave a transaction open on the settings file.
    EXPECT_FALSE(set().inTransaction());
    // Definition 5 has 35 rows and loses only 170; the other 34 still start hidden.
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where FormDef1Id = 5 and Required = 0")[0].toInt(), 34);
}

// Every default row by its id: its form definition, controls and caption; one
// space stands for "no control". The opening-stock grid columns 8, 9 and 11
// are headed by what they hold.
TEST_F(UpCustTest, EveryDefaultRowNamesItsControlsAndCaption)
{
    // The fields are FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName and
    // CtrlCaption. In FG rows CtrlName2 holds the grid column number, so "242|5|FG|FG|29" is
    // column 29. The ids have gaps, for example 173 and 174, and the two forms differ in detail:
    // TxtDueDays is "DueDays" on 5 but "Due Days" on 4, and the total fields pair value with rate
    // on 5 but rate with value on 4. Keep such differences when editing.
    const QStringList expected = {
        "156|5|TB|TxtDueDays| |LblDueDay|DueDays",
        "157|5|DT|DTPDueDate| |LblDueDt|Due Date",
        "158|5|TB|txtGRNNo|CmdGRN|LblGrnNo|Grn No",
        "159|5|DT|DTPGRNDate| |LblGrnDt|GRN Date",
        "160|5|TB|TxtOrderNo| |LblOrdNo|OrdNo",
        "161|5|DT|DTPOrderDate| |LblOrdDt|Order Date",
        "162|5|CB|CboGdn| |LblGdn|Godown",
        "163|5|TB|TxtBillNo| |LblBillNo|Party Bill No",
        "164|5|CB|CboCost| |LblCost|Cost",
        "165|5|TB|TxtDiscVal|TxtDiscRate|LblDisc|Discount",
        "166|5|TB|TxtSTaxVal|TxtSTaxRate|CboTax|Tax",
        "167|5|TB|TxtAOVal|TxtAORate|LblAO|Add Other",
        "168|5|TB|TxtLOVal|TxtLORate|LblLO|Less Other",
        "169|5|TB|TxtFGVal|TxtFGRate|Label1|Add on Free Goods",
        "170|5|CH|ChkUpStk| | |Don't Update Stock",
        "171|5|TB|txtRmk| |LblRmk|Narration",
        "172|5|FG|FG|1| |Prod.Code",
        "175|5|FG|FG|5| |Bal. Stk.",
        "176|5|FG|FG|7| |Free Qty",
        "179|5|FG|FG|10| |Actual Rate",
        "180|5|FG|FG|11| |MRP",
        "181|5|FG|FG|12| |Amount",
        "182|5|FG|FG|13| |Disc Rate",
        "183|5|FG|FG|14| |Disc Val",
        "184|5|FG|FG|15| |Disc Rate2",
        "185|5|FG|FG|16| |Disc Val2",
        "186|5|FG|FG|17| |Tax Type",
        "187|5|FG|FG|18| |Tax %",
        "188|5|FG|FG|19| |Tax Val",
        "189|5|FG|FG|20| |Total Amount",
        "190|5|FG|FG|21| |Stockist Rate",
        "191|5|FG|FG|22| |Retail Rate",
        "192|5|DT|DTPBillDate| |LblBillDt|Bill Date",
        "193|4|TB|TxtDueDays| |LblDueDay|Due Days",
        "194|4|DT|DTPDueDate| |LblDueDt|DueDate",
        "195|4|TB|TxtDcNo|CmdDC|LblDcNo|DC No.",
        "196|4|CB|CboSalName|TxtSalCode|LblSalMan|Sales Man",
        "197|4|TB|TxtOrderNo| |LblOrdNo|Order No",
        "198|4|DT|DTPOrderDate| |LblOrdDt|Order date",
        "199|4|TB|TxtDispDocNo| |LblDispNo|Dispatch Doc No.",
        "200|4|CB|CboCost| |LblCost|Cost",
        "201|4|CB|CboGdn| |LblGdn|Godown",
        "202|4|DT|DTPDCDate| |LblDCDt|DC Date",
        "203|4|TB|TxtDestination| |LblDest|Destination",
        "204|4|CB|CboArea| |lblArea|Sales Area",
        "205|4|DT|DTPDispDocDate| |LblDispDt|Dispatch Date",
        "206|4|TB|TxtDispTrue| |LblDispThru|Dispatch through",
        "207|4|CB|CboDrName| |Label6|Doctor's Name",
        "208|4|CB|CboPatName| |Label7|Patient Name",
        "209|4|TB|TxtAdd1| |Label4|Address",
        "210|4|TB|TxtCity| |Label2|City",
        "211|4|FG|FG|1| |Prod code",
        "216|4|FG|FG|7| |Free Qty",
        "218|4|FG|FG|9| |Actual Rate",
        "219|4|FG|FG|10| |Amount",
        "220|4|FG|FG|11| |Disc Rate",
        "221|4|FG|FG|12| |Disc value",
        "222|4|FG|FG|13| |Disc Rate 2",
        "223|4|FG|FG|14| |Disc value",
        "224|4|FG|FG|15| |TaxType",
        "225|4|FG|FG|16| |STax Rate",
        "226|4|FG|FG|17| |STax value",
        "227|4|FG|FG|18| |Add On FG",
        "228|4|FG|FG|19| |Add Other",
        "229|4|FG|FG|20| |Less Other",
        "230|4|FG|FG|21| |Tot Amount",
        "231|4|FG|FG|28| |MRP",
        "232|4|TB|TxtDiscRate|TxtDiscVal|LblDisc|Discount",
        "233|4|TB|TxtSTaxRate|TxtSTaxVal|CboTax|Tax",
        "234|4|TB|TxtAORate|TxtAOVal|LblAO|Add other",
        "235|4|TB|TxtLORate|TxtLOVal|LblLO|Less other",
        "236|4|TB|TxtFGRate|TxtFGVal|Label1|Add on Free Goods",
        "237|4|CB|TxtTermDelevary| |LblTerm|Terms Of Delivery",
        "238|4|CH|ChkUpStk| | |Don't Update Stock",
        "239|4|CB|CmbFrieghtType| |LblFrType|Frieght Type",
        "240|4|TB|TxtFrieghtValue| |LblFrVal|Frieght Value",
        "241|4|TB|txtRmk| |LblRmk|Narration",
        "242|5|FG|FG|29| |GRNNo",
        "243|4|FG|FG|31| |Profit",
        "244|4|FG|FG|33| |DC No",
        "245|4|LB|lblDoctor| |LblDrName|Doctor",
        "246|4|LB|lblPatient| |LblPatName|Patient",
        "247|4|LB|LblNetPrft| |Label3|Total Profit",
        "248|4|LB|LblTotFG| |LblFGT|Free Goods Total",
        "249|5|LB|LblTotFG| |LblFGT|Free Goods Total",
        "250|6|FG|FG|1| |Prod.Code",
        "251|6|FG|FG|8| |Rate",
        "252|6|FG|FG|9| |Stockist Rate",
        "253|6|FG|FG|11| |MRP",
    };
    set().execute("Delete from FormDef2");
    utilities::UpCustVevare();
    // Compared as one text in id order, so an extra, missing or misplaced row fails just as a
    // wrong caption does.
    EXPECT_EQ(dumpRows(set(), "Select FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, CtrlCaption "
                              "from FormDef2 order by FormDef2Id")
                  .join('\n')
                  .toStdString(),
              expected.join('\n').toStdString());
    // Covers the seven written columns that the list above omits. They are the same in every
    // default row, so one count of 89 checks them.
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where FontName = ' ' and CtrlDefault = ' ' and CtrlAlign = 0 "
                          "and CtrlTop = 0 and CtrlLeft = 0 and CtrlWidth = 0 and CtrlTabStop = 0")[0]
                  .toInt(),
              89);
}

} // namespace

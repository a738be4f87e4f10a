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

const char* kWritten = "FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, FontName, CtrlCaption, "
                       "CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, CtrlDefault";

using vv::test::dumpRows;

class UpCustTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        for (const char* name : {"First Traders", "Second Traders"})
            ASSERT_NO_FATAL_FAILURE(addCompany(name));
        ASSERT_TRUE(app::openCompany(2, 2));
        tpl = folder->open("VXDATS.MDB");
    }
    db::Connection& set() const { return *ctx().gCnSet; }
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

    EXPECT_EQ(dumpRows(set(), "Select FormDef1Id, NewId, FormName, DocId, FormDef1Ext from FormDef1 order by FormDef1Id")
                  .join(" / ").toStdString(),
              "4|2|FrmSalesPhrmI|93|  / 5|2|FrmPurPhrmI|92|  / 6|2|FrmOpStkPhrm|99| ");
    // Every written column as the shipped template has it, apostrophes included.
    const QString rows = QStringLiteral("Select %1 from FormDef2 order by FormDef2Id").arg(kWritten);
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
    const auto add = [&](QWidget* w, const char* name) { w->setObjectName(name); return w; };
    add(new QLineEdit(&window), "txtGRNNo");
    add(new QPushButton(&window), "CmdGRN");
    add(new QLabel("GRN", &window), "LblGrnNo");
    add(new QLineEdit(&window), "TxtNotListed");
    auto* grid = new ui::FlexGrid(&window);
    grid->setObjectName("Fg");
    grid->setCols(30);
    ApplyFormDef(&window, 92);
    EXPECT_FALSE(window.findChild<QWidget*>("txtGRNNo")->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QWidget*>("CmdGRN")->isVisibleTo(&window));
    EXPECT_EQ(window.findChild<QLabel*>("LblGrnNo")->text(), "Grn No");
    EXPECT_TRUE(window.findChild<QWidget*>("TxtNotListed")->isVisibleTo(&window));
    EXPECT_EQ(grid->colWidth(29), 0);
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

    const auto row = [&](int id) {
        return dumpRows(set(), QStringLiteral("Select %1, Required, CtrlValidation, CtrlCompulsory from FormDef2 where "
                                          "FormDef2Id = %2").arg(kWritten).arg(id)).value(0);
    };
    EXPECT_EQ(row(195), "195|4|TB|TxtDcNo|CmdDC|LblDcNo| |DC No.|0|0|0|0|0| |0|N|1");
    EXPECT_EQ(row(219), "219|4|FG|FG|10| | |Amount|0|0|0|0|0| |1||0");
    EXPECT_EQ(row(250), "250|6|FG|FG|1| | |Prod.Code|0|0|0|0|0| |1||0");
    EXPECT_EQ(row(300), "300|9|TB|TxtOwn|<null>|<null>|<null>|Own|<null>|<null>|<null>|<null>|<null>|<null>|0|<null>|<null>");
    EXPECT_EQ(row(301).section('|', 14, 14), "1");
    EXPECT_EQ(dumpRows(set(), "Select * from FormDef1 order by FormDef1Id").join(" / ").toStdString(),
              "4|2|FrmSalesPhrmI|93|  / 5|2|FrmPurPhrmI|92|  / 6|2|FrmOpStkPhrm|99|  / 9|2|FrmOwn|500|<null>");
    EXPECT_EQ(set().query("Select Count(*) from FormDef2")[0].toInt(), 91);

    const QStringList once = all();
    utilities::UpCustVevare();
    EXPECT_EQ(all().join("\n").toStdString(), once.join("\n").toStdString());
}

TEST_F(UpCustTest, AFailedRowIsReportedAndTheOthersAreKept)
{
    set().execute("Delete from FormDef2");
    set().execute("Create trigger NoRow before insert on FormDef2 when NEW.FormDef2Id in (170, 200) "
                  "begin select raise(abort, 'row refused'); end");
    scripted().expect("(Updateing pur customisation) row refused", ui::vbOK, "Information message");
    scripted().expect("(Updating customisation) row refused", ui::vbOK, "Information message");

    utilities::UpCustVevare();

    EXPECT_EQ(set().query("Select Count(*) from FormDef2")[0].toInt(), 87);
    EXPECT_FALSE(set().inTransaction());
    EXPECT_EQ(set().query("Select Count(*) from FormDef2 where FormDef1Id = 5 and Required = 0")[0].toInt(), 34);
}

} // namespace

// The entry-form customisation of the open company shapes a window as it
// loads: fields with their labels and companion controls shown or hidden,
// label captions, grid columns hidden or re-captioned.

#include "app/company.h"
#include "common/context.h"
#include "common/formdef.h"
#include "platform/ui/flexgrid.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class FormDefTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        buildWindow();
    }

    // A small sales window: the due-date, DC and discount fields, the tax
    // combo, the stock check box, a label array and the item grid.
    void buildWindow()
    {
        window = std::make_unique<QWidget>();
        auto* box = new QGroupBox(window.get());  // fields inside containers count too
        const auto add = [&](QWidget* w, const char* name) { w->setObjectName(name); return w; };
        add(new QLineEdit(box), "TxtDcNo");
        add(new QPushButton(box), "CmdDC");
        add(new QLabel("DC", box), "LblDcNo");
        add(new QLineEdit(window.get()), "TxtDiscRate");
        add(new QLineEdit(window.get()), "TxtDiscVal");
        add(new QLabel("Disc", window.get()), "LblDisc");
        add(new QLineEdit(window.get()), "TxtSTaxRate");
        add(new QComboBox(window.get()), "CboTax");
        add(new QCheckBox("Keep stock", window.get()), "ChkUpStk");
        add(new QLineEdit(window.get()), "TxtFGRate");
        add(new QLabel("FG 0", window.get()), "Label1_0");
        add(new QLabel("FG 1", window.get()), "Label1_1");
        add(new QLabel("Other", window.get()), "Label10");
        grid = new ui::FlexGrid(window.get());
        grid->setObjectName("Fg");
        grid->setCols(34);
        for (int c = 0; c < grid->cols(); ++c) {
            grid->setTextMatrix(0, c, "H" + QString::number(c));
            grid->setColWidth(c, 1000);
        }
    }

    QWidget* w(const char* name) const { return window->findChild<QWidget*>(name); }
    bool shown(const char* name) const { return w(name)->isVisibleTo(window.get()); }
    QString text(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    db::Connection& set() const { return *ctx().gCnSet; }
    void setRequired(int formDef2Id, int required) const
    {
        set().execute("Update FormDef2 set Required = ? where FormDef2Id = ?", {required, formDef2Id});
    }

    std::unique_ptr<QWidget> window;
    ui::FlexGrid* grid = nullptr;
};

TEST_F(FormDefTest, StoredRowsShowHideAndCaptionFieldsAndColumns)
{
    setRequired(195, 0);  // DC number: box, button and label
    setRequired(233, 0);  // tax: rate, value and the tax combo as its "label"
    setRequired(220, 0);  // grid column 11
    set().execute("Update FormDef2 set CtrlCaption = 'Value' where FormDef2Id = 219");  // column 10

    ApplyFormDef(window.get(), 93);

    EXPECT_FALSE(shown("TxtDcNo"));
    EXPECT_FALSE(shown("CmdDC"));
    EXPECT_FALSE(shown("LblDcNo"));
    EXPECT_EQ(text("LblDcNo"), "DC No.");  // hidden labels still take the caption
    EXPECT_FALSE(shown("TxtSTaxRate"));
    EXPECT_FALSE(shown("CboTax"));
    // Shown rows: every named control shows, the label takes the caption.
    EXPECT_TRUE(shown("TxtDiscRate") && shown("TxtDiscVal") && shown("LblDisc"));
    EXPECT_EQ(text("LblDisc"), "Discount");
    // A check box is no label: its own caption stays.
    EXPECT_EQ(window->findChild<QCheckBox*>("ChkUpStk")->text(), "Keep stock");
    // Every member of a label array takes the caption; a longer name is another control.
    EXPECT_EQ(text("Label1_0"), "Add on Free Goods");
    EXPECT_EQ(text("Label1_1"), "Add on Free Goods");
    EXPECT_EQ(text("Label10"), "Other");
    // Grid: a hidden column keeps its heading; a shown one keeps its width.
    EXPECT_EQ(grid->colWidth(11), 0);
    EXPECT_EQ(grid->textMatrix(0, 11), "H11");
    EXPECT_EQ(grid->textMatrix(0, 10), "Value");
    EXPECT_EQ(grid->colWidth(10), 1000);
    EXPECT_EQ(grid->textMatrix(0, 28), "MRP");
    EXPECT_EQ(grid->textMatrix(0, 2), "H2");  // no row for column 2

    // Switched on again, the controls come back.
    setRequired(195, 1);
    ApplyFormDef(window.get(), 93);
    EXPECT_TRUE(shown("TxtDcNo") && shown("CmdDC") && shown("LblDcNo"));
}

TEST_F(FormDefTest, OnlyTheOpenCompanysRowsOfTheKindApply)
{
    // Another company's definition of the same kind hides the DC field.
    set().execute("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId) values (7, 2, 'FrmSalesPhrmI', 93)");
    set().execute("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, "
                  "CtrlCaption) values (300, 7, 'TB', 'TxtDcNo', ' ', 'LblDcNo', 0, 'Other DC')");
    ApplyFormDef(window.get(), 93);
    EXPECT_TRUE(shown("TxtDcNo"));
    EXPECT_EQ(text("LblDcNo"), "DC No.");

    // A kind without rows leaves the window exactly as designed.
    buildWindow();
    ApplyFormDef(window.get(), 94);
    EXPECT_EQ(text("LblDcNo"), "DC");
    for (int c = 0; c < grid->cols(); ++c) {
        EXPECT_EQ(grid->colWidth(c), 1000);
        EXPECT_EQ(grid->textMatrix(0, c), "H" + QString::number(c));
    }
}

TEST_F(FormDefTest, AFailingRowIsReportedAndTheOthersStillApply)
{
    set().execute("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId) values (7, 1, 'FrmTest', 500)");
    set().execute("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, "
                  "CtrlCaption) values (300, 7, 'FG', 'FG', '99', ' ', 1, 'Far'), "
                  "(301, 7, 'FG', 'FG', '3', ' ', 0, 'Near'), (302, 7, 'TB', 'TxtDcNo', ' ', 'LblDcNo', 0, 'DC')");
    scripted().expect("Update customisation settings: Subscript out of range", ui::vbOK, "Informative message");
    ApplyFormDef(window.get(), 500);
    EXPECT_EQ(grid->colWidth(3), 0);
    EXPECT_FALSE(shown("TxtDcNo"));

    // A window without the item grid: each grid row is reported, the fields still apply.
    auto plain = std::make_unique<QWidget>();
    auto* box = new QLineEdit(plain.get());
    box->setObjectName("TxtDcNo");
    scripted().expect("Update customisation settings: ", ui::vbOK, "Informative message");
    scripted().expect("Update customisation settings: ", ui::vbOK, "Informative message");
    ApplyFormDef(plain.get(), 500);
    EXPECT_FALSE(box->isVisibleTo(plain.get()));
}

TEST_F(FormDefTest, SettingsFileWithoutTheTablesAsksForTheNewFiles)
{
    set().execute("Drop table FormDef2");
    scripted().expect("This is new release of 'Tarnvale'. Please make X1, X2 files for this company. For assistance "
                      "please contact\r\n\r\n",
                      ui::vbOK, "Important message");
    ApplyFormDef(window.get(), 93);
    EXPECT_TRUE(shown("TxtDcNo"));
    EXPECT_EQ(text("LblDcNo"), "DC");
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbExclamation);
}

} // namespace

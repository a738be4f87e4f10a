// The report frame the later reports are profiles of: account pickers of
// every variant, the destination variants' enabling, the empty cost-centre
// list of a company without cost centres, the hand-over kind, and the template runs'
// parameter sets and data files.

#include "ledger_fixture.h"

#include "app/appwindows.h"
#include "reports/books/RptLedger.h"
#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Adds nothing to LedgerTest. The subclass only gives these tests a suite name of their own.
class ReportFrameTest : public test::LedgerTest {};

TEST_F(ReportFrameTest, PickersOfEveryVariantLookUpUnderTheirGroupTypes)
{
    using K = reports::AccountPickerSpec::Kind;
    // One row is one lookup. An empty types list puts no group type on the picker, and an empty
    // message means the entry must be found. The id is compared in every row, so a refused entry
    // must give 0, while code and name are compared only on success. The typed text is untidy on
    // purpose: " a01 " must still find A01, so blanks and case may not matter.
    struct Case {
        K kind;
        QStringList types;
        bool byName;
        QString typed;
        QString message;  // empty: found
        qint64 id;
        QString code, name;
    } cases[] = {
        {K::Account, {}, false, " a01 ", "", A, "A01", "Arun Medicals"},
        {K::Account, {}, true, "  ESHAN traders", "", E, "E01", "Eshan Traders"},
        {K::Account, {"BANK"}, false, "bk1", "", Bank, "BK1", "City Bank"},
        {K::Account, {"BANK"}, false, "A01", "There is no Account with this code!", 0, "", ""},
        {K::Account, {"BANK"}, true, "Arun Medicals", "There is no Account with this name!", 0, "", ""},
        {K::Group, {}, false, "sd", "", 4, "SD", "Sundry Debtors"},
        {K::Group, {"ASST", "LIAB"}, true, "sundry creditors", "", 5, "SC", "Sundry Creditors"},
        {K::Group, {"ASST"}, true, "Bank Accounts", "There is no Account with this name!", 0, "", ""},
        {K::IdBox, {}, false, "101", "", A, "101", "Arun Medicals"},
        {K::IdBox, {}, false, "1o1", "Please enter the numeric code.", 0, "", ""},
        {K::IdBox, {}, false, "999", "Could not find name corresponding to 999", 0, "", ""},
        {K::IdBox, {}, true, "Nobody", "Could not find name Nobody", 0, "", ""},
    };
    for (const Case& c : cases) {
        // Names the typed text in any failure below, since all rows share the same expectations.
        SCOPED_TRACE(c.typed.toStdString());
        QWidget window;
        // A new picker for each row, so an id found by one row can't pass for the result of the
        // next. It is declared after its parent window and so is destroyed before it.
        reports::AccountPicker p(&window, {c.kind, c.types});
        p.fill(mst(), 1);
        // The registers' id box refuses a code that is no number as a check of the entry.
        if (!c.message.isEmpty())
            scripted().expect(c.message, ui::vbOK,
                              c.message == "Please enter the numeric code." ? QString("Validation message") : QString());
        bool ok = false;
        if (c.byName) {
            // Sets the text without choosing a list entry, so validateName has to resolve the name
            // from what was typed.
            p.name->setEditText(c.typed);
            ok = p.validateName();
        } else {
            p.code->setText(c.typed);
            ok = p.validateCode();
        }
        // Checked inside the loop so that a message that did not come is reported against its own
        // row.
        scripted().verify();
        EXPECT_EQ(ok, c.message.isEmpty());
        EXPECT_EQ(p.id(), c.id);
        if (ok) {
            EXPECT_EQ(p.code->text(), c.code);
            EXPECT_EQ(p.nameText(), c.name);
        }
    }
    // The list holds the names of the picker's types only, by name.
    QWidget window;
    reports::AccountPicker banks(&window, {K::Account, {"BANK"}});
    banks.fill(mst(), 1);
    QStringList names;
    for (int i = 0; i < banks.name->count(); ++i)
        names << banks.name->itemText(i);
    EXPECT_TRUE(names.contains("City Bank"));
    EXPECT_FALSE(names.contains("Arun Medicals"));
    // QString's < compares by character code, so capitals sort before small letters. An empty list
    // would pass here too; the check for City Bank above rules that out.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A report of each destination variant, as the later windows are made.
class Probe : public reports::ReportCriteriaWindow {
public:
    explicit Probe(reports::DestinationVariant v)
        : ReportCriteriaWindow(layout(v), nullptr)
    {
    }
    // Static because the constructor calls it while building the base class, before any member of
    // Probe exists.
    static reports::CriteriaLayout layout(reports::DestinationVariant v)
    {
        reports::CriteriaLayout l;
        l.name = "frmProbe";
        l.caption = "Probe";
        l.dates = {{"DTPFrDt", "From Date", "dd/MM/yyyy", reports::DateDefault::YearStart, true}};
        l.destination = v;
        l.table = {"JVTempReg", "TempId", "SrNo"};
        // The window offers its run id as a property of this name, which the test below reads
        // back.
        l.runProperty = "lngTempId";
        return l;
    }
    // Accepting everything lets a click on Ok go straight on to run(), which only counts its
    // calls.
    bool validate() override { return true; }
    void run() override { ++runs; }
    int runs = 0;
};

TEST_F(ReportFrameTest, DestinationVariantsSwitchTheirOwnControls)
{
    using V = reports::DestinationVariant;
    Probe registers(V::Registers);
    EXPECT_FALSE(registers.findChild<QGroupBox*>("frPrMode"));
    EXPECT_FALSE(registers.txtFileName->isEnabled());
    registers.optFile->setChecked(true);
    EXPECT_TRUE(registers.txtFileName->isEnabled());
    // Choosing the printer clears the file option, as the two exclude each other, and the file
    // name must be locked again. Checking both directions shows that the box follows the choice
    // and isn't just opened once.
    registers.optPrinter->setChecked(true);
    EXPECT_FALSE(registers.txtFileName->isEnabled());
    EXPECT_EQ(registers.destination()->firstPage(), 1);

    Probe statements(V::Statements);
    // Stops the test if either button is missing, because both are dereferenced below.
    ASSERT_TRUE(statements.destination()->OptA4 && statements.destination()->Opt12);
    EXPECT_TRUE(statements.destination()->OptA4->isChecked());
    EXPECT_EQ(statements.destination()->pageLines(), 65);
    statements.destination()->Opt12->setChecked(true);
    // The page length follows the paper choice: 65 lines with OptA4, 69 once Opt12 is checked.
    EXPECT_EQ(statements.destination()->pageLines(), 69);
    // Checking Opt12 just before would have cleared this button if paper and print mode shared one
    // exclusive group.
    EXPECT_TRUE(statements.printMode("optTextMode")->isChecked());  // the print modes stay a group of their own

    // The run id under the layout's name; Ok runs the report after its check.
    EXPECT_EQ(statements.property("lngTempId").toLongLong(), 0);
    // click() calls its handlers before it returns, so the count can be read at once, without an
    // event loop.
    statements.cmdOk->click();
    EXPECT_EQ(statements.runs, 1);
}

TEST_F(ReportFrameTest, WithoutCostCentresTheListStaysEmptyAndTheHandOverIsTakenAtEveryShowing)
{
    mainWindow->show();
    // Must be set before the window is opened, since the window takes the document id over as it
    // is shown.
    ctx().gDocId = 5;
    // Queued before the login and verified after the window is open, so the message may come at
    // any point between the two.
    scripted().expect("You have not yet created any cost centre.", ui::vbOK, "Information message");
    logInAsSuperUser();
    auto* w = qobject_cast<reports::RptLedger*>(app::openRegisteredWindow("RptLedger"));
    ASSERT_TRUE(w);
    scripted().verify();
    EXPECT_EQ(w->cboCost->count(), 0);
    // With no entry to choose, the cost centre id must read 0.
    EXPECT_EQ(w->costId(), 0);
    EXPECT_EQ(w->handedDocId(), 5);
    // A different id from the first, so that the 7 below can only come from the second opening. A
    // window that read the id just once, when it was built, would still answer 5.
    ctx().gDocId = 7;
    EXPECT_EQ(app::openRegisteredWindow("RptLedger"), w);  // one instance
    EXPECT_EQ(w->handedDocId(), 7);
}

TEST_F(ReportFrameTest, TemplateRunsTakeTheirCompanySetParametersFilterAndDataFiles)
{
    Context& c = ctx();
    // The apostrophe must reach the CompName parameter unchanged, neither doubled nor escaped.
    c.gCompName = "O'Brien Pharma";
    c.gCompAdd1 = "1 Road";
    c.gCompAdd2 = "Ward 2";
    c.gCompCity = "Kollam";
    c.gCompPin = "691001";
    c.gCompState = "Kerala";
    c.gCompPhone = "2233";
    c.gCompLine2 = "";
    // Each company set is pinned by the parameters it must pass and those it must leave out. The
    // phone differs by set: from the same 2233, Ledger makes "2233," and Full "2233". An empty
    // phone skips that comparison, as Registers passes no phone at all.
    struct Case {
        reports::CompanySet set;
        QStringList present, absent;
        QString phone;
    } cases[] = {
        {reports::CompanySet::Ledger, {"CompName", "CompAdd1", "CompAdd2", "CompCity", "CompPin", "CompPhone"},
         {"CompState"}, "2233,"},
        {reports::CompanySet::Registers, {"CompName", "CompAdd1", "CompCity", "CompPin"},
         {"CompAdd2", "CompState", "CompPhone"}, ""},
        {reports::CompanySet::Full, {"CompName", "CompAdd2", "CompState", "CompPhone"}, {}, "2233"},
    };
    for (const Case& k : cases) {
        reports::TemplateRun t;
        t.templateName = "\\rptLedger.rpt";
        t.company = k.set;
        t.parameters = {{"RptTitle", "Title"}};
        t.runColumn = "JVTempReg.TempId";
        t.runId = 9;
        // Adds the report's own condition to the filter, which also receives the run id condition
        // built from runColumn and runId.
        t.conditions = [](report::ReportFilter& f) { f.between("File1.DocDate", QDate(2024, 4, 1), QDate(2024, 5, 1)); };
        t.dataFiles = {"work", "year", "masters", "definitions"};
        report::ReportJob job;
        // Left in the job beforehand to show that filling it drops the parameters of an earlier
        // run.
        job.setParameter("Stale", 1);
        reports::fillTemplateJob(job, t, report::Destination::File, "out.pdf");
        for (const QString& p : k.present)
            EXPECT_TRUE(job.hasParameter(p)) << p.toStdString();
        for (const QString& p : k.absent)
            EXPECT_FALSE(job.hasParameter(p)) << p.toStdString();
        EXPECT_FALSE(job.hasParameter("Stale"));
        EXPECT_EQ(job.parameter("CompName").toString(), "O'Brien Pharma");
        if (!k.phone.isEmpty())
            EXPECT_EQ(job.parameter("CompPhone").toString(), k.phone);
        // The run id condition comes first and the report's own follows, each in brackets and
        // joined by AND. Values appear as placeholders: one for the run id 9 and two for the ends
        // of the date range.
        EXPECT_EQ(job.filter().sql(), "(JVTempReg.TempId = ?) AND (File1.DocDate BETWEEN ? AND ?)");
        // Each data file is asked for by a short key and must come back as the matching path from
        // the context, so no two keys may be mixed up.
        EXPECT_EQ(job.dataFile("work"), c.gWorkDbPath);
        EXPECT_EQ(job.dataFile("year"), c.gYearDbPath);
        EXPECT_EQ(job.dataFile("masters"), c.gMstDbPath);
        EXPECT_EQ(job.dataFile("definitions"), c.gDatSetDbPath);
        EXPECT_EQ(job.destination(), report::Destination::File);
        EXPECT_EQ(job.fileName(), "out.pdf");
        // Only the last part of the path is compared, so the template folder may differ between
        // machines. The leading backslash of templateName must not survive in the file name; where
        // a backslash is no path separator, it would show up here.
        EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "rptLedger.rpt");
    }
}

} // namespace

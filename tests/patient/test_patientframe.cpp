/*
 * Checks the patient frame of a sales window, which keeps one PatInfo row per retail bill and
 * shows it again later. A test sets the window up with clearForNextBill and then setMode, types
 * into the boxes and calls save with the bill's number and date; showFor loads a stored bill
 * instead. A frame that was not set to retail shows labels in place of the boxes and stores
 * nothing. Clicking the doctor label can open the dialog that the counter also uses, so the last
 * state of that shared dialog matters too.
 */
#include "entries/sales/patient.h"
#include "entries/sales/patientframe.h"
#include "masters/patients/FrmPatInfo.h"
#include "patient_fixture.h"
#include "support/scripted_messages.h"
#include "support/standin_counter.h"

#include <memory>

using namespace vv;
using entries::sales::PatientFrame;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// The window owns the frame as its Qt parent, so frame is a plain pointer that ends with the
// window and must not be deleted by itself.
class PatientFrameTest : public vv::test::PatientTest {
protected:
    void SetUp() override
    {
        PatientTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        window = std::make_unique<QWidget>();
        // Leaving the patient box rewrites the end of this title, so it starts with the walk-in
        // wording.
        window->setWindowTitle("Sales Bill\\Invoice Walk In");
        frame = new PatientFrame(window.get());
    }
    void TearDown() override
    {
        // The window, and the frame with it, goes before the base class takes down what SetUp
        // prepared.
        window.reset();
        PatientTest::TearDown();
    }

    // A retail window as it stands after loading: a new bill.
    void retailNewBill()
    {
        // Without this the frame stays hidden and only its labels show, so nothing could be typed
        // into the boxes.
        frame->setRetail(true);
        frame->clearForNextBill();
        frame->setMode(PatientFrame::Mode::New);
        activate(window.get());
    }
    QComboBox* patient() { return cbo(frame, "CboPatName"); }
    QComboBox* doctor() { return cbo(frame, "CboDrName"); }
    // The labels are looked up under labels(), not under the frame, because that widget is visible
    // while the frame is hidden.
    QString label(const char* name) { return ctl<QLabel>(frame->labels(), name)->text(); }

    std::unique_ptr<QWidget> window;
    PatientFrame* frame = nullptr;
};

TEST_F(PatientFrameTest, AWalkInBillStoresWalkInWithOneBlankAndTheFirstRowOfTheYearIsOne)
{
    // Nothing is typed, so the defaults are what gets stored: "Walk In" gains one blank and the
    // empty doctor becomes a single blank.
    retailNewBill();
    EXPECT_EQ(patient()->currentText(), "Walk In");
    EXPECT_EQ(doctor()->currentText(), "");
    ASSERT_TRUE(frame->save(kRetailBill, kBillDate));
    EXPECT_EQ(frame->lngSalPatId(), 1);
    EXPECT_EQ(frame->PatSPId(), kRetailBill);
    // Every text column holds at least one blank.
    EXPECT_EQ(patRows("*"), (QStringList{"1|42|0| |2024-06-03|Walk In | | | | |0| | | | | | |<null>"}));
}

TEST_F(PatientFrameTest, SavingABillAgainUpdatesItsRowInPlace)
{
    // Another bill's row with id 7 makes the new row 8, and shows that later updates leave other
    // bills alone.
    year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, DrName) VALUES (7, 99, 'Other ', 'Dr Old ')");
    retailNewBill();
    typeInto(doctor(), "Dr Mehta");
    typeInto(patient(), "Ravi");
    ASSERT_TRUE(frame->save(kRetailBill, kBillDate));
    EXPECT_EQ(frame->lngSalPatId(), 8);  // the largest id plus one

    // The bill is shown and saved again from what it shows, then with a new patient.
    frame->showFor(kRetailBill);
    frame->setMode(PatientFrame::Mode::Edit);
    // Only the date differs, so 2024-06-04 in the row proves that it was written again. The names
    // shown already end in a blank and gain no second one.
    ASSERT_TRUE(frame->save(kRetailBill, kBillDate.addDays(1)));
    EXPECT_EQ(patRows("PatInfoId, SPId, PatName, DrName, MedDate"),
              (QStringList{"7|99|Other |Dr Old |<null>", "8|42|Ravi |Dr Mehta |2024-06-04"}));
    typeInto(patient(), "Sita");
    ASSERT_TRUE(frame->save(kRetailBill, kBillDate));
    // A new patient on the same bill replaces the name in row 8 and does not add a row.
    EXPECT_EQ(frame->lngSalPatId(), 8);
    EXPECT_EQ(patRows(), (QStringList{"7|99|Other |Dr Old ", "8|42|Sita |Dr Mehta "}));
}

TEST_F(PatientFrameTest, StoredNamesAreOfferedAsStoredAndBlankOnesAreNot)
{
    year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, DrName) VALUES "
                   "(1, 1, 'Walk In ', 'Dr Rao '), (2, 2, '   ', ''), (3, 3, NULL, NULL), "
                   "(4, 4, 'Sita ', 'Dr Rao '), (5, 5, 'Sita', ' ')");
    retailNewBill();
    // Rows 1 and 4 share a doctor, who is offered once. Empty, Null and all-blank names are left
    // out.
    EXPECT_EQ(items(doctor()), (QStringList{"Dr Rao "}));
    // "Sita" and "Sita " are different stored texts, so both are offered. items() sorts them, so
    // the order in the box is not checked here.
    EXPECT_EQ(items(patient()), (QStringList{"Sita", "Sita ", "Walk In "}));
    EXPECT_EQ(patient()->currentText().trimmed(), "Walk In");
}

TEST_F(PatientFrameTest, AfterANamedDoctorsBillTheNextBillKeepsTheDoctorAndIsForWalkIn)
{
    retailNewBill();
    typeInto(patient(), "Ravi");
    typeInto(doctor(), "Dr Mehta");
    typeInto(txt(frame, "TxtAdd1"), "12 Hill Road");
    typeInto(txt(frame, "TxtCity"), "Pune");
    ASSERT_TRUE(frame->save(kRetailBill, kBillDate));

    // Clearing after a bill with a named doctor resets only the patient; doctor, address and city
    // carry over to the next bill.
    frame->clearForNextBill();  // the window is cleared for the next bill
    frame->setMode(PatientFrame::Mode::New);
    // The doctor returns in its stored form, with the blank.
    EXPECT_EQ(doctor()->currentText(), "Dr Mehta ");
    EXPECT_EQ(patient()->currentText().trimmed(), "Walk In");
    EXPECT_EQ(txt(frame, "TxtAdd1")->text(), "12 Hill Road");
    EXPECT_EQ(txt(frame, "TxtCity")->text(), "Pune");
    EXPECT_TRUE(doctor()->findText("Dr Mehta ") >= 0);

    // The doctor carried over is stored with one blank, not a second one.
    year().execute("INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate) VALUES (43, 210, 1, 1, '2024-06-03')");
    // Bill 43 has no patient row yet, so this save adds row 2 and leaves bill 42's row as it was.
    ASSERT_TRUE(frame->save(43, kBillDate));
    EXPECT_EQ(patRows(), (QStringList{"1|42|Ravi |Dr Mehta ", "2|43|Walk In |Dr Mehta "}));
}

TEST_F(PatientFrameTest, ANameTakesFortyNineTypedCharacters)
{
    retailNewBill();
    for (QComboBox* box : {patient(), doctor()}) {
        // Of the 55 characters typed the box keeps 49.
        typeInto(box, QString(55, u'a'));
        EXPECT_EQ(box->currentText().size(), 49) << box->objectName().toStdString();
        // Backspace still works on a full name, and one character can then be typed again.
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace leaves 48 characters, so "b" fills the last place and "c" is refused.
        QTest::keyClicks(box, "bc");
        EXPECT_EQ(box->currentText(), QString(48, u'a') + u'b');
    }
    // The apostrophe is dropped while the characters around it go in.
    typeInto(txt(frame, "TxtCity"), "O'Neil");
    EXPECT_EQ(txt(frame, "TxtCity")->text(), "ONeil");
}

TEST_F(PatientFrameTest, LeavingThePatientNamesTheWindow)
{
    retailNewBill();
    typeInto(patient(), "Ravi");
    // Moving the focus is what makes the frame treat the patient as entered; the title then ends
    // in the patient's name in place of "Walk In".
    doctor()->setFocus();
    EXPECT_EQ(window->windowTitle(), "Sales Bill\\Invoice - Ravi");
}

TEST_F(PatientFrameTest, AStoredBillsLabelsShowItsDoctorAndPatient)
{
    // The address and city have blanks on both sides. The boxes show them trimmed, while the
    // labels show the names exactly as stored.
    year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, DrName, PatAdd1, PatCity) "
                   "VALUES (3, 41, 'Sita ', 'Dr Rao ', ' 5 Lane ', ' Goa ')");
    // setRetail is not called, so this is the wholesale view.
    frame->clearForNextBill();
    activate(window.get());
    EXPECT_FALSE(frame->isVisible());  // wholesale: the labels, not the frame
    EXPECT_TRUE(frame->labels()->isVisible());

    frame->showFor(kWholesaleBill);
    frame->setMode(PatientFrame::Mode::Shown);
    EXPECT_EQ(label("lblDoctor"), "Dr Rao ");
    EXPECT_EQ(label("lblPatient"), "Sita ");
    EXPECT_EQ(txt(frame, "TxtAdd1")->text(), "5 Lane");
    EXPECT_EQ(txt(frame, "TxtCity")->text(), "Goa");

    frame->ShowPatLabels(kRetailBill);  // no row: the labels stay
    EXPECT_EQ(label("lblDoctor"), "Dr Rao ");

    // In Shown mode a click on the doctor label brings only this message. The answer is scripted
    // first because the click does not return until the box is dealt with.
    scripted().expect("Presently this bill is not in 'add' or 'edit' mode.", ui::vbOK, "Control message");
    QTest::mouseClick(ctl<QLabel>(frame->labels(), "lblDoctor"), Qt::LeftButton);
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);

    frame->clearForNextBill();
    EXPECT_EQ(label("lblDoctor"), "");
    EXPECT_EQ(label("lblPatient"), "");
}

TEST_F(PatientFrameTest, AfterACounterOpeningTheInvoicesDialogWritesNothing)
{
    vv::test::StandinCounterRegistration registration;
    vv::test::StandinCounter* counter = registration.counter();
    counter->setDate(kBillDate);
    whenModal([](QDialog* d) { d->findChild<QPushButton*>("CmdCancel")->click(); });
    counter->openPatientDialog();
    // The starting point of the test: the shared dialog still stands as the counter left it, at 1,
    // and opening it from the invoice has to change that.
    ASSERT_EQ(masters::patients::FrmPatInfo::instance()->intDecide(), 1);
    counter->blnAddNew = true;  // what the counter's own work may leave there

    frame->clearForNextBill();
    frame->setMode(PatientFrame::Mode::New);
    activate(window.get());
    whenModal([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Patient Info");
        // Opened from the invoice, the dialog has no customer number to show.
        EXPECT_EQ(d->findChild<QLabel*>("LblSrNo")->text(), "");
        // Both names are filled in, so the empty tables below cannot be put down to the check for
        // missing names.
        d->findChild<QComboBox*>("CboDrName")->setEditText("Dr Rao");
        d->findChild<QComboBox*>("CboPatName")->setEditText("Sita");
        d->findChild<QPushButton*>("CmdSave")->click();
        EXPECT_TRUE(d->isVisible());  // Save does nothing here
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    frame->lblDoctor_Click();
    auto* dialog = masters::patients::FrmPatInfo::instance();
    // The opening from the invoice has replaced both the counter's 1 and its parent window.
    EXPECT_EQ(dialog->intDecide(), 0);
    EXPECT_EQ(dialog->pubParent(), window.get());
    EXPECT_EQ(patRows(), QStringList());
    EXPECT_EQ(cntRows(), QStringList());
    EXPECT_TRUE(counter->blnAddNew);
}

TEST_F(PatientFrameTest, AFailedPatientSaveIsReportedAndTheBillStays)
{
    // The trigger acts on inserts only. The bill has no patient row yet, so its save has to insert
    // and fails.
    year().execute("CREATE TRIGGER no_patient BEFORE INSERT ON PatInfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    retailNewBill();
    scripted().expect("(Saving patient) ", ui::vbOK, "Information message");
    EXPECT_FALSE(frame->save(kRetailBill, kBillDate));
    // The failed save must not leave a transaction open on the year database, where the bills are
    // stored as well.
    EXPECT_FALSE(year().inTransaction());
    EXPECT_EQ(dumpRows(year(), "SELECT SPId FROM SP ORDER BY SPId"), (QStringList{"41", "42"}));
    EXPECT_EQ(patRows(), QStringList());
}

TEST_F(PatientFrameTest, AWholesaleSaveWritesNoPatientRow)
{
    frame->clearForNextBill();
    frame->setMode(PatientFrame::Mode::New);
    // The result is false although nothing failed and no message is expected, so a caller cannot
    // read false as an error by itself.
    EXPECT_FALSE(frame->save(kWholesaleBill, kBillDate));
    EXPECT_EQ(patRows(), QStringList());
}

} // namespace

namespace vv::test {
namespace {

// The names offered on every retail bill come from an index alone, however
// many patients the year holds.
TEST_F(PatientFrameTest, OfferedNamesAreReadFromAnIndexAlone)
{
    // Each column needs an index of its own, because the two names are read by separate queries.
    for (const char* column : {"PatName", "DrName"}) {
        // EXPLAIN QUERY PLAN returns the steps SQLite would take without running the query, so the
        // check needs no patients stored.
        const db::Recordset plan = ctx().gCnYear->query(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT DISTINCT %1 FROM PatInfo WHERE %1 IS NOT NULL AND Trim(%1) <> ''")
                .arg(column));
        QString details;
        for (size_t i = 0; i < plan.size(); ++i)
            details += plan.field(i, "detail").toString() + "\n";
        // SQLite writes COVERING INDEX when it takes all values from the index and reads no table
        // row; for PatName the index must be idx_PatInfo_PatName.
        EXPECT_TRUE(details.contains("COVERING INDEX idx_PatInfo_" + QString(column))) << details.toStdString();
    }
}

} // namespace
} // namespace vv::test

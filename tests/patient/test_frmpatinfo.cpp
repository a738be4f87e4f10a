#include "masters/patients/FrmPatInfo.h"
#include "patient_fixture.h"
#include "support/scripted_messages.h"
#include "support/standin_counter.h"

#include <vector>

using namespace vv;
using masters::patients::FrmPatInfo;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// The registration is a member, so it is built before SetUp and outlives TearDown; counter is only
// borrowed from it and is not deleted here.
class FrmPatInfoTest : public vv::test::PatientTest {
protected:
    void SetUp() override
    {
        PatientTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is asked for here
        // before the counter is touched.
        ASSERT_FALSE(HasFatalFailure());
        counter = registration.counter();
        // The counter's date, 2024-06-03, decides which SalCnt rows are the day's customers; rows
        // of other dates neither count for the number nor survive a registration.
        counter->setDate(kBillDate);
    }
    void TearDown() override
    {
        PatientTest::TearDown();
    }

    // The counter's F3 with a dialog filled and saved as given; returns the
    // customer number the dialog showed on opening.
    QString registerCustomer(const QString& doctor, const QString& patientName, const QString& add1 = QString())
    {
        // The steps hold references to this local and to the arguments, so they must run before
        // the method returns; the modal wait inside openPatientDialog sees to that.
        QString shown;
        whenModal([&](QDialog* d) {
            shown = d->findChild<QLabel*>("LblSrNo")->text();
            typeInto(cbo(d, "CboDrName"), doctor);
            typeInto(cbo(d, "CboPatName"), patientName);
            typeInto(txt(d, "TxtAdd1"), add1);
            d->findChild<QPushButton*>("CmdSave")->click();
        });
        counter->openPatientDialog();
        return shown;
    }

    vv::test::StandinCounterRegistration registration;
    vv::test::StandinCounter* counter = nullptr;
};

TEST_F(FrmPatInfoTest, CustomerNumbersAreTheSmallestFreeOneAndDayNumbersRunOn)
{
    struct Case {
        const char* what;
        const char* rows;  // SalCnt rows of the counter's date before the registration
        int srNo;
        int dayNo;
    };
    // The tuples are SalCntId, DayNo, SrNo and Billed, where '1' is billed and '2' is open. Only
    // open customers hold their number: with 1, 2 and 4 open the next is 3, and once 1 is billed
    // it is 1 again. The day number ignores billing and is the largest plus one, so four rows up
    // to 4 give 5.
    const std::vector<Case> cases = {
        {"first customer of the day", "", 1, 1},
        {"open customers 1, 2 and 4", "(1, 1, 1, '2'), (2, 2, 2, '2'), (3, 3, 4, '2')", 3, 4},
        {"customer 1 billed", "(1, 1, 1, '1'), (2, 2, 2, '2'), (3, 3, 4, '2'), (4, 4, 3, '2')", 1, 5},
        {"all open and in a row", "(1, 1, 1, '2'), (2, 2, 2, '2')", 3, 3},
        {"only billed customers", "(1, 1, 1, '1'), (2, 2, 2, '1')", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the work table is emptied between cases. PatInfo keeps its rows, which is why five
        // patients are counted at the end.
        work().execute("DELETE FROM SalCnt");
        // The first case has no tuples, and an INSERT with nothing after VALUES would be a syntax
        // error.
        if (*c.rows)
            work().execute(QStringLiteral("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, Billed) VALUES %1")
                               .arg(QLatin1String(c.rows)));
        // Without the counter's date the case's rows would be purged by the registration instead
        // of being counted.
        work().execute("UPDATE SalCnt SET DocDate = '2024-06-03'");
        // Cleared so that the check below sees this registration set it, not the one of the case
        // before.
        counter->blnAddNew = false;
        EXPECT_EQ(registerCustomer("Dr Rao", "Sita"), QString::number(c.srNo));
        EXPECT_TRUE(counter->blnAddNew);
        const QString patInfoId = year().query("SELECT Max(PatInfoId) FROM PatInfo")[0].toString();
        // The case's ids run from 1 without gaps, so the new row's id equals the row count. SalCnt
        // holds the names as typed, while PatInfo adds a blank to them.
        EXPECT_EQ(cntRows().last(), QStringLiteral("%1|%2|%3|2024-06-03|Sita|Dr Rao|%4|2")
                                        .arg(cntRows().size())
                                        .arg(c.dayNo)
                                        .arg(c.srNo)
                                        .arg(patInfoId));
    }
    // Each registration got a patient row of its own, the same patient or not.
    EXPECT_EQ(patRows("PatInfoId, SPId, CustNo, CustName, MedDate, PatName, PatAdd1, PatAdd2, PatAdd3, PatCity, "
                      "PatAge, DrName, HsplName, HsplCity, BillAmt")
                  .first(),
              "1|0|1| |2024-06-03|Sita | | | | |0|Dr Rao | | |<null>");
    EXPECT_EQ(patRows().size(), 5);
}

TEST_F(FrmPatInfoTest, RegisteringPurgesOtherDatesWithTheirStagedItems)
{
    // Two customers of the day before, one of the counter's date, one without a date and one of
    // the day after.
    work().execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, Billed) VALUES "
                   "(1, 1, 1, '2024-06-02', '1'), (2, 2, 2, '2024-06-02', '2'), (3, 1, 1, '2024-06-03', '2'), "
                   "(4, 1, 1, NULL, '2'), (5, 1, 5, '2024-06-04', '2')");
    work().execute("INSERT INTO SalCntDet (SalCntDetId, SalCntId, SrNo) VALUES (1, 1, 1), (2, 2, 1), (3, 3, 1), "
                   "(4, 3, 2), (5, 5, 1)");
    // Only customer 3 is of the counter's date, and it is open with number 1, so the next number
    // is 2. The 5 of the following day does not matter.
    EXPECT_EQ(registerCustomer("Dr Rao", "Sita"), "2");
    // The row without a date goes too. With only id 3 left, the new customer takes id 4, the one
    // just freed.
    EXPECT_EQ(dumpRows(work(), "SELECT SalCntId, DocDate FROM SalCnt ORDER BY SalCntId"),
              (QStringList{"3|2024-06-03", "4|2024-06-03"}));  // ids after the purge
    // Items 3 and 4 belong to the customer that stays; 1, 2 and 5 go with theirs.
    EXPECT_EQ(dumpRows(work(), "SELECT SalCntDetId FROM SalCntDet ORDER BY 1"), (QStringList{"3", "4"}));
}

TEST_F(FrmPatInfoTest, APatientAndADoctorAreRequired)
{
    // Gives the lists one stored name each, with the trailing blank that saving adds.
    year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, DrName) VALUES (1, 41, 'Sita ', 'Dr Rao ')");
    whenModal([](QDialog* d) {
        EXPECT_EQ(cbo(d, "CboPatName")->currentText(), "Walk In");
        EXPECT_EQ(items(cbo(d, "CboDrName")), (QStringList{"Dr Rao "}));
        // Spaces alone count as no name. One box is blank at a time, so each message can be tied
        // to its own box.
        cbo(d, "CboPatName")->setEditText("   ");
        cbo(d, "CboDrName")->setEditText("Dr Rao");
        scripted().expect("Enter Patient Name.", ui::vbOK, "Message");
        d->findChild<QPushButton*>("CmdSave")->click();
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);  // a plain box, no icon
        EXPECT_TRUE(d->isVisible());
        // After the message the focus is on the box that has to be filled.
        EXPECT_EQ(QApplication::focusWidget(), cbo(d, "CboPatName"));

        cbo(d, "CboPatName")->setEditText("Ravi");
        cbo(d, "CboDrName")->setEditText(" ");
        scripted().expect("Enter Doctor Name.", ui::vbOK, "Massage");
        d->findChild<QPushButton*>("CmdSave")->click();
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), cbo(d, "CboDrName"));
        // whenModal reports a dialog that its steps leave open, so they end by closing it.
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    counter->openPatientDialog();
    EXPECT_EQ(patRows().size(), 1);
    EXPECT_EQ(cntRows(), QStringList());
}

TEST_F(FrmPatInfoTest, CancelChangesNothing)
{
    // A customer of another date does not count, so the dialog shows 1. A registration would purge
    // this row, so finding it afterwards shows that Cancel did not purge either.
    work().execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, Billed) VALUES (1, 1, 1, '2024-06-01', '2')");
    whenModal([](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>("LblSrNo")->text(), "1");
        typeInto(cbo(d, "CboDrName"), "Dr Rao");
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    counter->openPatientDialog();
    EXPECT_FALSE(counter->blnAddNew);
    EXPECT_EQ(cntRows().size(), 1);
    EXPECT_EQ(patRows(), QStringList());

    // Escape is Cancel too.
    whenModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    counter->openPatientDialog();
    EXPECT_FALSE(counter->blnAddNew);
    EXPECT_EQ(cntRows().size(), 1);
}

TEST_F(FrmPatInfoTest, EachOpeningStartsAfreshAndTheNumberShownFollowsTheDay)
{
    // This registration takes number 1 and stays open, which makes the next opening show 2.
    registerCustomer("Dr Rao", "Sita", "5 Lane");
    whenModal([](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>("LblSrNo")->text(), "2");
        // The address typed for the first customer must not reappear for the next one.
        EXPECT_EQ(txt(d, "TxtAdd1")->text(), "");
        EXPECT_EQ(cbo(d, "CboPatName")->currentText(), "Walk In");
        EXPECT_EQ(items(cbo(d, "CboPatName")), (QStringList{"Sita "}));
        // Forty characters are typed and the city box keeps thirty.
        typeInto(txt(d, "TxtCity"), QString(40, u'c'));
        EXPECT_EQ(txt(d, "TxtCity")->text().size(), 30);
        // At most 49 typed characters; a full name, selected, is typed over.
        for (const char* name : {"CboPatName", "CboDrName"}) {
            SCOPED_TRACE(name);
            typeInto(cbo(d, name), QString(60, u'p'));
            EXPECT_EQ(cbo(d, name)->currentText(), QString(49, u'p'));
            typeInto(cbo(d, name), "Rama");
            EXPECT_EQ(cbo(d, name)->currentText(), "Rama");
        }
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    counter->openPatientDialog();
}

// The second customer of the same doctor and patient picks both names from
// the lists, which hold them as stored, with their blank.
TEST_F(FrmPatInfoTest, ANamePickedFromTheListsIsStoredWithOneBlank)
{
    // Typed without a blank, both names are stored with one, and the lists then offer them in that
    // form.
    registerCustomer("Dr Rao", "Walk In", "5 Lane");
    whenModal([](QDialog* d) {
        QComboBox* doctor = cbo(d, "CboDrName");
        // A failed ASSERT leaves only this lambda; whenModal then closes the dialog, so the test
        // cannot hang.
        ASSERT_EQ(doctor->count(), 1);
        doctor->setCurrentIndex(0);
        QComboBox* patient = cbo(d, "CboPatName");
        ASSERT_EQ(patient->count(), 1);
        patient->setCurrentIndex(0);
        typeInto(txt(d, "TxtAdd1"), "5 Lane ");
        d->findChild<QPushButton*>("CmdSave")->click();
    });
    counter->openPatientDialog();
    // The picked names already end in a blank, so adding another without looking would store two.
    // The address typed with its blank also ends up equal to the one typed without.
    EXPECT_EQ(patRows("PatName, DrName, PatAdd1"), (QStringList{"Walk In |Dr Rao |5 Lane ", "Walk In |Dr Rao |5 Lane "}));
    whenModal([](QDialog* d) {
        // One entry per list after two registrations: a name stored with a second blank would be
        // offered as another name.
        EXPECT_EQ(items(cbo(d, "CboDrName")), QStringList{"Dr Rao "});
        EXPECT_EQ(items(cbo(d, "CboPatName")), QStringList{"Walk In "});
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    counter->openPatientDialog();
}

TEST_F(FrmPatInfoTest, AWorkFileFailureKeepsThePatientRowAndNothingOfTheWorkFile)
{
    work().execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, Billed) VALUES (1, 1, 1, '2024-06-01', '2')");
    // The trigger is created after the row above, since from here on every insert into SalCnt
    // fails.
    work().execute("CREATE TRIGGER no_customer BEFORE INSERT ON SalCnt BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    whenModal([this](QDialog* d) {
        typeInto(cbo(d, "CboDrName"), "Dr Rao");
        typeInto(cbo(d, "CboPatName"), "Sita");
        scripted().expect("Saving ", ui::vbOK, "Information Message");
        d->findChild<QPushButton*>("CmdSave")->click();
        // The failed write must not leave its transaction open, even while the dialog is still
        // showing.
        EXPECT_FALSE(work().inTransaction());
        EXPECT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("CmdCancel")->click();
    });
    counter->openPatientDialog();
    // The patient row is in the other database and stays, with bill 0, although the customer was
    // not stored.
    EXPECT_EQ(patRows(), (QStringList{"1|0|Sita |Dr Rao "}));
    EXPECT_EQ(cntRows().size(), 1);  // the other date's customer was not deleted either
    EXPECT_FALSE(counter->blnAddNew);
}

} // namespace

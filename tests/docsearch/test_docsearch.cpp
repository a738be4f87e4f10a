/*
 * Drives the document pickers against rows inserted into an open company's year and masters
 * databases, and checks what they list and hand back. Each test inserts its documents, sets the
 * kind in the context's gDocId and any inputs on the dialog, and then calls show(), which builds
 * the list. Closing the dialog leaves the outcome in the shared context: gSrchDocId for the single
 * pickers, gSrchDocIds for the multiple one. Messages a showing will raise must be scripted before
 * show(), because they come up during that call.
 */
#include "common/context.h"
#include "entries/common/FrmMultiDocSrch.h"
#include "entries/common/docsearch.h"
#include "entries/common/frmSearchDoc.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using namespace vv;
using namespace vv::entries;
using vv::test::scripted;

namespace {

// These are values of SP.DocId, which holds the kind of a document; the document's own key is
// SPId.
constexpr int Purchase = 92, Grn = 94, Challan = 95, Sale = 93, Transfer = 183;
constexpr qint64 Cash = 1, Supplier = 50, OtherSupplier = 51, Walkin = 60;

// Adds the accounts and the godown that the lists take names from, and the helpers that insert
// documents and read a list back.
class DocSearchTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        // The base must run first: the inserts below go through the connections held in its
        // context.
        OpenCompanyTest::SetUp();
        const struct { qint64 id; const char* name; } acts[] = {
            {Supplier, "Ravi Pharma"}, {OtherSupplier, "Asha Distributors"}, {Walkin, "Walk-in Customer"}};
        for (const auto& a : acts)
            mst().execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (?, 1, ?, 4)", {a.id, a.name});
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (7, 1, 1, 'Back Store')");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }

    // Filled by position, so the order of the fields matters: a test that sets a late field must
    // spell out the ones before it. A non-zero linkId marks a document already taken into another
    // one, cntId names the customer of a cash document, and gdnId the godown of a transfer.
    struct Doc {
        qint64 id;
        int kind;
        const char* pref;
        qint64 no;
        const char* date;
        qint64 party = Supplier;
        const char* billNo = "";
        qint64 linkId = 0;
        qint64 cntId = 0;
        qint64 gdnId = 0;
        // Zero here and in yearId means the open company and the open year; add() puts the
        // context's values in their place.
        int company = 0;
        int yearId = 0;
    };
    void add(const Doc& d)
    {
        // The kind goes into DocId and the year into OldId. The date is stored as the text given,
        // which lets a test add a time of day.
        year().execute("INSERT INTO SP (SPId, DocId, DocPref, DocNo, DocDate, NewId, OldId, Act1Id, BillNo, LinkId, "
                       "CNTId, GdnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {d.id, d.kind, d.pref, d.no, d.date, d.company ? d.company : ctx().gNewId,
                        d.yearId ? d.yearId : ctx().gYearId, d.party, d.billNo, d.linkId, d.cntId, d.gdnId});
    }
    // Documents without such a row are still listed, with an empty patient name.
    void patient(qint64 spId, const char* name)
    {
        year().execute("INSERT INTO PatInfo (SPId, PatName) VALUES (?, ?)", {spId, name});
    }

    // Reads the rows as they stand on screen, so comparing the result checks the order as well as
    // the content.
    static QStringList column(ui::ReportList* l, int col)
    {
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r)
            out << l->text(r, col);
        return out;
    }
    // Joins caption and width, as in "SPId=0", so one comparison covers the order, heading and
    // width of the columns; width 0 is a column kept out of sight.
    static QStringList captions(ui::ReportList* l)
    {
        QStringList out;
        for (int c = 0; c < l->columnCount(); ++c)
            out << l->columnCaption(c) + "=" + QString::number(l->colWidth(c));
        return out;
    }
    // The click goes to the viewport because visualItemRect() gives viewport coordinates. The
    // dialog must be showing and the row in view.
    static void clickRow(ui::ReportList* l, int row)
    {
        const QRect r = l->visualItemRect(l->topLevelItem(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// Counts the statements a connection runs while alive.
class StatementCount {
public:
    // SQLite keeps one trace callback per connection, so a second counter on the same connection
    // would replace this one. The callback holds this object's address, so the counter must stay
    // where it was built.
    explicit StatementCount(db::Connection& cn) : m_db(cn.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCount::onStatement, this);
    }
    // Takes the callback off; otherwise the connection would go on calling into a destroyed
    // object.
    ~StatementCount() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    // For SQLITE_TRACE_STMT the last argument is the SQL text. The event fires when a statement
    // starts to run, so preparing one adds nothing to the count.
    static int onStatement(unsigned, void* self, void*, void* x)
    {
        // Triggers and sub-programs report "--" comments; only statements count.
        const char* sql = static_cast<const char*>(x);
        if (!(sql && sql[0] == '-' && sql[1] == '-'))
            ++static_cast<StatementCount*>(self)->m_count;
        return 0;
    }
    sqlite3* m_db;
    int m_count = 0;
};

TEST_F(DocSearchTest, PhrmListShowsTheKindsDocumentsBySPIdWithPatientPartyAndBillNo)
{
    // Inserted as 12, 10, 11. Date order would be 10, 12, 11 and number order 11, 12, 10, so the
    // expected 10, 11, 12 can come only from ordering by SPId.
    add({12, Purchase, "P", 2, "2024-06-05", Supplier, "INV-77"});
    add({10, Purchase, "P", 9, "2024-05-01", OtherSupplier, "A/19"});
    add({11, Purchase, "P", 1, "2024-07-01", Cash});
    add({13, Grn, "G", 1, "2024-06-05"});                   // another kind
    add({14, Purchase, "P", 3, "2024-06-05", Supplier, "", 0, 0, 0, ctx().gNewId + 1});  // another company
    add({15, Purchase, "P", 4, "2024-06-05", Supplier, "", 0, 0, 0, 0, ctx().gYearId + 1});  // another year
    patient(12, "Meena Kumari");

    ctx().gDocId = Purchase;
    frmSrchPhrmDoc d;
    d.show();
    ui::ReportList* l = d.list();
    EXPECT_EQ(d.windowTitle(), "Search for Voucher");
    EXPECT_EQ(captions(l), (QStringList{"Doc No=800", "Patient Name=2300", "Doc Date=1200", "SPId=0", "DocDate=0",
                                        "Party Name =2500", "Party Bill No=1200"}));
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColSPId), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColDocNo), (QStringList{"P9", "P1", "P2"}));
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColPatName), (QStringList{"", "", "Meena Kumari"}));
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColDocDate), (QStringList{"01/May/2024", "01/Jul/2024", "05/Jun/2024"}));
    // The hidden column holds the date as year, month and day digits, so that text order is
    // calendar order.
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColSortDate), (QStringList{"20240501", "20240701", "20240605"}));
    // Row 1 is left out: it is on the Cash account, for which this fixture adds no name.
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColParty)[0], "Asha Distributors");
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColParty)[2], "Ravi Pharma");
    EXPECT_EQ(column(l, frmSrchPhrmDoc::ColBillNo), (QStringList{"A/19", "", "INV-77"}));
    EXPECT_EQ(d.choice(), 10) << "the first listed, the lowest SPId";
    scripted().verify();
}

TEST_F(DocSearchTest, PhrmListHidesTheBillNoForOtherKinds)
{
    add({20, Challan, "D", 1, "2024-06-05", Supplier, "X1"});
    // The purchase kind has no document here, so its showing also raises the message, yet the
    // columns must still be laid out. Coming back to the challan shows that the purchase layout
    // does not linger.
    for (int kind : {Challan, Purchase, Challan}) {
        SCOPED_TRACE(kind);
        ctx().gDocId = kind;
        frmSrchPhrmDoc d;
        if (kind == Purchase)
            scripted().expect("There is no Voucher.");
        d.show();
        ui::ReportList* l = d.list();
        // The party column takes 3000 when the bill number is hidden, and gives way to 2500 when
        // that column needs 1200.
        EXPECT_EQ(l->colWidth(frmSrchPhrmDoc::ColParty), kind == Purchase ? 2500 : 3000);
        EXPECT_EQ(l->colWidth(frmSrchPhrmDoc::ColBillNo), kind == Purchase ? 1200 : 0);
        EXPECT_EQ(l->columnCaption(frmSrchPhrmDoc::ColBillNo), kind == Purchase ? "Party Bill No" : "");
    }
    scripted().verify();
}

// OK hands back the choice, Cancel and Esc hand back 0; each showing rebuilds the list.
TEST_F(DocSearchTest, SinglePickersHandBackTheChosenDocumentOrNothing)
{
    add({30, Purchase, "P", 1, "2024-06-01"});
    add({31, Purchase, "P", 2, "2024-06-02"});
    add({32, Purchase, "P", 3, "2024-06-03"});
    ctx().gDocId = Purchase;
    // One dialog serves every showing below, so rows and choice left from the last one must not
    // survive into the next.
    frmSrchPhrmDoc d;

    d.show();
    d.okButton()->click();
    EXPECT_EQ(ctx().gSrchDocId, 30) << "OK untouched: the first row";
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());

    d.show();
    // Row 2 is document 32; the Up key then moves to row 1, document 31.
    clickRow(d.list(), 2);
    EXPECT_EQ(d.choice(), 32);
    QTest::keyClick(d.list(), Qt::Key_Up);
    EXPECT_EQ(d.choice(), 31) << "a released arrow key takes the row";
    emit d.list()->columnClick(frmSrchPhrmDoc::ColPatName);
    EXPECT_EQ(d.choice(), 31) << "sorting keeps the choice";
    d.okButton()->click();
    EXPECT_EQ(ctx().gSrchDocId, 31);

    add({33, Purchase, "P", 4, "2024-06-04"});
    d.show();
    EXPECT_EQ(d.list()->rowCount(), 4) << "rebuilt when shown again";
    // Back to the first row, although 31 was chosen last time.
    EXPECT_EQ(d.choice(), 30);
    // Moves to document 33 first, so that Cancel has a choice to throw away.
    QTest::keyClick(d.list(), Qt::Key_End);
    d.cancelButton()->click();
    EXPECT_EQ(ctx().gSrchDocId, 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);

    // Cancel has just left 0 here; a different value proves that Esc writes the 0 itself.
    ctx().gSrchDocId = 99;
    d.show();
    QTest::keyClick(d.list(), Qt::Key_Down);
    QTest::keyClick(d.list(), Qt::Key_Escape);
    EXPECT_EQ(ctx().gSrchDocId, 0);
    EXPECT_FALSE(d.isVisible());

    // Enter moves from the list to OK, and Enter there hands the choice back.
    d.show();
    QTest::keyClick(d.list(), Qt::Key_Down);
    QTest::keyClick(d.list(), Qt::Key_Return);
    // Lets any pending focus change happen before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.okButton());
    QTest::keyClick(d.okButton(), Qt::Key_Return);
    EXPECT_EQ(ctx().gSrchDocId, 31);
    scripted().verify();
}

// Type-ahead moves the highlight; OK hands back the row shown chosen, never another.
TEST_F(DocSearchTest, TypeAheadMovesTheChoiceWithTheHighlight)
{
    add({40, Purchase, "A", 1, "2024-06-01"});
    add({41, Purchase, "M", 1, "2024-06-01"});
    add({42, Purchase, "Z", 1, "2024-06-01"});
    ctx().gDocId = Purchase;
    frmSrchPhrmDoc d;
    d.show();
    QTest::keyClicks(d.list(), "Z");
    // The highlight and the choice must move together: if only the highlight moved, OK would hand
    // back 40, the first row.
    EXPECT_EQ(d.list()->text(d.list()->selectedRow(), frmSrchPhrmDoc::ColSPId), "42");
    d.okButton()->click();
    EXPECT_EQ(ctx().gSrchDocId, 42);
}

TEST_F(DocSearchTest, DateHeadingSortsByCalendarOtherHeadingsByText)
{
    // As shown text, these dates would sort 01/Feb/2024, 05/Jan/2024, 31/Dec/2023, the exact
    // reverse of the calendar, so the test tells the two orders apart.
    add({50, Challan, "C", 10, "2024-02-01"});
    add({51, Challan, "C", 9, "2024-01-05"});
    add({52, Challan, "C", 100, "2023-12-31"});
    ctx().gDocId = Challan;
    frmSearchDoc d;
    d.intInd = 1;
    d.show();
    ui::ReportList* l = d.list();
    emit l->columnClick(frmSearchDoc::ColDocDate);
    EXPECT_EQ(column(l, frmSearchDoc::ColDocDate), (QStringList{"31/Dec/2023", "05/Jan/2024", "01/Feb/2024"}));
    emit l->columnClick(frmSearchDoc::ColDocNo);
    // Text order puts C100 before C9, since "1" comes before "9".
    EXPECT_EQ(column(l, frmSearchDoc::ColDocNo), (QStringList{"C10", "C100", "C9"}));
    // The choice follows the document, which went to the last row under the date heading and back
    // to the first under this one.
    EXPECT_EQ(d.choice(), 50);
}

// Nothing of the kind: the message, the list and OK disabled, only Cancel.
TEST_F(DocSearchTest, NoDocumentSaysThereIsNoVoucherAndLeavesOnlyCancel)
{
    // A document of another kind, so the list is empty because of the kind and not because the
    // table is.
    add({60, Purchase, "P", 1, "2024-06-01"});
    ctx().gDocId = Grn;
    // Non-zero leftovers, so the cleared values checked below must come from the cancelled
    // dialogs.
    ctx().gSrchDocId = 5;
    ctx().gSrchDocIds = {5};

    const auto check = [](DocSearchDialog& d) {
        scripted().expect("There is no Voucher.", ui::vbOK, "Search for Voucher");
        d.show();
        // A failed ASSERT leaves this lambda only, not the whole test; it keeps back() from being
        // called on an empty record.
        ASSERT_FALSE(scripted().shown().empty());
        EXPECT_EQ(scripted().shown().back().text, "There is no Voucher.");
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
        EXPECT_EQ(d.list()->rowCount(), 0);
        EXPECT_FALSE(d.list()->isEnabled());
        EXPECT_FALSE(d.okButton()->isEnabled());
        EXPECT_TRUE(d.cancelButton()->isEnabled());
        // Called directly to get past the disabled button: the dialog itself must refuse to close.
        d.accept();  // OK cannot act
        EXPECT_TRUE(d.isVisible());
        d.cancelButton()->click();
        EXPECT_FALSE(d.isVisible());
    };
    frmSrchPhrmDoc phrm;
    check(phrm);
    EXPECT_EQ(ctx().gSrchDocId, 0);
    ctx().gSrchDocId = 5;
    frmSearchDoc trading;
    check(trading);
    EXPECT_EQ(ctx().gSrchDocId, 0);
    FrmMultiDocSrch multi;
    multi.lngPrtyId = Supplier;
    multi.SalDate = QDate(2025, 3, 31);
    check(multi);
    EXPECT_TRUE(ctx().gSrchDocIds.empty());
    scripted().verify();
}

// Names: the godown for transfers, the cash customer for a cash document, else the party.
TEST_F(DocSearchTest, TradingListNamesPartyCashCustomerOrGodown)
{
    add({70, Sale, "S", 1, "2024-06-01", Supplier});
    // The account is Cash, so the name comes from cntId: 60, the walk-in customer.
    add({71, Sale, "S", 2, "2024-06-02", Cash, "", 0, Walkin});
    // Has a supplier as well, yet the list must show godown 7.
    add({72, Transfer, "T", 1, "2024-06-03", Supplier, "", 0, 0, 7});
    const struct { int kind; QStringList names; } table[] = {
        {Sale, {"Ravi Pharma", "Walk-in Customer"}},
        {Transfer, {"Back Store"}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.kind);
        ctx().gDocId = t.kind;
        frmSearchDoc d;
        d.show();
        EXPECT_EQ(captions(d.list()),
                  (QStringList{"Doc No=1500", "Doc Date=1200", "Doc Id=0", "Party Name=3000", "Sort Date=0"}));
        EXPECT_EQ(column(d.list(), frmSearchDoc::ColName), t.names);
    }
}

TEST_F(DocSearchTest, TradingListWithIntInd3Or4ListsOrdersAndHandsBackTheOrderId)
{
    add({80, Sale, "S", 1, "2024-06-01"});
    // The orders have the same kind as document 80, so intInd alone decides which table is listed.
    // Order 5 goes in before 4, so the expected "4", "5" shows sorting by id.
    year().execute("INSERT INTO SPOrd (SPOrdId, DocId, NewId, OldId, DocPref, DocNo, DocDate, Act1Id) VALUES "
                   "(5, 93, ?, ?, 'O', 7, '2024-06-09', ?), (4, 93, ?, ?, 'O', 8, '2024-06-10', ?)",
                   {ctx().gNewId, ctx().gYearId, Supplier, ctx().gNewId, ctx().gYearId, OtherSupplier});
    ctx().gDocId = Sale;
    const struct { int intInd; QStringList ids; } table[] = {
        {3, {"4", "5"}}, {4, {"4", "5"}}, {1, {"80"}}, {2, {"80"}}, {0, {"80"}}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.intInd);
        frmSearchDoc d;
        d.intInd = t.intInd;
        d.show();
        EXPECT_EQ(column(d.list(), frmSearchDoc::ColDocId), t.ids);
        // Takes the last row, which for orders is 5 and not the row chosen by default.
        clickRow(d.list(), d.list()->rowCount() - 1);
        d.okButton()->click();
        EXPECT_EQ(ctx().gSrchDocId, t.ids.back().toLongLong());
    }
    frmSearchDoc d;
    d.intInd = 3;
    d.show();
    EXPECT_EQ(column(d.list(), frmSearchDoc::ColDocNo), (QStringList{"O8", "O7"}));
    EXPECT_EQ(column(d.list(), frmSearchDoc::ColName), (QStringList{"Asha Distributors", "Ravi Pharma"}));
}

// The party's documents of the kind not yet taken, up to the day; ticks come back in list order.
TEST_F(DocSearchTest, MultiPickerListsThePartysOpenDocumentsUpToTheDate)
{
    add({90, Challan, "D", 1, "2024-06-01"});
    add({91, Challan, "D", 2, "2024-06-10"});                     // on the day: listed
    add({92, Challan, "D", 3, "2024-06-11"});                     // after the day
    add({93, Challan, "D", 4, "2024-06-02", OtherSupplier});      // another party
    add({94, Challan, "D", 5, "2024-06-03", Supplier, "", 500});  // taken into a bill
    add({95, Grn, "G", 6, "2024-06-03"});                         // another kind
    add({96, Challan, "D", 7, "2024-05-20"});
    // As text, "2024-06-10T17:30:00" sorts after "2024-06-10", so a plain comparison with the bare
    // date would drop this row.
    add({97, Challan, "D", 8, "2024-06-10T17:30:00"});            // a time of day on the day: listed

    ctx().gDocId = Challan;
    FrmMultiDocSrch d;
    d.lngPrtyId = Supplier;
    d.SalDate = QDate(2024, 6, 10);
    d.show();
    ui::ReportList* l = d.list();
    EXPECT_EQ(captions(l), (QStringList{"Doc No=1500", "Doc Date=1200", "DocId=0", "Party Name=0", "Sort Date=0"}));
    EXPECT_TRUE(l->checkBoxes());
    EXPECT_EQ(column(l, FrmMultiDocSrch::ColDocId), (QStringList{"90", "91", "96", "97"}));
    EXPECT_EQ(column(l, FrmMultiDocSrch::ColParty), (QStringList(4, "Ravi Pharma")));

    // Sorted by date, then ticked: the ids come in the order shown.
    emit l->columnClick(FrmMultiDocSrch::ColDocDate);
    EXPECT_EQ(column(l, FrmMultiDocSrch::ColDocId), (QStringList{"96", "90", "91", "97"}));
    // Rows 3, 0 and 1 are documents 97, 96 and 90. They are ticked out of order and 90 is unticked
    // again, so 96, 97 shows list order, not ticking order.
    l->setChecked(3, true);
    l->setChecked(0, true);
    l->setChecked(1, true);
    l->setChecked(1, false);
    d.okButton()->click();
    EXPECT_EQ(ctx().gSrchDocIds, (std::vector<long>{96, 97}));

    // The list widget stays the same from one showing to the next, so l remains usable; its rows
    // are new.
    d.show();
    EXPECT_FALSE(l->isChecked(0)) << "a fresh list";
    d.okButton()->click();
    EXPECT_TRUE(ctx().gSrchDocIds.empty()) << "nothing ticked";

    ctx().gSrchDocIds = {1, 2};
    d.show();
    l->setChecked(0, true);
    d.cancelButton()->click();
    EXPECT_TRUE(ctx().gSrchDocIds.empty()) << "cancelled";

    // Earlier than every June document, which leaves 96 of 20 May.
    d.SalDate = QDate(2024, 5, 31);
    d.show();
    EXPECT_EQ(column(l, FrmMultiDocSrch::ColDocId), (QStringList{"96"}));
    d.reject();
    // The purchase takes goods-received notes the same way.
    ctx().gDocId = Grn;
    // The kind was changed on the same dialog while it was closed, so both kind and date must be
    // read again at each showing.
    d.SalDate = QDate(2024, 6, 30);
    d.show();
    EXPECT_EQ(column(l, FrmMultiDocSrch::ColDocId), (QStringList{"95"}));
    scripted().verify();
}

// However many rows, a list is one query on the year file and one on the masters file.
TEST_F(DocSearchTest, EachListIsOneQueryPerFile)
{
    // Two parties alternate and every third document has a patient, so looking names up row by row
    // would push the counts far above one.
    for (int i = 0; i < 60; ++i) {
        add({1000 + i, Purchase, "P", i + 1, "2024-06-01", i % 2 ? Supplier : OtherSupplier});
        if (i % 3 == 0)
            patient(1000 + i, "Patient");
    }
    for (int i = 0; i < 60; ++i)
        add({2000 + i, Grn, "G", i + 1, "2024-06-01", Supplier});
    const auto counted = [this](DocSearchDialog& d, int rows) {
        // Created after the inserts and just before show(), so the counts cover the loading of the
        // list alone.
        StatementCount y(year()), m(mst());
        d.show();
        EXPECT_EQ(d.list()->rowCount(), rows);
        EXPECT_EQ(y.count(), 1);
        EXPECT_EQ(m.count(), 1);
        d.reject();
    };
    ctx().gDocId = Purchase;
    frmSrchPhrmDoc phrm;
    counted(phrm, 60);
    frmSearchDoc trading;
    counted(trading, 60);
    ctx().gDocId = Grn;
    FrmMultiDocSrch multi;
    multi.lngPrtyId = Supplier;
    multi.SalDate = QDate(2025, 3, 31);
    counted(multi, 60);
}

} // namespace

namespace {

// A list that cannot be read is reported by its step and left empty.
TEST_F(DocSearchTest, AFailedListIsReportedAndLeftEmpty)
{
    add({1, Purchase, "P", 1, "2024-06-01"});
    // Makes the list's query fail although a matching document exists.
    year().execute("DROP TABLE PatInfo");
    ctx().gDocId = Purchase;
    ctx().gSrchDocId = 3;
    frmSrchPhrmDoc d;
    // Two messages are due in this order: the failed step, then the usual one for a list that
    // ended up empty.
    scripted().expect("Activating ", ui::vbOK, "Information Message");
    scripted().expect("There is no Voucher.");
    d.show();
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.cancelButton()->click();
    EXPECT_EQ(ctx().gSrchDocId, 0);
    scripted().verify();
}

} // namespace

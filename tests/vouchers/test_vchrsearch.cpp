/*
 * Drives the voucher search dialogs against File1 rows the tests store themselves, from the query
 * up to the id given back to the calling window. The kind travels in ctx().gDocId, which has to be
 * set before a dialog is shown. Showing it fills the list and highlights a row, and accepting
 * writes that row's id to the caller's lngFile1Id property. Two orders run side by side: the
 * query's order by prefix and number picks the first highlight, while the rows appear in text
 * order. The last tests ask SQLite for its plan, so the query stays tied to its indexes.
 */
#include "app/windowregistry.h"
#include "entries/vouchers/frmSearchVchr.h"
#include "entries/vouchers/vouchersearch.h"
#include "platform/ui/reportlist.h"
#include "vouchers_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace vv;
using namespace vv::vouchers;
using vv::test::scripted;

namespace {

// The calling window is a bare QWidget here, so all that links it to a dialog is its object name
// and one dynamic property. The year database and ctx() are shared by the helpers and the dialogs,
// so a test that loops over cases has to clear File1 itself.
class VchrSearchTest : public vv::test::VoucherTest {
protected:
    // A voucher header as stored; only what the search reads.
    void add(qint64 id, int kind, const QString& pref, qint64 no, const QString& date, int company = 0,
             int yearId = 0, const QString& stts = "1")
    {
        // NewId holds the company and OldId the year. A 0 for either argument means the open one,
        // so a literal 0 can't be stored through this helper. The kind is bound as text, as in the
        // query's own parameters.
        year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, QString::number(kind), pref, no, company ? company : ctx().gNewId,
                        yearId ? yearId : ctx().gYearId, stts, date});
    }
    // The voucher window a dialog hands its pick to, holding a voucher already.
    static std::unique_ptr<QWidget> caller(const char* name, qint64 shown = 77)
    {
        auto w = std::make_unique<QWidget>();
        w->setObjectName(name);
        // No test stores a voucher with id 77, so finding 77 afterwards proves that nothing was
        // handed over.
        w->setProperty("lngFile1Id", QVariant::fromValue<qint64>(shown));
        return w;
    }
    static qint64 handed(const QWidget* w) { return w->property("lngFile1Id").toLongLong(); }
    static QStringList column(ui::ReportList* l, int col)
    {
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r)
            out << l->text(r, col);
        return out;
    }
    static QPushButton* button(QWidget* d, const char* name) { return d->findChild<QPushButton*>(name); }
    // Opens the kind's dialog by name as its voucher window does.
    static VoucherSearchDialog* open(const SearchKind& k, QWidget* parent)
    {
        ctx().gDocId = k.docId;
        // The cast gives null when the registry has no such dialog or builds another type, so
        // callers assert on the result. show() returns at once, unlike exec(), which leaves the
        // test free to press keys and buttons.
        auto* d = qobject_cast<VoucherSearchDialog*>(app::WindowRegistry::instance().create(k.dialog, parent));
        if (d)
            d->show();
        return d;
    }
};

// Every kind: its dialog by name, its empty-list message, its window takes the pick.
TEST_F(VchrSearchTest, EachKindHasItsDialogMessageAndWindow)
{
    const struct { int kind; const char* dialog; const char* window; const char* empty; } table[] = {
        {62, "frmSearchVchr", "frmCashDep", "There is no Cash Deposited."},
        {63, "frmSearchVchr", "frmCashWi", "There is no Cash Withdrawal."},
        {67, "frmSearchVchrWP", "frmRecVchrWP", "There is no Receipt Voucher (WP)."},
        {68, "frmSearchVchrWP", "frmPayVchrWP", "There is no Payment Voucher (WP)."},
        {69, "frmSearchVchrWP", "frmJVWP", "There is no Journal Voucher (WP)."},
        {70, "frmSearchVchrWP", "frmJVDbtWP", "There is no Debit Note (WP)."},
        {71, "frmSearchVchrWP", "frmJVCdtWP", "There is no Credit Note (WP)."},
    };
    // With the sizes equal and each table row looked up below, a kind added to the program without
    // a row here fails the test.
    ASSERT_EQ(searchKinds().size(), std::size(table));
    for (const auto& t : table) {
        SCOPED_TRACE(t.kind);
        const SearchKind* k = searchKind(t.kind);
        ASSERT_NE(k, nullptr);
        EXPECT_STREQ(k->dialog, t.dialog);
        EXPECT_STREQ(k->window, t.window);
        // The kinds share one database, so the voucher left by the previous pass must go first.
        // The row added next belongs to another kind, which makes the list empty because of the
        // filter and not because the table is.
        year().execute("DELETE FROM File1");
        add(900, t.kind == 62 ? 63 : 62, "X", 1, "2024-06-01");  // another kind never shows
        auto win = caller(t.window);

        // The message comes up while the dialog is opening, so its answer has to be scripted
        // beforehand.
        scripted().expect(t.empty, ui::vbOK, "Search for Voucher");
        QPointer<VoucherSearchDialog> d = open(*k, win.get());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->objectName(), t.dialog);
        EXPECT_EQ(d->windowTitle(), "Search for Voucher");
        EXPECT_EQ(d->list()->rowCount(), 0);
        EXPECT_FALSE(d->list()->isEnabled());
        EXPECT_FALSE(button(d, "cmdDoc(0)")->isEnabled());
        EXPECT_EQ(d->pick(), 0);
        QTest::keyClick(d, Qt::Key_Return);  // Enter hands nothing over
        EXPECT_EQ(handed(win.get()), 77);
        button(d, "cmdDoc(1)")->click();
        // A deferred delete waits for an event loop, and none is running here. Delivering those
        // events by hand destroys the dialog now, and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << "a fresh dialog each Search, gone when closed";
        EXPECT_EQ(handed(win.get()), 77);

        add(901, t.kind, "A", 3, "2024-06-02");
        d = open(*k, win.get());
        ASSERT_TRUE(d);
        EXPECT_EQ(column(d->list(), 0), QStringList{"A  3"});
        // No row is chosen first: the only voucher is already highlighted at opening, so OK alone
        // hands over 901.
        button(d, "cmdDoc(0)")->click();
        EXPECT_EQ(handed(win.get()), 901);
        // Verified inside the loop, so a message that never came is reported under its own kind.
        scripted().verify();
    }
}

TEST_F(VchrSearchTest, OkTakesTheHighlightedRowFirstByPrefixAndNumberAtOpening)
{
    // Query order R 9, R 10, R 11, r 12; the text sort shows 10, 11, 12 before 9.
    add(1, 67, "R", 11, "2024-06-03");
    // The leading blank counts in the shown text, where it sorts before letters, but not in the
    // query order. If it counted there too, this voucher would be first and highlighted at opening
    // instead of R 9.
    add(2, 67, " r", 12, "2024-06-04");
    add(3, 67, "R", 9, "2024-06-01");
    add(4, 67, "R", 10, "2024-06-02");
    auto win = caller("frmRecVchrWP");
    frmSearchVchrWP d(win.get());
    // Setting the kind after construction is enough, because the rows are read no earlier than
    // show().
    ctx().gDocId = 67;
    d.show();
    ui::ReportList* l = d.list();
    EXPECT_EQ(column(l, 0), (QStringList{" r  12", "R  10", "R  11", "R  9"}));
    // The highlight starts on the last of the four rows: 9 is the lowest number, yet its text
    // sorts after 10 and 11.
    EXPECT_EQ(l->text(l->selectedRow(), 0), "R  9");
    EXPECT_EQ(d.pick(), 3);

    // Type-ahead moves the highlight: the pick follows it, never another row.
    l->setFocus();
    // The typed text needs both blanks, as the column shows them. From R  9 the search goes round
    // to R  10, which is id 4, and Down then reaches R  11, id 1. Column 2 is the zero-width id
    // column that the pick is compared with.
    l->keyboardSearch("R  1");
    EXPECT_EQ(d.pick(), l->text(l->selectedRow(), 2).toLongLong());
    EXPECT_EQ(d.pick(), 4);
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(d.pick(), 1);
    QTest::keyClick(l, Qt::Key_Return);  // Enter in the list is OK
    EXPECT_EQ(handed(win.get()), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(VchrSearchTest, EscAndCancelLeaveTheCallersVoucher)
{
    add(5, 68, "P", 1, "2024-06-01");
    auto win = caller("frmPayVchrWP");
    // Both ways out use the same caller, each with a new dialog, so an id written by either one
    // would show.
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc);
        frmSearchVchrWP d(win.get());
        ctx().gDocId = 68;
        d.show();
        d.list()->setFocus();
        QTest::keyClick(d.list(), Qt::Key_Down);
        if (esc)
            QTest::keyClick(d.list(), Qt::Key_Escape);
        else
            button(&d, "cmdDoc(1)")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Rejected is 0, which is also the result of a dialog nobody has closed yet, so only this
        // check proves that it closed.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(handed(win.get()), 77);
    }
}

TEST_F(VchrSearchTest, OnlyTheOpenCompanysLiveVouchersOfTheYear)
{
    // The four vouchers after this one each differ from it in one filtered column, so dropping a
    // single condition from the query lets exactly one extra row through.
    add(10, 69, "J", 1, "2024-06-01");
    add(11, 69, "J", 2, "2024-06-01", ctx().gNewId + 1);          // another company
    add(12, 69, "J", 3, "2024-06-01", 0, ctx().gYearId + 1);      // another year
    add(13, 69, "J", 4, "2024-06-01", 0, 0, "2");                 // not live
    add(14, 70, "J", 5, "2024-06-01");                            // another kind
    const auto rows = searchRows(year(), ctx().gNewId, ctx().gYearId, ctx().gSttsId, 69);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file1Id, 10);

    // A stand-in window elsewhere in the registry never takes another kind's pick.
    auto other = caller("frmJVDbtWP");
    // Voucher 10 is highlighted and could be handed over, but this window's name belongs to kind
    // 70 while the dialog runs for 69, so its property must stay 77.
    frmSearchVchrWP d(other.get());
    ctx().gDocId = 69;
    d.show();
    d.ok();
    EXPECT_EQ(handed(other.get()), 77);
}

TEST_F(VchrSearchTest, ColumnsAndSortingByDateInCalendarOrder)
{
    add(20, 71, "C", 1, "2025-01-05");
    add(21, 71, "C", 2, "2024-06-12");
    frmSearchVchrWP d;
    ctx().gDocId = 71;
    d.show();
    ui::ReportList* l = d.list();
    // Width 0 hides a column but keeps its text readable: the third carries the id, the fourth the
    // date in a form that sorts.
    const struct { const char* caption; int width; } cols[] = {
        {"Voucher No", 2500}, {"Voucher Date", 1500}, {"Vchr Id", 0}, {"Date", 0}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(l->columnCaption(c), cols[c].caption);
        EXPECT_EQ(l->colWidth(c), cols[c].width);
    }
    EXPECT_EQ(column(l, 1), (QStringList{"05/Jan/2025", "12/Jun/2024"}));
    // The signal is emitted directly in place of a header click. As shown, 05/Jan/2025 sorts
    // before 12/Jun/2024, so sorting the visible text would change nothing. The hidden 2024/06/12
    // and 2025/01/05 give calendar order and swap the rows.
    emit l->columnClick(1);
    EXPECT_EQ(column(l, 1), (QStringList{"12/Jun/2024", "05/Jan/2025"}));
    EXPECT_EQ(column(l, 3), (QStringList{"2024/06/12", "2025/01/05"}));
    emit l->columnClick(0);
    EXPECT_EQ(column(l, 2), (QStringList{"20", "21"}));
    EXPECT_EQ(d.pick(), 20) << "sorting keeps the highlight";
}

// The list reads the kind's rows through the prefix-and-number index, no sort step.
TEST_F(VchrSearchTest, QueryIsServedInOrderByTheIndex)
{
    // EXPLAIN QUERY PLAN only describes the query, so no vouchers are needed. Its fourth column,
    // index 3, holds the readable step, and a separate sort for ORDER BY appears there as TEMP
    // B-TREE.
    const db::Recordset plan = year().query("EXPLAIN QUERY PLAN " + searchSql(), {1, 1, "67", "1"});
    QString text;
    for (size_t r = 0; r < plan.size(); ++r)
        text += plan.field(r, 3).toString() + "\n";
    EXPECT_TRUE(text.contains("idx_File1_NewId_OldId_DocId_TPref_DocNo")) << text.toStdString();
    EXPECT_FALSE(text.contains("TEMP B-TREE")) << text.toStdString();
}

// Whatever the prefixes and numbers, the list shows the number texts in text
// order without regard to case (within a prefix 10 before 9), equal texts in
// query order, and highlights the first voucher by prefix and number.
TEST_F(VchrSearchTest, NumbersShowInTextOrderWhateverThePrefixes)
{
    struct Row { qint64 id; const char* pref; qint64 no; };
    const struct {
        const char* what;
        std::vector<Row> rows;
        QStringList shown;
        // The id expected under the highlight, taken from the query order and not from the shown
        // one. For the prefix that starts another, blanks aside, four rows share prefix R with
        // numbers 2, 3, 7 and 12, so id 5 (R 2) is first although it is shown fourth.
        qint64 first;
    } cases[] = {
        {"one prefix",
         {{1, "R", 1}, {2, "R", 2}, {3, "R", 9}, {4, "R", 10}, {5, "R", 11}, {6, "R", 100}, {7, "R", 2147483647}, {8, "R", 0}},
         {"R  0", "R  1", "R  10", "R  100", "R  11", "R  2", "R  2147483647", "R  9"}, 8},
        {"prefixes in either case",
         {{1, "b", 2}, {2, "A", 10}, {3, "a", 9}, {4, "B", 1}, {5, "", 7}},
         {"  7", "A  10", "a  9", "B  1", "b  2"}, 5},
        {"equal texts keep the query order", {{1, "r", 5}, {2, "R", 5}, {3, "R", 4}}, {"R  4", "r  5", "R  5"}, 3},
        {"letters beyond ASCII", {{1, "\u00e9", 2}, {2, "\u00c9", 1}}, {"\u00c9  1", "\u00e9  2"}, 2},
        {"a prefix that starts another",
         {{1, "R", 12}, {2, "R ", 3}, {3, "R1", 5}, {4, " R", 7}, {5, "R", 2}},
         {" R  7", "R   3", "R  12", "R  2", "R1  5"}, 5},
        {"a number below zero", {{1, "P", -5}, {2, "P", 3}, {3, "P", 20}}, {"P  -5", "P  20", "P  3"}, 1},
        {"a number of eleven digits", {{1, "P", 12345678901LL}, {2, "P", 2}}, {"P  12345678901", "P  2"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse ids from 1 upwards, so rows left by the previous case would clash or mix
        // in.
        year().execute("DELETE FROM File1");
        for (const Row& r : c.rows)
            add(r.id, 68, QString::fromUtf8(r.pref), r.no, "2024-06-01");
        frmSearchVchrWP d;
        ctx().gDocId = 68;
        d.show();
        EXPECT_EQ(column(d.list(), 0), c.shown);
        EXPECT_EQ(d.pick(), c.first);
    }
}

// Days far apart and a voucher without a date each show their own date texts.
TEST_F(VchrSearchTest, DatesFarApartAndMissingShowTheirOwnTexts)
{
    // Vouchers 1 and 5 share a day with other dates and an empty one between them, so a text
    // carried over from a neighbouring row would show up.
    add(1, 69, "J", 1, "2024-06-01");
    add(2, 69, "J", 2, "2031-01-15");
    add(3, 69, "J", 3, "1999-12-31");
    add(4, 69, "J", 4, "");
    add(5, 69, "J", 5, "2024-06-01");
    frmSearchVchrWP d;
    ctx().gDocId = 69;
    d.show();
    EXPECT_EQ(column(d.list(), 1), (QStringList{"01/Jun/2024", "15/Jan/2031", "31/Dec/1999", "", "01/Jun/2024"}));
    EXPECT_EQ(column(d.list(), 3), (QStringList{"2024/06/01", "2031/01/15", "1999/12/31", "", "2024/06/01"}));
}

// The list is read from one index alone, in its order: no table row, no sort step.
TEST_F(VchrSearchTest, QueryReadsTheCoveringIndexAlone)
{
    const db::Recordset plan = year().query("EXPLAIN QUERY PLAN " + searchSql(), {1, 1, "67", "1"});
    QString text;
    for (size_t r = 0; r < plan.size(); ++r)
        text += plan.field(r, 3).toString() + "\n";
    // The trailing blank makes the whole index name match. COVERING holds only while each column
    // the query uses is in that index, so adding another column to searchSql() means adding it to
    // the index too.
    EXPECT_TRUE(text.contains("USING COVERING INDEX idx_File1_NewId_OldId_DocId_TPref_DocNo_List ")) << text.toStdString();
    EXPECT_FALSE(text.contains("TEMP B-TREE")) << text.toStdString();
}

} // namespace

// Every list of accounts shows names without regard to case, accounts whose
// names differ only in case by id, and reads them in that order from an
// index: no list sorts the company's accounts itself.

#include "common/context.h"
#include "entries/vouchers/frmVchrWP.h"
#include "masters/accounts/acctsearch.h"
#include "services/masters/openbal/openbal.h"
#include "masters/products/FrmProductAddMaster.h"
#include "services/masters/products/prdrates.h"
#include "masters/products/productsearch.h"
#include "services/billwise/billwise.h"
#include "settings/actdef1.h"
#include "settings/frmActSetPrdNo.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vv::test {

namespace {

// The statements run on a connection while it lives, as run, values in place.
class StatementLog {
public:
    explicit StatementLog(db::Connection& cn) : m_db(cn.handle())
    {
        // SQLite keeps one trace callback per connection and is given the bare `this`, so a second
        // log on the same connection would silence this one, and the object must stay at its
        // address until its destructor runs.
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    // A copy would leave the callback writing to the original, and the copy's destructor would end
    // the original's trace.
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    QStringList statements;

private:
    static int onStatement(unsigned, void* self, void* stmt, void*)
    {
        // The expanded text is null when memory runs out or SQLite's length limit is exceeded;
        // such a statement is left out of the log. Otherwise the string must be released with
        // sqlite3_free.
        if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
            static_cast<StatementLog*>(self)->statements << QString::fromUtf8(sql);
            sqlite3_free(sql);
        }
        return 0;
    }
    sqlite3* m_db;
};

// Seven accounts in one group of type PRTY, so the lists by group and by group type find the same
// ones. Names 906 and 907 differ only in case, and 907 is inserted first, so insertion order
// cannot pass for id order.
class AccountOrderTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values (901, 1, 'Debtors', 'PRTY')");
        // Stored neither in name order nor in id order of the names.
        const struct {
            int id;
            const char* name;
        } accounts[] = {{904, "COMMISSION RECEIVED"}, {907, "ZEN STORES"}, {902, "Cash Sales Party"},
                        {901, "ABC TRADERS"},         {906, "Zen Stores"}, {905, "abc medicals"},
                        {903, "Bharat Agencies"}};
        for (const auto& a : accounts)
            m.execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values (?, 1, ?, 901, ?)",
                      {a.id, a.name, QStringLiteral("C%1").arg(a.id)});
        ctx().gUserId = -1;
    }
};

// The accounts of the fixture among a list's names, in the list's order.
QStringList ours(const QStringList& names)
{
    // Must repeat the names of SetUp exactly: contains() regards case, and a name absent here
    // would vanish from the result. Other accounts and blank entries of a list are dropped.
    static const QStringList fixture{"COMMISSION RECEIVED", "ZEN STORES", "Cash Sales Party", "ABC TRADERS",
                                     "Zen Stores",          "abc medicals", "Bharat Agencies"};
    QStringList out;
    for (const QString& n : names)
        if (fixture.contains(n.trimmed()))
            out << n.trimmed();
    return out;
}

template <class Rows>
QStringList namesOf(const Rows& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.name;
    return out;
}

QStringList itemsOf(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

TEST_F(AccountOrderTest, EveryAccountListIsInNameOrderWithoutRegardToCaseFromAnIndex)
{
    db::Connection& m = *ctx().gCnMst;
    // Comparing bytes would put ABC TRADERS before abc medicals; without case, M precedes T and
    // they change places. Zen Stores (906) precedes ZEN STORES (907) by id alone, where bytes
    // would give the reverse.
    const QStringList expected{"abc medicals", "ABC TRADERS", "Bharat Agencies", "Cash Sales Party",
                               "COMMISSION RECEIVED", "Zen Stores", "ZEN STORES"};
    const struct {
        const char* list;
        std::function<QStringList()> read;
    } lists[] = {
        {"account search", [&] { return namesOf(masters::accountSearchRows(m, 1)); }},
        {"opening balances", [&] { return namesOf(masters::listOpAccounts(m, 1)); }},
        {"posting definition boxes",
         [&] {
             scripted().expect("Date is after the selected financial year.");  // the year lies behind today
             settings::frmActSetPrdNo w;
             return itemsOf(w.findChildren<QComboBox*>().back());
         }},
        {"product suppliers", [&] { return itemsOf(masters::products::FrmProductAddMaster().cmbAct); }},
        {"product rates' parties", [&] { return namesOf(masters::products::partyList(m, 1)); }},
        {"product search by supplier",
         [&] {
             QStringList out;
             for (const QString& n : masters::products::sourceNames(m, 1))
                 out << n;
             return out;
         }},
        {"definition by down, by group type",
         [&] { return namesOf(settings::accountsOfGroupTypes(m, 1, {QStringLiteral("PRTY")})); }},
        {"definition by down, of a group", [&] { return namesOf(settings::accountsOfGroup(m, 1, 901)); }},
        {"account-wise bills", [&] { return namesOf(billwise::listParties(m, 1)); }},
        {"journal voucher lines", [&] { return itemsOf(vouchers::frmVchrWP(69).cmbAct); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        QStringList run;
        {
            // This inner scope ends the trace before the EXPLAIN queries run on the same
            // connection, so they are not logged; `run` keeps the statements after the log is
            // gone.
            StatementLog log(m);
            EXPECT_EQ(ours(l.read()), expected);
            run = log.statements;
        }
        // The reads that order by the name, planned as they ran.
        int ordered = 0;
        // Looks at the last ORDER BY of a line: the lookahead refuses one followed by another, so
        // `(... order by ActName) order by ActId` does not match. ActName may end a longer name
        // such as UActName. A dot stops at a line break, so both must stand on the same line.
        static const QRegularExpression byName(QStringLiteral("order by (?!.*order by).*ActName"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString& sql : run) {
            if (!byName.match(sql).hasMatch())
                continue;
            ++ordered;
            // The logged text has its values in place, so it can be planned without parameters.
            const db::Recordset rs = m.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            QString plan;
            // Column 3 of EXPLAIN QUERY PLAN is the readable detail, with one row per plan step.
            for (size_t r = 0; r < rs.size(); ++r)
                plan += rs.field(r, 3).toString() + "\n";
            EXPECT_TRUE(plan.contains(QRegularExpression("idx_ActMst_(NewId_)?UActName"))) << sql.toStdString() << "\n"
                                                                                            << plan.toStdString();
            // Using the index is not enough: SQLite may search by it and still sort, which the
            // plan shows as a temporary b-tree.
            EXPECT_FALSE(plan.contains("TEMP B-TREE")) << sql.toStdString() << "\n" << plan.toStdString();
        }
        // Without this, a list whose SQL never orders by the name would skip both plan checks
        // unnoticed.
        EXPECT_GT(ordered, 0) << "the list is read in name order";
    }
}

} // namespace
} // namespace vv::test

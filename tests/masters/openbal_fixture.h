#pragma once
// A company open in its year with two cost centres, two parties, a cash and
// an expense account, for the opening-balance tests.

#include "common/context.h"
#include "services/masters/openbal/openbal.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace vv::test {

class OpenBalTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Ramesh = 40;  // party, code "RS"
    static constexpr qint64 Kiran = 41;   // party, code "KM"
    static constexpr qint64 Till = 42;    // cash, code "CA"
    static constexpr qint64 Rent = 43;    // expense, code "RE"
    static constexpr int Main = 1;        // cost centre "MAIN"
    static constexpr int Branch = 2;      // cost centre "BRANCH"

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        mst().execute("DELETE FROM CostMst");
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN'), (2, 1, 1, 'BRANCH')");
        mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                      "(100, 1, 'Debtors', 'CUST'), (101, 1, 'Tills', 'CASH'), (102, 1, 'Costs', 'EXPN')");
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                      "(40, 1, 'RAMESH STORES', 100, 'RS'), (41, 1, 'KIRAN MEDICALS', 100, 'KM'), "
                      "(42, 1, 'TILL', 101, 'CA'), (43, 1, 'RENT', 102, 'RE')");
        year().execute("DELETE FROM OpBal");
        ctx().gUserId = -1;
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }

    masters::OpBalWho who() const
    {
        masters::OpBalWho w;
        w.companyId = 1;
        w.yearId = ctx().gYearId;
        w.locId = 1;
        w.userId = -1;
        w.yearFrom = ctx().gFinYrFrom;
        return w;
    }
    static masters::OpRow row(qint64 act, double amount, bool credit, const QString& remark = {})
    {
        masters::OpRow r;
        r.actId = act;
        r.amount = amount;
        r.credit = credit;
        r.remark = remark;
        return r;
    }
    // "ActId|OpAmt" of a cost centre's rows in stored order.
    QStringList stored(int cost)
    {
        return dumpRows(year(), QString("SELECT ActId, printf('%.2f', OpAmt) FROM OpBal WHERE CostId = %1 ORDER BY OpBalId").arg(cost));
    }
    // "ActId|ActEffect|DocAmt" of the opening items.
    QStringList items()
    {
        return dumpRows(year(), "SELECT ActId, ActEffect, printf('%.2f', DocAmt) FROM AgA1 WHERE DocId = -1 ORDER BY ActId, ActEffect");
    }
};

} // namespace vv::test

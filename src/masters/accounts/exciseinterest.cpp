#include "masters/accounts/exciseinterest.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace vv::masters {

bool ensureExciseInterestAccount(db::Connection& mst, int companyId, int yearId)
{
    db::Transaction tx(mst);
    // The id is the table's key: a row of 24 of whatever company leaves
    // nothing to add, and one of this company is the account itself.
    const bool added =
        mst.execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, "
                                   "ActUsrCode2, Mstts) select 24, ?, ?, 'Interest on Excise', 'EXPN', 8, 'INT', 0, 0 "
                                   "where not exists (select 1 from ActMst where ActId = 24)"),
                    {companyId, yearId})
        > 0;
    tx.commit();
    return added;
}

} // namespace vv::masters

/*
 * Fills company 1 with the masters for entering sales bills and writes its options as strings in
 * which each character position is one setting. `addSalesMasters` ends by calling both option
 * setters, so a test that wants other options calls them afterwards.
 */
#include "support/sales_masters.h"

#include "common/context.h"
#include "masters/general/lclcostset.h"

namespace vv::test {

void addSalesMasters()
{
    Context& c = ctx();
    db::Connection& m = *c.gCnMst;
    m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN GODOWN')");
    m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
    m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
              "VALUES (40, 1, 'Ramesh Stores', 100, 'R1')");
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')");
    m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
              "(501, 1, 'LOOSE TABS', 'LT', 1, 0, '0'), (502, 1, 'BOXED SYRUP', 'BS', 2, 1, '0'), "
              "(503, 1, 'BATCHED CAPS', 'BC', 2, 1, '1')");
    // One unit 2 (Box) is 12 of unit 1 (Strip), so 3 boxes make 36 strips. Product 501 has no
    // second unit and needs no row.
    m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES "
              "(1, 1, 502, 2, 1, 12), (2, 1, 503, 2, 1, 12)");
    // Changes the environment of the whole test process, and stays set after the test.
    qputenv("COMPUTERNAME", "SALESDESK");
    masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("SalesDesk"), 1, 1);
    setSalesFormOptions(1, 2);
    setSalesCompanyOptions('0', '0', '0');
}

void setSalesFormOptions(int taxPos, int taxOnMRP)
{
    // Indexes count from 0, so position 4 is index 3: options 1 and 2 give "000102" followed by 14
    // zeros. Each value must be a single digit.
    QString ext1(20, QLatin1Char('0'));
    ext1[3] = QChar('0' + taxPos);
    ext1[5] = QChar('0' + taxOnMRP);
    db::Connection& set = *ctx().gCnSet;
    // Clearing the form's rows first lets a test call this repeatedly, the last call winning.
    set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMSALESPHRMI'");
    set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (900, 1, 1, 'FrmSalesPhrmI', ?)",
                {ext1});
}

void setSalesCompanyOptions(char rounding, char genMem, char prtyMem, char rateSys)
{
    // Both option strings are rewritten whole, so any position not set here returns to 0, except
    // position 5, which is fixed at 1.
    QString res1(35, QLatin1Char('0'));
    res1[17] = QLatin1Char(rateSys);
    res1[3] = QLatin1Char(rounding);
    res1[4] = QLatin1Char('1');
    res1[22] = QLatin1Char(genMem);
    res1[23] = QLatin1Char(prtyMem);
    ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = ?, NewRes2 = ? WHERE NewId = 1",
                          {res1, QString(34, QLatin1Char('0'))});
}

} // namespace vv::test

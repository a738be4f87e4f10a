/*
 * Writes one linked set of masters with plain SQL, under ids 901 and 902, into the company whose
 * number is in `gNewId`, and then announces the change of each kind of master. Both the masters
 * file and the year file must already be open in the context. Later rows point at earlier ones by
 * those fixed ids, so an id changed in one insert has to be changed wherever it is referred to.
 */
#include "support/longest_masters.h"

#include "common/context.h"
#include "common/masterlists.h"

namespace vv::test {

QString longestName(const QString& start, int length)
{
    // Each round adds 7 characters and the result is cut to size: "PARTY" for 50 grows from 5 to
    // 54 in seven rounds, then loses the last 4. A start already longer than `length` skips the
    // loop and is cut as well.
    QString name = start;
    while (name.size() < length)
        name += QStringLiteral(" WMWMWM");
    return name.left(length);
}

QString longestUnitName() { return longestName(QStringLiteral("UNIT"), 320); }

void addLongestMasters()
{
    Context& c = ctx();
    db::Connection& m = *c.gCnMst;
    const int co = c.gNewId;
    const QString name50 = longestName(QStringLiteral("NAME"), 50);
    // The units name no company. A clash on a unique key replaces the old unit here, whereas the
    // plain inserts below would fail on one.
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (901, ?, 'WMW')", {longestUnitName()});
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (902, 'Strip', 'Str')");
    m.execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode, LocId) VALUES (901, ?, ?, 'MG', 1)",
              {co, longestName(QStringLiteral("MAIN GROUP"), 100)});
    m.execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode, LocId) "
              "VALUES (901, ?, 901, ?, 'SG', 1)",
              {co, longestName(QStringLiteral("SUB GROUP"), 100)});
    // `arg` fills every %1 in the text, so k = 3 writes PrdId3 and PrdName3 into PrdMst3. Each
    // table gets its own row 901, which the product then names in PrdId1 to PrdId5.
    for (int k = 1; k <= 5; ++k)
        m.execute(QStringLiteral("INSERT INTO PrdMst%1 (PrdId%1, NewId, PrdName%1) VALUES (901, ?, ?)").arg(k),
                  {co, longestName(QStringLiteral("PART %1").arg(k), 40)});
    // Ties the product to sub group 901, units 901 and 902 (no third, hence 0) and the five parts.
    m.execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, "
              "PrdUnit1Id2, PrdUnit1Id3, PrdNoCtrl, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5) "
              "VALUES (901, ?, 1, ?, ?, ?, 'Finished', 901, 901, 902, 0, '0', 901, 901, 901, 901, 901)",
              {co, longestName(QStringLiteral("PRODUCT"), 200), longestName(QStringLiteral("SPEC"), 40),
               longestName(QStringLiteral("C"), 20)});
    m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (901, ?, 901, 901, 902, 10)",
              {co});
    m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode, MnGrpId) "
              "VALUES (901, ?, ?, 'PRTY', 'LG', 0)",
              {co, longestName(QStringLiteral("GROUP"), 50)});
    m.execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, ActUsrCode1) "
              "VALUES (901, ?, 0, 1, ?, '', 901, ?)",
              {co, longestName(QStringLiteral("PARTY"), 50), longestName(QStringLiteral("P"), 15)});
    // Group 23 is not inserted here, unlike the party's group 901.
    m.execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, ActUsrCode1) "
              "VALUES (902, ?, 0, 1, ?, '', 23, ?)",
              {co, longestName(QStringLiteral("SALESMAN"), 50), longestName(QStringLiteral("S"), 15)});
    m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnCode, GdnName) VALUES (901, ?, 1, ?, ?)",
              {co, longestName(QStringLiteral("G"), 20), longestName(QStringLiteral("GODOWN"), 50)});
    m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostCode, CostName) VALUES (901, ?, 1, ?, ?)",
              {co, longestName(QStringLiteral("K"), 20), longestName(QStringLiteral("COST CENTRE"), 50)});
    m.execute("INSERT INTO AreaMst (AreaId, NewId, AreaCode, AreaName) VALUES (901, ?, ?, ?)",
              {co, longestName(QStringLiteral("A"), 20), longestName(QStringLiteral("AREA"), 50)});
    c.gCnYear->execute("INSERT INTO PatInfo (PatInfoId, SPId, CustName, PatName, PatCity, DrName, HsplName) "
                       "VALUES (901, 0, ?, ?, ?, ?, ?)",
                       {longestName(QStringLiteral("CUSTOMER"), 100), longestName(QStringLiteral("PATIENT"), 100),
                        longestName(QStringLiteral("CITY"), 30), longestName(QStringLiteral("DOCTOR"), 100),
                        longestName(QStringLiteral("HOSPITAL"), 100)});
    // Announced only once all the rows stand, so whatever rereads a master on this notice finds
    // the whole set.
    for (MasterKind kind : {MasterKind::Product, MasterKind::Account, MasterKind::Unit, MasterKind::Godown,
                            MasterKind::CostCentre, MasterKind::Area})
        MasterChanged(kind);
}

} // namespace vv::test

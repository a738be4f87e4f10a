#pragma once
// The ledger fixture's accounts without the company's ready-made ones, so an
// account's place in the trial balance scan can be counted by hand, two
// ungrouped accounts, two cost centres, and a year of three vouchers:
//
//   scan  account           group  opening        postings                  closing
//   0     City Bank         3                     V2 Cr 800 (cost 2)        800 Cr
//   1     Arun Medicals     4      500 Dr cost 1                            500 Dr
//   2     Chetan Stores     4                     V1 Dr 800 (cost 1, SB 12) 800 Dr
//   3     Eshan Traders     4                     V1 Cr 800, V2 Dr 800      0.00
//   4     Bharat Pharma     5      300 Cr cost 2                            300 Cr
//   5     Deepak Agencies   5                                               none
//   6     Misc Deposits     0                     V3 Dr 250 (cost 1)        250 Dr
//   7     Zeta Suspense     0                     V3 Cr 250                 250 Cr

#include "ledger_fixture.h"

namespace vv::test {

class StatementTest : public LedgerTest {
protected:
    enum : qint64 { Zeta = 107, Misc = 108 };

    void SetUp() override
    {
        LedgerTest::SetUp();
        mst().execute("DELETE FROM ActMst WHERE ActId < 100");
        mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                      "(107, 1, 1, 1, 'Zeta Suspense', 0, 'Z01'), (108, 1, 1, 1, 'Misc Deposits', 0, 'M01')");
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Shop'), "
                      "(2, 1, 1, 'Godown')");
    }

    void year3()
    {
        opening(A, 500, 1);
        opening(B, -300, 2);
        m_v1 = voucher("67", "SB", 12, {2024, 5, 10}, C, "1", 800, {{E, "2", 800}}, {}, {}, 0, 1);
        m_v2 = voucher("66", "J", 2, {2024, 6, 2}, E, "1", 800, {{Bank, "2", 800}}, {}, {}, 0, 2);
        m_v3 = voucher("66", "J", 3, {2024, 7, 1}, Misc, "1", 250, {{Zeta, "2", 250}}, {}, {}, 0, 1);
    }

    qint64 m_v1 = 0, m_v2 = 0, m_v3 = 0;
};

} // namespace vv::test

#include "platform/print/printers.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace vv::test {

// LPT1 of the program settings is a file of the test.
class LptFile {
public:
    LptFile()
    {
        const QString ini = m_dir.filePath("vevare.ini");
        device = m_dir.filePath("lpt1.dev");
        QFile(device).open(QIODevice::WriteOnly);
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Ports/LPT1", device);
        s.sync();
        m_previous = print::setPrinterSystem(std::make_unique<print::SystemPrinters>(ini));
    }
    ~LptFile() { print::setPrinterSystem(std::move(m_previous)); }
    QByteArray sent() const
    {
        QFile f(device);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString device;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<print::PrinterSystem> m_previous;
};

} // namespace vv::test

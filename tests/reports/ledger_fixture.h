#pragma once
// A company open with its year 1 April 2024 - 31 March 2025, a few accounts
// with codes, and helpers that write opening balances and vouchers straight
// into the year file, as the voucher windows store them.

#include "common/context.h"
#include "services/reports/ledger.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::test {

struct Line {
    qint64 act;
    const char* effect;  // "1" debit, "2" credit
    double amt;
    QString rmk = QString();
    QString chq = QString();
    qint64 bank = 0;
};

class LedgerTest : public OpenCompanyTest {
protected:
    // Accounts A..E and a bank, codes "A01".. as a clerk types them.
    enum : qint64 { A = 101, B, C, D, E, Bank };

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        for (auto [id, code, name, grp] : std::vector<std::tuple<qint64, QString, QString, int>>{
                 {A, "A01", "Arun Medicals", 4},
                 {B, "B01", "Bharat Pharma", 5},
                 {C, "C01", "Chetan Stores", 4},
                 {D, "D01", "Deepak Agencies", 5},
                 {E, "E01", "Eshan Traders", 4},
                 {Bank, "BK1", "City Bank", 3}}) {
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (?, 1, 1, 1, ?, ?, ?)",
                          {id, name, grp, code});
        }
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& work() { return *ctx().gCnWork; }

    void opening(qint64 act, double amt, int cost = 0)
    {
        year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt, SttsId) "
                       "VALUES ((SELECT IFNULL(MAX(OpBalId), 0) + 1 FROM OpBal), 1, 1, ?, ?, ?, '1')",
                       {cost, act, amt});
    }

    // A voucher: header account, its effect and amount, then its lines.
    qint64 voucher(const QString& kind, const QString& pref, int no, const QDate& date, qint64 act,
                   const char* effect, double amt, const std::vector<Line>& lines, const QString& rmk = QString(),
                   const QString& chq = QString(), qint64 bank = 0, int cost = 0)
    {
        const qint64 id = ++m_voucher;
        year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, "
                       "ActId, ActEffect, DocAmt, DocRmk, ChqNo, DrawnBank, CostId) "
                       "VALUES (?, ?, ?, ?, 1, 1, '1', 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, kind, pref, no, date, act, effect, amt, rmk, chq, bank, cost});
        for (const Line& l : lines)
            year().execute("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt, DocRmk, ChqNo, DrawnBank) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {++m_line, id, l.act, l.effect, l.amt, l.rmk, l.chq, l.bank});
        return id;
    }

    reports::LedgerRequest request(qint64 act, const QDate& from = {2024, 4, 1}, const QDate& to = {2025, 3, 31},
                                   int cost = 0)
    {
        reports::LedgerRequest r;
        r.actId = act;
        r.from = from;
        r.to = to;
        r.costId = cost;
        r.companyId = 1;
        r.yearId = 1;
        return r;
    }

    qint64 build(const reports::LedgerRequest& r, qint64 previous = 0)
    {
        return reports::buildLedger(year(), mst(), work(), r, previous);
    }

    // The checked columns of a run, a line each.
    QStringList rows(qint64 run)
    {
        return dumpRows(work(), QStringLiteral("SELECT DocIND, Particulars, InnerCol, DrAmt, CrAmt, BalAmt, TrnId "
                                               "FROM ActLedg WHERE ActLedgId = %1 ORDER BY RowNo")
                                    .arg(run));
    }

    // The 18.201 example: A opens Dr 500; receipt R1 with A as header Dr
    // 1,000, lines B Cr 600 and C Cr 400; payment P1 with header D Cr 200 and
    // one line A Dr 200.
    void example()
    {
        opening(A, 500);
        m_receipt = voucher("67", "R", 1, {2024, 5, 10}, A, "1", 1000,
                            {{B, "2", 600, "first line", "CH77", Bank}, {C, "2", 400, "second line", "CH78"}},
                            "Received from two");
        m_payment = voucher("68", "P", 1, {2024, 6, 2}, D, "2", 200, {{A, "1", 200}});
    }

    qint64 m_receipt = 0, m_payment = 0;
    qint64 m_voucher = 0, m_line = 0;
};

} // namespace vv::test

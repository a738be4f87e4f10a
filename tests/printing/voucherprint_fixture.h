#pragma once
// Vouchers to print as text: the text-bill company (header values, print
// folder, LPT1 leading to a file) with its state, a bank and accounts of
// long names, and vouchers stored as File1, File2 and File4 rows.

#include "textbill_fixture.h"

#include <QDate>
#include <vector>

namespace vv::test {

class VoucherPrintTest : public TextBillTest {
protected:
    static constexpr qint64 Cash = 1, Ramesh = 10, Kiran = 11, Bank = 702, Anand = 703, LongAct = 704,
                            SixtyAct = 705;

    void SetUp() override
    {
        TextBillTest::SetUp();
        ctx().gCompState = "Kerala";
        ctx().gCompLine1.clear();
        mst().execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES "
                      "(702, 1, 'Canara Bank', 3), (703, 1, 'Anand Pharma', 100), (704, 1, ?, 100), (705, 1, ?, 100)",
                      {kLongName, kSixtyName});
    }

    struct VLine {
        qint64 act;
        double amount;
        const char* effect = "2";
    };
    struct VNote {
        const char* note;
        double nos;
    };
    struct Spec {
        int kind = 67;
        QString pref = "R";
        int no = 1;
        qint64 act = Cash;
        const char* effect = "1";
        double amount = 0;
        QString remark;
        QString chqNo;
        QDate chqDate;
        qint64 bank = 0;
        std::vector<VLine> lines;
        std::vector<VNote> notes;
    };

    // Stored as the voucher windows store it: a File1 row, its lines and its denominations.
    qint64 store(const Spec& s)
    {
        const qint64 id = year().query("SELECT coalesce(max(File1Id), 0) + 1 FROM File1")[0].toInt();
        year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate, ActId, "
                       "ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank) "
                       "VALUES (?, ?, ?, ?, 1, 1, '1', '2024-06-05', ?, ?, ?, ?, ?, ?, ?)",
                       {id, QString::number(s.kind), s.pref, s.no, s.act, QString(s.effect), s.amount, s.remark,
                        s.chqNo, s.chqDate.isValid() ? s.chqDate.toString(Qt::ISODate) : QString(), s.bank});
        for (const VLine& l : s.lines)
            year().execute("INSERT INTO File2 (File1Id, ActId, ActEffect, Amt) VALUES (?, ?, ?, ?)",
                           {id, l.act, QString(l.effect), l.amount});
        for (const VNote& n : s.notes)
            year().execute("INSERT INTO File4 (File1Id, Note, Nos) VALUES (?, ?, ?)", {id, QString(n.note), n.nos});
        return id;
    }

    static void resetVouchers()
    {
        for (const char* sql : {"DELETE FROM File1", "DELETE FROM File2", "DELETE FROM File4"})
            year().execute(QString::fromLatin1(sql));
    }

    // A receipt into cash by cheque 123456 of 04/06/2024 on Canara Bank.
    static Spec receipt(int no, std::vector<VLine> lines)
    {
        Spec s;
        s.no = no;
        s.chqNo = "123456";
        s.chqDate = QDate(2024, 6, 4);
        s.bank = Bank;
        s.remark = "Being cash received against bills";
        for (const VLine& l : lines)
            s.amount += l.amount;
        s.lines = std::move(lines);
        return s;
    }
};

} // namespace vv::test

#pragma once
// A company with a party (with its address), two products and a stored
// wholesale bill S/12 of 1 June 2024 of two lines, the company's header
// values, the shipped templates in the program folder, and "Report View"
// made by its registered name with the bill handed over.

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/report/reportjob.h"
#include "printing/dialogs/RptPhrmBill.h"
#include "printdialog/recording_printer.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vv::test {

class BillPrintTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 40;
    static constexpr long Bill = 7;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        report::installTemplates(c.gAppPath);
        c.gCompName = "Tarnvale Distributors";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near the Old Market";
        c.gCompCity = "Ravensford";
        c.gCompPin = "560001";
        c.gCompState = "Karnavar";
        c.gCompPhone = "2345678";
        c.gSstNo = "LST-11";
        c.gCstNo = "CST-22";
        c.gExRegNo = "DL-33";
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (40, 1, 'Ramesh Stores', 100)");
        m.execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin, BSTNo) "
                  "VALUES (40, '4 Temple Street', 'Old Town', 'Ravensford', '560002', 'LST-40')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName) VALUES (501, 1, 'LOOSE TABS'), (502, 1, 'COUGH SYRUP 100ML')");
        storeBill(Bill, 93, "S", 12, Party);
        c.gDocId = 93;
        c.gSpId = Bill;
        c.gAmtInWords = "Rupees One Hundred Ninety Nine";
    }
    void TearDown() override
    {
        printing::dialogs::setTextPrinter({});
        test::scripted().verify();
        OpenCompanyTest::TearDown();
    }

    // Lines 10 x 12.50 less 5 = 120.00 and 2 x 40 less 2 plus tax 4.20 = 82.20;
    // 202.20 less 10 discount, plus 5 tax, 2 added, 1 taken off, 0.80 round up: 199.00.
    static void storeBill(long spId, int kind, const QString& prefix, int no, qint64 party, qint64 act1 = 0)
    {
        db::Connection& y = *ctx().gCnYear;
        y.execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, DocId, DocDate, Act1Id, CNTId, BillNo, "
                  "BillDate, PONo, DiscVal, STaxVal, AddOthVal, LessOthVal, TOTVal, RoundUp) VALUES "
                  "(?, ?, ?, 1, 1, ?, '2024-06-01', ?, ?, 'KP-9', '2024-05-30', 'PO-4', 10, 5, 2, 1, 0, 0.8)",
                  {spId, prefix, no, kind, act1 ? act1 : party, party});
        y.execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Qty1, Rate, MRPRate, Disc1Val, Disc3Val, "
                  "ExPUnit, RgEntNo, RgPgNo) VALUES "
                  "(?, ?, 2, 502, 2, 1, 40, 55, 0, 2, 4.2, NULL, NULL), "
                  "(?, ?, 1, 501, 10, 0, 12.5, 15, 5, 0, 0, 'B12', '31/Dec/2026')",
                  {spId * 10, spId, spId * 10 + 1, spId});
    }
    // The company's print format of a kind: 1 the template, 2 the text layout number.
    static void setFormat(int kind, int formatKind, const QString& name)
    {
        ctx().gCnSet->execute("UPDATE PrnFrmt SET FrmtName = ? WHERE NewId = 1 AND DocId = ? AND OldId = ?",
                              {name, kind, formatKind});
    }

    std::unique_ptr<printing::dialogs::RptPhrmBill> dialog()
    {
        QWidget* w = app::WindowRegistry::instance().create("RptPhrmBill", nullptr);
        auto* d = qobject_cast<printing::dialogs::RptPhrmBill*>(w);
        EXPECT_NE(d, nullptr);
        if (d)
            d->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<printing::dialogs::RptPhrmBill>(d);
    }

    // OK with File: the bill written to a text file of the scratch folder; its lines.
    QStringList printToFile(printing::dialogs::RptPhrmBill& d, const QString& name = "bill.txt")
    {
        d.optFile->setChecked(true);
        d.txtFileName->setText(out.filePath(name));
        d.cmdOk_Click();
        QFile f(out.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }

    QTemporaryDir out;
};

} // namespace vv::test

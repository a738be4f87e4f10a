#pragma once
// A company whose bills print as text: the sales-bill masters of the item
// document tests, the company's header values, a party address row, two
// products with long names, a print folder and the port LPT1 leading to a
// file. Bills are saved through the item-document writer.

#include "common/context.h"
#include "common/print_fixture.h"
#include "itemdocs/itemdocs_fixture.h"
#include "printing/golden.h"
#include "printing/textbill/textbill.h"
#include "support/scripted_messages.h"
#include "textbill_company.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace vv::test {

class TextBillTest : public ItemDocTest {
protected:
    static constexpr qint64 Long = 601;   // a name of 100 characters
    static constexpr qint64 Sixty = 602;  // a name of 60 characters
    static inline const QString kLongName = QStringLiteral(
        "Amoxicillin and Potassium Clavulanate Dispersible Tablets IP 228.5 mg in a Strip of Ten Tablets Each");
    static inline const QString kSixtyName =
        QStringLiteral("Levocetirizine Hydrochloride Oral Solution IP 5 mg in 100 ml");

    void SetUp() override
    {
        ItemDocTest::SetUp();
        Context& c = ctx();
        setBillCompany(c);
        c.gCompLine2.clear();
        mst().execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES "
                      "(10, '4 Market Lane', 'Ernakulam North', 'Kochi', '682018')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                      "(601, 1, ?, 1, 0, '0'), (602, 1, ?, 1, 0, '0')",
                      {kLongName, kSixtyName});
        printFolder = QDir(c.gAppPath).filePath("Bills");
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {printFolder});
        port = QDir(c.gAppPath).filePath("lpt1.dev");
        QFile(port).open(QIODevice::WriteOnly);
        printers->ports["LPT1"] = port;
    }

    static void setMargins(int kind, int top, int bottom)
    {
        ctx().gCnFrmt->execute("UPDATE Frmt1 SET TopMargin = ?, BotMargin = ? WHERE DocId = ?", {top, bottom, kind});
    }

    // The wholesale bill S/5 of three lines: a loose product, the product of
    // the 100-character name with a free quantity and a line discount, and a
    // batch line; bill discount 10, tax 13, other additions 2.
    static itemdocs::ItemDoc wholesaleBill()
    {
        itemdocs::ItemDoc d = creditBill();
        d.PONo = "PO-77";
        d.PODate = QDate(2024, 5, 28);
        d.DispThrough = "By Road";
        d.Destination = "Kochi";
        d.TermsDelevary = "Door delivery within two days";
        d.DiscVal = 10;
        d.STaxVal = 13;
        d.AddOthVal = 2;
        d.STaxType = "1";
        d.lines.clear();
        itemdocs::ItemLine a = line(1, Loose, Strip, 10, 0, 12.5);
        a.MRPRate = 15;
        itemdocs::ItemLine b = line(2, Long, Strip, 2, 1, 45);
        b.Disc1Val = 5;
        itemdocs::ItemLine batch = line(3, Batched, Strip, 3, 0, 20);
        batch.batchCtrl = true;
        batch.PrdEntId = 7;
        batch.RgEntNo = "B1";
        batch.RgPgNo = "30/Jun/2026";
        d.lines = {a, b, batch};
        d.netAmount = 275;
        return d;
    }

    // The retail cash bill R/1 of two lines.
    static itemdocs::ItemDoc retailBill()
    {
        itemdocs::ItemDoc d = creditBill();
        d.DocId = 210;
        d.DocPref = "R";
        d.DocNo = 1;
        d.DocDate = QDate(2024, 6, 2);
        d.Act1Id = d.CNTId = 1;
        d.DueDays = "0";
        d.lines = {line(1, Loose, Strip, 4, 0, 2.5), line(2, Boxed, Box, 1, 0, 90)};
        d.netAmount = 100;
        return d;
    }

    // A credit bill of `count` lines of one strip at 10.00, the last named in `lastName`'s product.
    static itemdocs::ItemDoc linesBill(int count, qint64 lastProduct = Loose)
    {
        itemdocs::ItemDoc d = creditBill();
        d.lines.clear();
        for (int i = 1; i <= count; ++i)
            d.lines.push_back(line(i, i == count ? lastProduct : Loose, Strip, 1, 0, 10));
        d.netAmount = 10.0 * count;
        return d;
    }

    qint64 saved(const itemdocs::ItemDoc& d)
    {
        const itemdocs::SaveResult r = save(d);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    static bool print(const QString& layout, int kind, qint64 spId)
    {
        return printing::textbill::printBill({layout, 0, kind, spId});
    }
    // What the print came to: a refusal is no printer missed.
    static printing::textbill::BillPrint outcome(const QString& layout, int kind, qint64 spId)
    {
        return printing::textbill::printTextBill({layout, 0, kind, spId});
    }

    QString billFile(const QString& name) const { return QDir(printFolder).filePath(name); }
    QByteArray sent() const { return readAll(port); }
    void clearPort() const { QFile(port).open(QIODevice::WriteOnly | QIODevice::Truncate); }

    static QByteArray golden(const QString& layout, const QString& name) { return goldenBill(layout, name); }

    // The lines of a bill without their CR LF.
    static QList<QByteArray> linesOf(const QByteArray& bytes)
    {
        QList<QByteArray> out;
        for (qsizetype from = 0, at; (at = bytes.indexOf("\r\n", from)) >= 0; from = at + 2)
            out << bytes.mid(from, at - from);
        return out;
    }

    ScopedPrinters printers;
    QString printFolder, port;
};

} // namespace vv::test

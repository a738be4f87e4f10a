// The invoice-cum-delivery-challan of the open trading bill against its
// golden file: the company's name placed by its half length (the blanks
// rounded half to even), three items with their grid row numbers, the item
// area filled to 33 lines, the words running on past 45 characters.

#include "common/context.h"
#include "printing/golden.h"
#include "printing/textbill/billfile.h"
#include "printing/trading/mosset.h"
#include "platform/db/connection.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

class MossetTest : public OpenCompanyTest {};

TEST_F(MossetTest, TheBillAsTheWindowShowsIt)
{
    Context& c = ctx();
    c.gCompName = "ACME TRADERS";
    c.gCompAdd1 = "12 MG ROAD";
    c.gCompAdd2 = "CAMP";
    c.gCompCity = "PUNE";
    c.gCompPin = "411001";
    c.gCompState = "MH";
    c.gCompLine1 = "Near Station";
    c.gCompPhone = "2612";
    c.gCompLine2 = "Ground Floor";
    c.gCstNo = "C-77";
    c.gSstNo = "B-88";
    printing::trading::MossetBill b;
    b.partyName = "RAMESH STORES";
    b.add1 = "SHOP 4";
    b.add2 = "MAIN ST";
    b.city = "PUNE";
    b.pin = "411002";
    b.prefix = "TB";
    b.number = "7";
    b.date = QDate(2024, 6, 1);
    b.items = {{1, "LOOSE TABS", "5", "10.00", "0.00", "50.00"},
               {3, "A VERY LONG PRODUCT NAME THAT RUNS ON AND ON", "12", "1000.00", "100.00", "12000.00"},
               {12, "GEL", "1.00", "6.00", "0.00", "6.00"}};
    b.gross = "123500.00";
    b.discount = "44.00";
    b.transport = "0.00";
    b.net = "123456.00";
    b.orderNo = "PO-1";
    b.orderDate = QDate(2024, 5, 30);
    b.destination = "PUNE";
    b.dcNo = "T1";
    b.dcDate = QDate(2024, 5, 28);
    b.dispatchedThrough = "ROAD";

    QTemporaryDir dir;
    const QString path = dir.filePath("SalesBillMosset.txt");
    printing::textbill::writeBill(path, printing::trading::mossetLines(b, c));
    QFile printed(path), golden(VV_FINDTESTDATA("golden/mosset.txt"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), golden.readAll());

    // A bill of more than 33 items runs on past the item area: no fill at all.
    b.items.assign(34, {1, "X", "1", "1.00", "0.00", "1.00"});
    const QStringList lines = printing::trading::mossetLines(b, c);
    EXPECT_EQ(lines.size(), 14 + 34 + 19);
}

// A party without an address row: each of its four reads (the two address
// lines, the city, the pin) says it failed, the failure's number, a line
// feed and its description under "Error", and the address lines of the
// bill keep only their leading blanks. A party with its row reads it, and
// says nothing.
TEST_F(MossetTest, APartyWithoutAnAddressRowSaysSoForEveryRead)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (901, 1, 'RAMESH STORES'), (902, 1, 'SURESH & CO')");
    m.execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES (902, 'SHOP 4', 'MAIN ST', 'PUNE', '411002')");

    const QString noRow = QStringLiteral("25\nEither BOF or EOF is True, or the current record has been deleted.");
    const size_t before = scripted().shown().size();
    for (int i = 0; i < 4; ++i)
        scripted().expect(noRow, ui::vbOK, "Error");
    printing::trading::MossetBill b;
    b.add1 = "LEFT FROM BEFORE";
    printing::trading::readMossetParty(m, 901, b);
    scripted().verify();
    ASSERT_EQ(scripted().shown().size(), before + 4);
    for (size_t i = before; i < before + 4; ++i) {
        EXPECT_EQ(scripted().shown()[i].text, noRow);
        EXPECT_EQ(scripted().shown()[i].buttons, ui::vbCritical);
    }
    EXPECT_EQ(b.partyName, "RAMESH STORES");
    const QStringList lines = printing::trading::mossetLines(b, ctx());
    const QString blanks = QString(QChar(15)) + QString(50, ' ');
    EXPECT_EQ(lines.value(8), blanks);
    EXPECT_EQ(lines.value(9).left(51), blanks);
    EXPECT_EQ(lines.value(10), blanks);

    printing::trading::MossetBill d;
    printing::trading::readMossetParty(m, 902, d);
    EXPECT_EQ(scripted().shown().size(), before + 4);
    EXPECT_EQ(QStringList({d.partyName, d.add1, d.add2, d.city, d.pin}),
              QStringList({"SURESH & CO", "SHOP 4", "MAIN ST", "PUNE", "411002"}));
}

} // namespace
} // namespace vv::test

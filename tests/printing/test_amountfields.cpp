// An amount wider than its field: every text family fills the field with
// "*" and never prints the figure's first characters, on the lines, the
// carried totals and the footers alike.

#include "common/context.h"
#include "printing/textbill/fields.h"
#include "printing/textbill/frame.h"
#include "printing/textbill/layouts.h"
#include "printing/vouchers/vouchers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vv;
using namespace vv::printing;

namespace {

// Fifteen digits and two decimals: eighteen characters, wider than any
// amount field of the layouts.
constexpr double kHuge = 777777777777777.0;

// Every figure of six or more characters a line prints must stand whole,
// with its two decimals: a cut figure ("77777777", "7777777777777.7") shows
// as a run of digits without them. The fixture prints no other long figure.
QStringList cutFigures(const QStringList& lines)
{
    static const QRegularExpression figure(QStringLiteral("[0-9][0-9.]{5,}"));
    static const QRegularExpression whole(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
    QStringList out;
    for (const QString& line : lines)
        for (auto it = figure.globalMatch(line); it.hasNext();) {
            const QString f = it.next().captured();
            if (!whole.match(f).hasMatch())
                out << f + QStringLiteral("  in: ") + line;
        }
    return out;
}

class AmountFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "Mill Road";
        c.gCompCity = "Kochi";
        c.gCompPin = "682";
        c.gCompPhone = "22";
    }
    void TearDown() override { resetContext(); }

    // A bill of `count` lines each worth kHuge, long enough to carry a
    // total to a next page in every layout that breaks.
    static textbill::PrintDoc bill(int count)
    {
        textbill::PrintDoc doc;
        doc.header.DocPref = "S";
        doc.header.DocNo = 5;
        doc.header.DocDate = QDate(2024, 6, 1);
        doc.header.DueDays = "30";
        doc.header.STaxVal = kHuge;
        doc.party.name = "Ramesh Stores";
        for (int i = 1; i <= count; ++i) {
            textbill::PrintLine l;
            l.item.SrNo = i;
            l.item.PrdId = 1;
            l.item.Qty = 1;
            l.item.Rate = kHuge;
            l.item.MRPRate = kHuge;
            l.item.ExPUnit = kHuge;
            l.name = "Paracetamol";
            l.parts = {"Paracetamol", "", "", "", ""};
            l.product = true;
            l.unit = "Strip";
            doc.lines.push_back(l);
        }
        return doc;
    }
};

TEST_F(AmountFields, EveryItemLayoutFillsAnAmountTooWideForItsFieldWithStars)
{
    const textbill::PrintDoc doc = bill(90);
    for (const textbill::Layout* layout : textbill::allLayouts())
        for (const textbill::KindPlan& plan : layout->plans) {
            const int kind = plan.everyKind || plan.kinds.empty() ? 93 : plan.kinds.front();
            SCOPED_TRACE(layout->name.toStdString() + " kind " + std::to_string(kind));
            const QStringList lines = textbill::render(layout->frame, plan, doc, ctx(), {2, 2}, kind);
            // A plan that prints none of the figures (a challan's) has no field to fill.
            const QString all = lines.join(u'\n');
            if (all.contains(QStringLiteral("7777")))
                EXPECT_TRUE(all.contains(QStringLiteral("*****"))) << "no amount field overflowed";
            const QStringList cut = cutFigures(lines);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
}

TEST_F(AmountFields, EveryVoucherLayoutFillsAnAmountTooWideForItsFieldWithStars)
{
    vouchers::VoucherDoc v;
    v.number = "R7";
    v.date = QDate(2024, 6, 1);
    v.account = "City Bank";
    v.effect = "1";
    v.amount = kHuge;
    for (int i = 0; i < 40; ++i)
        v.lines.push_back({QStringLiteral("Ramesh Stores"), QStringLiteral("2"), kHuge});
    v.notes.push_back({QStringLiteral("500"), 2});
    for (const vouchers::VoucherLayout* layout : {&vouchers::MdlLotPrint8X6(), &vouchers::MdlLotPrint5X6()})
        for (const vouchers::VoucherKind& kind : layout->kinds) {
            SCOPED_TRACE(layout->name.toStdString() + " kind " + std::to_string(kind.kind));
            const QStringList lines = vouchers::renderVoucher(*layout, kind, v, ctx(), {2, 2});
            const QStringList cut = cutFigures(lines);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
}

TEST(AmountField, AFigureThatFitsStandsRightAlignedAndOneThatDoesNotIsStars)
{
    struct Case {
        int width;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {10, 12.5, "     12.50"},      {5, 12.5, "12.50"},   {4, 12.5, "****"},
        {8, 9e15, "********"},         {6, -1.25, " -1.25"}, {3, 0, "***"},
        {12, 123456789.99, "123456789.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.value));
        EXPECT_EQ(printing::textbill::A(c.width, c.value), QString::fromLatin1(c.text));
        EXPECT_EQ(QString(printing::textbill::Line().amount(c.width, c.value)), QString::fromLatin1(c.text));
    }
}

} // namespace

/*
 * Checks the conversion between a company's two option strings and the fields of CompanyOptions,
 * in both directions. Two tables pair each character position with a member pointer, and the tests
 * loop over them, so one loop body covers a whole string. The first two tests work on strings in
 * memory. The last writes strings into NewMst of an opened test company and compares the
 * single-option reader with the older library reader.
 */
#include "common/context.h"
#include "common/libfun01.h"
#include "settings/companyoptions.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::settings;
using O = CompanyOptions;

namespace {

// Every position of both strings by its name, as the option tables lay them out.
struct Named {
    // Counted from 1, as GetCompOpt takes it; indexing into a QString therefore subtracts 1.
    int position;
    OptionField field;
    // Serves only to label a failure through SCOPED_TRACE; no expectation depends on it.
    const char* name;
};
// Position 35 is the one that may be absent: a rebuilt string has 34 characters when that field is
// empty and 35 when it is set.
const Named kNewRes1[] = {
    {1, &O::productCodeLock, "product code lock"},
    {2, &O::numberControlDefault, "number control default"},
    {3, &O::autoPurchaseRate, "purchase rate update"},
    {4, &O::roundingStep, "rounding step"},
    {5, &O::roundingStyle, "rounding style"},
    {6, &O::retailCodeScheme, "retail code scheme"},
    {7, &O::openingStockDuplicates, "opening stock duplicates"},
    {8, &O::negativeStock, "negative stock"},
    {9, &O::reserved9, "9"},
    {10, &O::companyType, "company type"},
    {11, &O::saleRateUncontrolled, "sale rate without number control"},
    {12, &O::productCodeSystem, "product code system"},
    {13, &O::postingFlag13, "13"},
    {14, &O::reserved14, "14"},
    {15, &O::reserved15, "15"},
    {16, &O::reserved16, "16"},
    {17, &O::postingFlag17, "17"},
    {18, &O::salesRatePickUp, "sales rate pick-up"},
    {19, &O::reserved19, "19"},
    {20, &O::postingFlag20, "20"},
    {21, &O::reserved21, "21"},
    {22, &O::reserved22, "22"},
    {23, &O::generalRateMemory, "general rate memory"},
    {24, &O::partyRateMemory, "party rate memory"},
    {25, &O::taxAmountMode, "tax amount mode"},
    {26, &O::postingOption26, "26"},
    {27, &O::postingOption27, "27"},
    {28, &O::postingOption28, "28"},
    {29, &O::reserved29, "29"},
    {30, &O::reserved30, "30"},
    {31, &O::reserved31, "31"},
    {32, &O::postingOption32, "32"},
    {33, &O::postingOption33, "33"},
    {34, &O::reserved34, "34"},
    {35, &O::wholesaleBillPrinting, "wholesale bill printing"},
};
const Named kNewRes2[] = {
    {1, &O::res2Reserved1, "1"},   {2, &O::res2Reserved2, "2"},   {3, &O::res2Reserved3, "3"},
    {4, &O::res2Reserved4, "4"},   {5, &O::res2Reserved5, "5"},   {6, &O::res2Reserved6, "6"},
    {7, &O::res2Reserved7, "7"},   {8, &O::res2Reserved8, "8"},   {9, &O::res2Reserved9, "9"},
    {10, &O::res2Reserved10, "10"}, {11, &O::res2Reserved11, "11"}, {12, &O::res2Reserved12, "12"},
    {13, &O::res2Reserved13, "13"}, {14, &O::res2Reserved14, "14"}, {15, &O::res2Reserved15, "15"},
    {16, &O::res2Reserved16, "16"}, {17, &O::res2Reserved17, "17"}, {18, &O::res2Reserved18, "18"},
    {19, &O::res2Reserved19, "19"}, {20, &O::res2Reserved20, "20"}, {21, &O::res2PostingOption21, "21"},
    {22, &O::res2Reserved22, "22"}, {23, &O::res2Reserved23, "23"}, {24, &O::res2Reserved24, "24"},
    {25, &O::res2Reserved25, "25"}, {26, &O::retailBillPrinting, "retail bill printing"},
    {27, &O::res2Reserved27, "27"}, {28, &O::res2Reserved28, "28"}, {29, &O::res2Reserved29, "29"},
    {30, &O::res2Reserved30, "30"}, {31, &O::res2Reserved31, "31"}, {32, &O::res2Reserved32, "32"},
    {33, &O::res2Reserved33, "33"}, {34, &O::computerWiseSetting, "computer-wise setting"},
};

// A different character at every position, so a field read from a neighbour shows.
const QString kDistinct = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

TEST(CompanyOptions, EveryPositionParsesToItsFieldAndRebuildsTheSameString)
{
    // The second case shifts the second string by one, so position 1 holds "1" in the first string
    // and "2" in the second. A field filled from the wrong string then shows, which the first case
    // with its equal beginnings would miss.
    struct Case {
        QString res1, res2;
    } cases[] = {
        {kDistinct, kDistinct.left(34)},            // a wholesale print mode at 35
        {kDistinct.left(34), kDistinct.mid(1, 34)}, // none: the text ends after 34
        {QStringLiteral("0000000003") + QString(24, u'0'), QString(34, u'0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res1.toStdString());
        const CompanyOptions o = parseCompanyOptions(c.res1, c.res2);
        for (const Named& n : kNewRes1) {
            SCOPED_TRACE(n.name);
            // For a 34-character string, mid(34, 1) starts at the end and gives an empty string,
            // so the same line also expects position 35 to be empty.
            EXPECT_EQ(o.*n.field, c.res1.mid(n.position - 1, 1));
        }
        for (const Named& n : kNewRes2) {
            SCOPED_TRACE(n.name);
            EXPECT_EQ(o.*n.field, c.res2.mid(n.position - 1, 1));
        }
        EXPECT_EQ(buildNewRes1(o), c.res1);
        EXPECT_EQ(buildNewRes2(o), c.res2);
    }
    // Ties the tables here to the library's own. A position added there without a row here would
    // otherwise go unchecked by the loops above.
    EXPECT_EQ(newRes1Positions().size(), std::size(kNewRes1));
    EXPECT_EQ(newRes2Positions().size(), std::size(kNewRes2));
}

TEST(CompanyOptions, MissingPositionsReadEmptyAndRebuildAsZeros)
{
    // As company creation leaves them: nine "0", the type, and no second string.
    const CompanyOptions o = parseCompanyOptions(QStringLiteral("0000000002"), QString());
    EXPECT_EQ(o.companyType, "2");
    EXPECT_EQ(o.saleRateUncontrolled, "");
    EXPECT_EQ(o.wholesaleBillPrinting, "");
    EXPECT_EQ(o.computerWiseSetting, "");
    // No position shifts: the empty ones become "0", the type stays at 10.
    EXPECT_EQ(buildNewRes1(o), QStringLiteral("0000000002") + QString(24, u'0'));
    EXPECT_EQ(buildNewRes2(o), QString(34, u'0'));
    // Beyond position 35 nothing is kept.
    EXPECT_EQ(buildNewRes1(parseCompanyOptions(kDistinct + QStringLiteral("abcdef"), QString())), kDistinct);

    const CompanyOptions zero = zeroOptions();
    // The result is 34 characters and not 35, so the zero options leave the wholesale print mode
    // empty instead of "0".
    EXPECT_EQ(buildNewRes1(zero), QString(34, u'0'));
    EXPECT_EQ(buildNewRes2(zero), QString(34, u'0'));
}

class CompanyOptionReaders : public vv::test::OpenCompanyTest {};

TEST_F(CompanyOptionReaders, AgreeWithTheLibraryReaderAtEveryPosition)
{
    db::Connection& sys = *ctx().gCnSys;
    // The second string stops at 34 characters, its full length, while the first uses all 35.
    sys.execute("Update NewMst set NewRes1 = ?, NewRes2 = ? where NewId = 1", {kDistinct, kDistinct.left(34)});
    for (const Named& n : kNewRes1) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(companyOption(sys, 1, n.field), GetCompOpt(1, n.position, &sys));
        // Agreement alone would also hold if both readers were off by the same position, so the
        // value is checked against the stored text too.
        EXPECT_EQ(companyOption(sys, 1, n.field), kDistinct.mid(n.position - 1, 1));
    }
    // Position 34 of the distinct characters: "1" to "9" fill 1 to 9, "A" is 10, and so "Y" is 34.
    EXPECT_EQ(companyOption(sys, 1, &O::computerWiseSetting), "Y");

    // A shorter text: the library and the readers both read "" past its end.
    sys.execute("Update NewMst set NewRes1 = '0000000', NewRes2 = Null where NewId = 1");
    // The stored text has seven characters, so position 8 is the first one past its end and
    // position 7, read below, is the last one present.
    EXPECT_EQ(GetCompOpt(1, 8, &sys), "");
    EXPECT_EQ(companyOption(sys, 1, &O::negativeStock), "");
    EXPECT_EQ(companyOption(sys, 1, &O::openingStockDuplicates), "0");
    // A Null column reads like an empty string.
    EXPECT_EQ(companyOption(sys, 1, &O::retailBillPrinting), "");
    // No row: the readers read "" (the library reader says so and gives "E").
    EXPECT_EQ(companyOption(sys, 9, &O::companyType), "");
    // Reading the whole set does tell a missing company apart, by a result that tests false,
    // whereas the single-option reader gives the same "" as for a short string.
    EXPECT_FALSE(readCompanyOptions(sys, 9));
}

} // namespace

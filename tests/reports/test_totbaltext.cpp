// The trial balance and schedule texts on counted pages, against lines
// written by hand from the layout: one A4 page, "12 inch", two pages, a
// start page, the schedule's titles, an empty run.

#include "statement_fixture.h"

#include "reports/final/totbaltext.h"

#include <gtest/gtest.h>

using namespace vv;
using reports::TBRow;

namespace {

// The first page's header is nine lines, and the fill counts below depend on that. The 17-letter
// company name is led by 40 - 17 = 23 spaces. The body lines that follow are 78 wide: 3 spaces, a
// name in 45, then debit and credit in 15 each.
const char* const kHead[] = {
    "",
    "                       \x0e""Tarnvale Medicals",
    "                          12 Mill Road Near Bus Stand                          ",
    "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
    "",
    "\x0e\x0f""  Trial Balance As on Date :31/03/2025",
    "\x12""--------------------------------------------------------------------------------",
    "   Particulars                                    Debit Balance Credit Balance",
    "--------------------------------------------------------------------------------",
};
// Group 0 first under a blank heading; a group of three; a group netting to zero.
const char* const kBody[] = {
    "                                                                              ",
    "   Cash Account                                         1500.50               ",
    "                                                ------------------------------",
    "                                                        1500.50               ",
    "                                                ------------------------------",
    " Sundry Debtors                                                               ",
    "   Arun Medicals                                         500.00               ",
    "   Chetan Stores                                         800.00               ",
    "   Eshan Traders                                                        300.25",
    "                                                ------------------------------",
    "                                                         999.75               ",
    "                                                ------------------------------",
    " Sundry Creditors                                                             ",
    "   Bharat Pharma                                                       1000.00",
    "   Deepak Agencies                                      1000.00               ",
    "                                                ------------------------------",
    "                                                                              ",
    "                                                ------------------------------",
    "\x12""--------------------------------------------------------------------------------",
    "                                        Total :         3800.50        1300.25",
    "\x12""--------------------------------------------------------------------------------",
};
// Starts with the same control byte as the rule under the title; the rule below the column
// headings is dashes alone.
const char* const kRule = "\x12""--------------------------------------------------------------------------------";
const char* const kFoot1 = "                                                                   Page No : 1";
const char* const kFoot2 = "                                                                   Page No : 2";
// Seven lines instead of nine: no address or phone lines, "As On" with a capital O, and no control
// bytes before the title.
const char* const kLaterHead[] = {
    "",
    "                       \x0e""Tarnvale Medicals",
    "",
    "  Trial Balance As On Date :31/03/2025",
    "\x12""--------------------------------------------------------------------------------",
    "   Particulars                                    Debit Balance Credit Balance",
    "--------------------------------------------------------------------------------",
};

// Taking the array by reference keeps its length N, which the range loop needs. Latin-1 turns each
// byte into one character, so the control bytes come through unchanged.
template <size_t N> QStringList lines(const char* const (&a)[N])
{
    QStringList out;
    for (const char* l : a)
        out << QString::fromLatin1(l);
    return out;
}
QStringList blanks(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString();
    return out;
}
// Three lines that come after the counted page length, so a page of 65 takes 68 entries in the
// list.
QStringList footer(const char* page) { return {kRule, QString::fromLatin1(page), QString()}; }
// Lines compared as one text, each line numbered, so a difference shows where it is.
std::string numbered(const QStringList& l)
{
    std::string out;
    for (int i = 0; i < l.size(); ++i)
        out += std::to_string(i + 1) + ": " + l[i].toStdString() + "\n";
    return out;
}

// Each test starts from the same company details, which the hand-written headers repeat word for
// word.
class TotBalTextTest : public test::StatementTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it puts in these fields can replace the values
        // below.
        StatementTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompPhone = "0484 220011";
        // The expected headers have no text from these two fields, so they must be empty here.
        c.gCompLine1.clear();
        c.gCompLine2.clear();
    }
    // The sign of the amount picks the column: -300.25 is printed as 300.25 under credit. Rows of
    // one group stand together. The debtors net to 500 + 800 - 300.25 = 999.75; the creditors net
    // to zero, which prints as a blank total line.
    static std::vector<TBRow> threeGroups()
    {
        return {{0, 1500.5, 1, 0, "Cash Account", ""},
                {1, 500, 101, 4, "Arun Medicals", "Sundry Debtors"},
                {2, 800, 103, 4, "Chetan Stores", "Sundry Debtors"},
                {3, -300.25, 105, 4, "Eshan Traders", "Sundry Debtors"},
                {4, -1000, 102, 5, "Bharat Pharma", "Sundry Creditors"},
                {5, 1000, 104, 5, "Deepak Agencies", "Sundry Creditors"}};
    }
    // Sixty parties of 1.00 each: 55 fit under the first page's header and heading.
    static std::vector<TBRow> sixty()
    {
        // One group throughout, so there is a single heading and a single group total however the
        // pages break.
        std::vector<TBRow> rows;
        for (int i = 1; i <= 60; ++i)
            rows.push_back({i, 1, 200 + i, 4, QString("Party %1").arg(i, 2, 10, QChar('0')), "Sundry Debtors"});
        return rows;
    }
    // The eight letters of "Party nn" need 37 spaces to fill 45, and "1.00" needs 11 before it to
    // fill 15.
    static QString party(int i)
    {
        // "Party nn" left in 45, 1.00 right in 15, a blank credit.
        return QString("   Party %1" + QString(37 + 11, QChar(' ')) + "1.00               ").arg(i, 2, 10, QChar('0'));
    }
    const QDate m_date{2025, 3, 31};
};

TEST_F(TotBalTextTest, OnePageOfEachLengthIsFilledToItsLastLine)
{
    // Header 9 and body 21 make 30 lines, so 35 blanks fill a page of 65 and 39 fill one of 69.
    for (auto [length, fill] : {std::pair{65, 35}, std::pair{69, 39}}) {
        const QStringList expected = lines(kHead) + lines(kBody) + blanks(fill) + footer(kFoot1);
        EXPECT_EQ(numbered(reports::WriteTotBalText(threeGroups(), reports::trialBalanceTitles(m_date), {length, 1})), numbered(expected))
            << length;
        // Checks the hand-written text itself, so a miscounted fill shows up here as well.
        EXPECT_EQ(expected.size(), length + 3);
    }
    // A start page of 0 prints every page too.
    EXPECT_EQ(reports::WriteTotBalText(threeGroups(), reports::trialBalanceTitles(m_date), {65, 0}).size(), 68);
}

TEST_F(TotBalTextTest, TwoPagesAndAStartPage)
{
    // No blanks are needed: 9 header lines, the group heading and 55 parties make exactly 65. The
    // group is still open at the break, so no total is printed here.
    QStringList page1 = lines(kHead);
    page1 << " Sundry Debtors                                                               ";
    for (int i = 1; i <= 55; ++i)
        page1 << party(i);
    page1 += footer(kFoot1);
    // The group goes on without its heading being repeated.
    QStringList page2 = lines(kLaterHead);
    for (int i = 56; i <= 60; ++i)
        page2 << party(i);
    // The group total covers both pages, 55 + 5 parties. A group line leaves its empty side blank,
    // while the grand total prints 0.00.
    page2 << "                                                ------------------------------"
          << "                                                          60.00               "
          << "                                                ------------------------------" << kRule
          << "                                        Total :           60.00           0.00" << kRule;
    // The 18 lines already used are 7 of header, 5 parties, 3 for the group total and 3 for the
    // grand total.
    page2 += blanks(65 - 18);
    page2 += footer(kFoot2);

    const auto titles = reports::trialBalanceTitles(m_date);
    EXPECT_EQ(numbered(reports::WriteTotBalText(sixty(), titles, {65, 1})), numbered(page1 + page2));
    // From page 2: its later-page header first, its own page number, no footer of page 1.
    EXPECT_EQ(numbered(reports::WriteTotBalText(sixty(), titles, {65, 2})), numbered(page2));
    // A start page past the end writes nothing.
    EXPECT_TRUE(reports::WriteTotBalText(sixty(), titles, {65, 3}).isEmpty());
}

TEST_F(TotBalTextTest, ScheduleTitlesAndTheEdgesOfTheHeading)
{
    const QStringList schedule = reports::WriteScheduleText(sixty(), "Sundry Debtors", m_date, {65, 1});
    // Index 5 is the sixth line, where the trial balance has its own title.
    EXPECT_EQ(schedule[5], "\x0e\x0f""  Schedule of Sundry Debtors As on Date :31/03/2025");
    // Page 1 takes the first 68 entries, 65 lines and the footer's three, so page 2 starts at
    // index 68.
    EXPECT_EQ(schedule[68 + 3], "  Schedule of Sundry Debtors As On Date :31/03/2025");  // line 4 of page 2
    // Nothing at all for an empty run.
    EXPECT_TRUE(reports::WriteTotBalText({}, reports::trialBalanceTitles(m_date), {65, 1}).isEmpty());
    // A company name longer than 40 characters starts in column 1.
    ctx().gCompName = "Tarnvale Medical Distributors and Stockists Ltd";
    // This name has 47 letters, more than the 40 the lead is worked out from, so no spaces come
    // before the control byte.
    EXPECT_EQ(reports::WriteTotBalText(threeGroups(), reports::trialBalanceTitles(m_date), {65, 1})[1],
              "\x0e" "Tarnvale Medical Distributors and Stockists Ltd");
}

} // namespace

// Finding products: the typed patterns, the key filter of the pattern boxes,
// parts, extra-field values and suppliers; and the pages of the selection
// popup's lists with their group filters and the pick by name.

#include "common/context.h"
#include "masters/products/productpopup.h"
#include "masters/products/productsearch.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

class ProductFindTest : public OpenCompanyTest {
protected:
    db::Connection& mst() { return *ctx().gCnMst; }
    void product(long id, const QString& name, const QString& code, int company = 1, long group = 10)
    {
        mst().execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdNoCtrl) "
                      "values (?, ?, ?, ?, ?, 3, '1')",
                      {static_cast<long long>(id), company, name, code, static_cast<long long>(group)});
    }
    // PARA family and a few others; one of another company that no search finds.
    void fill()
    {
        product(1, "PARACETAMOL", "A100");
        product(2, " para ", "A200");
        product(3, "Paracip 500", "B100");
        product(4, "CROCIN", "B200");
        product(5, "SPARA GEL", "C100");
        product(6, "AMBRAX", "C200");
        product(7, "PARA", "Z999", 2);
    }
    static QString names(const std::vector<FoundProduct>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << QString::number(r.id);
        return out.join(',');
    }
    QString find(const QString& typed, SearchField f = SearchField::Name)
    {
        const auto rows = searchProducts(mst(), 1, f, typed);
        return rows ? names(*rows) : QStringLiteral("refused");
    }
};

TEST_F(ProductFindTest, PatternsFindByPrefixContainsAndPosition)
{
    fill();
    struct Case {
        const char* typed;
        const char* ids;  // in name order
    } cases[] = {
        {"PARA", "2,1,3"},           // stored " para " trims to PARA
        {"para", "2,1,3"},           // any case
        {" PARA ", "2"},             // compared over the typed length: only the name PARA itself
        {"PARACE", "1"},
        {"*PARA", "2,1,3,5"},        // contains
        {"*  para", "2,1,3,5"},
        {"??RA", "1,3"},             // third and fourth characters RA
        {"?PAR", "2,5"},             // the part read is trimmed: " para " has "par" from the second
        {"???A", "1,3"},
        {"?A?B", "refused"},
        {"PA?", "refused"},
        {"*", "2,6,4,1,3,5"},        // everything, by PrdName as stored
        {"??", "2,6,4,1,3,5"},
        {"", ""},
        {"XYZ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(QString::fromLatin1(c.typed)), QString::fromLatin1(c.ids)) << c.typed;
}

TEST_F(ProductFindTest, CodeSearchUsesTheSamePatternsOrderedByCode)
{
    fill();
    EXPECT_EQ(find("b", SearchField::Code), "3,4");
    EXPECT_EQ(find("*100", SearchField::Code), "1,3,5");
    EXPECT_EQ(find("?2", SearchField::Code), "2,4,6");
    EXPECT_EQ(find("Z999", SearchField::Code), "");  // another company's
}

TEST(PatternKeyFilter, KeepsStarFirstAndNeverBesideAQuestionMark)
{
    struct Case {
        const char* box;
        char key;
        bool flagBefore;
        bool accepted;
    } cases[] = {
        {"", '*', false, true},      // an empty box sets the flag itself
        {"*", '*', false, false},    // a second star
        {"AB", '*', false, false},   // a star after text
        {"??", '*', true, false},    // a star beside a question mark
        {"*A", '?', false, false},   // a question mark beside a star
        {"??", '?', false, true},
        {"AB", '\'', false, false},  // the apostrophe, always
        {"", '\'', false, false},
        {"A*", 'B', false, false},   // anything after a star that is not first
        {"*A", 'B', false, true},
        {"*A", 8, false, true},      // Backspace and Enter pass
        {"A*", 13, false, true},
    };
    for (const Case& c : cases) {
        bool flag = c.flagBefore;
        const int out = filterPatternKey(QString::fromLatin1(c.box), c.key, flag);
        EXPECT_EQ(out != 0, c.accepted) << c.box << " + " << c.key;
        if (c.accepted) {
            EXPECT_EQ(out, c.key);
        }
    }
    // The flag: set by an empty box, cleared by a typed key, kept by Backspace.
    bool flag = false;
    filterPatternKey("", 'A', flag);
    EXPECT_FALSE(flag);
    flag = false;
    filterPatternKey("A", 8, flag);
    EXPECT_FALSE(flag);
    filterPatternKey("", 8, flag);
    EXPECT_TRUE(flag);
}

TEST_F(ProductFindTest, PartsJoinByOrAndFieldValuesListEachProductOnce)
{
    fill();
    mst().execute("Update PrdMst set PrdId1 = 7 where PrdId in (1, 4)");
    mst().execute("Update PrdMst set PrdId3 = 9 where PrdId in (4, 6)");
    EXPECT_EQ(names(productsWithParts(mst(), 1, {7, 0, 9, 0, 0})), "6,4,1");
    EXPECT_EQ(names(productsWithParts(mst(), 1, {0, 0, 0, 0, 0})), "");

    mst().execute("Insert into PrdMst1 (PrdId1, NewId, PrdName1) values (7, 1, 'Tab'), (8, 2, 'SYRUP'), (9, 1, 'Syrup')");
    EXPECT_EQ(partIdByName(mst(), 1, 1, " syrup "), 9);
    EXPECT_EQ(partIdByName(mst(), 1, 1, "Cap"), 0);

    // Product 4 matches both criteria and has two rows of field 1; product 1 has the value in another field.
    mst().execute("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) values "
                  "(4, 1, 'RED'), (4, 1, 'RED'), (4, 2, '10'), (1, 2, 'RED'), (3, 2, '10'), (5, 1, 'red')");
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, "RED"}, {2, "10"}})), "4,3");
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, "red"}})), "5");  // as typed
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, ""}, {2, ""}})), "");
}

TEST_F(ProductFindTest, SuppliersByNameOrCodeAndOnlyPartyAccountsCount)
{
    fill();
    mst().execute("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values "
                  "(900, 1, 'Suppliers', 'PRTY'), (901, 1, 'Banks', 'BANK')");
    mst().execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values "
                  "(500, 1, 'Medi Agencies', 900, 'MA01'), (501, 1, 'CITY BANK', 901, 'CB01'), "
                  "(502, 2, 'Other Firm', 900, 'OF01')");
    mst().execute("Insert into PrdSource (PrdId, ActId) values (3, 500), (1, 500), (4, 501)");

    const auto byName = findSource(mst(), 1, SourceBy::Name, " medi agencies ");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->actId, 500);
    EXPECT_EQ(byName->code, "MA01");
    EXPECT_TRUE(byName->party);
    const auto byCode = findSource(mst(), 1, SourceBy::Code, "ma01");
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->name, "Medi Agencies");
    const auto bank = findSource(mst(), 1, SourceBy::Name, "City Bank");
    ASSERT_TRUE(bank);
    EXPECT_FALSE(bank->party);
    EXPECT_FALSE(findSource(mst(), 1, SourceBy::Code, "OF01"));  // another company's

    EXPECT_EQ(names(productsOfSource(mst(), 1, 500)), "1,3");
    const auto list = sourceNames(mst(), 1);
    EXPECT_NE(std::find(list.begin(), list.end(), "Medi Agencies"), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "CITY BANK"), list.end());
}

// The popup's lists.
QString ids(const std::vector<PopupRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << QString::number(r.id);
    return out.join(',');
}

TEST_F(ProductFindTest, PopupPagesStartAtTheTypedTextAndGoOnBothWays)
{
    fill();
    product(8, "PARA", "D100");  // the same key as product 2: ordered by id
    // List order: AMBRAX 6, CROCIN 4, PARA 2, PARA 8, PARACETAMOL 1, PARACIP 500 3, SPARA GEL 5
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "", 3)), "6,4,2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, " par", 3)), "2,8,1");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "PB", 3)), "5");  // the first name not below the text
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "ZZ", 3)), "");

    const auto from = popupPageFrom(mst(), 1, {}, "PARA", 2);  // 2, 8
    ASSERT_EQ(from.size(), 2u);
    EXPECT_EQ(ids(popupPageAfter(mst(), 1, {}, from.back(), 2)), "1,3");
    EXPECT_EQ(ids(popupPageBefore(mst(), 1, {}, from.back(), 5)), "6,4,2");
    EXPECT_EQ(ids(popupPageBefore(mst(), 1, {}, from.front(), 1)), "4");
}

TEST_F(ProductFindTest, PopupGroupFiltersAndTheSubGroupOfTheChosenMainGroup)
{
    mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values (1, 1, 'Tablets'), (2, 1, 'Syrups')");
    // "General" under both main groups: looked up within the chosen one.
    mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) values "
                  "(10, 1, 1, 'General'), (11, 1, 1, 'Pain'), (20, 1, 2, 'General')");
    product(1, "ALPHA", "1", 1, 10);
    product(2, "BETA", "2", 1, 11);
    product(3, "GAMMA", "3", 1, 20);

    EXPECT_EQ(mainGroupIdByName(mst(), 1, " syrups "), 2);
    EXPECT_EQ(mainGroupIdByName(mst(), 1, "Capsules"), 0);
    EXPECT_EQ(subGroupIdByName(mst(), 1, 2, "general"), 20);
    EXPECT_EQ(subGroupIdByName(mst(), 1, 1, "general"), 10);
    EXPECT_EQ(subGroupIdByName(mst(), 1, 2, "Pain"), 0);
    EXPECT_EQ(subGroupIdByName(mst(), 1, 0, "Pain"), 0);
    EXPECT_EQ(popupSubGroups(mst(), 1, 1).size(), 2u);

    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {1, 0}, "", 10)), "1,2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {1, 11}, "", 10)), "2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {2, 0}, "B", 10)), "3");
}

TEST_F(ProductFindTest, PickByNameFillsWhatTheCallerReads)
{
    fill();
    mst().execute("Insert into PrdMst2 (PrdId2, NewId, PrdName2) values (4, 1, '500 MG')");
    mst().execute("Update PrdMst set PrdId2 = 4 where PrdId = 3");
    const auto p = pickProduct(mst(), 1, "  paracip 500 ");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, 3);
    EXPECT_EQ(p->code, "B100");
    EXPECT_EQ(p->unit1, 3);
    EXPECT_EQ(p->noCtrl, "1");
    EXPECT_EQ(p->partIds[1], 4);
    EXPECT_EQ(p->partNames[1], "500 MG");
    EXPECT_EQ(p->partIds[0], 0);
    EXPECT_FALSE(pickProduct(mst(), 1, "PARACIP"));
    EXPECT_FALSE(pickProduct(mst(), 1, ""));
}

} // namespace
} // namespace vv::test

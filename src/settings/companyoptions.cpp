/*
 * Converts a company's two option strings between stored text and named fields, and reads them
 * from NewMst. Two position tables drive both directions: parsing fetches the character at each
 * entry's position, while building appends one character per entry in table order. A table must
 * therefore list its positions in ascending order without gaps, or rebuilt text no longer lines up
 * with what parsing reads.
 */
#include "settings/companyoptions.h"

#include "common/libfun01.h"

namespace vv::settings {

namespace {
using O = CompanyOptions;

// Never uses p.position as an index, so an empty field up to fixedLength needs its "0" to hold the
// later characters in place. Only the first character of a longer value is written: "12" gives
// "1".
QString build(const CompanyOptions& options, const std::vector<OptionPosition>& positions, int fixedLength)
{
    QString text;
    text.reserve(static_cast<qsizetype>(positions.size()));
    for (const OptionPosition& p : positions) {
        const QString& value = options.*p.field;
        // With fixedLength 34, an empty position 35 gives 34 characters, while "2" there gives 35.
        if (p.position > fixedLength && value.isEmpty())
            break;  // an optional tail position that holds nothing ends the text
        text += value.isEmpty() ? QStringLiteral("0") : value.left(1);
    }
    return text;
}
} // namespace

// Built on the first call and kept, so the returned reference stays valid. The reserved entries
// carry stored characters unchanged through a parse and rebuild.
const std::vector<OptionPosition>& newRes1Positions()
{
    static const std::vector<OptionPosition> positions{
        {1, &O::productCodeLock},      {2, &O::numberControlDefault},   {3, &O::autoPurchaseRate},
        {4, &O::roundingStep},         {5, &O::roundingStyle},          {6, &O::retailCodeScheme},
        {7, &O::openingStockDuplicates}, {8, &O::negativeStock},        {9, &O::reserved9},
        {10, &O::companyType},         {11, &O::saleRateUncontrolled},  {12, &O::productCodeSystem},
        {13, &O::postingFlag13},       {14, &O::reserved14},            {15, &O::reserved15},
        {16, &O::reserved16},          {17, &O::postingFlag17},         {18, &O::salesRatePickUp},
        {19, &O::reserved19},          {20, &O::postingFlag20},         {21, &O::reserved21},
        {22, &O::reserved22},          {23, &O::generalRateMemory},     {24, &O::partyRateMemory},
        {25, &O::taxAmountMode},       {26, &O::postingOption26},       {27, &O::postingOption27},
        {28, &O::postingOption28},     {29, &O::reserved29},            {30, &O::reserved30},
        {31, &O::reserved31},          {32, &O::postingOption32},       {33, &O::postingOption33},
        {34, &O::reserved34},          {35, &O::wholesaleBillPrinting},
    };
    return positions;
}

const std::vector<OptionPosition>& newRes2Positions()
{
    static const std::vector<OptionPosition> positions{
        {1, &O::res2Reserved1},   {2, &O::res2Reserved2},   {3, &O::res2Reserved3},   {4, &O::res2Reserved4},
        {5, &O::res2Reserved5},   {6, &O::res2Reserved6},   {7, &O::res2Reserved7},   {8, &O::res2Reserved8},
        {9, &O::res2Reserved9},   {10, &O::res2Reserved10}, {11, &O::res2Reserved11}, {12, &O::res2Reserved12},
        {13, &O::res2Reserved13}, {14, &O::res2Reserved14}, {15, &O::res2Reserved15}, {16, &O::res2Reserved16},
        {17, &O::res2Reserved17}, {18, &O::res2Reserved18}, {19, &O::res2Reserved19}, {20, &O::res2Reserved20},
        {21, &O::res2PostingOption21}, {22, &O::res2Reserved22}, {23, &O::res2Reserved23},
        {24, &O::res2Reserved24}, {25, &O::res2Reserved25}, {26, &O::retailBillPrinting},
        {27, &O::res2Reserved27}, {28, &O::res2Reserved28}, {29, &O::res2Reserved29}, {30, &O::res2Reserved30},
        {31, &O::res2Reserved31}, {32, &O::res2Reserved32}, {33, &O::res2Reserved33},
        {34, &O::computerWiseSetting},
    };
    return positions;
}

// Text shorter than its table leaves the later fields empty, and a rebuild fills them with "0": a
// NewRes1 of "12" comes back as "12" and 32 zeros.
CompanyOptions parseCompanyOptions(const QString& newRes1, const QString& newRes2)
{
    CompanyOptions options;
    for (const OptionPosition& p : newRes1Positions())
        options.*p.field = optionAt(newRes1, p.position);
    for (const OptionPosition& p : newRes2Positions())
        options.*p.field = optionAt(newRes2, p.position);
    return options;
}

// The minus one makes position 35 the optional tail; buildNewRes2 passes its full length, so it
// drops no position.
QString buildNewRes1(const CompanyOptions& options) { return build(options, newRes1Positions(), kNewRes1Length - 1); }

QString buildNewRes2(const CompanyOptions& options) { return build(options, newRes2Positions(), kNewRes2Length); }

CompanyOptions zeroOptions()
{
    CompanyOptions options;
    for (const OptionPosition& p : newRes1Positions())
        options.*p.field = QStringLiteral("0");
    for (const OptionPosition& p : newRes2Positions())
        options.*p.field = QStringLiteral("0");
    // Cleared because "0" at position 35 is itself a choice and would make the string 35
    // characters long.
    options.wholesaleBillPrinting.clear();
    return options;
}

std::optional<CompanyOptions> readCompanyOptions(db::Connection& cnSys, int companyId)
{
    const db::Recordset rs =
        cnSys.query(QStringLiteral("Select NewRes1, NewRes2 from NewMst where NewId = ?"), {companyId});
    if (rs.empty())
        return std::nullopt;
    return parseCompanyOptions(rs[QStringLiteral("NewRes1")].toString(), rs[QStringLiteral("NewRes2")].toString());
}

// Queries the row and parses both strings for a single field. To tell a missing row from an empty
// position, use readCompanyOptions.
QString companyOption(db::Connection& cnSys, int companyId, OptionField field)
{
    const std::optional<CompanyOptions> options = readCompanyOptions(cnSys, companyId);
    return options ? (*options).*field : QString();
}

} // namespace vv::settings

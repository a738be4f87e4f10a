/*
 * Reads, checks and writes the factors between a product's units, for one product or for a whole
 * sub group. Typed input passes checkConversion or checkApply before a write, and both leave it to
 * factorOf to decide what counts as a factor, so the writers can parse the same text again and use
 * the result directly. Pairs are stored through services::units::saveConversionPair, while
 * deletions and the unit columns of PrdMst are handled here. A refused save leaves through
 * refuseSave, which throws, so the code after a refusal relies on input that passed.
 */
#include "services/masters/products/unitconversions.h"

#include "services/masters/products/common.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/units/units.h"

#include <QRegularExpression>

namespace vv::masters::products {

namespace {

// An id without a UnitMst row gives an empty string, the same answer as a unit whose name is
// empty.
QString unitName(db::Connection& mst, int unitId)
{
    const db::Recordset rs = mst.query(QStringLiteral("select UnitName from UnitMst where UnitId = ?"), {unitId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

// The parameters are bound crosswise: for a pair 1 to 2 the query looks for FrUnitId 2 and
// ToUnitId 1. A row in the same direction is not reported, which is what lets a re-save of 1 to 2
// replace its factor.
bool reverseDefined(db::Connection& mst, int companyId, long productId, int from, int to)
{
    return !mst.query(QStringLiteral("select UnitCnvId from UnitCnv where NewId = ? and PrdId = ? and FrUnitId = ? "
                                     "and ToUnitId = ? limit 1"),
                      {companyId, productId, to, from})
                .empty();
}

// Any pair of units counts here, in either direction. applyToSubGroup relies on it to pass over
// products that already have conversions.
bool hasConversion(db::Connection& mst, int companyId, long productId)
{
    return !mst.query(QStringLiteral("select UnitCnvId from UnitCnv where NewId = ? and PrdId = ? limit 1"),
                      {companyId, productId})
                .empty();
}

// Reads the columns by position, so it fits only queries that start with kLines: id, from, to,
// factor, then the two unit names. A change to that column order has to be made here as well.
std::vector<ConversionLine> linesOf(const db::Recordset& rs)
{
    std::vector<ConversionLine> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i) {
        ConversionLine l;
        l.id = static_cast<long>(rs.field(i, 0).toInt());
        l.from = static_cast<int>(rs.field(i, 1).toInt());
        l.to = static_cast<int>(rs.field(i, 2).toInt());
        l.factor = rs.field(i, 3).toDouble();
        // A whole factor shows without decimals: "Box = 10 X Strip".
        l.text = rs.field(i, 4).toString() + QStringLiteral(" = ") + db::Value(l.factor).toString() + QStringLiteral(" X ")
                 + rs.field(i, 5).toString();
        out.push_back(std::move(l));
    }
    return out;
}

// The common head of the conversion queries; the trailing space lets a where clause be appended.
// The left joins keep a conversion in the list even when one of its units has no UnitMst row, and
// coalesce turns the missing name into an empty text.
const QString kLines = QStringLiteral(
    "select c.UnitCnvId, c.FrUnitId, c.ToUnitId, c.Factor, coalesce(f.UnitName, ''), coalesce(t.UnitName, '') "
    "from UnitCnv c left join UnitMst f on f.UnitId = c.FrUnitId left join UnitMst t on t.UnitId = c.ToUnitId ");

} // namespace

long productIdByName(db::Connection& mst, int companyId, const QString& name)
{
    // A blank name is answered before the query, since it would otherwise match a product whose
    // stored name trims to nothing.
    if (isBlank(name))
        return 0;
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdId from PrdMst where NewId = ? and upper(trim(PrdName)) = upper(trim(?)) limit 1"),
        {companyId, name});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

std::vector<UnitChoice> productUnits(db::Connection& mst, long productId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where PrdId = ?"), {productId});
    std::vector<UnitChoice> out;
    if (rs.empty())
        return out;
    // Unit ids 3, 0, 7 give units 3 and 7, as an empty second place is only skipped; 0, 4, 7 give
    // none at all.
    for (int i = 0; i < 3; ++i) {
        const int id = static_cast<int>(rs.field(0, i).toInt());
        if (id <= 0) {
            if (i == 0)
                return out;  // without a first unit the product has no units to convert
            continue;
        }
        out.push_back({id, unitName(mst, id)});
    }
    return out;
}

std::vector<UnitChoice> allUnits(db::Connection& mst)
{
    const db::Recordset rs = mst.query(QStringLiteral("select UnitId, UnitName from UnitMst order by UnitId"));
    std::vector<UnitChoice> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString()});
    return out;
}

// Decides for the whole window what a typed factor is. "10", "2.5", "5." and ".5" pass; "-1",
// "1e3" and "1,5" do not, because the pattern knows neither sign, exponent nor comma.
std::optional<double> factorOf(const QString& text)
{
    // Built once and kept for later calls. The anchors at both ends make the whole text count, so
    // a valid beginning such as the "1" of "1/4" is not enough.
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);  // C locale: the point is the decimal sign
    // The pattern lets "0" and "0.00" through, so zero is turned away here.
    if (!ok || !(value > 0))
        return std::nullopt;
    return value;
}

std::vector<ConversionLine> productConversions(db::Connection& mst, int companyId, long productId)
{
    return linesOf(mst.query(kLines + QStringLiteral("where c.NewId = ? and c.PrdId = ? order by c.UnitCnvId"),
                             {companyId, productId}));
}

// Goes by UnitCnvId alone: neither company nor product narrows the search, so a caller that cares
// about them has to compare them itself.
std::optional<ConversionLine> findConversion(db::Connection& mst, long conversionId)
{
    std::vector<ConversionLine> lines = linesOf(mst.query(kLines + QStringLiteral("where c.UnitCnvId = ?"), {conversionId}));
    if (lines.empty())
        return std::nullopt;
    return std::move(lines.front());
}

QString cnvFaultText(CnvFault fault)
{
    switch (fault) {
    case CnvFault::None: return {};
    case CnvFault::NoFromUnit:
    case CnvFault::NoToUnit: return QStringLiteral("Select Unit.");
    case CnvFault::NoFactor: return QStringLiteral("Enter factor value.");
    case CnvFault::SameUnit: return QStringLiteral("Covnersion Definition can not have same unit on both side.");
    case CnvFault::ReverseDefined: return QStringLiteral("Unt conversion already defined.");
    }
    return {};
}

// The cheap tests on the input come first and the database is asked last. The order also decides
// the message: with no unit chosen and no factor typed, the answer is NoFromUnit.
CnvFault checkConversion(db::Connection& mst, int companyId, long productId, const CnvInput& in)
{
    if (in.from <= 0)
        return CnvFault::NoFromUnit;
    if (in.to <= 0)
        return CnvFault::NoToUnit;
    if (!factorOf(in.factor))
        return CnvFault::NoFactor;
    if (in.from == in.to)
        return CnvFault::SameUnit;
    if (reverseDefined(mst, companyId, productId, in.from, in.to))
        return CnvFault::ReverseDefined;
    return CnvFault::None;
}

long saveConversion(db::Connection& mst, int companyId, long productId, const CnvInput& in)
{
    long id = 0;
    // The check and the write share one unit of work, so the answer about a reverse pair still
    // belongs to the state that is written to.
    db::allOrNothing(mst, QStringLiteral("conversion_save"), [&] {
        if (const CnvFault fault = checkConversion(mst, companyId, productId, in); fault != CnvFault::None)
            refuseSave(cnvFaultText(fault));
        // Dereferencing factorOf is valid only because checkConversion has just accepted the same
        // text; moving this line above the check would read an empty optional.
        id = services::units::saveConversionPair(mst, companyId, productId, in.from, in.to, *factorOf(in.factor));
    });
    return id;
}

// The transaction is committed even when no row matched; the row count alone tells the caller
// whether something was deleted.
bool deleteConversion(db::Connection& mst, long conversionId)
{
    db::Transaction tx(mst);
    const int n = mst.execute(QStringLiteral("delete from UnitCnv where UnitCnvId = ?"), {conversionId});
    tx.commit();
    return n > 0;
}

QString subGroupName(db::Connection& mst, long subGroupId)
{
    const db::Recordset rs = mst.query(QStringLiteral("select PrdGrpName from PrdGrpMst where PrdGrpId = ?"), {subGroupId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

// Complete means filled in, not valid: a factor of "abc" makes the pair complete, so checkApply
// refuses it instead of the run silently leaving the pair out.
bool SubGroupCnv::firstComplete() const { return base > 0 && second > 0 && !isBlank(factor1); }
bool SubGroupCnv::secondComplete() const { return second > 0 && third > 0 && !isBlank(factor2); }

// Looks only at complete pairs, so input without any passes as None. The first pair is tested
// fully before the second, and its fault is the one reported when both are wrong.
ApplyFault checkApply(const SubGroupCnv& in)
{
    if (in.firstComplete()) {
        if (!factorOf(in.factor1))
            return ApplyFault::Factor1;
        if (in.base == in.second)
            return ApplyFault::SameUnit1;
    }
    // With base 1, second 2 and third 1 the second pair would be 2 to 1, the reverse of 1 to 2,
    // and the result is ThirdIsBase.
    if (in.secondComplete()) {
        if (!factorOf(in.factor2))
            return ApplyFault::Factor2;
        if (in.second == in.third)
            return ApplyFault::SameUnit2;
        // Base → second and second → base would both be stored.
        if (in.base > 0 && in.third == in.base)
            return ApplyFault::ThirdIsBase;
    }
    return ApplyFault::None;
}

// Borrows the texts of the single-product checks, so both ways of entering a conversion report the
// same problem in the same words.
QString applyFaultText(ApplyFault fault)
{
    switch (fault) {
    case ApplyFault::None: return {};
    case ApplyFault::Factor1:
    case ApplyFault::Factor2: return cnvFaultText(CnvFault::NoFactor);
    case ApplyFault::SameUnit1:
    case ApplyFault::SameUnit2: return cnvFaultText(CnvFault::SameUnit);
    case ApplyFault::ThirdIsBase: return cnvFaultText(CnvFault::ReverseDefined);
    }
    return {};
}

// Checks and parses the input once, then walks the products in id order. An exception inside the
// loop ends the run with the current product uncommitted, and no outcome is returned to the
// caller.
ApplyOutcome applyToSubGroup(db::Connection& mst, int companyId, const SubGroupCnv& in, const ApplyProgress& progress)
{
    if (const ApplyFault fault = checkApply(in); fault != ApplyFault::None)
        refuseSave(applyFaultText(fault));
    const bool first = in.firstComplete();
    const bool second = in.secondComplete();
    // checkApply has accepted the factor of each complete pair, so the dereference holds. The 0
    // for an incomplete pair is never stored, because its write is guarded by the same flag.
    const double factor1 = first ? *factorOf(in.factor1) : 0;
    const double factor2 = second ? *factorOf(in.factor2) : 0;

    ApplyOutcome out;
    // The list is read in full before the first write, so the total given to progress stays the
    // same during the run.
    const db::Recordset products = mst.query(
        QStringLiteral("select PrdId from PrdMst where PrdGrpId = ? and NewId = ? order by PrdId"), {in.subGroupId, companyId});
    out.products = static_cast<int>(products.size());
    for (size_t i = 0; i < products.size(); ++i) {
        const long prd = static_cast<long>(products.field(i, 0).toInt());
        // Each product is one unit of work: its steps all stay, or none does.
        db::Transaction tx(mst);
        // Without all, a complete second pair alone writes nothing: the first pair must be
        // complete and the product must have no conversion yet.
        bool write = in.all;
        // The old rows go before the new pairs are saved. The loop makes no reverse check of its
        // own: it writes only to products whose conversions were just deleted or that had none, so
        // no older reverse row can remain beside a new pair.
        if (in.all)
            mst.execute(QStringLiteral("delete from UnitCnv where NewId = ? and PrdId = ?"), {companyId, prd});
        else
            write = first && !hasConversion(mst, companyId, prd);
        if (write) {
            if (first) {
                services::units::saveConversionPair(mst, companyId, prd, in.base, in.second, factor1);
                mst.execute(QStringLiteral("update PrdMst set PrdUnit1Id = ?, PrdUnit1Id2 = ? where PrdId = ?"),
                            {in.base, in.second, prd});
            }
            if (second) {
                services::units::saveConversionPair(mst, companyId, prd, in.second, in.third, factor2);
                mst.execute(QStringLiteral("update PrdMst set PrdUnit1Id3 = ? where PrdId = ?"), {in.third, prd});
            }
            // Counts products chosen for writing, not pairs. With 5 products of which 2 already
            // have conversions, a run without all and with a complete first pair ends at products
            // 5, changed 3.
            ++out.changed;
        }
        // Products passed over are committed and reported too, so progress reaches the full count.
        // The commit comes before the callback, so an exception thrown there does not undo this
        // product.
        tx.commit();
        if (progress)
            progress(static_cast<int>(i) + 1, out.products);
    }
    return out;
}

} // namespace vv::masters::products

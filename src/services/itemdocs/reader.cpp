/*
 * Loads stored item documents from the year database into ItemDoc and ItemLine, and finds them by
 * number or by place in their series. Tables pair each column name with a setter; a RowReader
 * matches those names to a query's columns at its first row and then copies cells by index. A full
 * read takes the header first, since the line query needs its DocId, then the lines with their
 * batches, the products' batch control from the master database, the terms, and last the ids a
 * save reuses. The lighter reads share the same tables and helpers but leave the other parts of
 * the document at their defaults.
 */
#include "services/itemdocs/reader.h"

#include "services/servicecommon.h"

#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace vv::itemdocs {

namespace {

// A column of SP or SPDet and the field it fills: a Null amount reads as 0,
// a Null text as empty, a Null date as no date.
template <class T>
struct Field {
    const char* column;
    // A plain function pointer, so the tables hold no state; the lambda in field() converts to it
    // because it captures nothing.
    void (*set)(T&, const db::Value&);
};

// Picks the conversion by the member's type at compile time. Whatever is not named here goes
// through toInt and a cast, so a member of another fractional or text type needs a branch of its
// own, or its value is cut to a whole number.
template <class M>
M as(const db::Value& v)
{
    if constexpr (std::is_same_v<M, QString>)
        return v.toString();
    else if constexpr (std::is_same_v<M, QDate>)
        return v.toDate();
    else if constexpr (std::is_same_v<M, double>)
        return v.toDouble();
    else if constexpr (std::is_same_v<M, std::optional<double>>)
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());  // stored only when given
    else
        return M(v.toInt());
}

// Declared without a body: only the specialisation for a pointer to a data member exists, so
// field() given anything else does not compile.
template <class>
struct MemberOf;
template <class T, class M>
struct MemberOf<M T::*> {
    using Object = T;
    using Type = M;
};

// The member is a template argument rather than a parameter, which lets the lambda name it without
// a capture. The column name is still passed separately, so nothing checks that the two agree.
template <auto member>
constexpr Field<typename MemberOf<decltype(member)>::Object> field(const char* column)
{
    using P = MemberOf<decltype(member)>;
    return {column, [](typename P::Object& o, const db::Value& v) { o.*member = as<typename P::Type>(v); }};
}

// Every column listed must be in the query's result, or the first row read raises the
// missing-column error. The order matters only for speed, as locate() searches onward from the
// last column found.
const Field<ItemDoc> kHeaderFields[] = {
    field<&ItemDoc::SPId>("SPId"),
    field<&ItemDoc::DocPref>("DocPref"),
    field<&ItemDoc::DocNo>("DocNo"),
    field<&ItemDoc::NewId>("NewId"),
    field<&ItemDoc::OldId>("OldId"),
    field<&ItemDoc::SttsId>("SttsId"),
    field<&ItemDoc::LocId>("LocId"),
    field<&ItemDoc::GdnId>("GdnId"),
    field<&ItemDoc::SManId>("SManId"),
    field<&ItemDoc::DocId>("DocId"),
    field<&ItemDoc::DocDate>("DocDate"),
    field<&ItemDoc::Grp1Id>("Grp1Id"),
    field<&ItemDoc::Act1Id>("Act1Id"),
    field<&ItemDoc::Grp2Id>("Grp2Id"),
    field<&ItemDoc::Act2Id>("Act2Id"),
    field<&ItemDoc::CNTId>("CNTId"),
    field<&ItemDoc::DueDays>("DueDays"),
    field<&ItemDoc::DcNo>("DcNo"),
    field<&ItemDoc::DcDate>("DcDate"),
    field<&ItemDoc::PONo>("PONo"),
    field<&ItemDoc::PODate>("PODate"),
    field<&ItemDoc::DispThrough>("DispThrough"),
    field<&ItemDoc::DispDocNo>("DispDocNo"),
    field<&ItemDoc::DispDocDate>("DispDocDate"),
    field<&ItemDoc::Destination>("Destination"),
    field<&ItemDoc::TermsDelevary>("TermsDelevary"),
    field<&ItemDoc::BillNo>("BillNo"),
    field<&ItemDoc::BillDate>("BillDate"),
    field<&ItemDoc::DiscRate>("DiscRate"),
    field<&ItemDoc::DiscVal>("DiscVal"),
    field<&ItemDoc::STaxRate>("STaxRate"),
    field<&ItemDoc::STaxVal>("STaxVal"),
    field<&ItemDoc::SurRate>("SurRate"),
    field<&ItemDoc::SurVal>("SurVal"),
    field<&ItemDoc::TOTRate>("TOTRate"),
    field<&ItemDoc::TOTVal>("TOTVal"),
    field<&ItemDoc::AddOthRate>("AddOthRate"),
    field<&ItemDoc::AddOthVal>("AddOthVal"),
    field<&ItemDoc::LessOthRate>("LessOthRate"),
    field<&ItemDoc::LessOthVal>("LessOthVal"),
    field<&ItemDoc::STaxType>("STaxType"),
    field<&ItemDoc::AmtRct>("AmtRct"),
    field<&ItemDoc::LinkId>("LinkId"),
    field<&ItemDoc::RoundUp>("RoundUp"),
    field<&ItemDoc::IssDate>("IssDate"),
    field<&ItemDoc::IssTime>("IssTime"),
    field<&ItemDoc::RemvDate>("RemvDate"),
    field<&ItemDoc::RemvTime>("RemvTime"),
    field<&ItemDoc::DocRmk>("DocRmk"),
    field<&ItemDoc::File1Id>("File1Id"),
    field<&ItemDoc::VehNo>("VehNo"),
    field<&ItemDoc::LRNo>("LRNo"),
    field<&ItemDoc::LRDate>("LRDate"),
    field<&ItemDoc::FreightType>("FreightType"),
    field<&ItemDoc::FreightVal>("FreightVal"),
    field<&ItemDoc::TPTName>("TPTName"),
    field<&ItemDoc::UpStk>("UpStk"),
    field<&ItemDoc::DCGRN>("DCGRN"),
    field<&ItemDoc::UserId>("UserId"),
    field<&ItemDoc::CostId>("CostId"),
    field<&ItemDoc::SpExt>("SpExt"),
};

// The SPDet columns; the batch of a line comes from its movement row after them.
const Field<ItemLine> kLineFields[] = {
    field<&ItemLine::SpDetId>("SpDetId"),
    field<&ItemLine::SpId>("SpId"),
    field<&ItemLine::SrNo>("SrNo"),
    field<&ItemLine::PrdId>("PrdId"),
    field<&ItemLine::Qty>("Qty"),
    field<&ItemLine::UnitId>("UnitId"),
    field<&ItemLine::Rate>("Rate"),
    field<&ItemLine::BasQty>("BasQty"),
    field<&ItemLine::BasRate>("BasRate"),
    field<&ItemLine::MRPRate>("MRPRate"),
    field<&ItemLine::RetlCode>("RetlCode"),
    field<&ItemLine::Disc1Rate>("Disc1Rate"),
    field<&ItemLine::Disc1Val>("Disc1Val"),
    field<&ItemLine::Disc2Rate>("Disc2Rate"),
    field<&ItemLine::Disc2Val>("Disc2Val"),
    field<&ItemLine::ExRate>("ExRate"),
    field<&ItemLine::ExPUnit>("ExPUnit"),
    field<&ItemLine::RgEntNo>("RgEntNo"),
    field<&ItemLine::RgPgNo>("RgPgNo"),
    field<&ItemLine::PrdExt3>("PrdExt3"),
    field<&ItemLine::PrdExt4>("PrdExt4"),
    field<&ItemLine::PrdExt5>("PrdExt5"),
    field<&ItemLine::Qty1>("Qty1"),
    field<&ItemLine::Qty2>("Qty2"),
    field<&ItemLine::Qty3>("Qty3"),
    field<&ItemLine::Qty4>("Qty4"),
    field<&ItemLine::SpDetExt>("SpDetExt"),
    field<&ItemLine::PGdnId>("PGdnId"),
    field<&ItemLine::ExumRate>("ExumRate"),
    field<&ItemLine::SalRate>("SalRate"),
    field<&ItemLine::LnkDocNo>("LnkDocNo"),
    field<&ItemLine::LnkTrnId>("LnkTrnId"),
    field<&ItemLine::AddOnFG>("AddOnFG"),
    field<&ItemLine::AddOth>("AddOth"),
    field<&ItemLine::LessOth>("LessOth"),
    field<&ItemLine::Disc3Rate>("Disc3Rate"),
    field<&ItemLine::Disc3Val>("Disc3Val"),
    field<&ItemLine::ExVal>("ExVal"),
    field<&ItemLine::EduVal>("EduVal"),
    field<&ItemLine::HECessVal>("HECessVal"),
    field<&ItemLine::Col1Val>("Col1Val"),
    field<&ItemLine::InsVal>("InsVal"),
    field<&ItemLine::DiscVal3>("DiscVal3"),
    field<&ItemLine::STVal>("STVal"),
    field<&ItemLine::LessVal1>("LessVal1"),
    field<&ItemLine::AddVal1>("AddVal1"),
};
// These names are the aliases given in readDocument's query, not columns of SPDet; the two must
// change together. readLines looks only in kLineFields and so refuses them.
const Field<ItemLine> kBatchFields[] = {
    field<&ItemLine::PrdEntId>("BatchId"),
    field<&ItemLine::Rate1>("BatchRate1"),
    field<&ItemLine::Rate2>("BatchRate2"),
};

// The pointer returned is into the table passed in, so it lasts as long as that table; null when
// no name matches, ASCII case aside.
template <class T>
const Field<T>* findField(std::span<const Field<T>> fields, const char* column)
{
    for (const Field<T>& f : fields)
        if (qstricmp(f.column, column) == 0)
            return &f;
    return nullptr;
}

// Fills a struct from the rows of one query: each field's column is found
// once, by name in any case, at the first row, so a document of many lines
// is not searched line by line. A field whose column the query lacks is the
// missing column's error.
template <class T>
class RowReader {
public:
    // Keeps the addresses of the table entries, not copies, so the tables must outlive the reader.
    // All adds belong before the first fill: a field added after the columns are located is never
    // filled.
    void add(std::span<const Field<T>> fields)
    {
        for (const Field<T>& f : fields)
            m_fields.push_back(&f);
    }

    void fill(T& o, const db::Recordset::Row& row, const std::vector<QString>& columns)
    {
        // An empty m_at means no row has been seen yet. The column names are looked at only then,
        // so a reader serves one query; a second query with its columns in another order would be
        // read from the wrong cells.
        if (m_at.empty())
            locate(columns);
        for (const auto& [f, i] : m_at)
            f->set(o, row[i]);
    }

private:
    void locate(const std::vector<QString>& columns)
    {
        // The tables list the columns in the files' order: each search starts after the last column found.
        size_t next = 0;
        for (const Field<T>* f : m_fields) {
            const QLatin1String name(f->column);
            // Counts the columns tried, so the search makes one lap at most, wrapping past the
            // end. With columns A, B, C, D and fields B, D, A: B is found at 1 and the next search
            // starts at 2, D is found at 3 and the start wraps to 0, where A is found at once.
            size_t tried = 0;
            size_t i = next;
            for (; tried < columns.size(); ++tried, i = (i + 1) % columns.size())
                if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                    break;
            // One blank row is supplied so that row 0 exists and the lookup fails on the name
            // alone. The lines below count on that call throwing.
            if (tried == columns.size())  // the recordset's own missing-column error
                db::Recordset(columns, {db::Recordset::Row(columns.size())}).field(0, name);
            m_at.emplace_back(f, i);
            next = (i + 1) % columns.size();
        }
    }

    std::vector<const Field<T>*> m_fields;  // into the tables above
    std::vector<std::pair<const Field<T>*, size_t>> m_at;
};

// Appended to a query that calls SPDet "l", hence the leading blank. Its SpId is the last
// parameter of the whole statement. SpDetId settles the order of lines that share a SrNo.
const QString kLineOrder = QStringLiteral(" where l.SpId = ? order by l.SrNo, l.SpDetId");

} // namespace

std::optional<ItemDoc> readHeader(db::Connection& year, qint64 spId)
{
    std::optional<ItemDoc> d;
    RowReader<ItemDoc> reader;
    reader.add(kHeaderFields);
    year.forEach(QStringLiteral("Select * from SP where SPId = ?"), {spId},
                 [&](const db::Recordset::Row& row, const std::vector<QString>& columns) {
                     // The document comes into being only when a row arrives, so an unknown id
                     // leaves the result empty rather than a document of zeros.
                     d.emplace();
                     reader.fill(*d, row, columns);
                     return false;
                 });
    return d;
}

// Reads just the columns asked for; the other members of each line, its batch and batchCtrl among
// them, keep their defaults. An unknown name throws before any query is run. Asking for SrNo and
// Qty selects "l.SrNo, l.Qty", in the order the reader expects them.
std::vector<ItemLine> readLines(db::Connection& year, qint64 spId, const std::vector<const char*>& columns)
{
    RowReader<ItemLine> reader;
    QStringList names;
    for (const char* column : columns) {
        const Field<ItemLine>* f = findField<ItemLine>(kLineFields, column);
        if (!f)
            throw std::invalid_argument(std::string("Not a column of the lines: ") + column);
        // A span of the one table entry; the reader keeps the entry's address, so the temporary
        // span may go.
        reader.add({f, 1});
        names << QStringLiteral("l.") + QLatin1String(f->column);
    }
    std::vector<ItemLine> lines;
    // No columns asked gives no lines, as a select without a column list would be a syntax error.
    if (names.isEmpty())
        return lines;
    // The names are the table's own, never outside text.
    year.forEach(QStringLiteral("Select ") + names.join(QStringLiteral(", ")) + QStringLiteral(" from SPDet l") + kLineOrder,
                 {spId}, [&](const db::Recordset::Row& row, const std::vector<QString>& cols) {
                     reader.fill(lines.emplace_back(), row, cols);
                     return true;
                 });
    return lines;
}

namespace {

// The ids a save of the document reuses: the party it was posted on, its
// voucher and stock entry, and both links.
void readHeldIds(db::Connection& year, ItemDoc& d, int mdlId)
{
    // Taken from the header as stored, so the old party is still known once Act1Id is changed for
    // a save.
    d.formerAct1Id = d.Act1Id;
    d.heldFile1Id = d.File1Id;
    // The links are found only under the MdlId they were written with, so mdlId must be that of
    // the document's profile. With File1Id 0 and rows (5, 1, 40) and (6, 2, 71), the held ids
    // become link 5 with voucher 40 and link 6 with stock entry 71.
    const db::Recordset eng = year.query(
        QStringLiteral("Select MdlDefMId, EngnId, EngnFrTrnId from MdlsDefM where MdlId = ? and MdlFrTrnId = ? "
                       "and EngnId in (1, 2) order by MdlDefMId"),
        {mdlId, d.SPId});
    for (size_t i = 0; i < eng.size(); ++i) {
        if (eng.field(i, 1).toInt() == 1) {
            d.heldLink1Id = eng.field(i, 0).toInt();
            // The header's own voucher id comes first; the link supplies it for kinds whose header
            // stores 0 there (headerNamesVoucher false).
            if (d.heldFile1Id <= 0)
                d.heldFile1Id = eng.field(i, 2).toInt();
        } else {
            d.heldLink2Id = eng.field(i, 0).toInt();
            d.heldSF1Id = eng.field(i, 2).toInt();
        }
    }
}

} // namespace

std::optional<ItemDoc> readDocument(db::Connection& year, db::Connection& mst, qint64 spId, int mdlId)
{
    std::optional<ItemDoc> header = readHeader(year, spId);
    if (!header)
        return std::nullopt;
    ItemDoc& d = *header;

    // The batch of a line is the one its own movement row names.
    RowReader<ItemLine> lines;
    lines.add(kLineFields);
    lines.add(kBatchFields);
    std::vector<long> products;
    // The left join keeps a line that has no movement row, its batch fields then reading as 0, and
    // the limit of 1 keeps a line from appearing twice when several rows match. The unary plus
    // stops SQLite from using an index on DocId, leaving the lookup to SpId and SpDetId.
    year.forEach(
        QStringLiteral("Select l.*, b.PrdEntId as BatchId, b.Rate1 as BatchRate1, b.Rate2 as BatchRate2 "
                       "from SPDet l left join PrdEntDet b on b.PrdEntDetId = (Select c.PrdEntDetId from PrdEntDet c "
                       "where c.SpId = l.SpId and c.SpDetId = l.SpDetId and +c.DocId = ? limit 1)")
            + kLineOrder,
        {d.DocId, spId}, [&](const db::Recordset::Row& row, const std::vector<QString>& columns) {
            ItemLine& l = d.lines.emplace_back();
            lines.fill(l, row, columns);
            products.push_back(long(l.PrdId));
            return true;
        });
    if (!products.empty()) {
        // PrdMst is read through the other connection, so the flags are fetched in one further
        // query and matched here by product id; a product on several lines does no harm in the
        // list.
        std::unordered_map<qint64, bool> ctrl;
        mst.forEach(QStringLiteral("Select PrdId, PrdNoCtrl from PrdMst where PrdId in (Select value from json_each(?))"),
                    {services::idList(products)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        ctrl[r[0].toInt()] = r[1].toString().trimmed() == QStringLiteral("1");
                        return true;
                    });
        // A product not found in PrdMst gets false, which operator[] inserts for a missing key.
        for (ItemLine& l : d.lines)
            l.batchCtrl = ctrl[l.PrdId];
    }

    // Terms in the order written (a quotation's; other kinds keep none).
    year.forEach(QStringLiteral("Select TermId, TermVal from SPTerm where SPId = ? order by SPTermId"), {spId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     d.terms.push_back({r[0].toInt(), r[1].toString()});
                     return true;
                 });

    readHeldIds(year, d, mdlId);
    return header;
}

// For a caller that needs the header and the reusable ids only: lines and terms are not read, so
// their being empty here says nothing about the stored document.
std::optional<ItemDoc> readHeld(db::Connection& year, qint64 spId, int mdlId)
{
    std::optional<ItemDoc> d = readHeader(year, spId);
    if (d)
        readHeldIds(year, *d, mdlId);
    return d;
}

std::optional<ItemDoc> readByNumber(db::Connection& year, db::Connection& mst, const Series& s,
                                    const QString& prefix, qint64 number, int mdlId)
{
    // An id of 0 or less counts as no document under that number.
    const qint64 id = numberHolder(year, s, prefix, number);
    return id > 0 ? readDocument(year, mst, id, mdlId) : std::nullopt;
}

std::vector<qint64> seriesIds(db::Connection& year, const Series& s)
{
    // A series is matched with the company in NewId and the year in OldId, here and in the two
    // functions below. Every prefix is included.
    std::vector<qint64> ids;
    year.forEach(QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? order by SPId"),
                 {s.companyId, s.yearId, s.docId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     ids.push_back(r[0].toInt());
                     return true;
                 });
    return ids;
}

std::vector<SeriesEntry> seriesOf(db::Connection& year, const Series& s, const QString& prefix)
{
    // A blank prefix drops the condition and so returns all prefixes, not just documents stored
    // without one. Otherwise blanks at the ends and case are ignored: " ab" finds "AB". The text
    // and the parameter list both test p.isEmpty(), and must stay in step for the placeholders to
    // match.
    const QString p = prefix.trimmed();
    std::vector<SeriesEntry> series;
    year.forEach(QStringLiteral("Select SPId, DocNo from SP where NewId = ? and OldId = ? and DocId = ?")
                     + (p.isEmpty() ? QString() : QStringLiteral(" and upper(trim(DocPref)) = upper(?)"))
                     + QStringLiteral(" order by SPId"),
                 p.isEmpty() ? db::Params{s.companyId, s.yearId, s.docId} : db::Params{s.companyId, s.yearId, s.docId, p},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     series.push_back({r[0].toInt(), r[1].toInt()});
                     return true;
                 });
    return series;
}

// Steps by SPId, across prefixes and not by document number. The comparison is strict and fromSpId
// need not exist: with ids 3, 7 and 9, forward from 7 gives 9, back from 7 gives 3, forward from 0
// gives 3, and forward from 9 gives 0, meaning no further document.
qint64 stepDocument(db::Connection& year, const Series& s, qint64 fromSpId, bool forward)
{
    const db::Recordset rs = year.query(
        forward ? QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and SPId > ? "
                                 "order by SPId limit 1")
                : QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and SPId < ? "
                                 "order by SPId desc limit 1"),
        {s.companyId, s.yearId, s.docId, fromSpId});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

} // namespace vv::itemdocs

/*
 * Checks a product entry, writes it to PrdMst and its detail tables, reads it back, and serves the
 * look-ups needed while one is typed. FormValidating and ValidatePrdGrids only read and report;
 * SavePrdMst then repeats the name and code tests inside its own block, because the earlier
 * answers may be stale by then. New ids and generated codes are derived from the rows already
 * stored. Text look-ups trim and upper-case both the parameter here and the column in SQL, so the
 * two sides must stay alike. PutPrdInLists rereads the stored row into the shared context, so it
 * belongs after a successful save.
 */
#include "services/masters/products/productentry.h"

#include "common/cachedlists.h"
#include "common/context.h"
#include "services/masters/products/common.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <algorithm>

namespace vv::masters::products {

namespace {

// The rows of a query, kept alive for the loop that walks them.
std::vector<db::Recordset::Row> rowsOf(db::Recordset&& r) { return r.rows(); }

const QString kValidation = QStringLiteral("Validation message");

// A Refusal counts as set only when its field is not None, so each caller has to name a real
// field. Row stays -1 for fields outside the grids.
Refusal refuse(const QString& message, const QString& title, EntryField field, int row = -1)
{
    return Refusal{message, title, field, row};
}

// The look-ups read a column that no name index holds, so that the planner
// takes the index on the trimmed, upper-cased text instead of walking every
// product of the company through a covering index.
bool nameTaken(db::Connection& mst, int companyId, const QString& name, int ownId)
{
    // The product's own id is left out, so saving it under an unchanged name is no clash. A new
    // product passes 0, which excludes nothing because ids are handed out from 1.
    return !mst.query(QStringLiteral("Select PrdId, PrdSpec from PrdMst where NewId = ? And upper(trim(PrdName)) = ? "
                                     "And PrdId <> ? limit 1"),
                      {companyId, name.trimmed().toUpper(), ownId})
                .empty();
}

bool codeTaken(db::Connection& mst, int companyId, const QString& code, int ownId)
{
    return !mst.query(QStringLiteral("Select PrdId, PrdSpec from PrdMst where NewId = ? And upper(trim(PrdCode)) = ? "
                                     "And PrdId <> ? limit 1"),
                      {companyId, code.trimmed().toUpper(), ownId})
                .empty();
}

// The part after the fourth character read as a number, blanks skipped and
// the longest leading number taken.
qint64 runningNumber(const QString& code) { return static_cast<qint64>(db::leadingNumber(code.mid(4))); }

// Must run in the same block as the insert that uses the number, or two workstations could draw
// the same one. Max over an empty table still returns one row, holding NULL, so the empty() branch
// covers only a result without any row.
qint64 maxPlusOne(db::Connection& mst, const QString& sql)
{
    const db::Recordset r = mst.query(sql);
    return r.empty() ? 1 : r[0].toInt() + 1;
}

} // namespace

// The order of the tests decides which message the user sees first. The blank name is caught
// before the look-up, and the final empty Refusal has field None and so converts to false.
Refusal FormValidating(db::Connection& mst, int companyId, const ProductEntry& e)
{
    if (e.name.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter Product name"), kValidation, EntryField::Name);
    if (nameTaken(mst, companyId, e.name, e.id))
        return refuse(QStringLiteral("This name already exists."), kValidation, EntryField::Name);
    // A product may go without a code, so several can have an empty one; looking it up would make
    // them clash with each other.
    if (!e.code.isEmpty() && codeTaken(mst, companyId, e.code, e.id))
        return refuse(QStringLiteral("This code already exists."), kValidation, EntryField::Code);
    if (e.subGroupId <= 0)
        return refuse(QStringLiteral("Please select group."), kValidation, EntryField::SubGroup);
    if (e.unit1 <= 0)
        return refuse(QStringLiteral("Please select Unit."), kValidation, EntryField::BaseUnit);
    return {};
}

// Warnings are gathered before the refusals and do not end the function, so a result can carry
// both. The refusals do end it: the first failing rule is the one returned.
GridCheck ValidatePrdGrids(db::Connection* year, int companyId, int yearId, const ProductEntry& e, bool loadedBatch)
{
    GridCheck out;
    // A new product has no movements yet, and without an open year file there is nothing to look
    // at, so both cases skip the queries.
    if (e.id > 0 && year && loadedBatch != e.batchControl) {
        if (loadedBatch) {
            // Batch control was on and is now off: one PrdEnt entry with detail rows for this
            // product is enough to warn, hence the limit of 1.
            if (!year->query(QStringLiteral("Select PrdEnt.PrdEntId from PrdEntDet, PrdEnt where "
                                            "PrdEntDet.PrdEntId = PrdEnt.PrdEntId And PrdEnt.PrdId = ? limit 1"),
                             {e.id})
                     .empty())
                out.warnings.push_back(BatchSwitchWarning);
        } else {
            // Batch control was off and is now on: here sales-type rows in SP and opening rows in
            // OpStk are tested separately for this company and year, and each hit adds its own
            // warning.
            if (!year->query(QStringLiteral("Select SP.SPId from SPDet, SP where SPDet.SpId = SP.SPId And "
                                            "SP.NewId = ? And SP.OldId = ? And SPDet.PrdId = ? limit 1"),
                             {companyId, yearId, e.id})
                     .empty())
                out.warnings.push_back(BatchSwitchWarning);
            if (!year->query(QStringLiteral("Select PrdId from OpStk where NewId = ? And OldId = ? And PrdId = ? "
                                            "limit 1"),
                             {companyId, yearId, e.id})
                     .empty())
                out.warnings.push_back(BatchSwitchWarning);
        }
    }
    const QString kMsg = QStringLiteral("Validation Message");
    // Tested again although FormValidating does so too, since this function can be called alone.
    // The comparisons below then know that unit1 is a real unit.
    if (e.unit1 <= 0) {
        out.refusal = refuse(QStringLiteral("Enter Base Unit of the Product."), QStringLiteral("Message"),
                             EntryField::BaseUnit);
        return out;
    }
    // Unit 0 means none, so only chosen units are compared. Units 5, 0, 0 pass although the last
    // two are equal, while 5, 7, 5 gets past this test and the next and is refused as third equal
    // to base.
    if (e.unit2 >= 1 && e.unit2 == e.unit1) {
        out.refusal = refuse(QStringLiteral("Second Unit can not be same as Base Unit."), kMsg, EntryField::SecondUnit);
        return out;
    }
    if (e.unit2 >= 1 && e.unit3 >= 1 && e.unit3 == e.unit2) {
        out.refusal = refuse(QStringLiteral("Third Unit can not be same as Second Unit."), kMsg, EntryField::ThirdUnit);
        return out;
    }
    if (e.unit3 >= 1 && e.unit3 == e.unit1) {
        out.refusal = refuse(QStringLiteral("Third Unit can not be same as Base Unit."), kMsg, EntryField::ThirdUnit);
        return out;
    }
    for (int i = 0; i < static_cast<int>(e.fields.size()); ++i) {
        const ProductEntry::FieldValue& f = e.fields[i];
        // The kind picks the rule: "1" wants a text that is not blank, "2" refuses a negative
        // number, "3" wants a number above zero. Any other kind gets no check, so its value passes
        // whatever it holds.
        const QString kind = f.kind.trimmed().toUpper();
        const double v = db::leadingNumber(f.value);
        QString message;
        if (kind == QLatin1String("1") && f.value.trimmed().isEmpty())
            message = QStringLiteral("Blank Value is not allowded.");
        else if (kind == QLatin1String("2") && v < 0)
            message = QStringLiteral("Value less than zero is not allowded.");
        else if (kind == QLatin1String("3") && v <= 0)
            message = QStringLiteral("Value can not be Less than or equal to zero or blank.");
        if (!message.isEmpty()) {
            // The index goes along as the row, counted from 0, so that the focus can land on the
            // exact field that failed.
            out.refusal = refuse(message, kMsg, EntryField::Fields, i);
            return out;
        }
    }
    const QString kGrid = QStringLiteral("validation Message");
    // Each row handed in must have an account, so the blank row at the end of the grid has to be
    // dropped before this call or it would be refused here.
    for (int i = 0; i < static_cast<int>(e.suppliers.size()); ++i)
        if (e.suppliers[i].actId <= 0) {
            out.refusal = refuse(QStringLiteral("Enter Account Name."), kGrid, EntryField::Suppliers, i);
            return out;
        }
    for (int i = 0; i < static_cast<int>(e.godowns.size()); ++i) {
        // The tests run as one chain, so a row yields one message at most. Levels 10 and 5 with
        // godown 3 reach the last test and are refused, since the minimum exceeds the maximum;
        // equal levels pass. The godown is demanded only when both levels are above zero.
        const ProductEntry::GodownLevel& g = e.godowns[i];
        QString message;
        if (g.maxLevel < 0)
            message = QStringLiteral("Enter Proper Max Value.");
        else if (g.minLevel < 0)
            message = QStringLiteral("Enter Proper Min Value.");
        else if (g.minLevel > 0 && g.maxLevel > 0 && g.gdnId <= 0)
            message = QStringLiteral("Enter Godown Name.");
        else if (g.minLevel > g.maxLevel)
            message = QStringLiteral("Enter Proper Max Value and Min Value.");
        if (!message.isEmpty()) {
            out.refusal = refuse(message, kGrid, EntryField::Godowns, i);
            return out;
        }
    }
    return out;
}

// The row and its details are written in one block, and a failure leaves it by exception, so the
// id is returned only after everything has been stored.
int SavePrdMst(db::Connection& mst, int companyId, int locId, int userId, const ProductEntry& e)
{
    qint64 id = 0;
    db::allOrNothing(mst, QStringLiteral("product_save"), [&] {
        // Another workstation may have saved the same name or code since the checks.
        if (nameTaken(mst, companyId, e.name, e.id))
            throw ProductRefused(refuse(QStringLiteral("This name already exists."), kValidation, EntryField::Name));
        if (!e.code.isEmpty() && codeTaken(mst, companyId, e.code, e.id))
            throw ProductRefused(refuse(QStringLiteral("This code already exists."), kValidation, EntryField::Code));

        // Any id of 0 or less adds a product. Its new id is read inside the block, together with
        // the insert that uses it.
        const bool adding = e.id <= 0;
        id = adding ? maxPlusOne(mst, QStringLiteral("select Max(PrdId) from PrdMst")) : e.id;
        // One list feeds both statements below, so its order must match the insert columns and the
        // update assignments alike; a new column has to go into all three at the same place. Name
        // and spec are stored upper-cased, the code as typed.
        db::Params values{companyId,
                          locId,
                          e.name.toUpper(),
                          e.spec.toUpper(),
                          e.code,
                          e.type,
                          e.subGroupId,
                          e.unit1,
                          e.unit2,
                          e.unit3,
                          e.minLevel,
                          e.maxLevel,
                          e.reorder,
                          e.tariff,
                          e.idMark,
                          e.chapter,
                          e.batchControl ? QStringLiteral("1") : QStringLiteral("0"),
                          e.ext1,
                          e.ext2,
                          e.parts[0],
                          e.parts[1],
                          e.parts[2],
                          e.parts[3],
                          e.parts[4],
                          userId};
        // The id goes last because it fills the final insert column and also the where clause at
        // the end of the update.
        values.push_back(id);
        if (adding) {
            mst.execute(QStringLiteral("Insert into PrdMst (NewId, LocId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, "
                                       "PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, "
                                       "PrdTerifCls, PrdIdMark, PrdChaptHead, PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, "
                                       "PrdId2, PrdId3, PrdId4, PrdId5, UserId, PrdId) values "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
        } else {
            // The count of changed rows tells whether the product still exists. Without the throw
            // on 0, the detail rows below would be written for a product that is gone.
            const int changed = mst.execute(
                QStringLiteral("Update PrdMst set NewId = ?, LocId = ?, PrdName = ?, PrdSpec = ?, PrdCode = ?, "
                               "PrdType = ?, PrdGrpId = ?, PrdUnit1Id = ?, PrdUnit1Id2 = ?, PrdUnit1Id3 = ?, "
                               "PrdMinLevel = ?, PrdMaxLevel = ?, PrdReOrd = ?, PrdTerifCls = ?, PrdIdMark = ?, "
                               "PrdChaptHead = ?, PrdNoCtrl = ?, PrdExt1 = ?, PrdExt2 = ?, PrdId1 = ?, PrdId2 = ?, "
                               "PrdId3 = ?, PrdId4 = ?, PrdId5 = ?, UserId = ? where PrdId = ?"),
                values);
            if (changed == 0)
                throw db::Error(db::Error::Kind::Other, 0,
                                QStringLiteral("The product was deleted on another workstation."));
        }

        // Details are replaced, not merged: the old rows go and the entry's rows are inserted
        // afresh, so the entry must carry its full lists, and an empty list clears the stored one.
        // The deletes also matter when adding, since Max plus one can hand out the id of a deleted
        // last product whose detail rows remain.
        mst.execute(QStringLiteral("Delete from PrdDetFld where PrdId = ?"), {id});
        mst.execute(QStringLiteral("Delete from PrdSource where PrdId = ?"), {id});
        // One read of the maximum serves the whole loop: with 40 as the highest id, the rows get
        // 41, 42, 43. It is read anew for each table, as each has its own numbering.
        qint64 next = maxPlusOne(mst, QStringLiteral("select Max(PrdDetFldId) from PrdDetFld"));
        for (const ProductEntry::FieldValue& f : e.fields)
            mst.execute(QStringLiteral("Insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) values (?, ?, ?, ?)"),
                        {next++, id, f.fieldId, f.value});
        // A supplier row without a valid date is stored with an empty text; valid dates go in ISO
        // form, which loadProduct parses again.
        next = maxPlusOne(mst, QStringLiteral("select Max(PrdSourceId) from PrdSource"));
        for (const ProductEntry::Supplier& s : e.suppliers)
            mst.execute(QStringLiteral("Insert into PrdSource (PrdSourceId, PrdSourceDt, PrdId, ActId, SupplCode, "
                                       "PrdSourceExt) values (?, ?, ?, ?, ?, '')"),
                        {next++, s.date.isValid() ? s.date.toString(Qt::ISODate) : QString(), id, s.actId,
                         s.supplierCode});
        mst.execute(QStringLiteral("Delete from PrdGdnSet where PrdId = ?"), {id});
        next = maxPlusOne(mst, QStringLiteral("select Max(PrdGdnSetId) from PrdGdnSet"));
        for (const ProductEntry::GodownLevel& g : e.godowns)
            mst.execute(QStringLiteral("Insert into PrdGdnSet (PrdGdnSetId, PrdId, GdnId, MinLevel, MaxLevel, NewId) "
                                       "values (?, ?, ?, ?, ?, ?)"),
                        {next++, id, g.gdnId, g.minLevel, g.maxLevel, companyId});
        // Has no where clause, so it marks all rows of PrdUpd. Being inside the block, the mark is
        // undone along with a failed save.
        mst.execute(QStringLiteral("Update PrdUpd set PrdUpd1 = '1'"));
    });
    return static_cast<int>(id);
}

// Works on the given list alone, without a database. With prefix ABCD, mode "1" and the codes
// ABCD001, ABCD002 and ABCD004 it returns ABCD003.
std::optional<QString> nextProductCode(const QString& prefix, const QString& mode,
                                       const std::vector<QString>& storedCodes)
{
    int width = 0;
    if (mode == QLatin1String("1"))
        width = 3;
    else if (mode == QLatin1String("3"))
        width = 4;
    // A width of 0 stands for a mode that generates no code; nullopt lets the caller tell this
    // from a real result.
    if (width == 0)
        return std::nullopt;
    std::vector<qint64> numbers;
    numbers.reserve(storedCodes.size());
    // Compares the first four characters exactly, case included, so codes of other prefixes in the
    // list do not disturb the numbering.
    for (const QString& c : storedCodes)
        if (c.left(4) == prefix.left(4))
            numbers.push_back(runningNumber(c));
    // The loop below stops at the first number that is not the expected one, so it depends on
    // ascending order. For 1, 2, 4 the expected number moves from 1 to 2 to 3, then 4 ends the
    // loop and 3 is taken.
    std::sort(numbers.begin(), numbers.end());
    qint64 n = 1;
    for (qint64 v : numbers) {
        if (v != n)
            break;
        n = v + 1;
    }
    // Padding first gives short numbers their leading zeros: 7 becomes 007 at width 3 and 0007 at
    // width 4.
    const QString digits = QString::number(n).rightJustified(width, u'0');
    return prefix.left(4) + digits.right(width);
}

std::optional<QString> nextProductCode(db::Connection& mst, int companyId, const QString& prefix,
                                       const QString& mode)
{
    // The same modes as in the overload above are accepted, tested here first so that no codes are
    // read when none would be generated. A new mode must be added in both.
    if (mode != QLatin1String("1") && mode != QLatin1String("3"))
        return std::nullopt;
    const QString head = prefix.left(4);
    std::vector<QString> codes;
    // The upper bound below is made by changing the last character of the prefix, so there must be
    // at least one.
    if (!head.isEmpty()) {
        // A range on the code, so the code index serves it; the prefix is
        // then compared exactly.
        QString upper = head;
        // Raising the last character gives the first text beyond the prefix: for ABCD the range
        // runs from ABCD up to but not including ABCE.
        upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
        // The plus before NewId keeps an index on that column out of the plan while the company is
        // still tested on each row.
        mst.forEach(QStringLiteral("Select PrdCode from PrdMst where PrdCode >= ? And PrdCode < ? And +NewId = ?"),
                    {head, upper, companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        codes.push_back(r[0].toString());
                        return true;
                    });
    }
    return nextProductCode(head, mode, codes);
}

// Builds a new list from the old one and swaps it in, leaving the old list itself unchanged for
// whoever still holds it.
void PutPrdInLists(db::Connection& mst, int prdId)
{
    Context& c = ctx();
    const std::shared_ptr<const ProductList> old = c.gRsPrd.shared();
    // With no list loaded there is nothing to patch, so the lists are read in full, which brings
    // in the saved product as well.
    if (!old) {
        RequeryPrdLists();
        return;
    }
    const db::Recordset r = mst.query(QStringLiteral("Select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, "
                                                     "PrdUnit1Id3 from PrdMst where PrdId = ? And NewId = ?"),
                                      {prdId, c.gNewId});
    // Stays empty when the row is gone or belongs to another company; the null pointer passed to
    // withRow then takes the product out instead of replacing it.
    std::optional<CachedProduct> p;
    auto texts = std::make_shared<ListTexts>();
    if (!r.empty())
        p = CachedProduct{r[0].toInt(), texts->add(r[1].toString().toUpper()), texts->add(r[2].toString().toUpper()),
                          r[3].toInt(), r[4].toInt(),                           r[5].toInt()};
    const auto list = std::make_shared<const ProductList>(old->withRow(prdId, p ? &*p : nullptr, std::move(texts)));
    // All three cursors get the same list, so one product is never shown in two states; a further
    // cursor over products would have to be set here too.
    c.gRsPrd = ListCursor<CachedProduct>(list);
    c.gRsPrd2 = ListCursor<CachedProduct>(list);
    c.gRsPrd3 = ListCursor<CachedProduct>(list);
}

} // namespace vv::masters::products

namespace vv::masters::products {

QString composeProductName(const std::array<QString, 5>& parts)
{
    QString name = parts[0];
    // Empty parts are skipped together with their dash, so the parts A, empty, C, empty, empty
    // give A-C and not A--C.
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            name += u'-' + parts[i];
    return name;
}

namespace {
// For k = 2 these give PrdMst2, PrdId2 and PrdName2. Names cannot be bound as parameters and are
// put into the SQL text, so k must be a list number from 1 to 5 and not typed input. The PrdId
// names also serve as columns of PrdMst itself.
QString partTable(int k) { return QStringLiteral("PrdMst%1").arg(k); }
QString partId(int k) { return QStringLiteral("PrdId%1").arg(k); }
QString partName(int k) { return QStringLiteral("PrdName%1").arg(k); }
} // namespace

std::optional<PartValue> findPartValue(db::Connection& mst, int companyId, int k, const QString& text)
{
    // Should several values match, the order by makes the lowest id win, so repeated look-ups
    // agree.
    const db::Recordset r = mst.query(QStringLiteral("Select %1, %2 from %3 where NewID = ? And upper(trim(%2)) = ? "
                                                     "order by %1 limit 1")
                                          .arg(partId(k), partName(k), partTable(k)),
                                      {companyId, text.trimmed().toUpper()});
    if (r.empty())
        return std::nullopt;
    return PartValue{static_cast<int>(r[0].toInt()), r[1].toString()};
}

// Does not look for an equal value first; that is the job of findPartValue before this call. The
// returned name is the text as stored, possibly shortened, so the caller should go on with it
// rather than with what was typed.
PartValue addPartValue(db::Connection& mst, int companyId, int k, const QString& text)
{
    PartValue v;
    v.name = text.left(kPartLength);
    if (k == 1)
        v.name = v.name.toUpper();
    // The next id is read in the same block as the insert, so the number cannot be drawn apart
    // from the row that uses it.
    db::allOrNothing(mst, QStringLiteral("part_add"), [&] {
        v.id = nextId(mst, partTable(k), partId(k));
        mst.execute(QStringLiteral("Insert into %1 (%2, NewID, %3) values (?, ?, ?)").arg(partTable(k), partId(k), partName(k)),
                    {v.id, companyId, v.name});
    });
    return v;
}

std::vector<QString> fieldValues(db::Connection& mst, int fieldId)
{
    std::vector<QString> out;
    // The range-for extends the life of the vector that rowsOf returns, but not that of a
    // Recordset created inside the expression, so looping over the query's rows directly would
    // leave them dangling.
    for (const auto& row : rowsOf(mst.query(QStringLiteral("Select PrdFldVal from PrdFldValMst where PrdFldId = ? "
                                                    "order by PrdFldValId"),
                                     {fieldId})
                               ))
        out.push_back(row[0].toString());
    return out;
}

// Ignores case and outer blanks. Ask it before addFieldValue, which inserts without looking for an
// equal value.
bool fieldValueKnown(db::Connection& mst, int fieldId, const QString& text)
{
    return !mst.query(QStringLiteral("Select PrdFldValId from PrdFldValMst where PrdFldId = ? And "
                                     "upper(trim(PrdFldVal)) = ? limit 1"),
                      {fieldId, text.trimmed().toUpper()})
                .empty();
}

void addFieldValue(db::Connection& mst, int fieldId, const QString& text)
{
    // Opens its own transaction instead of going through allOrNothing as addPartValue does. The
    // text is stored as given, neither trimmed nor shortened.
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("Insert into PrdFldValMst (PrdFldValId, PrdFldId, PrdFldVal) values (?, ?, ?)"),
                {nextId(mst, QStringLiteral("PrdFldValMst"), QStringLiteral("PrdFldValId")), fieldId, text});
    tx.commit();
}

// The kind that ValidatePrdGrids tests comes from the column PrdFldValId of PrdFld, trimmed and
// upper-cased.
std::vector<ProductEntry::FieldValue> companyFields(db::Connection& mst, int companyId)
{
    std::vector<ProductEntry::FieldValue> out;
    for (const auto& row : rowsOf(mst.query(QStringLiteral("Select PrdFldId, PrdFldValId from PrdFld where NewId = ? "
                                                    "order by PrdFldId"),
                                     {companyId})
                               ))
        out.push_back({static_cast<int>(row[0].toInt()), row[1].toString().trimmed().toUpper(), QString()});
    return out;
}

// Uses the same filter and order as companyFields, so entry i of both lists is the same field;
// change one query and the other must follow.
std::vector<QString> companyFieldNames(db::Connection& mst, int companyId)
{
    std::vector<QString> out;
    for (const auto& row :
         rowsOf(mst.query(QStringLiteral("Select PrdFldName from PrdFld where NewId = ? order by PrdFldId"), {companyId})))
        out.push_back(row[0].toString());
    return out;
}

namespace {
// The column goes into the SQL text and so must be a fixed name, as in the two callers below,
// while the typed text is bound. The output is written only on Found; otherwise the caller's old
// value remains.
AccountLookup supplierBy(db::Connection& mst, int companyId, const QString& column, const QString& text,
                         SupplierAccount& out)
{
    const db::Recordset r = mst.query(
        QStringLiteral("Select ActMst.ActId, ActName, ActUsrCode1, ActGrpType from ActMst left join ActGrpMst on "
                       "ActMst.ActGrpId = ActGrpMst.ActGrpId where ActMst.NewId = ? And upper(trim(%1)) = ? "
                       "order by ActMst.ActId limit 1")
            .arg(column),
        {companyId, text.trimmed().toUpper()});
    if (r.empty())
        return AccountLookup::NotFound;
    // The type is tested on the match with the lowest id alone. An account without a group comes
    // through the left join with a NULL type, which is not in the list, and ends as NotParty.
    static const QStringList parties{"ASST", "LIAB", "EMPY", "PRTY", "CASH"};
    if (!parties.contains(r[3].toString().trimmed().toUpper()))
        return AccountLookup::NotParty;
    out = SupplierAccount{static_cast<int>(r[0].toInt()), r[1].toString(), r[2].toString()};
    return AccountLookup::Found;
}
} // namespace

AccountLookup supplierByCode(db::Connection& mst, int companyId, const QString& code, SupplierAccount& out)
{
    return supplierBy(mst, companyId, QStringLiteral("ActUsrCode1"), code, out);
}

AccountLookup supplierByName(db::Connection& mst, int companyId, const QString& name, SupplierAccount& out)
{
    return supplierBy(mst, companyId, QStringLiteral("ActName"), name, out);
}

int godownByName(db::Connection& mst, int companyId, const QString& name)
{
    const db::Recordset r = mst.query(QStringLiteral("Select GdnId from GdnMst where NewId = ? And "
                                                     "upper(trim(GdnName)) = ? order by GdnId limit 1"),
                                      {companyId, name.trimmed().toUpper()});
    return r.empty() ? 0 : static_cast<int>(r[0].toInt());
}

StoredProduct loadProduct(db::Connection& mst, int companyId, int prdId, bool* found)
{
    StoredProduct p;
    p.entry.id = prdId;
    // Filled before the product row is looked up, so even a product that is not found returns the
    // company's fields, with empty values, ready for a form.
    p.entry.fields = companyFields(mst, companyId);
    p.fieldNames = companyFieldNames(mst, companyId);
    const db::Recordset r = mst.query(QStringLiteral("Select * from PrdMst where PrdId = ?"), {prdId});
    if (found)
        *found = !r.empty();
    if (!r.empty()) {
        ProductEntry& e = p.entry;
        e.name = r[QStringLiteral("PrdName")].toString();
        e.spec = r[QStringLiteral("PrdSpec")].toString();
        e.code = r[QStringLiteral("PrdCode")].toString();
        e.type = r[QStringLiteral("PrdType")].toString();
        e.subGroupId = static_cast<int>(r[QStringLiteral("PrdGrpId")].toInt());
        e.unit1 = static_cast<int>(r[QStringLiteral("PrdUnit1Id")].toInt());
        e.unit2 = static_cast<int>(r[QStringLiteral("PrdUnit1Id2")].toInt());
        e.unit3 = static_cast<int>(r[QStringLiteral("PrdUnit1Id3")].toInt());
        e.reorder = r[QStringLiteral("PrdReOrd")].toDouble();
        e.tariff = r[QStringLiteral("PrdTerifCls")].toString();
        e.chapter = r[QStringLiteral("PrdChaptHead")].toString();
        // Mirrors the save, which writes "1" or "0"; any other stored text counts as off.
        e.batchControl = r[QStringLiteral("PrdNoCtrl")].toString() == QLatin1String("1");
        for (int k = 1; k <= 5; ++k) {
            e.parts[k - 1] = static_cast<int>(r[partId(k)].toInt());
            // Id 0 means that no part was chosen, so no name is looked up. If the part's row has
            // been deleted, the id is kept and its name stays empty.
            if (e.parts[k - 1] > 0) {
                const db::Recordset n = mst.query(
                    QStringLiteral("Select %1 from %2 where %3 = ?").arg(partName(k), partTable(k), partId(k)),
                    {e.parts[k - 1]});
                if (!n.empty())
                    p.partNames[k - 1] = n[0].toString();
            }
        }
        // The left join still gives the sub group's name when its main group is missing.
        const db::Recordset g = mst.query(QStringLiteral("Select PrdGrpName, PrdGrpMn.PrdGrpMnId, PrdGrpMnName from "
                                                         "PrdGrpMst left join PrdGrpMn on PrdGrpMst.PrdGrpMnId = "
                                                         "PrdGrpMn.PrdGrpMnId where PrdGrpId = ?"),
                                          {e.subGroupId});
        if (!g.empty()) {
            p.subGroupName = g[0].toString();
            p.mainGroupId = static_cast<int>(g[1].toInt());
            p.mainGroupName = g[2].toString();
        }
    }
    // Stored values are laid over the company's present fields: a field without a stored value
    // stays empty, and a stored value whose field is not in the list is not loaded. If a field has
    // several rows, the one with the lowest id is taken.
    for (ProductEntry::FieldValue& f : p.entry.fields) {
        const db::Recordset v = mst.query(
            QStringLiteral("Select PrdFldVal from PrdDetFld where PrdId = ? And PrdFldId = ? order by PrdDetFldId"),
            {prdId, f.fieldId});
        if (!v.empty())
            f.value = v[0].toString();
    }
    // The left join keeps a supplier row whose account no longer exists; the account id comes from
    // PrdSource itself and is therefore still there.
    for (const auto& row : rowsOf(mst.query(QStringLiteral("Select PrdSourceDt, ActUsrCode1, ActName, SupplCode, "
                                                    "PrdSource.ActId from PrdSource left join ActMst on "
                                                    "PrdSource.ActId = ActMst.ActId where PrdId = ? "
                                                    "order by PrdSourceId"),
                                     {prdId})
                               )) {
        // The first ten characters are the date part of an ISO text, so a stored time is cut off.
        // An empty text gives an invalid date, which the save writes as empty again.
        p.suppliers.push_back({QDate::fromString(row[0].toString().left(10), Qt::ISODate), row[1].toString(),
                               row[2].toString(), row[3].toString(), static_cast<int>(row[4].toInt())});
        // The row is kept twice at the same index: with code and name for display, and in the
        // entry with just what SavePrdMst writes back.
        p.entry.suppliers.push_back({p.suppliers.back().date, p.suppliers.back().actId, p.suppliers.back().supplierCode});
    }
    for (const auto& row : rowsOf(mst.query(QStringLiteral("Select GdnName, MinLevel, MaxLevel, PrdGdnSet.GdnId from "
                                                    "PrdGdnSet left join GdnMst on PrdGdnSet.GdnId = GdnMst.GdnId "
                                                    "where PrdId = ? order by PrdGdnSetId"),
                                     {prdId})
                               ))
        p.godowns.push_back({row[0].toString(), row[1].toDouble(), row[2].toDouble(), static_cast<int>(row[3].toInt())});
    // The stored conversions: from the base unit, and from the second unit.
    for (const auto& row : rowsOf(mst.query(QStringLiteral("Select FrUnitId, ToUnitId, Factor from UnitCnv where PrdId = ? "
                                                    "order by UnitCnvId"),
                                     {prdId})
                               )) {
        const int from = static_cast<int>(row[0].toInt());
        // Needs the units loaded above. With units 5, 7 and 9, a row 5 to 7 with factor 12 sets
        // factor1, and a row 7 to 9 with factor 10 sets factor2. The test for above zero keeps a
        // row without a unit from matching a second unit of 0, and a later matching row replaces
        // an earlier one.
        if (from > 0 && from == p.entry.unit1) {
            p.cnvUnit1 = from;
            p.cnvUnit2 = static_cast<int>(row[1].toInt());
            p.factor1 = row[2].toString();
        } else if (from > 0 && from == p.entry.unit2) {
            p.cnvUnit2 = from;
            p.cnvUnit3 = static_cast<int>(row[1].toInt());
            p.factor2 = row[2].toString();
        }
    }
    return p;
}

} // namespace vv::masters::products

/*
 * Builds, reads and stores the settings of an entry window, kept in a FormDef row as an option
 * string and two caption texts. A save builds the full string from the given options, then puts
 * back the earlier characters of options whose controls were hidden. buildExt1 and positionsOf
 * must agree on which position belongs to which option, since one writes the characters and the
 * other picks those to restore. The lookups share one column list and one row reader.
 */
#include "settings/entryforms.h"

#include "platform/db/transaction.h"

#include <array>
#include <vector>

namespace vv::settings {

namespace {

QString digit(int n) { return QString::number(n).trimmed(); }
// Off is "2" here but "0" in oneZero, so a reader must know which form a position uses.
QString oneTwo(bool on) { return on ? QStringLiteral("1") : QStringLiteral("2"); }
QString oneZero(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The positions each option writes.
std::vector<int> positionsOf(FormOption o)
{
    // Positions count from 1. Those in no case (7 to 9, 13, 21 and 26 to 50) belong to no option
    // and are not restored, so each save writes them afresh.
    switch (o) {
    case FormOption::EntryColumns: return {1, 3};
    case FormOption::Discount: return {2};
    case FormOption::TaxPosition: return {4};
    case FormOption::FreeQty: return {5};
    case FormOption::TaxOn: return {6};
    case FormOption::TaxExempted: return {10};
    case FormOption::Mrp: return {11};
    case FormOption::AddOtherInTax: return {12};
    case FormOption::Excise: return {14};
    case FormOption::AddColumn: return {15};
    case FormOption::SecondDiscount: return {16};
    case FormOption::RateDecimals: return {17};
    case FormOption::NoProductList: return {18};
    case FormOption::Packing: return {19};
    case FormOption::AddOtherColumn: return {20};
    case FormOption::BasicRateForAdd: return {22};
    case FormOption::DcMoreLength: return {23};
    case FormOption::SecondQty: return {24};
    case FormOption::QtyBreakUp: return {25};
    case FormOption::Count: break;
    }
    return {};
}

// firstRow reads these columns by index, so the order must change in both places together.
const QString kSelectRow = QStringLiteral(
    "Select FormDefId, MenuListId, MenuName, FormListId, FormName, Ext1, CapCol1, CapQty1 from FormDef ");

std::optional<FormDefRow> firstRow(const db::Recordset& rs)
{
    if (rs.empty())
        return std::nullopt;
    FormDefRow r;
    r.formDefId = rs[0].toInt();
    r.menuListId = rs[1].toInt();
    r.menuName = rs[2].toString();
    r.formListId = rs[3].toInt();
    r.formName = rs[4].toString();
    r.ext1 = rs[5].toString();
    r.capCol1 = rs[6].toString();
    r.capQty1 = rs[7].toString();
    return r;
}

QString rightPad(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

} // namespace

// Each step must append exactly its own characters, or all later positions shift. Default options
// give "000020   221", then 13 zeros and 25 blanks: 50 characters.
QString buildExt1(const EntryFormOptions& o)
{
    QString s;
    s += digit(o.entryColumns).left(1);      // 1
    s += digit(o.discount).left(1);          // 2
    s += digit(o.entryColumns).left(1);      // 3: always as 1
    s += digit(o.taxPosition).left(1);       // 4
    s += oneTwo(o.freeQty);                  // 5
    s += digit(o.taxOn).left(1);             // 6
    s += QStringLiteral("   ");              // 7 to 9
    s += oneTwo(o.taxExempted);              // 10
    s += oneTwo(o.mrp);                      // 11
    s += o.addOtherNotInTax ? QStringLiteral("2") : QStringLiteral("1");  // 12
    s += QStringLiteral("0");                // 13
    s += oneZero(o.excise);                  // 14
    s += oneZero(o.addColumn);               // 15
    s += oneZero(o.secondDiscount);          // 16
    s += digit(o.rateDecimals).left(1);      // 17
    s += oneZero(o.noProductList);           // 18
    s += digit(o.packing).left(1);           // 19
    s += digit(o.addOtherColumn).left(1);    // 20
    s += QStringLiteral("0");                // 21
    s += oneZero(o.basicRateForAdd);         // 22
    s += oneZero(o.dcMoreLength);            // 23
    s += oneZero(o.secondQty);               // 24
    s += oneZero(o.qtyBreakUp);              // 25
    s += QString(25, u' ');                  // 26 to 50
    return s;
}

int rateDecimalsOf(const QString& text)
{
    const QString t = text.trimmed();
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9. "2.5" gives 2,
    // "12" gives 1 and "-1" gives 0.
    return !t.isEmpty() && t[0].isDigit() && t[0].unicode() < 128 ? t[0].digitValue() : 0;
}

// The parts have fixed widths, 10 + 20 + 1 = 31, because storeFormSetting slices them by offset.
// Caption "Freight" with inTotal set puts "Freight", 13 blanks and "1" after the first ten
// characters.
QString buildCapCol1(const QString& stored, const QString& caption, bool inTotal)
{
    const QString kept = stored.trimmed().isEmpty() ? QString(10, u' ') : stored;
    return rightPad(kept.left(10).trimmed(), 10) + rightPad(caption.trimmed(), kAddColumnCaptionLength)
           + oneZero(inTotal);
}

std::optional<FormDefRow> findFormDefByMenu(db::Connection& cnSet, int companyId, int yearId, qint64 menuListId)
{
    return firstRow(cnSet.query(kSelectRow + QStringLiteral("where NewId = ? and OldId = ? and MenuListId = ? "
                                                            "order by FormDefId"),
                                {companyId, yearId, menuListId}));
}

std::optional<FormDefRow> findFormDefByForm(db::Connection& cnSet, int companyId, int yearId, const QString& formName)
{
    return firstRow(cnSet.query(kSelectRow + QStringLiteral("where NewId = ? and OldId = ? and "
                                                            "upper(trim(FormName)) = ? order by FormDefId"),
                                {companyId, yearId, formName.trimmed().toUpper()}));
}

// Unlike the lookup by form name, this one trims neither side, so a stray blank prevents a match.
std::optional<FormDefRow> findFormDefByMenuName(db::Connection& cnSet, int companyId, int yearId,
                                                const QString& menuName)
{
    return firstRow(cnSet.query(kSelectRow + QStringLiteral("where NewId = ? and OldId = ? and "
                                                            "MenuName = ? COLLATE NOCASE order by FormDefId"),
                                {companyId, yearId, menuName}));
}

QString entryFormOption(db::Connection& cnSet, int companyId, int yearId, const QString& formName, int position)
{
    const std::optional<FormDefRow> row = findFormDefByForm(cnSet, companyId, yearId, formName);
    if (!row || position < 1 || position > row->ext1.size())
        return QString();
    // position counts from 1 and mid from 0. A blank position returns " ", not "".
    return row->ext1.mid(position - 1, 1);
}

// A result of 0 can mean a stored "0", a blank, a letter or no row at all.
int entryFormOptionValue(db::Connection& cnSet, int companyId, int yearId, const QString& formName, int position)
{
    const QString c = entryFormOption(cnSet, companyId, yearId, formName, position);
    return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9' ? c[0].digitValue() : 0;
}

QString storeFormSetting(db::Connection& cnSet, int companyId, int yearId, const FormSetting& s)
{
    // Opened before the reads, so that the next id, the stored row and the write belong to one
    // transaction.
    db::Transaction tx(cnSet);
    // Max runs over the whole table, not one company or year, because the update below finds its
    // row by FormDefId alone.
    const qint64 nextId =
        cnSet.query(QStringLiteral("Select Max(FormDefId) from FormDef")).field(0, 0).toInt() + 1;
    const std::optional<FormDefRow> stored = findFormDefByMenu(cnSet, companyId, yearId, s.menuListId);

    // What a position of a hidden control keeps: the stored character, or what
    // a freshly opened window writes there.
    const EntryFormOptions fresh;
    const QString freshExt1 = buildExt1(fresh);
    // Filling up from the fresh string makes base 50 characters long, so each base[p - 1] below
    // exists. A stored string of 20 characters keeps those and takes positions 21 to 50 from
    // freshExt1.
    QString base = stored ? stored->ext1.left(kExt1Length) : QString();
    base += freshExt1.mid(base.size());

    const QString built = buildExt1(s.options);
    QString ext1 = built;
    // With Discount hidden, a stored "3" at position 2 replaces whatever the options built there.
    // If EntryColumns is hidden and the stored characters at 1 and 3 differ, position 1 wins after
    // the loop.
    for (size_t i = 0; i < static_cast<size_t>(FormOption::Count); ++i)
        if (!s.shown.test(i))
            for (int p : positionsOf(static_cast<FormOption>(i)))
                ext1[p - 1] = base[p - 1];
    // Positions 1 and 3 always hold the same character.
    ext1[2] = ext1[0];

    const QString storedCapCol1 = stored ? stored->capCol1 : QString();
    QString capCol1;
    QString capQty1;
    // With the control hidden, the stored caption (characters 11 to 30) and flag (31) are cut out
    // and rebuilt, which also brings a short or empty value to 31 characters.
    if (s.shown.test(static_cast<size_t>(FormOption::AddColumn)))
        capCol1 = buildCapCol1(storedCapCol1, s.options.addColumnCaption, s.options.addColumnInTotal);
    else
        capCol1 = buildCapCol1(storedCapCol1, storedCapCol1.mid(10, kAddColumnCaptionLength),
                               storedCapCol1.mid(30, 1) == QLatin1String("1"));
    if (s.shown.test(static_cast<size_t>(FormOption::Packing)))
        capQty1 = s.options.packingCaption;
    else
        capQty1 = stored ? stored->capQty1 : QString();

    // The update leaves company, year and menu alone, since the row was found by them; nextId
    // serves only the insert.
    if (stored)
        cnSet.execute(QStringLiteral("Update FormDef set MenuName = ?, FormListId = ?, FormName = ?, Ext1 = ?, "
                                     "CapCol1 = ?, CapQty1 = ? where FormDefId = ?"),
                      {s.menuName, s.formListId, s.formName, ext1, capCol1, capQty1, stored->formDefId});
    else
        cnSet.execute(QStringLiteral("Insert into FormDef (FormDefId, NewId, OldId, MenuListId, MenuName, FormListId, "
                                     "FormName, Ext1, CapCol1, CapQty1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {nextId, companyId, yearId, s.menuListId, s.menuName, s.formListId, s.formName, ext1, capCol1,
                       capQty1});
    tx.commit();
    // Includes the restored characters, so it can differ from buildExt1(s.options).
    return ext1;
}

} // namespace vv::settings

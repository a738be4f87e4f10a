#pragma once
// The entry-form setting of a menu (FormDef, company settings file): which
// entry window the menu stands for, its option string Ext1 (one character a
// position, 50 in all) and the captions of the additional purchase column
// (CapCol1) and of the packing column (CapQty1). One row per company,
// financial year and menu; readers find a row by window name or menu name,
// with the company and year, and take the lowest FormDefId.

#include "platform/db/connection.h"

#include <QString>
#include <bitset>
#include <optional>

namespace vv::settings {

inline constexpr int kExt1Length = 50;
inline constexpr int kCapCol1Length = 31;
inline constexpr int kAddColumnCaptionLength = 20;

// The option controls of the setting window; each writes its own positions.
enum class FormOption {
    EntryColumns,    // 1 and 3
    Discount,        // 2
    TaxPosition,     // 4
    FreeQty,         // 5
    TaxOn,           // 6
    TaxExempted,     // 10
    Mrp,             // 11
    AddOtherInTax,   // 12
    Excise,          // 14
    AddColumn,       // 15, and characters 11 to 31 of CapCol1
    SecondDiscount,  // 16
    RateDecimals,    // 17
    NoProductList,   // 18
    Packing,         // 19, and CapQty1
    AddOtherColumn,  // 20
    BasicRateForAdd, // 22
    DcMoreLength,    // 23
    SecondQty,       // 24
    QtyBreakUp,      // 25
    Count
};
using FormOptionSet = std::bitset<static_cast<size_t>(FormOption::Count)>;

// The state of the option controls. Numbers are item data (0: nothing chosen).
struct EntryFormOptions {
    int entryColumns = 0;            // 1 to 4 (also the purchase shortage choice, 1 or 2)
    int discount = 0;                // 1 amount, 2 liters, 3 quantity, 4 none on products
    int taxPosition = 0;             // 1 tax in footer, 2 tax in products
    bool freeQty = false;            // "1" required, "2" not
    int taxOn = 0;                   // 1 MRP, 2 rate
    bool taxExempted = false;        // "1" / "2"
    bool mrp = false;                // "1" / "2"
    bool addOtherNotInTax = false;   // checked: "2" (not considered), unchecked "1"
    bool excise = false;
    bool addColumn = false;
    bool secondDiscount = false;
    int rateDecimals = 0;            // one digit
    bool noProductList = false;
    int packing = 0;                 // 0 no, 1 yes, 2 the box's third state
    int addOtherColumn = 0;          // 0 not required, 1 add other column, 2 add on free goods
    bool basicRateForAdd = false;
    bool dcMoreLength = false;
    bool secondQty = false;
    bool qtyBreakUp = false;

    QString addColumnCaption;        // caption of the additional purchase column
    bool addColumnInTotal = false;
    QString packingCaption;          // caption of the packing column
};

// The 50-character option string of the options: every position from its option,
// 7 to 9 and 26 to 50 blank, 13 and 21 "0".
QString buildExt1(const EntryFormOptions& options);

// The numeric value of the first character of the trimmed text; 0 when it is not a digit.
int rateDecimalsOf(const QString& text);

// CapCol1 from the stored value: its first ten characters kept (ten blanks when
// it is blank), then the caption trimmed, cut or blank-filled to 20, then "1" or "0".
QString buildCapCol1(const QString& stored, const QString& caption, bool inTotal);

struct FormDefRow {
    qint64 formDefId = 0;
    qint64 menuListId = 0;
    QString menuName;
    qint64 formListId = 0;
    QString formName;
    QString ext1;
    QString capCol1;
    QString capQty1;
};

// The row of a menu (by MenuListId) for the company and year.
std::optional<FormDefRow> findFormDefByMenu(db::Connection& cnSet, int companyId, int yearId, qint64 menuListId);
// The first row (lowest FormDefId) whose FormName, trimmed, equals the window
// name without regard to case.
std::optional<FormDefRow> findFormDefByForm(db::Connection& cnSet, int companyId, int yearId, const QString& formName);
// The first row whose MenuName equals the menu item name without regard to case.
std::optional<FormDefRow> findFormDefByMenuName(db::Connection& cnSet, int companyId, int yearId,
                                                const QString& menuName);

// The character at a position (1 the first) of the option string that an entry
// window reads under its own name; "" beyond the end or without a row.
QString entryFormOption(db::Connection& cnSet, int companyId, int yearId, const QString& formName, int position);
// Its number: 0 for "" or a character that is not a digit.
int entryFormOptionValue(db::Connection& cnSet, int companyId, int yearId, const QString& formName, int position);

// What the setting window saves for a menu.
struct FormSetting {
    qint64 menuListId = 0;
    QString menuName;
    qint64 formListId = 0;
    QString formName;
    EntryFormOptions options;
    // The options whose controls the chosen window shows. A position of an
    // option not shown is written back as stored (as a freshly opened window
    // writes it when the menu has no row), so the state left in a hidden
    // control by another menu never reaches this one.
    FormOptionSet shown;
};

// Adds the menu's row (next FormDefId) or updates it in place, in one
// transaction; returns the option string stored. Throws db::Error.
QString storeFormSetting(db::Connection& cnSet, int companyId, int yearId, const FormSetting& setting);

} // namespace vv::settings

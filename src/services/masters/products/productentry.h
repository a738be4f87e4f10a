#pragma once
// A product as the entry window gathers it, its checks and its save.
//
// The checks return the first refusal with the message, its title and the
// field the window puts the focus on; the save writes the product row, its
// extra-field values, suppliers and godown levels in one transaction and
// returns the product id, or throws (a clash of name or code found inside
// the transaction, a lock held by another workstation, any database error),
// rolled back. Names and codes are compared trimmed and upper-cased within
// the company; every typed value reaches SQL as a bound parameter.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vv::masters::products {

struct ProductEntry {
    int id = 0;  // the edited product; 0 adds one
    QString name, spec, code;
    QString type = QStringLiteral("3");  // "1" Raw, "2" Semi, "3" Finished, "4" Service
    int subGroupId = 0;
    int unit1 = 0, unit2 = 0, unit3 = 0;  // 0: none
    double reorder = 0;
    double minLevel = 0, maxLevel = 0;  // the window keeps levels per godown; a copied product brings its own
    QString tariff, chapter;
    QString idMark, ext1, ext2;  // kept from a copied product; the window writes them empty
    bool batchControl = false;
    std::array<int, 5> parts{};  // ids of the five part values, 0 for none

    struct FieldValue {
        int fieldId = 0;
        QString kind;  // validation kind "0" to "4"
        QString value;
    };
    struct Supplier {
        QDate date;
        int actId = 0;
        QString supplierCode;
    };
    struct GodownLevel {
        int gdnId = 0;
        double minLevel = 0, maxLevel = 0;
    };
    std::vector<FieldValue> fields;       // one per extra field of the company
    std::vector<Supplier> suppliers;      // the grid's rows but its trailing blank one
    std::vector<GodownLevel> godowns;     // likewise
};

// Where a refusal puts the focus.
enum class EntryField { None, Name, Code, SubGroup, BaseUnit, SecondUnit, ThirdUnit, Fields, Suppliers, Godowns };

struct Refusal {
    QString message;
    QString title;
    EntryField field = EntryField::None;
    int row = -1;  // the grid row (0 = first) for the grid fields
    explicit operator bool() const { return field != EntryField::None; }
};

// The window's checks: name given and free, code (when given) free, sub
// group and base unit chosen. The edited product (entry.id) is left out.
Refusal FormValidating(db::Connection& mst, int companyId, const ProductEntry& entry);

struct GridCheck {
    Refusal refusal;
    // Warnings that do not stop the save (batch control switched), shown in order.
    std::vector<QString> warnings;
};

inline const QString BatchSwitchWarning = QStringLiteral(
    "You had changed 'Enable number control' status. Please note that, now onward your batch wise stock will "
    "not be maintained.");

// The unit and grid checks. For an edited product whose batch control was
// switched (`loadedBatch` is the flag it was loaded with), the open year file
// is looked at for movements that the switch affects; `year` may be null.
GridCheck ValidatePrdGrids(db::Connection* year, int companyId, int yearId, const ProductEntry& entry,
                           bool loadedBatch);

// Thrown by the save when another product took the name or code meanwhile.
class ProductRefused : public std::runtime_error {
public:
    explicit ProductRefused(Refusal r) : std::runtime_error("product refused"), refusal(std::move(r)) {}
    Refusal refusal;
};

// Writes the product whole or not at all; returns its id. An edited product
// that another workstation deleted meanwhile is not written again (throws).
int SavePrdMst(db::Connection& mst, int companyId, int locId, int userId, const ProductEntry& entry);

// The next generated code under a sub group: `mode` is position 12 of the
// company options ("1" three digits, "3" four); any other mode generates
// none. `storedCodes` are the company's codes beginning with the prefix. The
// first running number missing from 1, 2, 3 … is taken, written with its
// last three (four) digits.
std::optional<QString> nextProductCode(const QString& prefix, const QString& mode,
                                       const std::vector<QString>& storedCodes);
// The same over the company's stored codes of that prefix.
std::optional<QString> nextProductCode(db::Connection& mst, int companyId, const QString& prefix,
                                       const QString& mode);

// The cached product lists of the working context with the saved product put
// in (or taken out, when it is gone), without reading every product again.
void PutPrdInLists(db::Connection& mst, int prdId);

// ---- the look-ups of the entry window ----

// The name composed of the parts: part 1, then "-" and each further part that
// is not empty, the texts as they stand.
QString composeProductName(const std::array<QString, 5>& parts);

struct PartValue {
    int id = 0;
    QString name;
};
// The company's value of part list k (1 to 5) equal to the text up to case
// and outer blanks.
std::optional<PartValue> findPartValue(db::Connection& mst, int companyId, int k, const QString& text);
// Adds a value to list k at once (its own short transaction, or a savepoint
// inside a caller's): its first 40 characters, upper-cased for list 1 and as
// typed for the others.
PartValue addPartValue(db::Connection& mst, int companyId, int k, const QString& text);
inline constexpr int kPartLength = 40;

// The known values of an extra field (PrdFldValMst), in stored order.
std::vector<QString> fieldValues(db::Connection& mst, int fieldId);
bool fieldValueKnown(db::Connection& mst, int fieldId, const QString& text);
void addFieldValue(db::Connection& mst, int fieldId, const QString& text);

// The company's extra fields in stored order, with empty values.
std::vector<ProductEntry::FieldValue> companyFields(db::Connection& mst, int companyId);
std::vector<QString> companyFieldNames(db::Connection& mst, int companyId);

// A supplier account found by its user code or its name: only accounts of the
// party group types count.
struct SupplierAccount {
    int id = 0;
    QString name, code;
};
enum class AccountLookup { Found, NotFound, NotParty };
AccountLookup supplierByCode(db::Connection& mst, int companyId, const QString& code, SupplierAccount& out);
AccountLookup supplierByName(db::Connection& mst, int companyId, const QString& name, SupplierAccount& out);
// The company's godown of that name up to case and blanks; 0 when none.
int godownByName(db::Connection& mst, int companyId, const QString& name);

// A stored product as the window shows it; found is false when there is no row.
struct StoredProduct {
    ProductEntry entry;
    int mainGroupId = 0;
    QString mainGroupName, subGroupName;
    std::array<QString, 5> partNames;
    std::vector<QString> fieldNames;
    struct SupplierRow {
        QDate date;
        QString code, name, supplierCode;
        int actId = 0;
    };
    std::vector<SupplierRow> suppliers;
    struct GodownRow {
        QString name;
        double minLevel = 0, maxLevel = 0;
        int gdnId = 0;
    };
    std::vector<GodownRow> godowns;
    QString factor1, factor2;  // the stored conversions base→second, second→third
    int cnvUnit1 = 0, cnvUnit2 = 0, cnvUnit3 = 0;
};
StoredProduct loadProduct(db::Connection& mst, int companyId, int prdId, bool* found = nullptr);

} // namespace vv::masters::products

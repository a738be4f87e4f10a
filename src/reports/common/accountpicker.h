#pragma once
// The account choice of the report windows: a code box and a name combo.
//
// Leaving either looks the account up in the company, by its trimmed,
// upper-cased code or name (bound values) among the accounts of the picker's
// group types, fills the other box and keeps the id in the code box's Tag. A
// code or name that matches nothing shows its message and keeps the focus.
// The apostrophe cannot be typed; the combo drops its list down on focus and
// is filled by one list query, by name (the id box's list in the masters
// file's order).
//
// Variants:
//   Account  txtActCode / cmbActName over ActMst (ActUsrCode1, ActName)
//   Group    the same boxes over ActGrpMst (ActGrpCode, ActGrpName)
//   IdBox    the registers' txtaccount (the numeric ActId) / cboAccount: the
//            combo takes a typed name of any account of the company, outside
//            the list's types too; an emptied id box, or an id that finds no
//            name, empties the combo
//   Product  txtPrdId / cboProduct over PrdMst (PrdCode, PrdName): a code or
//            name that matches nothing empties the other box and the id
//            ("Product Not found" / "Product not found."); the apostrophe
//            is an ordinary character

#include "platform/db/connection.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vv::reports {

struct AccountPickerSpec {
    enum class Kind { Account, Group, IdBox, Product };
    Kind kind = Kind::Account;
    QStringList groupTypes;  // ActGrpType codes the list holds; empty: every account (group)
    bool tableOrder = false;  // the list in the table's order (by id), not by name
    // The messages of a code or name that matches nothing; empty: the
    // account messages below.
    QString noCodeMessage;
    QString noNameMessage;
    QStringList excludedTypes;  // ActGrpType codes the list and the lookups leave out
    // The buttons and title of those two messages where they are not the
    // account messages' (exclamation, "Validation message"); -1: those.
    int noCodeButtons = -1, noNameButtons = -1;
    QString noCodeTitle, noNameTitle;
    // A code of an account outside the group types empties the name and the
    // id; a code of no account keeps them.
    bool codeOfOtherTypeClears = false;
    // The code and name lookups take a group of any type, not only the listed ones.
    bool lookUpAnyType = false;
    // A code or name found leaves the box it was typed in as typed; only
    // the other box shows the entry (false: both show it as stored).
    bool keepsTypedBox = false;
    // The list's types where they are not the lookups' (empty: groupTypes).
    QStringList listTypes;
    // A refused entry shows its message and lets the focus go on.
    bool refusalMovesOn = false;
    // The name combo drops its list down when it gets the focus.
    bool dropDownOnFocus = true;
};

inline const QString kNoAccountCode = QStringLiteral("There is no Account with this code!");
inline const QString kNoAccountName = QStringLiteral("There is no Account with this name!");
inline const QString kNumericCode = QStringLiteral("Please enter the numeric code.");
inline const QString kNoNameForCode = QStringLiteral("Could not find name corresponding to ");
inline const QString kNoName = QStringLiteral("Could not find name ");
inline const QString kNoProductCode = QStringLiteral("Product Not found");
inline const QString kNoProductName = QStringLiteral("Product not found.");

class AccountPicker : public QObject {
    Q_OBJECT
public:
    // Makes the two controls as children of `window` (placed by the caller).
    AccountPicker(QWidget* window, AccountPickerSpec spec);

    QLineEdit* code;
    QComboBox* name;

    // Fills the name list (every name of the company's accounts of the types).
    void fill(db::Connection& mst, int companyId);
    // The chosen id (the code box's Tag), 0 for none.
    qint64 id() const;
    QString nameText() const;
    // The checks run on leaving each box; false after the message.
    bool validateCode();
    bool validateName();

private:
    struct Found {
        qint64 id = 0;
        QString code, name;
        qint64 groupId = 0;
    };
    // Looks one up by code (byName false) or by name; false when none.
    bool lookUp(const QString& value, bool byName, Found& found) const;
    void take(const Found& f, bool byName);
    void clear();
    void clearName();
    QString table() const;

    AccountPickerSpec m_spec;
    db::Connection* m_mst = nullptr;
    int m_companyId = 0;
};

} // namespace vv::reports

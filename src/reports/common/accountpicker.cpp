/*
 * Looks an entry up in a master table from what is typed in a code box or a name combo, and keeps
 * the two boxes and the chosen id together. The SQL names of each kind come from one record, so
 * the list query and the lookup query share their building code. fill stores the connection and
 * the company that later lookups use, so it has to run before a box is validated. Leaving a box
 * runs its validate method, which calls lookUp and then either take or the message for a miss.
 */
#include "reports/common/accountpicker.h"

#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::reports {

namespace {

struct Columns {
    QString id, code, name, group, from;
};

// Accounts join their group as g because typeFilter tests g.ActGrpType. The id box uses a LEFT
// JOIN, so an account whose group row is missing is still found, while the inner join of the
// Account kind leaves it out. For a group, the id doubles as the group id.
Columns columnsOf(AccountPickerSpec::Kind kind)
{
    if (kind == AccountPickerSpec::Kind::Product)
        return {QStringLiteral("a.PrdId"), QStringLiteral("a.PrdCode"), QStringLiteral("a.PrdName"),
                QStringLiteral("a.PrdGrpId"), QStringLiteral("PrdMst a")};
    if (kind == AccountPickerSpec::Kind::Group)
        return {QStringLiteral("a.ActGrpId"), QStringLiteral("a.ActGrpCode"), QStringLiteral("a.ActGrpName"),
                QStringLiteral("a.ActGrpId"), QStringLiteral("ActGrpMst a")};
    return {QStringLiteral("a.ActId"), QStringLiteral("a.ActUsrCode1"), QStringLiteral("a.ActName"),
            QStringLiteral("a.ActGrpId"),
            kind == AccountPickerSpec::Kind::IdBox
                ? QStringLiteral("ActMst a LEFT JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId")
                : QStringLiteral("ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId")};
}

// " And <group type> IN (?, ?)" with its values.
QString typeList(const QString& column, const QStringList& types, const char* op, db::Params& p)
{
    // No types means no condition, so rows of every type pass.
    if (types.isEmpty())
        return QString();
    QStringList marks;
    for (const QString& t : types) {
        marks << QStringLiteral("?");
        p.emplace_back(t.trimmed().toUpper());
    }
    // Types "b " and "C" on g.ActGrpType give IN (?,?) with B and C bound. The IFNULL matters for
    // NOT IN: in SQL, NULL NOT IN (...) is not true, so a row without a type would be dropped
    // instead of kept.
    return QStringLiteral(" And upper(trim(IFNULL(") + column + QStringLiteral(", ''))) ") + QLatin1String(op)
           + QStringLiteral(" (") + marks.join(u',') + QStringLiteral(")");
}

QString typeFilter(const AccountPickerSpec& spec, db::Params& p)
{
    const QString column = spec.kind == AccountPickerSpec::Kind::Group ? QStringLiteral("a.ActGrpType")
                                                                         : QStringLiteral("g.ActGrpType");
    // Both calls append to p, and the operands of + have no fixed order of evaluation. Making the
    // IN part first, on its own, keeps the values in the order of their marks.
    const QString in = typeList(column, spec.groupTypes, "IN", p);
    return in + typeList(column, spec.excludedTypes, "NOT IN", p);
}

void dropApostrophe(QWidget* w)
{
    ui::onKeyPress(w, [](int& k) {
        if (k == '\'')
            k = 0;
    });
}

} // namespace

AccountPicker::AccountPicker(QWidget* window, AccountPickerSpec spec)
    : QObject(window), code(new QLineEdit(window)), name(new QComboBox(window)), m_spec(std::move(spec))
{
    // spec has been moved into m_spec by now, so the body must read m_spec.
    const bool idBox = m_spec.kind == AccountPickerSpec::Kind::IdBox;
    const bool product = m_spec.kind == AccountPickerSpec::Kind::Product;
    code->setObjectName(idBox ? QStringLiteral("txtaccount") : product ? QStringLiteral("txtPrdId") : QStringLiteral("txtActCode"));
    name->setObjectName(idBox ? QStringLiteral("cboAccount") : product ? QStringLiteral("cboProduct") : QStringLiteral("cmbActName"));
    name->setEditable(true);
    // Typed text is something to look up, so Enter must not add it to the list.
    name->setInsertPolicy(QComboBox::NoInsert);
    ui::keepTypedTextOnEnter(name);
    if (m_spec.dropDownOnFocus)
        ui::setDropDownOnFocus(name);
    // A Tag of 0 stands for no choice; id() reads it back as a number.
    ui::setTag(code, QStringLiteral("0"));
    if (!product) {
        dropApostrophe(code);
        dropApostrophe(name);
    }
    ui::onFocus(code, [this] { code->selectAll(); });
    ui::onValidate(code, [this] { return validateCode(); });
    ui::onValidate(name, [this] { return validateName(); });
}

QString AccountPicker::table() const { return columnsOf(m_spec.kind).from; }

void AccountPicker::fill(db::Connection& mst, int companyId)
{
    // lookUp returns false while m_mst is null. Only a pointer is kept, so the connection has to
    // outlive the lookups made through it.
    m_mst = &mst;
    m_companyId = companyId;
    const Columns c = columnsOf(m_spec.kind);
    // The company id goes in first because its mark stands before those of typeFilter.
    db::Params p{companyId};
    // listTypes replaces groupTypes in a copy, so the lookups go on using the spec's own types.
    // The excluded types still apply to the list.
    AccountPickerSpec listed = m_spec;
    if (!m_spec.listTypes.isEmpty())
        listed.groupTypes = m_spec.listTypes;
    // The registers and the schedule list in the masters file's order, the others by name.
    const QString sql = QStringLiteral("SELECT ") + c.name + QStringLiteral(" FROM ") + c.from
                        + QStringLiteral(" WHERE a.NewId = ?") + typeFilter(listed, p) + QStringLiteral(" ORDER BY ")
                        + (m_spec.kind == AccountPickerSpec::Kind::IdBox || m_spec.tableOrder ? c.id : c.name);
    QStringList names;
    mst.forEach(sql, p, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        names << r[0].toString();
        return true;
    });
    // clear() empties the edit text too, and adding items to an empty combo selects the first one.
    // Saving the text, setting the index to -1 and putting the text back lets a refill keep what
    // was typed.
    const QString typed = name->currentText();
    name->clear();
    name->addItems(names);
    name->setCurrentIndex(-1);
    name->setEditText(typed);
}

qint64 AccountPicker::id() const { return ui::tag(code).toLongLong(); }

QString AccountPicker::nameText() const { return name->currentText(); }

// found is written on a hit and left as it was on a miss. The company and key values are bound
// before the type values, in the order of their marks.
bool AccountPicker::lookUp(const QString& value, bool byName, Found& found) const
{
    if (!m_mst)
        return false;
    const Columns c = columnsOf(m_spec.kind);
    db::Params p{m_companyId};
    QString key;
    // toLongLong gives 0 for text that is no number; validateCode refuses such text before it gets
    // here.
    if (m_spec.kind == AccountPickerSpec::Kind::IdBox && !byName) {
        key = QStringLiteral(" And a.ActId = ?");
        p.emplace_back(value.trimmed().toLongLong());
    } else {
        key = QStringLiteral(" And upper(trim(") + (byName ? c.name : c.code) + QStringLiteral(")) = ?");
        p.emplace_back(value.trimmed().toUpper());
    }
    const QString sql = QStringLiteral("SELECT ") + c.id + QStringLiteral(", ") + c.code + QStringLiteral(", ")
                        + c.name + QStringLiteral(", ") + c.group + QStringLiteral(" FROM ") + c.from
                        + QStringLiteral(" WHERE a.NewId = ?") + key;
    db::Params all = p;
    // The registers' name combo takes any account of the company by name.
    const bool anyType = m_spec.lookUpAnyType || (m_spec.kind == AccountPickerSpec::Kind::IdBox && byName);
    // Ordering by id with LIMIT 1 settles duplicates: if accounts 12 and 40 share a name, 12 is
    // taken.
    const QString sqlTyped = sql + (anyType ? QString() : typeFilter(m_spec, all)) + QStringLiteral(" ORDER BY ")
                             + c.id + QStringLiteral(" LIMIT 1");
    const db::Recordset rs = m_mst->query(sqlTyped, all);
    if (rs.empty())
        return false;
    found = {rs[0].toInt(), rs[1].toString(), rs[2].toString(), rs[3].toInt()};
    return true;
}

// Both Tags are set on every hit; keepsTypedBox affects the texts alone. With it, a code typed as
// "c01" stays so and only the name is filled; without it, the box is rewritten as stored, say
// "C01".
void AccountPicker::take(const Found& f, bool byName)
{
    ui::setTag(code, QString::number(f.id));
    ui::setTag(name, QString::number(f.groupId));
    if (byName || !m_spec.keepsTypedBox)
        code->setText(m_spec.kind == AccountPickerSpec::Kind::IdBox ? QString::number(f.id) : f.code);
    if (!byName || !m_spec.keepsTypedBox)
        name->setEditText(f.name);
}

// Leaves the code box's text, so a refused id can still be seen and corrected.
void AccountPicker::clearName()
{
    ui::setTag(code, QStringLiteral("0"));
    ui::setTag(name, QString());
    name->setCurrentIndex(-1);
    name->setEditText(QString());
}

// The counterpart for the name side: it leaves the combo's text and empties the code box.
void AccountPicker::clear()
{
    ui::setTag(code, QStringLiteral("0"));
    ui::setTag(name, QString());
    code->clear();
}

// The result says whether the focus may move on, not whether an entry was found: an empty box
// gives true, and so does a refusal under refusalMovesOn. A caller that needs the choice reads
// id().
bool AccountPicker::validateCode()
{
    const QString typed = code->text();
    const bool idBox = m_spec.kind == AccountPickerSpec::Kind::IdBox;
    // An emptied id box empties the name beside it.
    if (typed.trimmed().isEmpty()) {
        if (idBox)
            clearName();
        return true;
    }
    if (idBox) {
        // The check also fails for a number too large for 64 bits. Name and id stay as they were.
        bool numeric = false;
        typed.trimmed().toLongLong(&numeric);
        if (!numeric) {
            ui::MsgBox(kNumericCode, ui::vbInformation, QStringLiteral("Validation message"));
            code->selectAll();
            return m_spec.refusalMovesOn;
        }
    }
    Found f;
    if (!lookUp(typed, false, f)) {
        // A product refusal holds the focus whatever refusalMovesOn says.
        if (m_spec.kind == AccountPickerSpec::Kind::Product) {
            ui::MsgBox(kNoProductCode, ui::vbInformation, QStringLiteral("Validation Message"));
            name->setCurrentIndex(-1);
            name->setEditText(QString());
            ui::setTag(code, QStringLiteral("0"));
            return false;
        }
        if (idBox) {
            // The name shown is the one the id finds: none.
            clearName();
            ui::MsgBox(kNoNameForCode + typed.trimmed(), ui::vbInformation, QStringLiteral("Information"));
        } else if (m_spec.noCodeButtons >= 0)
            ui::MsgBox(m_spec.noCodeMessage, m_spec.noCodeButtons, m_spec.noCodeTitle);
        else
            ui::MsgBox(m_spec.noCodeMessage.isEmpty() ? kNoAccountCode : m_spec.noCodeMessage, ui::vbExclamation,
                       QStringLiteral("Validation message"));
        // Tells a code of another type from a code that does not exist. lookUp reads its types
        // from m_spec, so a copy without types is swapped in for one more search and swapped out
        // again.
        if (m_spec.codeOfOtherTypeClears) {
            AccountPickerSpec any = m_spec;
            any.groupTypes.clear();
            any.excludedTypes.clear();
            std::swap(m_spec, any);
            Found other;
            const bool exists = lookUp(typed, false, other);
            std::swap(m_spec, any);
            if (exists) {
                ui::setTag(code, QStringLiteral("0"));
                name->setCurrentIndex(-1);
                name->setEditText(QString());
            }
        }
        code->selectAll();
        return m_spec.refusalMovesOn;
    }
    take(f, false);
    return true;
}

// Works as validateCode does, with the roles of the boxes exchanged; the result again concerns the
// focus.
bool AccountPicker::validateName()
{
    const QString typed = name->currentText();
    if (typed.trimmed().isEmpty()) {
        clear();
        return true;
    }
    Found f;
    if (!lookUp(typed, true, f)) {
        if (m_spec.kind == AccountPickerSpec::Kind::Product) {
            ui::MsgBox(kNoProductName, ui::vbInformation, QStringLiteral("Validation Message"));
            clear();
            return false;
        }
        if (m_spec.kind == AccountPickerSpec::Kind::IdBox) {
            // The id shown is the one the name finds: none.
            clear();
            ui::MsgBox(kNoName + typed, ui::vbInformation, QStringLiteral("Information"));
        } else if (m_spec.noNameButtons >= 0)
            ui::MsgBox(m_spec.noNameMessage, m_spec.noNameButtons, m_spec.noNameTitle);
        else
            ui::MsgBox(m_spec.noNameMessage.isEmpty() ? kNoAccountName : m_spec.noNameMessage, ui::vbExclamation,
                       QStringLiteral("Validation message"));
        return m_spec.refusalMovesOn;
    }
    take(f, true);
    return true;
}

} // namespace vv::reports

/*
 * Joins an id-box picker with an optional "All" / "Selected" pair in one group box. The toggled
 * signals drive the state: "All" empties and disables both boxes, "Selected" enables them and
 * fills the list again. A frame without the pair fills its list on construction and counts as
 * selected from then on.
 */
#include "reports/common/allorselected.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/error.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vv::reports {

AllOrSelected::AllOrSelected(QWidget* parent, AllOrSelectedSpec spec)
    : QGroupBox(spec.caption, parent), picker(nullptr), m_spec(std::move(spec))
{
    // The picker gives its controls default object names, which the frame's own names replace
    // below.
    AccountPickerSpec ids{AccountPickerSpec::Kind::IdBox, m_spec.groupTypes};
    ids.listTypes = m_spec.listTypes;
    ids.refusalMovesOn = m_spec.refusalMovesOn;
    ids.dropDownOnFocus = m_spec.dropDownOnFocus;
    picker = new AccountPicker(this, ids);
    setObjectName(m_spec.frameName);
    picker->code->setObjectName(m_spec.boxName);
    picker->name->setObjectName(m_spec.comboName);
    auto* h = new QHBoxLayout(this);
    if (!m_spec.allName.isEmpty()) {
        optAll = new QRadioButton(QStringLiteral("All"), this);
        optAll->setObjectName(m_spec.allName);
        optSelected = new QRadioButton(QStringLiteral("Selected"), this);
        optSelected->setObjectName(m_spec.selectedName);
        h->addWidget(optAll);
        h->addWidget(optSelected);
        connect(optAll, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_spec.allKeepsBoxes)
                chooseAll();
        });
        connect(optSelected, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseSelected();
        });
    }
    picker->code->setMaximumWidth(90);
    if (!m_spec.label.isEmpty()) {
        auto* l = new QLabel(m_spec.label, this);
        l->setBuddy(picker->code);
        h->addWidget(l);
    }
    h->addWidget(picker->code);
    h->addWidget(picker->name, 1);
    if (m_spec.caption.isEmpty())
        setFlat(true);
    if (optAll) {
        // The signals are connected already, so checking the button may run chooseAll. The direct
        // call is still needed: with allKeepsBoxes the handler does nothing, and the boxes would
        // open enabled.
        optAll->setChecked(true);
        chooseAll();
        if (m_spec.allKeepsBoxes)
            picker->name->setEditText(QString());
    } else {
        fill();
    }
}

// optSelected is null in a frame without the pair, which therefore has an account to take.
bool AllOrSelected::selected() const { return !optSelected || optSelected->isChecked(); }

// Reads the box's text, not the Tag that the picker's id() returns. Text that is no number gives
// 0.
qint64 AllOrSelected::id() const { return picker->code->text().trimmed().toLongLong(); }

QString AllOrSelected::comboText() const { return picker->name->currentText(); }

// Tests that both boxes hold text; looking the entry up is the work of the picker's validators.
bool AllOrSelected::check()
{
    if (!selected())
        return true;
    if (picker->code->text().trimmed().isEmpty() || picker->name->currentText().trimmed().isEmpty()) {
        ui::MsgBox(kInvalidSelection, ui::vbInformation, QStringLiteral("Information"));
        return false;  // the focus stays where it was
    }
    return true;
}

void AllOrSelected::fill()
{
    // Without an open masters connection the list stays as it is.
    if (ctx().gCnMst)
        picker->fill(*ctx().gCnMst, ctx().gNewId);
}

void AllOrSelected::chooseAll()
{
    picker->code->clear();
    picker->code->setEnabled(false);
    // This drops the list as well, so chooseSelected has to fill it again.
    picker->name->clear();
    picker->name->setEditText(QStringLiteral("All"));
    picker->name->setEnabled(false);
}

void AllOrSelected::chooseSelected()
{
    picker->code->clear();
    picker->code->setEnabled(true);
    picker->name->setEnabled(true);
    // The picker's fill keeps the text it finds, so "All" has to go before the list is read.
    picker->name->setEditText(QString());
    // This runs from a button's signal, and Qt does not support exceptions passing out of a slot,
    // so each failure ends here. The empty list is thrown as an error to share the message path
    // with a failed query.
    try {
        fill();  // the list anew: each account once however often "Selected" is chosen
        // The list is taken from its first account: with none there is no
        // first to move to.
        if (picker->name->count() == 0 && !m_spec.selectedLabel.isEmpty())
            throw db::Error(db::Error::Kind::Other, 3021,
                            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        // The label is joined to the number without a space, so "Step " gives "Step 3021 Either
        // BOF...". An empty label leaves the failure silent.
        if (!m_spec.selectedLabel.isEmpty())
            ui::MsgBox(m_spec.selectedLabel + QString::number(e.number) + u' ' + e.description, ui::vbInformation,
                       QStringLiteral("Information Message"));
    }
    picker->name->setEditText(QString());
}

} // namespace vv::reports

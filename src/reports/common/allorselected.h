#pragma once
// An account frame of the registers: "All" or "Selected" with the id box and
// the name combo of the id-box picker. "Selected" empties and enables both
// and fills the combo with the company's accounts of the frame's group types;
// "All" shows "All" in the disabled combo and empties the disabled box.
// A frame without the option pair (a required account) always takes one.
//
// The selection is the numeric value of the id box (0 when empty); the
// report title reads the combo.

#include "reports/common/accountpicker.h"

#include <QGroupBox>
#include <QString>

class QRadioButton;

namespace vv::reports {

struct AllOrSelectedSpec {
    QString frameName;      // "Frame1"
    QString caption;        // "Cash / Bank Account"
    QString allName;        // "optall"; empty: no option pair, an account is required
    QString selectedName;   // "optselected"
    QString boxName;        // "txtaccount"
    QString comboName;      // "cboAccount"
    QStringList groupTypes;  // the combo's list and the id lookup; empty: every account
    QStringList listTypes;   // the combo's list where it is not the id lookup's (empty: groupTypes)
    bool refusalMovesOn = false;  // a refused id or name lets the focus go on after its message
    QString label;                // the label before the id box; empty: none
    // "All" has no handler: the frame opens with both boxes disabled and
    // empty, and choosing "All" later leaves them as they are.
    bool allKeepsBoxes = false;
    bool dropDownOnFocus = true;  // the combo drops its list down when it gets the focus
    // The step label under which choosing "Selected" tells its failure, a
    // list of no accounts among them; empty: told by no message.
    QString selectedLabel;
};

inline const QString kInvalidSelection = QStringLiteral("Invalid selection");

class AllOrSelected : public QGroupBox {
    Q_OBJECT
public:
    AllOrSelected(QWidget* parent, AllOrSelectedSpec spec);

    QRadioButton* optAll = nullptr;
    QRadioButton* optSelected = nullptr;
    AccountPicker* picker;

    // An account is taken ("Selected", or a frame without options).
    bool selected() const;
    qint64 id() const;
    QString comboText() const;
    // "Invalid selection" under "Information" when an account is to be taken
    // and the box or the combo is empty; the focus stays where it was.
    bool check();
    // Fills the combo with the company's accounts (a frame without options does at once).
    void fill();

private:
    void chooseAll();
    void chooseSelected();

    AllOrSelectedSpec m_spec;
};

} // namespace vv::reports

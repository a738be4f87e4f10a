#pragma once
// The all-or-selected choice of one master entry (a party, an area, a
// salesman, a product): the options OptAll "All" / OptSelected "Selected" in a
// frame, and the list CmbSelected.
//
//   - On fill the list holds the company's entries (text the name, item data
//     the id), with a blank first entry (item data 0) where the spec says so;
//     it is disabled while All is chosen, which it is when the window opens.
//   - Selected enables the list; All disables it and, where the spec says so,
//     clears its choice (otherwise the text and tag stay as they were).
//   - The list drops down on focus; the apostrophe cannot be typed (unless
//     the spec keeps it).
//   - Leaving the list looks the typed name up, trimmed and upper-cased, as a
//     bound value among the company's entries and keeps the id in the list's
//     Tag; an empty text clears the tag; a name that matches nothing shows the
//     spec's "not found" message and keeps the focus; a look-up that fails
//     shows "(Validating) " with its number and description and keeps it too.
//   - At Ok, Selected with no entry found (the tag empty or 0) shows the spec's "please select"
//     message and puts the focus in the list.
// The chosen id comes from the chosen entry's item data or from the tag, as
// the spec says; 0 while All is chosen.

#include "platform/db/connection.h"

#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace vv::reports {

struct MasterChoiceSpec {
    QString frameCaption;  // "Parties"
    // Program text, the company id as the one bound value; columns id, name.
    QString listSql;
    // Program text: the company id, then the trimmed upper-cased name; column id.
    QString lookupSql;
    bool blankFirst = false;
    bool allClears = true;
    bool allZeroesTag = false;  // true: All sets the tag to "0" (the text stays), so Selected again finds none
    enum class IdFrom { ItemData, Tag };
    IdFrom idFrom = IdFrom::ItemData;
    QString notFound;      // "Party Name does not found"
    QString notFoundTitle = QStringLiteral("Validation Message");
    QString pleaseSelect;  // "Please Select the Party."
    bool dropApostrophe = true;  // false: a typed apostrophe is an ordinary character
    bool keepTypedText = false;  // true: a found name stays as typed (no entry is chosen for it)
    QString failedLookUpLabel = QStringLiteral("(Validating)");  // shown with a look-up that fails
    // false: leaving the list looks nothing up; the entry is the one chosen
    // in the list (or whose name is typed exactly), the tag plays no part.
    bool lookUpOnLeave = true;
};

class MasterChoice : public QObject {
    Q_OBJECT
public:
    // Makes the frame with its three controls as children of `window`.
    MasterChoice(QWidget* window, MasterChoiceSpec spec);

    QGroupBox* frame;
    QRadioButton* OptAll;
    QRadioButton* OptSelected;
    QComboBox* CmbSelected;

    void fill(db::Connection& mst, int companyId);
    // The same, a failed read shown as `step` with its number and description
    // and the list left as far as it was filled; false after the message.
    bool fill(db::Connection& mst, int companyId, const QString& step);
    // 0 for All, else the entry's id (0 when none is chosen).
    qint64 id() const;
    bool selected() const;
    // The check on leaving the list; false after the message.
    bool validateList();
    // The check at Ok; false after the message, the focus in the list.
    bool check();

private:
    MasterChoiceSpec m_spec;
    db::Connection* m_mst = nullptr;
    int m_companyId = 0;
};

} // namespace vv::reports

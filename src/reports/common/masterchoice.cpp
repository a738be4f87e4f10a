/*
 * Offers a choice between all of a company's entries and one picked from an editable list, and
 * turns it into an id that is 0 for all. fill loads the list and remembers the connection and
 * company, which validateList needs later to look up a typed name, so it has to run first.
 * validateList leaves its result in the list's tag. id and check then read that tag or the entry's
 * item data, as the spec directs.
 */
#include "reports/common/masterchoice.h"

#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {
const QString kTitle = QStringLiteral("Validation Message");
}

// The class declares frame before m_spec, so the caption is read before spec is moved from;
// swapping those declarations would leave the frame an emptied caption.
MasterChoice::MasterChoice(QWidget* window, MasterChoiceSpec spec)
    : QObject(window), frame(new QGroupBox(spec.frameCaption, window)), m_spec(std::move(spec))
{
    frame->setObjectName(QStringLiteral("fraAllOrSelected"));
    OptAll = new QRadioButton(QStringLiteral("All"), frame);
    OptAll->setObjectName(QStringLiteral("OptAll"));
    OptSelected = new QRadioButton(QStringLiteral("Selected"), frame);
    OptSelected->setObjectName(QStringLiteral("OptSelected"));
    CmbSelected = new QComboBox(frame);
    CmbSelected->setObjectName(QStringLiteral("CmbSelected"));
    CmbSelected->setEditable(true);
    CmbSelected->setInsertPolicy(QComboBox::NoInsert);
    CmbSelected->setEnabled(false);
    auto* v = new QVBoxLayout(frame);
    auto* h = new QHBoxLayout;
    h->addWidget(OptAll);
    h->addWidget(OptSelected);
    h->addStretch(1);
    v->addLayout(h);
    v->addWidget(CmbSelected);
    // Checked before the handlers below are connected, so the initial choice does not run them;
    // the list was disabled by hand above.
    OptAll->setChecked(true);

    ui::keepTypedTextOnEnter(CmbSelected);
    ui::setDropDownOnFocus(CmbSelected);
    ui::onKeyPress(CmbSelected, [this](int& k) {
        if (k == '\'' && m_spec.dropApostrophe)
            k = 0;
    });
    ui::onValidate(CmbSelected, [this] { return validateList(); });
    // toggled fires for switching off as well as on, so the off half is ignored here and left to
    // the handler of OptSelected.
    connect(OptAll, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        CmbSelected->setEnabled(false);
        // allClears wins when both flags are set: the tag then ends empty, not "0".
        if (m_spec.allClears) {
            CmbSelected->setCurrentIndex(-1);
            CmbSelected->setEditText(QString());
            ui::setTag(CmbSelected, QString());
        } else if (m_spec.allZeroesTag) {
            ui::setTag(CmbSelected, QStringLiteral("0"));
        }
    });
    connect(OptSelected, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            CmbSelected->setEnabled(true);
    });
}

void MasterChoice::fill(db::Connection& mst, int companyId)
{
    // Only the address is kept, so the connection must outlive the lookups made by validateList.
    m_mst = &mst;
    m_companyId = companyId;
    CmbSelected->clear();
    if (m_spec.blankFirst)
        CmbSelected->addItem(QString(), 0);
    mst.forEach(m_spec.listSql, {companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        CmbSelected->addItem(r[1].toString(), r[0].toInt());
        return true;
    });
    // Qt makes the first entry added to an empty combo box current, so the choice is undone after
    // filling; otherwise the first name would appear picked.
    CmbSelected->setCurrentIndex(-1);
    CmbSelected->setEditText(QString());
    ui::setTag(CmbSelected, QString());
}

bool MasterChoice::fill(db::Connection& mst, int companyId, const QString& step)
{
    try {
        fill(mst, companyId);
        return true;
    } catch (...) {
        showNamedError(step, currentErrInfo());
        return false;
    }
}

bool MasterChoice::selected() const { return OptSelected->isChecked(); }

qint64 MasterChoice::id() const
{
    if (!selected())
        return 0;
    if (m_spec.idFrom == MasterChoiceSpec::IdFrom::Tag)
        return static_cast<qint64>(db::leadingNumber(ui::tag(CmbSelected)));
    if (!m_spec.lookUpOnLeave) {
        int i = CmbSelected->currentIndex();
        // Typing in an editable list does not move the current index. With "Alpha" current and
        // "Beta" typed, the texts differ, so the entry is searched for by its exact text; no match
        // gives 0.
        if (i < 0 || CmbSelected->itemText(i) != CmbSelected->currentText())
            i = CmbSelected->findText(CmbSelected->currentText(), Qt::MatchExactly);
        return i < 0 ? 0 : CmbSelected->itemData(i).toLongLong();
    }
    // An entry found by a name the list does not hold keeps its id in the tag alone.
    const qint64 data = CmbSelected->currentIndex() < 0 ? 0 : CmbSelected->currentData().toLongLong();
    // Item data 0, as on the blank first entry, counts as no choice here and falls back to the tag
    // just as index -1 does.
    return data != 0 ? data : static_cast<qint64>(db::leadingNumber(ui::tag(CmbSelected)));
}

bool MasterChoice::validateList()
{
    if (!m_spec.lookUpOnLeave)
        return true;
    const QString typed = CmbSelected->currentText();
    if (typed.isEmpty()) {
        ui::setTag(CmbSelected, QString());
        return true;
    }
    qint64 found = 0;
    if (m_mst) {
        try {
            // The name is normalised only for the query; the text in the list stays as typed.
            const db::Recordset rs = m_mst->query(m_spec.lookupSql, {m_companyId, typed.trimmed().toUpper()});
            if (!rs.empty())
                found = rs[0].toInt();
        } catch (...) {
            // A look-up that fails finds nothing; the clerk stays in the list.
            showNamedError(m_spec.failedLookUpLabel, currentErrInfo());
            return false;
        }
    }
    // Set before the message, so a name that is not found also wipes the id left by an earlier
    // successful lookup.
    ui::setTag(CmbSelected, found == 0 ? QString() : QString::number(found));
    if (found == 0) {
        ui::MsgBox(m_spec.notFound, ui::vbInformation, m_spec.notFoundTitle);
        return false;
    }
    // The typed name chooses its entry, so the item data and the tag agree.
    const int i = CmbSelected->findData(found);
    // Choosing the entry replaces the typed text with the list's spelling. An id missing from the
    // list gives -1 and leaves the text alone, with the id held in the tag.
    if (!m_spec.keepTypedText && i >= 0 && i != CmbSelected->currentIndex())
        CmbSelected->setCurrentIndex(i);
    return true;
}

bool MasterChoice::check()
{
    if (!selected())
        return true;
    // The tag holds what leaving the list found, whichever way the id is read.
    if (m_spec.lookUpOnLeave ? db::leadingNumber(ui::tag(CmbSelected)) != 0 : id() != 0)
        return true;
    ui::MsgBox(m_spec.pleaseSelect, ui::vbInformation, kTitle);
    CmbSelected->setFocus();
    return false;
}

} // namespace vv::reports

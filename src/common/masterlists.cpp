/*
 * Keeps combo boxes that show masters in step with the masters file. MasterChanged reads the
 * cached list of the kind again and then emits one signal from a shared object. A MasterListFill,
 * living as a child of its combo box, hears that signal and runs its stored query again when the
 * kind is its own.
 */
#include "common/masterlists.h"

#include "common/cachedlists.h"
#include "common/context.h"
#include "common/liberrors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace vv {

MasterNotices& MasterNotices::instance()
{
    // Never deleted, so windows closing late in shutdown still find a live object to disconnect
    // from.
    static MasterNotices* notices = new MasterNotices;
    return *notices;
}

void NotifyMasterChanged(MasterKind kind) { emit MasterNotices::instance().changed(kind); }

void MasterChanged(MasterKind kind)
{
    try {
        switch (kind) {
        case MasterKind::Product: RequeryPrdLists(); break;
        case MasterKind::Account: RequeryPartyList(); break;
        case MasterKind::Unit: RequeryUnitList(); break;
        // These kinds have no cached list to read again here; for them only the notice goes out.
        case MasterKind::Godown:
        case MasterKind::CostCentre:
        case MasterKind::Area: break;
        }
    } catch (...) {
        showNamedError(QStringLiteral("Loading lists"), currentErrInfo());
    }
    NotifyMasterChanged(kind);
}

void onMasterChanged(QObject* owner, std::function<void(MasterKind)> changed)
{
    // The owner is the connection's context object: Qt drops the connection when it is destroyed,
    // so a callback that captured it is not called afterwards.
    QObject::connect(&MasterNotices::instance(), &MasterNotices::changed, owner, std::move(changed));
}

namespace {

// The query a list was filled by, kept on the list for the next notice.
class MasterListFill : public QObject {
public:
    explicit MasterListFill(QComboBox* list) : QObject(list), m_list(list)
    {
        // The class has no meta-object of its own, so findChild in fillMasterList tells the keeper
        // apart by this name alone; both strings must stay the same.
        setObjectName(QStringLiteral("masterListFill"));
        onMasterChanged(this, [this](MasterKind k) {
            if (k == m_kind)
                refill();
        });
    }

    void set(MasterKind kind, const QString& sql, const db::Params& params, bool withIds)
    {
        m_kind = kind;
        m_sql = sql;
        m_params = params;
        m_withIds = withIds;
    }

    void fill()
    {
        // Emptied first, so without an open masters file, or when the query throws, the list is
        // left empty.
        m_list->clear();
        if (!ctx().gCnMst)
            return;
        const db::Recordset rs = ctx().gCnMst->query(m_sql, m_params);
        for (const auto& row : rs.rows())
            m_withIds ? m_list->addItem(row[0].toString(), row[1].toInt()) : m_list->addItem(row[0].toString());
    }

private:
    // Filled again in place: no handler of the list runs, since what it
    // shows stays what the clerk chose.
    void refill()
    {
        const QSignalBlocker quiet(m_list);
        // The choice and the typed text must be read before fill() clears them.
        const int was = m_list->currentIndex();
        const QVariant data = was >= 0 ? m_list->itemData(was) : QVariant();
        const QString text = was >= 0 ? m_list->itemText(was) : QString();
        const QString typed = m_list->isEditable() ? m_list->currentText() : QString();
        try {
            fill();
        } catch (...) {
            showNamedError(QStringLiteral("Loading lists"), currentErrInfo());
        }
        // Stays -1 when nothing was chosen; a chosen master since deleted also ends at -1.
        int at = -1;
        if (was >= 0)
            at = m_withIds && data.isValid() ? m_list->findData(data) : m_list->findText(text, Qt::MatchExactly);
        m_list->setCurrentIndex(at);
        // setCurrentIndex overwrites the edit text, so the typed text is put back. The line edit
        // sends signals of its own, hence the second blocker.
        if (m_list->isEditable() && m_list->currentText() != typed) {
            const QSignalBlocker quietText(m_list->lineEdit());
            m_list->setEditText(typed);
        }
    }

    QComboBox* m_list;
    MasterKind m_kind = MasterKind::Product;
    QString m_sql;
    db::Params m_params;
    bool m_withIds = true;
};

} // namespace

void fillMasterList(QComboBox* list, MasterKind kind, const QString& sql, const db::Params& params, bool withIds)
{
    // One keeper for a list: a second would fill it twice at each notice.
    auto* keeper = list->findChild<MasterListFill*>(QStringLiteral("masterListFill"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new MasterListFill(list);
    // Stored before filling, so if the first fill throws to the caller, the next notice still
    // tries the query again.
    keeper->set(kind, sql, params, withIds);
    keeper->fill();
}

} // namespace vv

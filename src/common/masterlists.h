#pragma once
// Lists that follow the masters. A master window sends one notice once its
// save or delete is committed (MasterChanged); the cached list of that kind
// is read again first, then every open window's lists that show masters of
// the kind are filled again, each keeping what the clerk had chosen or typed.
// A window's list follows the masters when it is filled through
// fillMasterList; nothing else is needed of the window.

#include "platform/db/connection.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace vv {

enum class MasterKind { Product, Account, Unit, Godown, CostCentre, Area };

// The one notice of a changed master; windows listen through fillMasterList
// or onMasterChanged.
class MasterNotices : public QObject {
    Q_OBJECT
public:
    static MasterNotices& instance();

signals:
    void changed(vv::MasterKind kind);
};

// A master of the kind was added, changed or deleted and committed: the
// cached list of the kind (products, party accounts, units) is read again,
// then the notice goes out. A failed read is reported; the notice still goes
// out, since the windows read their lists from the masters file themselves.
void MasterChanged(MasterKind kind);
// The notice alone, for a caller that has brought the cached list up to date
// itself (a saved product is put into the product list in place).
void NotifyMasterChanged(MasterKind kind);

// Calls `changed` with the kind of every notice while `owner` lives.
void onMasterChanged(QObject* owner, std::function<void(MasterKind)> changed);

// Fills the list from a query of the open company's masters file (the first
// column the text, the second, when `withIds`, the item data), and fills it
// again by the same query whenever a master of the kind
// changes, keeping the chosen item (by its data, else by its text) and the
// typed text. Filling the same list again replaces its query.
void fillMasterList(QComboBox* list, MasterKind kind, const QString& sql, const db::Params& params = {},
                    bool withIds = true);

} // namespace vv

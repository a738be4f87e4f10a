#pragma once
// Extra fields every product carries (PrdFld) with their validation kind 0 to
// 4. A field whose values some product holds (PrdDetFld) is never deleted.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::masters::products {

struct FieldRow {
    int id = 0;
    QString name;
    int kind = 0;
};

// The texts of the validation kinds, 0 to 4: in the entry dialog's list and in
// the field list (they differ in one letter's case for kind 1).
QString fieldKindDialogText(int kind);
QString fieldKindListText(int kind);
inline constexpr int kFieldKinds = 5;

// The company's fields by name.
std::vector<FieldRow> listFields(db::Connection& mst, int companyId);
// Every field of the file, of every company, by id.
std::vector<FieldRow> listAllFields(db::Connection& mst);
std::optional<FieldRow> findField(db::Connection& mst, int id);

// Whether another field of the file (an id other than exceptId) has the same
// trimmed, upper-cased name. A blank name is never taken.
bool fieldNameTaken(db::Connection& mst, const QString& name, int exceptId);

struct FieldSave {
    int id = 0;               // 0 adds a new field
    QString name;             // stored as typed
    std::optional<int> kind;  // nullopt keeps an edited field's kind (0 for a new one)
    QString takenText = QStringLiteral("Name already exist.");  // the refusal of a name taken meanwhile
};
// Adds or updates a field in one transaction; returns its id.
int saveField(db::Connection& mst, int companyId, const FieldSave& input);

bool fieldInUse(db::Connection& mst, int id);
// Deletes a field no product holds a value of; false (nothing deleted) otherwise.
bool deleteField(db::Connection& mst, int id);

} // namespace vv::masters::products

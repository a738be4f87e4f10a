#pragma once
// The text-mode print format of a document kind: the company's PrnFrmt row of
// way of printing 2 (text layout) with the layout's name, and the catalogue
// of entry forms and print formats (definitions file) the window lists.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::settings {

inline constexpr int kTextPrinting = 2;  // PrnFrmt.OldId of a text layout

struct CatalogueForm {
    qint64 formListId = 0;
    int docId = 0;
    QString name;  // FormUsrName
};

struct CatalogueFormat {
    qint64 frmtListId = 0;
    QString name;  // FrmtUsrName
    QString description;
};

// Every entry form of the catalogue, in stored order.
std::vector<CatalogueForm> catalogueForms(db::Connection& cnDatSet);
// The form whose name, trimmed and in any case, equals the text; nothing when none.
std::optional<CatalogueForm> catalogueFormByName(db::Connection& cnDatSet, const QString& name);
// Every print format of a document kind, in stored order.
std::vector<CatalogueFormat> formatsOfKind(db::Connection& cnDatSet, int docId);
std::optional<CatalogueFormat> formatById(db::Connection& cnDatSet, qint64 frmtListId);

// The catalogue format stored as the text format chosen through a form; nothing without a row.
std::optional<qint64> storedTextFormatOfForm(db::Connection& cnSet, int companyId, qint64 formListId);

// Stores the text format of a kind: the company's text row of the kind is
// changed, or added with the next id, with the format's name and no catalogue
// links. Rows of the other way of printing stay as they are. Throws
// std::invalid_argument for a kind of 0 or less or an empty name, db::Error on
// a database failure (rolled back).
void storeTextFormat(db::Connection& cnSet, int companyId, int docId, const QString& formatName);

} // namespace vv::settings

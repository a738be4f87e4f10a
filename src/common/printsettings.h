#pragma once
// The company's print settings (print folder, text printer, print formats),
// rounding of a document's net amount, the account group-type test, and the
// searches in the product lists of the opening-stock window.

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;

namespace vv {

// True when the account's group has one of the types of the list, a
// comma-separated list of quoted codes such as "'CASH', 'BANK'".
bool IsActGrpType(db::Connection* cnMst, long actId, const QString& typeList);

// Sets gPrnFldr: the company's print folder (created when missing), or the
// program folder when none is set. Throws when the folder cannot be created.
void SetLocFldr(int companyId);

// The printer port or printer to which the company's text files go; "LPT1"
// unless the stored name is "LPT1" or an installed printer.
QString GetPrnName(int companyId);

// [0] the format name, [1] the heading of the company's print format for the
// document kind; format kind 1 (report template) gives no name when the
// template file is not in the program folder.
std::array<QString, 2> GetPrnFrmt(int docKind, int formatKind);

// The net amount rounded by a step code: -1 takes step and style from the
// company's options, 0 leaves it, 1 to 6 round up to 5, 10, 20, 25, 50 paise or a rupee.
double RoundNet(db::Connection* cnSys, int companyId, double net, int stepCode);
// The fraction rounded to the step: style 1 "Full Rounding" up, 2 "Half Rounding"
// to the nearest step (halves up), any other drops it.
double RoundStep(double step, double fraction, int style);
// The net rounded by a step code "0" to "6" and a style as above; nothing for
// another code (the callers' "not given properly").
std::optional<double> RoundNetByCode(double net, const QString& code, int style);

// The named field, as text, of the first row whose `field` equals `value` (text
// compared without regard to case); "" when there is none. The recordset is
// left on that row.
QString GetData(db::Recordset& rs, const QString& field, const db::Value& value, const QString& fieldName);

// Adds PrdName of up to ten rows from the current one to the combo box's list,
// moving the recordset past them.
void FillPrdCbo(QComboBox* cbo, db::Recordset& rs);

// Moves the product list to the first product whose name starts with the text,
// searching on from the product found last (the position is kept between calls).
void OpnPrd(const QString& text, db::Recordset& rs);
// Forgets the position OpnPrd keeps (a fresh start).
void ResetOpnPrd();

} // namespace vv

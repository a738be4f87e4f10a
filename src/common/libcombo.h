#pragma once
// Combo box and date-picker routines that windows call while they fill or
// reset their controls. A combo item's id is its Qt item data (Qt::UserRole).

#include <QDate>
#include <QString>

class QComboBox;
class QWidget;

namespace vv {

// Selects by text (trimmed, any case), walking the items so that the window's
// selection handler sees each; with an empty text, by item id when the id is
// above 0; with neither, clears the selection. An unlisted text becomes the
// text of an editable combo.
void SetCboVal(QComboBox* combo, int id, const QString& text);

// Every date picker (QDateEdit) of the window gets the last document's date
// when it lies in the open year, else today kept inside the year.
void SetDtpDefaults(QWidget* window);
// The date SetDtpDefaults gives: the last saved document's date when it lies
// in the open year, else today moved into the year.
QDate DtpDefaultDate();

// Appends a new product to the product combo ("cboPrd"/"cmbPrd", any case) of
// every existing window, shown or hidden. A combo whose "Sorted" property is
// true takes it at its place in name order.
void AddPrdToCbos(int prdId, const QString& prdName);

// The text trimmed of outer blanks, without apostrophes. Values reach SQL as
// bound parameters; this only shapes the text that is stored.
QString RmvQuote(const QString& text);

} // namespace vv

#pragma once
// The stored document the document opener hands a window in gMdlTrnId (an
// item document's SPId, or a voucher's File1Id), at every opening of the
// window, also of one already open.

#include <QString>

namespace vv {

// Takes the handed document: gMdlTrnId goes back to 0, and the answer is its
// id, or 0 when nothing was handed or when the window holds typing not yet
// saved (`unsaved`: a document new or being edited) and the clerk keeps it.
// `what` names what the window shows ("voucher", "document") in the question
// "The voucher on the screen is not saved. Leave it and show the voucher
// asked for?" (Yes and No, No the default).
qint64 takeHandedDocument(bool unsaved, const QString& what);

} // namespace vv

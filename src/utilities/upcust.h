#pragma once
// The default customisation rows of the three customisable entry windows
// (sales invoice, purchase, batch-wise opening stock), written into the open
// company's settings file through gCnSet. Existing rows keep the user's shown
// flags (Required, CtrlValidation, CtrlCompulsory); every other column is set
// back to its default. A failing statement is reported and the run goes on.

namespace vv::utilities {

// Form definitions 4, 5 and 6, then the control rows of 5, 4 and 6, then an
// empty Required becomes 0 everywhere.
void UpCustVevare();
// The control rows of the purchase window (definition 5), in one transaction.
void UpCustPur();
// The control rows of the opening-stock window (definition 6), in one transaction.
void UpCustOpStk();

} // namespace vv::utilities

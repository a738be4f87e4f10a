#pragma once
// Entry-window layout from the company's entry-form customisation: fields
// shown or hidden with their labels and companion controls, label captions,
// item-grid columns hidden or re-captioned. A window calls it once while it
// loads, after its own controls and grid headings are set up.

class QWidget;

namespace vv {

// Applies the customisation stored in the company settings file (gCnSet) for
// the open company (gNewId) and the document kind to the window's controls,
// found by object name (control arrays "Name_0", "Name_1"… answer to "Name"),
// and to its flex grid "Fg". Without stored rows, or without an open company,
// the window keeps its designed layout. Errors are shown, never thrown.
void ApplyFormDef(QWidget* window, int docId);

} // namespace vv

#pragma once
// Showing windows inside the main window, from anywhere in the shell.

#include <QString>

class QWidget;

namespace vv::app {

class VUZIrudiv;

// The main window of the run (nullptr before it is shown).
VUZIrudiv* mainWindow();
// Shows the window in the main window's area (or on its own without one).
QWidget* showInMainWindow(QWidget* w);
// Creates the registered window of that name and shows it; nullptr when there is none.
QWidget* openRegisteredWindow(const QString& name);
// The shared instance of a window to fill before openRegisteredWindow shows
// it, for a user who may open it (VUZIrudiv::sharedWindowToFill); nullptr
// after the refusal, and nothing is made.
QWidget* sharedWindowToFill(const QString& name, bool* created = nullptr);
// Shows the window modally in front of the main window, at its own place
// over the main window's area, and returns once it has closed (it is
// deleted then).
void runModal(QWidget* w);
// Where a window stands inside the main window, in twips from its top left corner.
void setPlacement(QWidget* w, int leftTwips, int topTwips);
// Date pickers of the shell show dd/MMM/yyyy with English month names.
void setPickerFormat(QWidget* dateEdit);

} // namespace vv::app

#pragma once
// Showing a window modally and waiting until it is closed or hidden. Tests
// put a runner of their own in place to drive the window instead.

#include <functional>

class QWidget;

namespace vv::masters::products {

using ModalRunner = std::function<void(QWidget*)>;

// Shows the window modally and returns once it is closed or hidden.
void runModal(QWidget* w);
// Replaces the runner; returns the one in force. An empty runner restores the usual one.
ModalRunner setModalRunner(ModalRunner runner);

} // namespace vv::masters::products

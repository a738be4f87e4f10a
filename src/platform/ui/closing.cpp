/*
 * Counts living guards instead of keeping a flag, so nested guards may overlap.
 */
#include "platform/ui/closing.h"

namespace vv::ui {

namespace {
int g_unloading = 0;
}

UnloadingWindows::UnloadingWindows() { ++g_unloading; }
UnloadingWindows::~UnloadingWindows() { --g_unloading; }

bool unloadingWindows() { return g_unloading > 0; }

} // namespace vv::ui

#pragma once
// Whether a window that asks before it closes may ask now. While the program
// unloads its windows (a change of company, the end of the program) the user
// has already said so once: the windows close without asking each again.

namespace vv::ui {

// While it lives, windows close without their question.
class UnloadingWindows {
public:
    UnloadingWindows();
    ~UnloadingWindows();
    UnloadingWindows(const UnloadingWindows&) = delete;
    UnloadingWindows& operator=(const UnloadingWindows&) = delete;
};

bool unloadingWindows();

} // namespace vv::ui

#pragma once
#include <windows.h>

#include <vector>

namespace ui::win32 {

// While a modal form, a box or the folder picker runs, our other visible top-level windows are
// disabled, as the class library disables the task's windows; they come back at the end.
class TaskWindowsDisabled {
public:
    explicit TaskWindowsDisabled(HWND except);
    ~TaskWindowsDisabled();
    TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
    TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

private:
    std::vector<HWND> windows_;
};

}  // namespace ui::win32

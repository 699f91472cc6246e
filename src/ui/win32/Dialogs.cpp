// Boxes, the folder picker and the screen's measures of Host.
#include <shlobj.h>

#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"
#include "ui/win32/Native.h"
#include "ui/win32/TaskWindows.h"

namespace ui::win32 {

// Disables each visible, enabled top-level form window other than `except`, and remembers just
// those, so the destructor re-enables only what this object disabled. Without a current
// application it does nothing.
TaskWindowsDisabled::TaskWindowsDisabled(HWND except) {
    Application* app = Application::Current();
    if (app == nullptr) return;
    Host::NativeCall native;
    for (Form* f : app->TopLevelForms()) {
        HWND h = WindowOf(*f);
        if (h == nullptr || h == except || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
        EnableWindow(h, FALSE);
        windows_.push_back(h);
    }
}

TaskWindowsDisabled::~TaskWindowsDisabled() {
    Host::NativeCall native;
    // Handles that no longer name a window are skipped.
    for (HWND h : windows_)
        if (IsWindow(h)) EnableWindow(h, TRUE);
}

namespace {

// The folder shown first. (Wine's picker opens folders of its Z: drive, the Unix root, only down
// to the drive itself.)
int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM /*lp*/, LPARAM data) {
    // `data` is the initial folder's wide-string pointer; TRUE tells the dialog that lParam is a
    // path rather than an item list.
    if (msg == BFFM_INITIALIZED && data != 0) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

}  // namespace

int Host::ShowBox(const BoxRequest& request) {
    FlushDirty();
    HWND owner = OwnerWindow();
    UINT flags = request.flags;
    // Without an owner window the box is made task-modal, and `others` keeps the other forms
    // disabled until MessageBoxW returns.
    if (owner == nullptr) flags |= MB_TASKMODAL;
    TaskWindowsDisabled others(owner);
    return MessageBoxW(owner, Wide(request.text).c_str(), Wide(request.caption).c_str(), flags);
}

bool Host::SelectDirectory(const std::string& caption, const std::string& root, std::string& folder) {
    FlushDirty();
    HWND owner = OwnerWindow();
    // These strings must outlive SHBrowseForFolderW, because `info` points into them.
    const std::wstring title = Wide(caption), initial = Wide(folder);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = &BrowseCallback;
    // A zero here makes BrowseCallback select nothing.
    info.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
    PIDLIST_ABSOLUTE root_list = nullptr;
    // If the root cannot be parsed, browsing is not limited to it.
    if (!root.empty() && SUCCEEDED(SHParseDisplayName(Wide(root).c_str(), nullptr, &root_list, 0, nullptr)))
        info.pidlRoot = root_list;
    TaskWindowsDisabled others(owner);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    bool ok = false;
    if (chosen != nullptr) {
        wchar_t path[MAX_PATH] = {};
        // `folder` changes only when a file-system path comes back. Both item lists are freed with
        // CoTaskMemFree.
        if (SHGetPathFromIDListW(chosen, path)) {
            folder = Narrow(path);
            ok = true;
        }
        CoTaskMemFree(chosen);
    }
    if (root_list != nullptr) CoTaskMemFree(root_list);
    return ok;
}

Extent Host::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Extent Host::MeasureText(const Font& font, const std::string& text, int wrapWidth) {
    // The font is selected into a screen DC and the old one is restored before the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(font));
    // An empty text measures as a blank, so that an empty label keeps one line's height.
    const SIZE size = MeasureLines(dc, WrapText(dc, Wide(text.empty() ? std::string(" ") : text), wrapWidth));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {size.cx, size.cy};
}

bool Host::FindBitmapResource(const std::string& name, std::string& dib) { return win32::FindBitmapResource(name, dib); }

// Returns the executable's file name without its directory or extension: "C:\apps\tool.exe" gives
// "tool".
std::string Host::DefaultTitle() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name = name.substr(0, dot);
    return Narrow(name);
}

}  // namespace ui::win32

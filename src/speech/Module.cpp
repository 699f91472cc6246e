/*
 * Holds the server's module handle and two counters: live objects and server locks. Objects change
 * the first, the class factory changes the second, and DllCanUnloadNow reads both through
 * CanUnload. The handle comes from DllMain or, when unset, from this code's own address.
 */
#include "speech/Module.h"

#include <atomic>

namespace speech {

namespace {
HMODULE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
}  // namespace

std::wstring ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        // A result equal to the buffer size means truncation; the buffer doubles, 260 then 520,
        // until the name fits.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void Module::SetHandle(HMODULE module) {
    g_module = module;
}

HMODULE Module::Handle() {
    if (!g_module) {
        // Linked into a program (the tests): the module that holds this code.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&Module::Handle), &g_module);
    }
    return g_module;
}

std::wstring Module::Path() {
    return ModulePath(Handle());
}

std::wstring Module::Folder() {
    std::wstring path = Path();
    size_t slash = path.find_last_of(L"\\/");
    // A path without any separator yields an empty folder.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

void Module::AddObject() {
    ++g_objects;
}

void Module::ReleaseObject() {
    --g_objects;
}

void Module::Lock(bool lock) {
    if (lock)
        ++g_locks;
    else
        --g_locks;
}

bool Module::CanUnload() {
    return g_objects == 0 && g_locks == 0;
}

}  // namespace speech

#pragma once
// The server DLL's module state: its handle and folder, and the counts DllCanUnloadNow reads.
#include <windows.h>

#include <string>

namespace speech {

class Module {
public:
    static void SetHandle(HMODULE module);
    // The DLL itself (or, in a program that links the server's code statically, that program).
    static HMODULE Handle();
    static std::wstring Path();
    // The module's folder, without a trailing backslash.
    static std::wstring Folder();

    static void AddObject();
    static void ReleaseObject();
    static void Lock(bool lock);
    static bool CanUnload();
};

// Full path of a module, however long.
std::wstring ModulePath(HMODULE module);

}  // namespace speech

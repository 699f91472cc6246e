#pragma once
// Registration of the server. The setup programs register it for the current user
// (HKCU\Software\Classes), which needs no administrator rights; per-user classes come first in
// the merged class view, so that is the registration callers of the class identifier find.
// A COM that reads only the machine's classes (Wine's does) gets the same keys under
// HKLM\Software\Classes, where the user may write them.
#include <windows.h>

#include <string>

namespace speech {

enum class RegistryScope { User, Machine };

// Writes CLSID\{...} with InprocServer32 = `dllPath` and ThreadingModel "Apartment".
HRESULT RegisterServer(const std::wstring& dllPath, RegistryScope scope = RegistryScope::User);
// Removes the user's class key, and the machine's when it names `dllPath`; a missing key is no
// failure.
HRESULT UnregisterServer(const std::wstring& dllPath);
// The class key below HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE.
std::wstring ClassKeyPath();

}  // namespace speech

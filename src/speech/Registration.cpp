/*
 * Writes and removes the COM class key for the voice server: a description under the CLSID key,
 * then InprocServer32 with the DLL path and threading model. Registration goes to the user's or
 * the machine's classes as asked. Removal always clears the user's key and clears the machine's
 * only when it names the same DLL.
 */
#include "speech/Registration.h"

#include <olectl.h>

#include "speech/VoiceIds.h"

namespace speech {

namespace {

const wchar_t kDescription[] = L"Tarvelo speech server";
const wchar_t kThreadingModel[] = L"Apartment";

HKEY Root(RegistryScope scope) {
    return scope == RegistryScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

LSTATUS SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The byte count includes the terminating null: "ab" gives 3 × 2 = 6 bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LSTATUS WriteKey(HKEY root, const std::wstring& path, const std::wstring& value, const wchar_t* name2,
                 const wchar_t* value2) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // A null value name sets the key's default value.
    status = SetString(key, nullptr, value);
    if (status == ERROR_SUCCESS && name2) status = SetString(key, name2, value2);
    RegCloseKey(key);
    return status;
}

std::wstring ReadServerPath(HKEY root) {
    wchar_t value[2048] = {};
    // The size is in bytes; a longer stored path fails the read and comes back empty.
    DWORD size = sizeof value;
    std::wstring key = ClassKeyPath() + L"\\InprocServer32";
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::wstring();
    return value;
}

// A missing key counts as removed, so unregistering twice still succeeds.
bool Deleted(LSTATUS status) {
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace

std::wstring ClassKeyPath() {
    return std::wstring(L"Software\\Classes\\CLSID\\") + VoiceClassIdText();
}

HRESULT RegisterServer(const std::wstring& dllPath, RegistryScope scope) {
    // An empty path fails before the registry is touched.
    if (dllPath.empty()) return SELFREG_E_CLASS;
    std::wstring key = ClassKeyPath();
    LSTATUS status = WriteKey(Root(scope), key, kDescription, nullptr, nullptr);
    if (status == ERROR_SUCCESS)
        status = WriteKey(Root(scope), key + L"\\InprocServer32", dllPath, L"ThreadingModel", kThreadingModel);
    return status == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServer(const std::wstring& dllPath) {
    bool ok = Deleted(RegDeleteTreeW(HKEY_CURRENT_USER, ClassKeyPath().c_str()));
    std::wstring machine = ReadServerPath(HKEY_LOCAL_MACHINE);
    if (!machine.empty() && CompareStringOrdinal(machine.c_str(), -1, dllPath.c_str(), -1, TRUE) == CSTR_EQUAL)
        ok = Deleted(RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str())) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

}  // namespace speech

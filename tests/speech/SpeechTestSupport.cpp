/*
 * Provides file and process helpers for the speech tests, plus a late-bound caller for an
 * automation object. ServerFolder joins the test program's own folder with a relative path fixed
 * at build time. ScratchFolder clears and recreates a per-process temporary folder, and its
 * destructor deletes it again. Dispatch looks up each member name through GetIDsOfNames on every
 * call, then invokes it as a method, a property get or a property put. Text and Number build
 * VARIANTs that Call and Put clear after Invoke, so the caller must not clear them again.
 */
#include "SpeechTestSupport.h"

#include <oleauto.h>

namespace speechtest {

namespace {

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    std::wstring s = path;
    // Keeps everything before the last backslash or slash, so "C:\build\tests.exe" gives
    // "C:\build"; with no separator, find_last_of gives npos and the whole string is kept.
    return s.substr(0, s.find_last_of(L"\\/"));
}

// Removes depth first, because RemoveDirectoryW only removes an empty folder; a missing path makes
// every call fail quietly.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            // Clears a read-only flag, which would otherwise make DeleteFileW or RemoveDirectoryW
            // refuse the entry.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

std::wstring ServerFolder() {
    std::wstring relative = TV_SPEECH_SERVER_FOLDER;  // relative to this test program
    for (wchar_t& c : relative)
        if (c == L'/') c = L'\\';
    return ExeFolder() + L"\\" + relative;
}

ScratchFolder::ScratchFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends in a backslash, so the name follows directly, e.g.
    // "...\Temp\tv-speech-1234-nodata"; the process id keeps concurrent runs apart.
    path_ = std::wstring(temp) + L"tv-speech-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    // Clears anything left from an earlier process with the same id and name, so the folder starts
    // empty.
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::vector<char> ReadBytes(const std::wstring& path) {
    std::vector<char> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // A missing file, an empty file and a short or failed read all give an empty vector.
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

int RunProgram(const std::wstring& path) {
    // CreateProcessW may write into its command line, hence a writable string; the quotes keep a
    // path with spaces as one argument.
    std::wstring command = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    // After the 60-second timeout the process is left running and code keeps its initial value, so
    // -1 is returned.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::wstring ReadUserString(const std::wstring& key, const wchar_t* name) {
    wchar_t value[2048] = {};
    // RegGetValueW counts the buffer in bytes: 2048 characters are 4096 bytes, and a longer value
    // fails and gives an empty string.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::wstring();
    return value;
}

VARIANT Text(const std::wstring& text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

VARIANT Number(long value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

DISPID Dispatch::Id(const wchar_t* name, HRESULT* hr) const {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT r = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (hr) *hr = r;
    return id;
}

HRESULT Dispatch::Call(const wchar_t* name, std::vector<VARIANT> args, VARIANT* result) const {
    HRESULT hr;
    DISPID id = Id(name, &hr);
    if (FAILED(hr)) return hr;
    // For example, Speak(text, 16) reaches Invoke as {16, text}.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());  // IDispatch takes the last first
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    UINT argError = 0;
    hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, &argError);
    // The reversed copies share their BSTRs with args, so clearing args alone frees each string
    // once.
    for (VARIANT& v : args) VariantClear(&v);
    return hr;
}

HRESULT Dispatch::Get(const wchar_t* name, VARIANT* result) const {
    HRESULT hr;
    DISPID id = Id(name, &hr);
    if (FAILED(hr)) return hr;
    DISPPARAMS params{nullptr, nullptr, 0, 0};
    // Late-binding callers ask for a property get this way.
    return object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, result,
                           nullptr, nullptr);
}

HRESULT Dispatch::Put(const wchar_t* name, VARIANT value) const {
    HRESULT hr;
    DISPID id = Id(name, &hr);
    if (FAILED(hr)) {
        VariantClear(&value);
        return hr;
    }
    DISPID named = DISPID_PROPERTYPUT;
    // A property put must name its single argument DISPID_PROPERTYPUT.
    DISPPARAMS params{&value, &named, 1, 1};
    UINT argError = 0;
    hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, &argError);
    VariantClear(&value);
    return hr;
}

HRESULT Dispatch::Speak(const std::wstring& text) const {
    return Call(L"Speak", {Text(text), Number(16)});
}

HRESULT Dispatch::SetSpeed(long rate) const {
    return Put(L"Speed", Number(rate));
}

long Dispatch::Speed() const {
    VARIANT v;
    VariantInit(&v);
    // Converts whatever type the server returns to VT_I4 in place; any failure gives -1.
    if (FAILED(Get(L"Speed", &v)) || FAILED(VariantChangeType(&v, &v, 0, VT_I4))) return -1;
    return v.lVal;
}

long Dispatch::IsSpeaking() const {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(Get(L"IsSpeaking", &v)) || v.vt != VT_BOOL) return -1;
    // Any nonzero 16-bit value counts as speaking, not only VARIANT_TRUE.
    return v.boolVal != VARIANT_FALSE ? 1 : 0;
}

}  // namespace speechtest

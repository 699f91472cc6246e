#pragma once
// Helpers shared by the speech server's tests: where the built server lies, a scratch folder,
// starting a program, reading the registry and calling an automation object by member name.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

namespace speechtest {

// The build's folder with the setup programs, the DLL and the data, as on the disc.
std::wstring ServerFolder();

// A new empty folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name);
    ~ScratchFolder();
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

std::vector<char> ReadBytes(const std::wstring& path);
// Runs a program and waits for it, at most a minute; its exit code, or -1.
int RunProgram(const std::wstring& path);
// A string value below HKEY_CURRENT_USER; empty when missing.
std::wstring ReadUserString(const std::wstring& key, const wchar_t* name);

// Late binding, as the trainer calls the server.
class Dispatch {
public:
    explicit Dispatch(IDispatch* object) : object_(object) {}
    DISPID Id(const wchar_t* name, HRESULT* hr = nullptr) const;
    HRESULT Call(const wchar_t* name, std::vector<VARIANT> args, VARIANT* result = nullptr) const;
    HRESULT Get(const wchar_t* name, VARIANT* result) const;
    HRESULT Put(const wchar_t* name, VARIANT value) const;
    // Convenience: Speak(text, 16) as the trainer does.
    HRESULT Speak(const std::wstring& text) const;
    HRESULT SetSpeed(long rate) const;
    long Speed() const;
    // IsSpeaking: 1 speaking, 0 silent, -1 when the call fails or gives no truth value.
    long IsSpeaking() const;

private:
    IDispatch* object_;
};

VARIANT Text(const std::wstring& text);  // the caller's VARIANT owns a new BSTR
VARIANT Number(long value);

}  // namespace speechtest

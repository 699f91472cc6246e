#include "base/Error.h"

#ifdef _WIN32
#include <windows.h>
#include "base/WideText.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace base {

namespace {

// The class library shows system messages without their closing period and line break.
std::string TrimMessageTail(std::string text) {
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        if (c > 32 && c != '.') break;
        text.pop_back();
    }
    return text;
}

}  // namespace

#ifdef _WIN32

std::string SystemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length != 0 && buffer != nullptr) text.assign(buffer, length);
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return WideToGbk(text);
}

std::string SystemErrorText(unsigned long code) {
    std::string text = TrimMessageTail(SystemMessage(code));
    if (text.empty()) text = "System error " + std::to_string(code);
    return text;
}

std::string LastSystemErrorText() { return SystemErrorText(GetLastError()); }

std::string AccessDeniedText() { return SystemErrorText(ERROR_ACCESS_DENIED); }

#else

std::string SystemErrorText(unsigned long code) {
    // strerror's text is plain ASCII in the C locale the program runs in. GNU strerror_r,
    // since the lookup worker may fail at the same time as the interface thread.
    char buffer[256];
    return TrimMessageTail(strerror_r(static_cast<int>(code), buffer, sizeof buffer));
}

std::string LastSystemErrorText() { return SystemErrorText(static_cast<unsigned long>(errno)); }

std::string AccessDeniedText() { return SystemErrorText(EACCES); }

#endif

void ThrowFileOpenError(const std::string& path) {
    throw FileOpenError("Cannot open file \"" + path + "\". " + LastSystemErrorText());
}

void ThrowFileCreateError(const std::string& path) {
    throw FileCreateError("Cannot create file \"" + path + "\". " + LastSystemErrorText());
}

}  // namespace base

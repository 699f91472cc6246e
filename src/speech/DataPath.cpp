/*
 * Finds a narrow spelling of the espeak-ng data folder that the ANSI file calls resolve to the
 * same place. It tries the full path, its short form, the path relative to the current directory,
 * and the short form relative to it. Every candidate must pass ToAnsiExactly and the length limit.
 */
#include "speech/DataPath.h"

#include <windows.h>

namespace speech {

bool ToAnsiExactly(const std::wstring& text, std::string* out) {
    out->clear();
    if (text.empty()) return true;
    UINT cp = GetACP();
    // The UTF-8 code page spells everything and takes neither the flag nor the default check.
    bool utf8 = cp == CP_UTF8;
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // The first call only measures the converted length.
    int n = WideCharToMultiByte(cp, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                utf8 ? nullptr : &usedDefault);
    // usedDefault means some character became the default character, so the spelling would name a
    // different file.
    if (n <= 0 || usedDefault) return false;
    out->resize(n);
    WideCharToMultiByte(cp, flags, text.data(), static_cast<int>(text.size()), out->data(), n, nullptr,
                        utf8 ? nullptr : &usedDefault);
    // The second conversion is checked again, since it sets the same flag.
    return !usedDefault;
}

namespace {

bool Fits(const std::wstring& path, std::string* out) {
    // An empty candidate means its step failed, and ToAnsiExactly accepts empty text, so empty is
    // rejected here.
    return !path.empty() && ToAnsiExactly(path, out) && out->size() <= kMaxNarrowDataPath;
}

std::wstring ShortPath(const std::wstring& path) {
    DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (n == 0) return std::wstring();
    std::wstring s(n, L'\0');
    n = GetShortPathNameW(path.c_str(), s.data(), n);
    // A result at least as large as the buffer means the name grew between the calls; that is
    // treated as failure.
    if (n == 0 || n >= s.size()) return std::wstring();
    s.resize(n);
    return s;
}

std::wstring CurrentDirectory() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return std::wstring();
    std::wstring s(n, L'\0');
    n = GetCurrentDirectoryW(n, s.data());
    if (n == 0 || n >= s.size()) return std::wstring();
    s.resize(n);
    return s;
}

// `path` relative to the current directory when it lies inside it ("." when it is that folder).
std::wstring RelativeToCurrent(const std::wstring& path) {
    std::wstring cwd = CurrentDirectory();
    while (!cwd.empty() && (cwd.back() == L'\\' || cwd.back() == L'/')) cwd.pop_back();
    if (cwd.empty() || path.size() < cwd.size()) return std::wstring();
    if (CompareStringOrdinal(path.c_str(), static_cast<int>(cwd.size()), cwd.c_str(), static_cast<int>(cwd.size()),
                             TRUE) != CSTR_EQUAL)
        return std::wstring();
    if (path.size() == cwd.size()) return L".";
    if (path[cwd.size()] != L'\\' && path[cwd.size()] != L'/') return std::wstring();
    return path.substr(cwd.size() + 1);
}

}  // namespace

std::string NarrowDataPath(const std::wstring& folder) {
    std::string narrow;
    if (Fits(folder, &narrow)) return narrow;
    if (Fits(ShortPath(folder), &narrow)) return narrow;
    if (Fits(RelativeToCurrent(folder), &narrow)) return narrow;
    std::wstring shortFolder = ShortPath(folder);
    if (!shortFolder.empty() && Fits(RelativeToCurrent(shortFolder), &narrow)) return narrow;
    return std::string();
}

}  // namespace speech

#include "base/Path.h"

#include "base/Gbk.h"
#ifdef _WIN32
#include "base/WideText.h"
#endif

namespace base {

namespace {

// The last separator outside a double-byte character: a GBK trail byte may be 0x5C ("\").
size_t LastSeparator(std::string_view path) {
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < path.size(); i += GbkCharLength(path, i))
        if (path[i] == '\\' || path[i] == '/') last = i;
    return last;
}

}  // namespace

#ifdef _WIN32

NativeString NativePath(std::string_view programPath) { return GbkToWide(programPath); }

std::string ProgramPath(const NativeString& nativePath) { return WideToGbk(nativePath); }

#else

NativeString NativePath(std::string_view programPath) {
    // Separators are replaced on the GBK text character by character, so a trail byte 0x5C
    // stays part of its character.
    std::string path(programPath);
    for (size_t i = 0; i < path.size(); i += GbkCharLength(path, i))
        if (path[i] == '\\') path[i] = '/';
    return GbkToUtf8(path);
}

std::string ProgramPath(const NativeString& nativePath) {
    std::string path = Utf8ToGbk(nativePath);
    for (size_t i = 0; i < path.size(); i += GbkCharLength(path, i))
        if (path[i] == '/') path[i] = '\\';
    return path;
}

#endif

std::string ExtractFilePath(std::string_view path) {
    size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string ExtractFileName(std::string_view path) {
    size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string IncludeTrailingBackslash(std::string_view path) {
    std::string result(path);
    size_t sep = LastSeparator(result);
    if (sep == std::string::npos || sep + 1 != result.size()) result += '\\';
    return result;
}

std::string ExcludeTrailingBackslash(std::string_view path) {
    size_t sep = LastSeparator(path);
    if (sep != std::string_view::npos && sep + 1 == path.size()) return std::string(path.substr(0, sep));
    return std::string(path);
}

bool IsReservedDeviceName(std::string_view fileName) {
    // The device is meant whatever follows the first dot, and blanks before it do not count.
    std::string_view stem = fileName.substr(0, fileName.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    // ASCII only: a stem with a GBK character is never a device name.
    std::string upper(stem);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (upper == device) return true;
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '0' && upper[3] <= '9';
}

}  // namespace base

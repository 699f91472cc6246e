#pragma once
#include <string>
#include <string_view>

namespace base {

// Paths inside the program are GBK text built by concatenation, with backslashes and
// sometimes forward slashes ("...\br\" vs AppDir + "/br/" + letter + "/"). This is the one
// place where such a path becomes what the file system takes.
#ifdef _WIN32
using NativeString = std::wstring;  // UTF-16; Windows accepts the forward slashes as they are
#else
using NativeString = std::string;  // UTF-8, every backslash turned into "/"
#endif

NativeString NativePath(std::string_view programPath);
// Back from the file system's form: on Windows UTF-16 to GBK; natively UTF-8 to GBK with every
// "/" turned into "\", so that NativePath(ProgramPath(p)) == p for any native path p.
std::string ProgramPath(const NativeString& nativePath);

// Everything up to and including the last "\" or "/"; empty when there is none.
std::string ExtractFilePath(std::string_view path);
// Everything after the last "\" or "/".
std::string ExtractFileName(std::string_view path);
// The path with a "\" added unless it already ends in "\" or "/".
std::string IncludeTrailingBackslash(std::string_view path);
// The path without one trailing "\" or "/".
std::string ExcludeTrailingBackslash(std::string_view path);

// True when Windows takes this file name (one path component, no folder) for a device instead of
// a file: CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, CONIN$ or CONOUT$ in any letter case, also
// with an extension or with blanks or dots after it ("nul.txt", "NUL ", "Con.").
bool IsReservedDeviceName(std::string_view fileName);

}  // namespace base

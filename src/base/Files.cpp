/*
 * Answers file-system questions for program paths: existence, creating and removing files and
 * folders, attributes, folder listings, and the executable and current folders. Calls that take a
 * path pass it through NativePath and then call the platform directly, the Windows wide API or
 * POSIX. They report failure by a false, -1 or empty result. The POSIX branch maps stat results
 * onto the Windows attribute bits and matches listing patterns itself, since readdir has no
 * wildcards. ForceDirectories, shared by both branches, builds a folder chain from CreateDir and
 * DirectoryExists.
 */
#include "base/Files.h"

#include "base/Gbk.h"
#include "base/Path.h"
#include "base/Text.h"

#ifdef _WIN32
#include <windows.h>
#include "base/WideText.h"
#else
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace base {

namespace {

// Hidden, system, volume label and directory exclude an entry unless they are requested.
constexpr int kSpecialAttributes = faHidden | faSysFile | faVolumeID | faDirectory;

// An entry fails when it carries a special bit that was not requested. kSpecialAttributes is 0x1E.
// A folder (0x10) asked for with faAnyFile (0x3F) gives 0x10 & 0x1E & ~0x3F = 0 and is kept; asked
// for with 0 it gives 0x10 and is dropped. Read-only and archive never drop an entry.
bool Wanted(int attributes, int requested) { return (attributes & kSpecialAttributes & ~requested) == 0; }

}  // namespace

#ifdef _WIN32

namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(NativePath(path).c_str()); }

}  // namespace

bool FileExists(const std::string& path) {
    DWORD a = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES covers a missing path and any other failure, so both read as not
    // existing.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
    DWORD a = AttributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDir(const std::string& path) { return CreateDirectoryW(NativePath(path).c_str(), nullptr) != 0; }

bool RemoveFile(const std::string& path) { return DeleteFileW(NativePath(path).c_str()) != 0; }

bool RemoveDir(const std::string& path) { return RemoveDirectoryW(NativePath(path).c_str()) != 0; }

int FileGetAttr(const std::string& path) {
    DWORD a = AttributesOf(path);
    return a == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int>(a);
}

bool FileSetAttr(const std::string& path, int attributes) {
    // Attribute 0 is sent as FILE_ATTRIBUTE_NORMAL, the value Windows uses for a file with no
    // other attribute set.
    DWORD value = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(attributes);
    return SetFileAttributesW(NativePath(path).c_str(), value) != 0;
}

std::vector<FoundFile> ListFolder(const std::string& pattern, int requestedAttributes) {
    std::vector<FoundFile> found;
    WIN32_FIND_DATAW data;
    // The pattern goes to the system as is, so the Windows rules for "*" and "?" apply.
    HANDLE h = FindFirstFileW(NativePath(pattern).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return found;
    do {
        int attributes = static_cast<int>(data.dwFileAttributes);
        if (!Wanted(attributes, requestedAttributes)) continue;
        FoundFile file;
        file.name = WideToGbk(data.cFileName);
        file.attributes = attributes;
        // The size arrives in two 32-bit halves; the high half is shifted up before the two are
        // joined.
        file.size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        found.push_back(std::move(file));
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return found;
}

std::string ExeFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW returns the full buffer length when it had to cut the path short. The
        // buffer therefore doubles (260, 520, ...) until the result fits with room to spare.
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return ExtractFilePath(WideToGbk(buffer));
}

std::string GetCurrentDir() {
    // The first call, with no buffer, returns the length including the terminating null. The
    // second returns it without, so resize drops the null.
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(n, L'\0');
    n = GetCurrentDirectoryW(n, buffer.data());
    buffer.resize(n);
    return WideToGbk(buffer);
}

bool SetCurrentDir(const std::string& path) { return SetCurrentDirectoryW(NativePath(path).c_str()) != 0; }

#else

namespace {

bool StatOf(const std::string& path, struct stat& st) { return ::stat(NativePath(path).c_str(), &st) == 0; }

int AttributesOf(const struct stat& st) {
    // Only three attributes can come from stat: folder or archive, plus read-only when the owner
    // may not write.
    int attributes = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= faReadOnly;
    return attributes;
}

// "*" and "?" over GBK characters, ASCII letters without case, as names match on Windows.
bool MatchMask(std::string_view mask, std::string_view name) {
    // This shortcut makes "*.*" match names with no dot too, as on Windows.
    if (mask == "*" || mask == "*.*") return true;
    size_t m = 0;
    size_t n = 0;
    size_t starMask = std::string_view::npos;
    size_t starName = 0;
    // A greedy match with one backtrack point. On a mismatch after a "*", the star takes one more
    // name character and matching resumes just after the star. For "*.txt" and "a.txt", the star
    // first takes nothing, "." fails against "a", the star then takes "a", and ".txt" matches.
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = ++m;
            starName = n;
            continue;
        }
        if (m < mask.size()) {
            size_t ml = GbkCharLength(mask, m);
            size_t nl = GbkCharLength(name, n);
            // "?" uses up one mask byte but takes one whole name character of one or two GBK
            // bytes. Any other character must have the same byte length and compare equal ignoring
            // ASCII case.
            bool same = mask[m] == '?' ? true : (ml == nl && SameText(mask.substr(m, ml), name.substr(n, nl)));
            if (same) {
                m += mask[m] == '?' ? 1 : ml;
                n += nl;
                continue;
            }
        }
        if (starMask == std::string_view::npos) return false;
        m = starMask;
        // Advancing by a whole GBK character keeps the resume point from landing on the second
        // byte of a double-byte character.
        starName += GbkCharLength(name, starName);
        n = starName;
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool RemoveFile(const std::string& path) {
    struct stat st;
    // unlink() would not refuse a folder on every system; the Windows call does.
    if (!StatOf(path, st) || S_ISDIR(st.st_mode)) return false;
    return ::unlink(NativePath(path).c_str()) == 0;
}

bool RemoveDir(const std::string& path) { return ::rmdir(NativePath(path).c_str()) == 0; }

int FileGetAttr(const std::string& path) {
    struct stat st;
    return StatOf(path, st) ? AttributesOf(st) : -1;
}

bool FileSetAttr(const std::string& path, int attributes) {
    struct stat st;
    if (!StatOf(path, st)) return false;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears all three write bits. Clearing it gives back only the owner's write
    // bit, the only one FileGetAttr looks at.
    mode = (attributes & faReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    return ::chmod(NativePath(path).c_str(), mode) == 0;
}

std::vector<FoundFile> ListFolder(const std::string& pattern, int requestedAttributes) {
    std::vector<FoundFile> found;
    std::string folder = ExtractFilePath(pattern);
    std::string mask = ExtractFileName(pattern);
    // An empty folder part means the current folder.
    DIR* dir = ::opendir(NativePath(folder.empty() ? std::string(".") : folder).c_str());
    if (dir == nullptr) return found;
    while (dirent* entry = ::readdir(dir)) {
        // The converted name is used for matching and for the result; the raw name is still used
        // below to reach the entry.
        std::string name = Utf8ToGbk(entry->d_name);
        if (!MatchMask(mask, name)) continue;
        struct stat st;
        // stat follows links, so a link shows as its target; an entry that cannot be stat'ed is
        // skipped.
        if (::stat((NativePath(folder) + entry->d_name).c_str(), &st) != 0) continue;
        int attributes = AttributesOf(st);
        if (!Wanted(attributes, requestedAttributes)) continue;
        FoundFile file;
        file.name = std::move(name);
        file.attributes = attributes;
        // Folders report size 0.
        file.size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
        found.push_back(std::move(file));
    }
    ::closedir(dir);
    return found;
}

std::string ExeFolder() {
    std::string buffer(PATH_MAX, '\0');
    // readlink adds no terminating null, so the returned count sets the length.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return std::string();
    buffer.resize(static_cast<size_t>(n));
    // ProgramPath turns the POSIX path into the program form with "\" separators before the file
    // name is cut off, leaving the folder with its trailing backslash.
    return ExtractFilePath(ProgramPath(buffer));
}

std::string GetCurrentDir() {
    std::string buffer(PATH_MAX, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) return std::string();
    // getcwd writes a null-terminated string; the length up to that null trims the unused tail of
    // the buffer.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return ProgramPath(buffer);
}

bool SetCurrentDir(const std::string& path) { return ::chdir(NativePath(path).c_str()) == 0; }

#endif

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string dir = ExcludeTrailingBackslash(path);
    if (dir.empty() || DirectoryExists(dir)) return true;  // a root, or there already
    std::string parent = ExtractFilePath(dir);
    // Each step takes off one name, so this ends at a root or at a relative first name.
    if (!ExcludeTrailingBackslash(parent).empty() && !ForceDirectories(parent)) return false;
    // Checking DirectoryExists after a failed CreateDir counts a folder that appeared in the
    // meantime as success.
    return CreateDir(dir) || DirectoryExists(dir);
}

}  // namespace base

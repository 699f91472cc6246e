#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace base {

// File attributes as the platform's find functions report them.
enum FileAttribute {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faAnyFile = 0x3F,
};

// All paths are program paths (GBK, "\" or "/" separators), see Path.h.

// True for an existing plain file (not a folder).
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder; false when it cannot (parent missing, already there, ...).
bool CreateDir(const std::string& path);
// Creates the folder with every missing parent; true when the folder exists afterwards.
bool ForceDirectories(const std::string& path);
// Removes a file; false when it cannot. (Not "DeleteFile": that name is a Win32 macro.)
bool RemoveFile(const std::string& path);
// Removes an empty folder; false when it cannot.
bool RemoveDir(const std::string& path);

// The attributes of a file or folder, -1 when it does not exist. Natively only faDirectory,
// faReadOnly (no owner write permission) and faArchive (plain files) are reported.
int FileGetAttr(const std::string& path);
// Sets the attributes; natively only faReadOnly has an effect.
bool FileSetAttr(const std::string& path, int attributes);

struct FoundFile {
    std::string name;  // GBK, no folder
    int attributes = 0;
    int64_t size = 0;
};

// Lists a folder with a pattern such as folder + "*.*" ("*" and "?" wildcards in the last part,
// "*.*" matches every name). An entry is returned only when each of its hidden, system,
// volume-label and directory attributes is in requestedAttributes; the other attributes never
// exclude it. Entries come in file-system order, "." and ".." included where the file system
// lists them. A folder that cannot be listed gives an empty result.
//
// Natively the directory bit comes from stat; hidden and system are never set (a name starting
// with "." is not taken as hidden); names are converted from UTF-8 to GBK.
std::vector<FoundFile> ListFolder(const std::string& pattern, int requestedAttributes);

// The folder of the running executable with a trailing backslash, as a program path. Natively
// the form is the POSIX path with "\" separators, e.g. "\tmp\x\" for /tmp/x/tv; NativePath
// maps it back.
std::string ExeFolder();
// The process's current folder as a program path, without a trailing backslash.
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);

}  // namespace base

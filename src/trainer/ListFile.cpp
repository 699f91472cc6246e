#include "trainer/ListFile.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Path.h"

void SaveListFile(const base::StringList& list, const std::string& path) {
    const std::string temp = path + ".tmp";
    try {
        base::WriteFileBytes(temp, list.Text());
    } catch (...) {
        base::RemoveFile(temp);
        throw;
    }
    std::error_code ec;
    // Replaces an existing target in one step (MoveFileEx with replace on Windows).
    std::filesystem::rename(std::filesystem::path(base::NativePath(temp)), std::filesystem::path(base::NativePath(path)), ec);
    if (ec) {
        base::RemoveFile(temp);
        throw base::FileCreateError("Cannot create file \"" + path + "\". " + ec.message());
    }
}

/*
 * Saves several lists so that a failed write leaves every target as it was. SaveListFiles runs
 * three passes. First it refuses read-only or folder targets before writing anything. Then it
 * writes every list to its target + ".tmp". Finally it renames each temp file over its target. A
 * write failure removes the temp files written so far and throws with the target's name; a rename
 * failure removes the temp files not yet moved.
 */
#include "trainer/ListFile.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Path.h"

namespace {

std::string TempOf(const std::string& path) { return path + ".tmp"; }

[[noreturn]] void ThrowCannotCreate(const std::string& path, const std::string& reason) {
    throw base::FileCreateError("Cannot create file \"" + path + "\". " + reason);
}

// The learner knows the list file, not the file beside it: the message names the list file.
[[noreturn]] void ThrowNamingTarget(const base::Error& e, const std::string& path) {
    std::string text = e.what();
    const std::string temp = "\"" + TempOf(path) + "\"";
    const size_t at = text.find(temp);
    // When the error text does not quote the temp path, the whole text becomes the reason.
    if (at == std::string::npos) ThrowCannotCreate(path, text);
    text.replace(at, temp.size(), "\"" + path + "\"");
    throw base::FileCreateError(text);
}

}  // namespace

void SaveListFiles(const std::vector<ListFileSave>& files) {
    for (const ListFileSave& file : files) {
        // -1 means the target does not exist yet, which is allowed.
        const int attributes = base::FileGetAttr(file.path);
        if (attributes != -1 && (attributes & (base::faReadOnly | base::faDirectory)) != 0)
            ThrowCannotCreate(file.path, base::AccessDeniedText());
    }
    size_t written = 0;
    auto discard = [&files](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) base::RemoveFile(TempOf(files[i].path));
    };
    for (; written < files.size(); ++written) {
        const ListFileSave& file = files[written];
        try {
            base::WriteFileBytes(TempOf(file.path), file.list->Text());
        } catch (const base::Error& e) {
            // written + 1 includes the file whose write failed, in case that write created it.
            discard(0, written + 1);
            ThrowNamingTarget(e, file.path);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        // Replaces an existing target in one step (MoveFileEx with replace on Windows).
        std::filesystem::rename(std::filesystem::path(base::NativePath(TempOf(files[i].path))),
                                std::filesystem::path(base::NativePath(files[i].path)), ec);
        if (ec) {
            discard(i, files.size());
            ThrowCannotCreate(files[i].path, ec.message());
        }
    }
}

void SaveListFile(const base::StringList& list, const std::string& path) { SaveListFiles({{&list, path}}); }

#pragma once
#include <string>
#include <vector>

#include "base/StringList.h"

// One list and the learner list file it is written to.
struct ListFileSave {
    const base::StringList* list;
    std::string path;
};

// Writes word lists as learner list files: every entry followed by CR LF, nothing else (an empty
// list gives 0 bytes). The files are written as one: each list's bytes go to a file beside its
// target first (the target's name + ".tmp"), and only when all of them are written do they take
// the targets' places, so a failed write (disk full, folder gone) leaves every old file as it
// was. A target that is read-only (or a folder) is refused before anything is written, as
// Windows refuses to write it: a rename would replace it regardless. Failures throw
// base::FileCreateError naming the list file, never the file beside it; those are removed.
void SaveListFiles(const std::vector<ListFileSave>& files);
void SaveListFile(const base::StringList& list, const std::string& path);

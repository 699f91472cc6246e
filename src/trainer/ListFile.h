#pragma once
#include <string>

#include "base/StringList.h"

// Writes a word list as a learner list file: every entry followed by CR LF, nothing else (an
// empty list gives 0 bytes). The bytes go to a file beside the target first (the target's name
// + ".tmp"), which then takes the target's place, so a failed write (disk full, folder gone)
// leaves the old file as it was. Failures throw base::Error; the file beside it is removed.
void SaveListFile(const base::StringList& list, const std::string& path);

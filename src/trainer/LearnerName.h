#pragma once
#include <string>

// The learner name becomes a folder under the program folder and the stem of the learner's file
// names, exactly as typed. A name is usable when it is one valid folder name on Windows inside
// that folder: no path separators or ":", none of < > " | ? *, no control characters, not
// ending in a blank or a dot (Windows drops those from a folder it creates, so the folder would
// not be the one the list files' paths name; this also refuses ".", ".." and blanks alone,
// which name the program folder or its parent), and neither the folder nor the learner's file
// names (name + "1.bm" ... "3.bm", name + ".bm") a reserved device name (base::IsReservedDeviceName:
// so "COM" and "LPT" are refused too, for "COM1.bm"). Inner and leading blanks are allowed.
bool IsUsableLearnerName(const std::string& name);

// The message that refuses a name that is not usable.
extern const char* const kUnusableNameText;

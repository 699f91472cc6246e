#pragma once
#include <string>

// The learner name becomes a folder under the program folder and the stem of the learner's file
// names, exactly as typed. A name is usable when it is one valid folder name on Windows inside
// that folder: no path separators or ":", none of < > " | ? *, no control characters, not
// ending in a blank or a dot (Windows drops those from a folder it creates, so the folder would
// not be the one the list files' paths name; this also refuses ".", ".." and blanks alone,
// which name the program folder or its parent), and not a reserved device name (CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9, also with an extension or trailing blanks, in any letter case).
// Inner and leading blanks are allowed.
bool IsUsableLearnerName(const std::string& name);

// The message that refuses a name that is not usable.
extern const char* const kUnusableNameText;

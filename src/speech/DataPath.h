#pragma once
// espeak-ng opens its data with the C library's narrow file calls, which read a path in the
// ANSI code page, and on Windows it keeps the data path in a buffer of 230 bytes. A folder whose
// name the code page cannot spell (a Chinese folder on a Western system, say) needs another
// spelling.
#include <string>

namespace speech {

// The longest narrow data path we hand over: espeak-ng appends "/espeak-ng-data" and file names
// such as "lang/gmw/en-GB-x-rp" to it within buffers of that size and a little more.
constexpr size_t kMaxNarrowDataPath = 160;

// A narrow spelling of `folder` (the folder that holds espeak-ng-data) that the narrow file calls
// resolve to the same folder, tried in this order: the ANSI spelling of the full path; of its
// short (8.3) form; of the path relative to the current directory. Empty when none fits.
std::string NarrowDataPath(const std::wstring& folder);

// `text` in the ANSI code page, or false when a character has no spelling there.
bool ToAnsiExactly(const std::wstring& text, std::string* out);

}  // namespace speech

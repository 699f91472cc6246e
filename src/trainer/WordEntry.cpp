/*
 * Cuts a word entry line into its three parts by the positions of its first "[" and first "]".
 */
#include "trainer/WordEntry.h"

EntryParts SplitEntry(std::string_view line) {
    // Positions from 1 as in the entry format's definition; 0 means absent.
    size_t open = line.find('[');
    size_t close = line.find(']');
    size_t i = open == std::string_view::npos ? 0 : open + 1;
    size_t j = close == std::string_view::npos ? 0 : close + 1;

    EntryParts parts;
    if (i > 1) parts.headword = std::string(line.substr(0, i - 1));
    // For "ab[c]d": i is 3 and j is 5, so the headword is "ab", the phonetic is the one byte "c"
    // and the meaning is "d".
    if (j > i + 1) parts.phonetic = std::string(line.substr(i, j - 1 - i));
    parts.meaning = std::string(j == 0 ? line : line.substr(j));
    return parts;
}

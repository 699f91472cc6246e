#pragma once
#include <string>
#include <string_view>

// A word entry line: <headword>[<phonetic>]<part of speech and meaning>.
struct EntryParts {
    std::string headword;
    std::string phonetic;
    std::string meaning;
};

// Splits at the first "[" and the first "]" of the bytes, trimming nothing. Without "]" the
// whole line is the meaning; without "[" the headword is empty and the phonetic is what comes
// before "]"; a "]" before the first "[" gives an empty phonetic.
EntryParts SplitEntry(std::string_view line);

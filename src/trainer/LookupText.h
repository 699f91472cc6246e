#pragma once
// What the lookup builds and matches, as plain functions of text: the card pages, the
// placeholder page, the matching of bank entries and corpus lines, the sentence text and the
// test of a typed query. The worker (WSelect1) and the screen (WordSentence1) put them together.
#include <string>
#include <string_view>
#include <vector>

namespace lookup {

// The pieces every card page is made of.
extern const char* const kPageHeader;
extern const char* const kPageClosing;
// The page the screen leaves in "1.htm" when it closes (no CR LF: the writer adds it).
std::string PlaceholderPage();

// The bank name shown on a card: the file name up to its first ".".
std::string BankName(std::string_view fileName);
// The four rows of one card for a bank entry; `pageDir` is where the bullet picture lies.
std::string CardRows(std::string_view bankName, std::string_view pageDir, std::string_view line);

// Whether a bank line matches the trimmed query: English, its text before the first "[" is the
// query byte for byte; Chinese, it contains the query at a character boundary.
bool BankLineMatches(std::string_view line, std::string_view query, bool english);

// The first line of a bank file's bytes that matches (lines as the learner files break them:
// CR LF, lone CR, lone LF; a final break adds no line). False when no line matches. The same
// answer as splitting the bytes into lines and testing each, found by searching the bytes as a
// whole.
bool FirstMatchingLine(std::string_view bytes, std::string_view query, bool english, std::string_view& line);

// Containment that respects GBK characters: a match never starts on a trail byte. The same
// answer as base::ContainsGbk, found with a fast byte search and a walk of the boundaries.
bool ContainsAtCharBoundary(std::string_view haystack, std::string_view needle);

// Whether a corpus line is an example sentence for the query (the query as the screen passed
// it: an empty one qualifies nothing).
bool SentenceQualifies(std::string_view line, std::string_view query);
// One entry of the sentence text: " " English CR LF "   " Chinese, split at the first "‖".
std::string SentenceEntry(std::string_view line);
// The sentence text of the first `limit` qualifying lines, entries joined by CR LF.
constexpr int kSentenceLimit = 28;
std::string CollectSentences(const std::vector<std::string>& lines, std::string_view query,
                             int limit = kSentenceLimit);

// The typed lookup's test of a trimmed text: English when it holds no byte above 0x7F in the
// positions 1, 3, 5 ... (the collected double bytes are blank), Chinese when the collected
// double bytes are the whole text; false for a mix.
bool ClassifyQuery(std::string_view text, bool& english);

}  // namespace lookup

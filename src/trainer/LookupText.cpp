#include "trainer/LookupText.h"

#include "base/ByteSearch.h"
#include "base/Gbk.h"
#include "base/Text.h"

namespace lookup {

const char* const kPageHeader =
    "<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\">"
    "<TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px} "
    "b{font-size: 18px}</style></HEAD><body bgcolor=\"#FFFADA\"><table border=0 width=95%>";
const char* const kPageClosing = "</table></BODY></HTML>";

namespace {
const std::string_view kSeparator = "‖";  // GBK A1 AC
}

std::string PlaceholderPage() {
    return std::string(kPageHeader) + "<tr><td>☆ 这里显示单词的来源和内容</td></tr>" + kPageClosing;
}

std::string BankName(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

std::string CardRows(std::string_view bankName, std::string_view pageDir, std::string_view line) {
    // The brackets are found byte by byte, as the entry split of every screen.
    const size_t p1 = base::FindByte(line, '['), p2 = base::FindByte(line, ']');
    const std::string_view headword = line.substr(0, p1 == std::string_view::npos ? 0 : p1);
    std::string_view phonetic;
    if (p2 != std::string_view::npos) {
        const size_t from = p1 == std::string_view::npos ? 0 : p1 + 1;
        if (p2 > from) phonetic = line.substr(from, p2 - from);
    }
    const std::string_view meaning = p2 == std::string_view::npos ? line : line.substr(p2 + 1);
    std::string rows;
    rows.reserve(300 + line.size() + pageDir.size());
    rows += "<tr><td>《";
    rows += bankName;
    rows += "》</td></tr>";
    rows += "<tr><td>&nbsp;&nbsp;<img border=0 src=\"";
    rows += pageDir;
    rows += "point.gif\" width=12 height=12><b><font color=\"Maroon\"> ";
    rows += base::Trim(headword);
    rows += "</font></b></td></tr>\r\n";
    rows += "<tr><td><font face=\"DFPhonetic\">&nbsp;&nbsp;【";
    rows += base::Trim(phonetic);
    rows += "】</font></td></tr>";
    rows += "<tr><td><font color=\"#008000\">&nbsp;&nbsp;";
    rows += meaning;
    rows += "<hr></font></td></tr>";
    return rows;
}

namespace {

bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Whether the `n` bytes at `at` start and end where characters do, found from the bytes near
// them instead of a walk from the start of the text. A byte below 0x81 or 0xFF never starts a
// two-byte character, so a character starts right after it; the bytes between it and `at` are
// all possible lead bytes and pair up from there.
bool MatchAtCharBoundary(std::string_view text, size_t at, size_t n) {
    size_t run = at;
    while (run > 0) {
        const unsigned char c = static_cast<unsigned char>(text[run - 1]);
        if (c < 0x81 || c == 0xFF) break;
        --run;
    }
    // An odd run ends in a lead byte, which takes the byte at `at` as its trail when it can.
    if ((at - run) % 2 != 0 && IsTrailByte(static_cast<unsigned char>(text[at]))) return false;
    // A needle ending in a lone lead byte does not match the first half of a character.
    size_t end = at;
    while (end < at + n) end += base::GbkCharLength(text, end);
    return end == at + n;
}

}  // namespace

bool ContainsAtCharBoundary(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return true;
    for (size_t at = base::FindBytes(haystack, needle); at != std::string_view::npos;
         at = base::FindBytes(haystack, needle, at + 1))
        if (MatchAtCharBoundary(haystack, at, needle.size())) return true;
    return false;
}

bool BankLineMatches(std::string_view line, std::string_view query, bool english) {
    if (!english) return ContainsAtCharBoundary(line, query);
    const size_t p1 = base::FindByte(line, '[');
    return (p1 == std::string_view::npos ? std::string_view() : line.substr(0, p1)) == query;
}

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The line that holds byte `at`.
std::string_view LineAround(std::string_view bytes, size_t at) {
    size_t start = at;
    while (start > 0 && !IsBreak(bytes[start - 1])) --start;
    size_t end = at;
    while (end < bytes.size() && !IsBreak(bytes[end])) ++end;
    return bytes.substr(start, end - start);
}

// Line by line, for the queries the byte search cannot take.
bool FirstMatchingLineByLines(std::string_view bytes, std::string_view query, bool english, std::string_view& line) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && !IsBreak(bytes[end])) ++end;
        const std::string_view candidate = bytes.substr(start, end - start);
        if (BankLineMatches(candidate, query, english)) {
            line = candidate;
            return true;
        }
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool FirstMatchingLine(std::string_view bytes, std::string_view query, bool english, std::string_view& line) {
    if (query.empty() || query.find_first_of("\r\n") != std::string_view::npos)
        return FirstMatchingLineByLines(bytes, query, english, line);
    if (english) {
        // The text before the first "[" is the query: the line starts with it and "[" follows.
        if (query.find('[') != std::string_view::npos) return false;
        for (size_t at = base::FindBytes(bytes, query); at != std::string_view::npos;
             at = base::FindBytes(bytes, query, at + 1)) {
            const size_t after = at + query.size();
            if ((at == 0 || IsBreak(bytes[at - 1])) && after < bytes.size() && bytes[after] == '[') {
                line = LineAround(bytes, at);
                return true;
            }
        }
        return false;
    }
    // No character spans a line break (a break is never a trail byte), so the boundaries of the
    // whole text are those of its lines, and a query without breaks stays inside one line.
    for (size_t at = base::FindBytes(bytes, query); at != std::string_view::npos;
         at = base::FindBytes(bytes, query, at + 1))
        if (MatchAtCharBoundary(bytes, at, query.size())) {
            line = LineAround(bytes, at);
            return true;
        }
    return false;
}

bool SentenceQualifies(std::string_view line, std::string_view query) {
    if (query.empty()) return false;
    if (static_cast<unsigned char>(query[0]) >= 0x7F) return ContainsAtCharBoundary(line, query);
    const size_t at = base::FindBytes(line, query);
    if (at == std::string_view::npos) return false;
    // A position past the end of the line holds no blank.
    auto blank = [line](size_t i) { return i < line.size() && line[i] == ' '; };
    const size_t n = query.size(), after = at + n, len = line.size();
    if (at == 0) return blank(n) || blank(n + 1);        // b, c
    if (!blank(at - 1)) return false;
    return blank(after) || after + 1 == len || after + 2 == len;  // a, d, e
}

std::string SentenceEntry(std::string_view line) {
    const size_t sep = base::FindBytes(line, kSeparator);
    // A line without the separator is all English.
    std::string_view english = line, chinese;
    if (sep != std::string_view::npos) {
        english = line.substr(0, sep);
        chinese = line.substr(sep + kSeparator.size());
    }
    std::string entry;
    entry.reserve(line.size() + 6);
    entry += ' ';
    entry += english;
    entry += "\r\n   ";
    entry += chinese;
    return entry;
}

std::string CollectSentences(const std::vector<std::string>& lines, std::string_view query, int limit) {
    std::string text;
    int count = 0;
    for (const std::string& line : lines) {
        if (count >= limit) break;
        if (!SentenceQualifies(line, query)) continue;
        if (count > 0) text += "\r\n";
        text += SentenceEntry(line);
        ++count;
    }
    return text;
}

bool ClassifyQuery(std::string_view text, bool& english) {
    std::string collected;
    for (size_t i = 0; i < text.size(); i += 2)
        if (static_cast<unsigned char>(text[i]) > 0x7F) collected += text.substr(i, 2);
    const std::string c = base::Trim(collected);
    if (c.empty()) {
        english = true;
        return true;
    }
    if (text == c) {
        english = false;
        return true;
    }
    return false;
}

}  // namespace lookup

// The lookup's line matching, cross-checked against a plain split of the lines and a plain scan.
#include "FuzzCheck.h"
#include "base/Text.h"
#include "trainer/LookupText.h"

namespace {

// Splits at CR, LF or CR LF, each of which ends one line. Text after the last break is a final
// line, and a trailing break adds no empty line. "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a",
// "" and "b".
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            ++i;
            continue;
        }
        lines.push_back(bytes.substr(start, i - start));
        i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        start = i;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The low bit of the first byte picks English. The rest of the input is the query and the
    // text, cut at the first NUL.
    const bool english = (data[0] & 1) != 0;
    const std::vector<std::string_view> p = fuzz::Pieces(fuzz::Bytes(data + 1, size - 1), 2);
    const std::string_view query = p[0], bytes = p[1];

    std::string_view found;
    const bool any = lookup::FirstMatchingLine(bytes, query, english, found);
    bool plain = false;
    for (std::string_view line : Lines(bytes))
        if (lookup::BankLineMatches(line, query, english)) {
            // Compared by pointer and length, so the match must be that very line within the text,
            // not an equal copy.
            FUZZ_CHECK(any && found.data() == line.data() && found.size() == line.size());
            plain = true;
            break;
        }
    // When no line matches, FirstMatchingLine must report none as well.
    FUZZ_CHECK(any == plain);

    FUZZ_CHECK(lookup::ContainsAtCharBoundary(bytes, query) == base::ContainsGbk(bytes, query));
    bool english_query = false;
    (void)lookup::ClassifyQuery(query, english_query);
    (void)lookup::SentenceQualifies(bytes, query);
    (void)lookup::SentenceEntry(bytes);
    (void)lookup::CardRows("bank", "C:\\x\\", bytes);
    return 0;
}

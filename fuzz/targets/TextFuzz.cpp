// GBK conversions, the text helpers and the entry split.
#include "FuzzCheck.h"
#include "base/Gbk.h"
#include "base/Text.h"
#include "trainer/WordEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::Bytes(data, size);
    const std::vector<std::string_view> p = fuzz::Pieces(in, 2);
    const std::string_view a = p[0], b = p[1];

    // Conversions never throw; text that came from Unicode goes back to the same Unicode.
    const std::u16string wide = base::GbkToUtf16(in);
    const std::string utf8 = base::GbkToUtf8(in);
    FUZZ_CHECK(base::Utf8ToUtf16(utf8) == wide);
    const std::string back = base::Utf16ToGbk(wide);
    FUZZ_CHECK(base::GbkToUtf16(back) == wide || wide.find(u'\uFFFD') != std::u16string::npos);
    (void)base::Utf8ToGbk(in);
    (void)base::Utf16ToUtf8(base::Utf8ToUtf16(in));

    // Character walks stay inside the text.
    for (size_t i = 0; i < in.size(); i += base::GbkCharLength(in, i)) FUZZ_CHECK(i < in.size());

    // Comparisons agree with each other.
    FUZZ_CHECK(base::CompareText(a, a) == 0);
    FUZZ_CHECK(base::SameText(a, base::UpperCase(a)) && base::SameText(base::LowerCase(a), a));
    const int ab = base::CompareText(a, b), ba = base::CompareText(b, a);
    FUZZ_CHECK((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0));
    const size_t at = base::PosGbk(b, a);
    FUZZ_CHECK(base::ContainsGbk(a, b) == (at != std::string_view::npos));
    if (at != std::string_view::npos) FUZZ_CHECK(a.substr(at, b.size()) == b);
    if (base::ContainsGbk(a, b)) FUZZ_CHECK(base::ContainsText(a, b));
    const std::string t = base::Trim(a);
    FUZZ_CHECK(base::Trim(t) == t && t.size() <= a.size());
    int n = 0;
    if (base::TryStrToInt(a, n)) FUZZ_CHECK(base::StrToIntDef(base::IntToStr(n), n ^ 1) == n);

    // With "[" before "]", the split keeps every byte but the two brackets it splits at.
    const EntryParts e = SplitEntry(in);
    const size_t open = in.find('['), close = in.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close)
        FUZZ_CHECK(e.headword + "[" + e.phonetic + "]" + e.meaning == in);
    return 0;
}

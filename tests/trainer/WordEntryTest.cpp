#include <gtest/gtest.h>

#include "trainer/WordEntry.h"

namespace {

struct SplitCase {
    const char* line;
    const char* headword;
    const char* phonetic;
    const char* meaning;
};

TEST(SplitEntry, EveryShapeOfLine) {
    const SplitCase cases[] = {
        {"Word[wE:d]n.词；单词", "Word", "wE:d", "n.词；单词"},
        {"no brackets 词", "", "", "no brackets 词"},
        {"", "", "", ""},
        // "[" without "]": the headword is kept and the whole line is the meaning as well.
        {"abc[def", "abc", "", "abc[def"},
        // "]" without "[": the text before "]" is the phonetic.
        {"abc]def", "", "abc", "def"},
        // "]" before the first "[": empty phonetic, the meaning starts after that "]".
        {"a]b[c]d", "a]b", "", "b[c]d"},
        {"[x]", "", "x", ""},
        {"[]", "", "", ""},
        {"w[]m", "w", "", "m"},
        {"[", "", "", "["},
        {"]", "", "", ""},
        {"a[b]c]d[e", "a", "b", "c]d[e"},
        // Nothing is trimmed.
        {" Word [wE:d] n. ", " Word ", "wE:d", " n. "},
        // The brackets are found among the bytes: 昜 is 95 5B and 昡 is 95 5D in GBK.
        {"昜ab]c", "\x95", "ab", "c"},
        {"x[昡y", "x", "\x95", "y"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        EntryParts parts = SplitEntry(c.line);
        EXPECT_EQ(parts.headword, c.headword);
        EXPECT_EQ(parts.phonetic, c.phonetic);
        EXPECT_EQ(parts.meaning, c.meaning);
    }
}

}  // namespace

/*
 * Tests two trainer helpers. The first is ListHolds, a membership check that ignores letter case
 * and must leave the searched list in its order. The second is the fifteen-minute study period on
 * the fixture's virtual clock. StartStudyPeriod fixes the end from the current time, and
 * TakeStudyTime returns the time left as h:mm:ss; each StudyPeriodOver check here follows a
 * TakeStudyTime or a direct setting of StudyNow. StudyPeriodOver counts the end moment itself only
 * when passed true.
 */
#include "TrainerTest.h"

namespace {

struct HoldCase {
    const char* name;
    std::vector<std::string> list;
    std::string entry;
    bool held;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class Membership : public ::testing::TestWithParam<HoldCase> {};

// An empty entry counts as held by every list, even an empty one. Any other entry needs a stored
// entry that is equal apart from letter case.
TEST_P(Membership, ComparesTheEntryWithEachStoredEntryIgnoringLetterCase) {
    const HoldCase& c = GetParam();
    base::StringList list(c.list);
    EXPECT_EQ(ListHolds(list, c.entry), c.held);
    EXPECT_EQ(list.Items(), c.list);  // searched, not reordered
}

INSTANTIATE_TEST_SUITE_P(
    Table, Membership,
    ::testing::Values(
        HoldCase{"EmptyEntryIsHeldByAnEmptyList", {}, "", true},
        HoldCase{"EmptyEntryIsHeldByAnyList", {"b[b]x", "a[a]y"}, "", true},
        HoldCase{"NothingElseIsHeldByAnEmptyList", {}, "a[a]y", false},
        HoldCase{"HeadwordInAnotherCase", {"zoo[zu:]n.动物园", "Word[wE:d]n.词"}, "word[wE:d]n.词", true},
        HoldCase{"WholeEntryInAnotherCase", {"Word[wE:d]n.词"}, "WORD[WE:D]N.词", true},
        // The stepping screens test the trimmed entry against the stored one.
        HoldCase{"StoredWithATrailingBlankIsMissed", {"Word[wE:d]n.词 "}, "Word[wE:d]n.词", false},
        HoldCase{"OtherMeaningIsMissed", {"Word[wE:d]n.词"}, "Word[wE:d]n.诃", false},
        // Trail bytes 0x41 and 0x61 look like "A" and "a" but belong to different characters.
        HoldCase{"DoubleByteCharactersAreNotFolded", {"x[x]\x81\x41"}, "x[x]\x81\x61", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The period on the virtual clock of a running trainer.
class StudyPeriod : public TrainerTest {
protected:
    // This sets the virtual clock to the given time of day on one fixed date.
    void At(int h, int m, int s) { host.SetNow(base::EncodeDate(2024, 3, 4) + base::EncodeTime(h, m, s)); }
};

// Starting at 9:00:00, the time 9:14:59 leaves one second. At 9:15:01 the period counts as over.
TEST_F(StudyPeriod, FifteenMinutesFromTheStart) {
    At(9, 0, 0);
    StartStudyPeriod();
    At(9, 14, 59);
    EXPECT_EQ(TakeStudyTime(), "0:00:01");
    EXPECT_FALSE(StudyPeriodOver());
    At(9, 15, 1);
    TakeStudyTime();
    EXPECT_TRUE(StudyPeriodOver());
}

// Once the end is reached, the time left stays at zero however far past the end the clock runs.
TEST_F(StudyPeriod, OnceOverNoTimeIsLeftWhateverTheOverdueTime) {
    At(9, 0, 0);
    StartStudyPeriod();
    for (auto [h, m, s] : {std::tuple{9, 15, 0}, std::tuple{9, 15, 1}, std::tuple{9, 15, 23}, std::tuple{11, 0, 0}}) {
        At(h, m, s);
        EXPECT_EQ(TakeStudyTime(), "0:00:00") << h << ":" << m << ":" << s;
    }
}

// With StudyNow exactly at the end, the period is over only when the end moment counts.
TEST_F(StudyPeriod, TheEndItselfIsOverOnlyWhereTheEndCounts) {
    StudyEndTime = base::EncodeTime(10, 0, 0);
    StudyNow = StudyEndTime;
    EXPECT_FALSE(StudyPeriodOver());
    EXPECT_TRUE(StudyPeriodOver(true));
}

// Started at 23:50, the end falls at 00:05 the next day, yet the check stays false even at 00:30
// after midnight.
TEST_F(StudyPeriod, StartedAt2350ItNeverCountsAsOver) {
    At(23, 50, 0);
    StartStudyPeriod();
    for (auto [h, m, s] : {std::tuple{23, 59, 59}, std::tuple{0, 5, 0}, std::tuple{0, 30, 0}}) {
        host.SetNow(base::EncodeDate(2024, 3, h == 23 ? 4 : 5) + base::EncodeTime(h, m, s));
        TakeStudyTime();
        EXPECT_FALSE(StudyPeriodOver(true)) << h << ":" << m;
    }
}

}  // namespace

/*
 * Defines the shared study state declared in the header, and the small helpers over it.
 * ProgramFolder prefers the test override. ResetStudyState returns the state values and the
 * override to their start values. The period helpers compare StudyNow, taken by TakeStudyTime,
 * with StudyEndTime, set by StartStudyPeriod; both are time-of-day values.
 */
#include "trainer/StudyState.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Text.h"

std::string AppDir;
std::string LearnerName;
bool ReturningLearner = false;
int StudyMode = 0;
int WordIndex = 0;
std::string CurrentEntry;
int NewLearnedCount = 0;
int MasteredCount = 0;
int ReviewCount = 0;
int NewWordCount = 0;
int BankWordCount = 0;
base::DateTime StudyEndTime = 0;
base::DateTime StudyNow = 0;
bool BrowseStarted = false;
bool BrowseMode = false;
bool WriteTestWaitsSound = false;
bool SoundPlaying = false;
int ColorPhase1 = 0, ColorPhase2 = 0, ColorPhase3 = 0;
std::unique_ptr<base::IniFile> SoundIndex;

ui::Weak<TWordmemory> Wordmemory;
ui::Weak<TWordForm1> WordForm1;
ScreenRef<THeReadForm1> HeReadForm1;
ScreenRef<TRecordForm1> RecordForm1;
ScreenRef<TMyWriteForm1> MyWriteForm1;
ScreenRef<TSelectTestForm1> SelectTestForm1;
ScreenRef<TWordSentenceForrm> WordSentenceForrm;
ScreenRef<TyinbiaoForm1> yinbiaoForm1;
ScreenRef<TWordstoreroom1> Wordstoreroom1;

std::string AppDirOverride;

// An empty override means there is none, so the executable's folder is used.
std::string ProgramFolder() { return AppDirOverride.empty() ? base::ExeFolder() : AppDirOverride; }

void ResetStudyState() {
    AppDir.clear();
    LearnerName.clear();
    ReturningLearner = false;
    StudyMode = 0;
    WordIndex = 0;
    CurrentEntry.clear();
    NewLearnedCount = MasteredCount = ReviewCount = NewWordCount = BankWordCount = 0;
    StudyEndTime = StudyNow = 0;
    BrowseStarted = BrowseMode = WriteTestWaitsSound = SoundPlaying = false;
    ColorPhase1 = ColorPhase2 = ColorPhase3 = 0;
    SoundIndex.reset();
    AppDirOverride.clear();
}

// The empty check comes first, so an empty entry counts as held without searching the list.
bool ListHolds(const base::StringList& list, const std::string& entry) {
    // A linear search with the list's own case-insensitive comparison finds exactly what a
    // search by halving in a sorted copy finds.
    return entry.empty() || list.IndexOf(entry) >= 0;
}

// For example, the text "生词" and the count 12 give "生词12个".
std::string CounterCaption(const std::string& text, int count) { return text + base::IntToStr(count) + "个"; }

// For example, when called at 09:50:00 the end becomes 10:05:00.
void StartStudyPeriod() { StudyEndTime = base::Time() + base::StrToTime("00:15:00"); }

std::string TakeStudyTime() {
    // StudyNow is stored so that a later StudyPeriodOver judges the same instant that was shown.
    // With the end at 10:05:00 and now at 10:06:00, the remaining time is 0 rather than a negative
    // span.
    StudyNow = base::Time();
    // Once the period is over no time is left: the overdue time is not shown as if it were.
    return base::TimeToStr(std::max(0.0, StudyEndTime - StudyNow));
}

// endCounts only decides a tie: when StudyNow equals StudyEndTime the result is true only if
// endCounts is set, and before the end the result is always false.
bool StudyPeriodOver(bool endCounts) { return StudyNow > StudyEndTime || (endCounts && StudyNow == StudyEndTime); }

#pragma once
// What the trainer's screens share while a learner studies: one instance of each item for the
// whole run, reachable from every unit. Only the three word lists (held by WordForm1) outlive a
// run, through the learner's files.
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/IniFile.h"
#include "base/StringList.h"
#include "trainer/ScreenRef.h"
#include "ui/Weak.h"

class TWordmemory;
class TWordForm1;
class THeReadForm1;
class TRecordForm1;
class TMyWriteForm1;
class TSelectTestForm1;
class TWordSentenceForrm;
class TyinbiaoForm1;
class TWordstoreroom1;

// ---- shared study state (values at program start in the comments) ----

// The program folder with a trailing backslash; the base of every data path ("").
extern std::string AppDir;
// The signed-in learner exactly as typed; empty: nobody ("").
extern std::string LearnerName;
// The learner's "1.bm" existed when "开始学习" was pressed (false).
extern bool ReturningLearner;
// The list the screens use: 1 not yet learned, 2 mastered, 3 to review, 0 none (0).
extern int StudyMode;
// Position of the current entry in the chosen list; -1: before the first entry (0).
extern int WordIndex;
// The entry being presented ("").
extern std::string CurrentEntry;
// Entries this run put on the review list (0).
extern int NewLearnedCount;
// Mastered entries: the mastered list's size at the last load or drill start, raised since (0).
extern int MasteredCount;
// Entries to review: the review list's size at the last load, changed since (0).
extern int ReviewCount;
// The not-yet-learned list's size at the last load (0).
extern int NewWordCount;
// NewWordCount + MasteredCount at the last load (0).
extern int BankWordCount;
// The end of the current study period, a time of day (0).
extern base::DateTime StudyEndTime;
// The time of day taken at the last step of a timed screen (0).
extern base::DateTime StudyNow;
// The automatic browse runs (false).
extern bool BrowseStarted;
// The automatic browse is the screen in use (false).
extern bool BrowseMode;
// The typing test waits for its right-answer sound to end (false).
extern bool WriteTestWaitsSound;
// The record-and-compare drill's model sound is playing (false).
extern bool SoundPlaying;
// The colour cycle's phases, shared by the word card and the record drill (0; 100, 25, 175 from
// the main window's first show on).
extern int ColorPhase1, ColorPhase2, ColorPhase3;

// The reader of the sound index, made by the last complete load of the lists; null before.
extern std::unique_ptr<base::IniFile> SoundIndex;

// ---- windows and screen references (null while the object does not exist) ----

extern ui::Weak<TWordmemory> Wordmemory;
extern ui::Weak<TWordForm1> WordForm1;
extern ScreenRef<THeReadForm1> HeReadForm1;
extern ScreenRef<TRecordForm1> RecordForm1;
extern ScreenRef<TMyWriteForm1> MyWriteForm1;
extern ScreenRef<TSelectTestForm1> SelectTestForm1;
extern ScreenRef<TWordSentenceForrm> WordSentenceForrm;
extern ScreenRef<TyinbiaoForm1> yinbiaoForm1;
extern ScreenRef<TWordstoreroom1> Wordstoreroom1;

// ---- helpers ----

// The program folder: the executable's folder, unless a test has set AppDirOverride (a folder
// with a trailing backslash) to run the trainer on a fixture of its own.
extern std::string AppDirOverride;
std::string ProgramFolder();

// Every item above back to its value at program start (AppDirOverride cleared), so that one
// process can run the trainer more than once (tests).
void ResetStudyState();

// Whether list L holds entry E for the appends of the study screens: true for an empty E (so no
// empty entry is ever appended); otherwise an entry of L, as stored, equal to E without regard
// to letter case.
bool ListHolds(const base::StringList& list, const std::string& entry);

// A counter label's text: the fixed text, the number in decimal, "个".
std::string CounterCaption(const std::string& text, int count);

// The study period: StudyEndTime := the time of day + 15 minutes.
void StartStudyPeriod();
// StudyNow := the time of day; returns the remaining time (StudyEndTime - StudyNow) in the long
// time format, for Lbtimecount after the screen's prefix.
std::string TakeStudyTime();
// Whether the period is over at StudyNow: later than the end (the automatic browse counts the
// end itself as over too). Measured on the time of day alone: a period that ends past midnight
// never counts as over.
bool StudyPeriodOver(bool endCounts = false);

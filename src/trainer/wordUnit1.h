#pragma once
#include "ui/Controls.h"

// The study-content window: created hidden by the program block, it lives for the whole run and
// holds the learner's three word lists in its combo boxes; "学习内容(&G)" shows it as a small
// popup in which the learner looks at the lists and chooses what to study.
class TWordForm1 : public ui::Form {
public:
    TWordForm1();

    ui::Panel* Panel1;
    ui::Label* Label1;  // the summary line written by the load
    ui::Bevel* Bevel1;
    ui::Label* Label9;
    ui::Label* Label10;
    ui::Label* Label11;
    ui::ComboBox* TcNewLearnlist;     // not yet learned: "1.bm", StudyMode 1
    ui::ComboBox* Tcalreadymastery1;  // mastered: "2.bm", StudyMode 2
    ui::ComboBox* TcreviewCount1;     // to review: "3.bm", StudyMode 3
    ui::GroupBox* GroupBox1;
    ui::RadioButton* RadioButton1;  // "学习新词"
    ui::RadioButton* RadioButton2;  // "巩固学习"
    ui::RadioButton* RadioButton3;  // "复习单词"
    ui::SpeedButton* Btlookwordlist;
    ui::SpeedButton* SpeedButton1;

    // Load: the learner's three list files into the lists, then the counters, their labels, the
    // summary line, StudyMode 1 and the sound index. A file that cannot be read stops the load
    // there (base::Error to the caller); the lists after it keep what they held.
    void MYSBt1Click(ui::Object* sender);
    // Save: each list over its learner file, unless nobody is signed in. A list whose file the
    // last load did not read is not written, so a failed load never costs the learner a file.
    void MYSaveClick(ui::Object* sender);

    void FormShow(ui::Object* sender);
    void BtlookwordlistClick(ui::Object* sender);
    void SpeedButton1Click(ui::Object* sender);

    // The list a StudyMode chooses (1, 2, 3); null for 0 (none).
    ui::ComboBox* ListOf(int mode) const;

    // The study screens' appends, each only when the list-membership test does not find the
    // entry, with the counters and their labels on the main window. True when appended.
    bool AppendMastered(const std::string& entry);  // MasteredCount
    bool AppendReview(const std::string& entry);    // NewLearnedCount and ReviewCount

private:
    void SelectFirstEntries();

    // Whether the last load read the file of each list (not yet learned, mastered, to review).
    bool list_read_[3] = {false, false, false};
};

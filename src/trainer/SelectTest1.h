#pragma once
#include <array>
#include <random>
#include <string>

#include "ui/Controls.h"

// The multiple-choice test: every line of the chosen list once, in random order; the headword is
// shown and sounded with four meanings to choose from, its own and three drawn from the
// not-yet-learned and mastered lists. Two question panels take turns, so the answered question
// stays visible with its marks while the next one is asked.
class TSelectTestForm1 : public ui::Form {
public:
    TSelectTestForm1();

    ui::Panel* Panel6;  // bottom: the counters
    ui::Label* Label14;
    ui::Label* Label15;
    ui::Label* Label16;
    ui::Panel* Panel1;  // left strip
    ui::Panel* Panel5;  // the mark buttons
    ui::Panel* Panel2;
    ui::Label* Label9;
    ui::Label* Label13;
    ui::SpeedButton* Formclose1;
    ui::Panel* Panel4;  // lower question panel
    ui::Panel* Panel3;  // upper question panel
    ui::Label* MYwordLabelA;
    ui::Label* MYwordLabelB;
    ui::Label* MYwordLabel1;
    ui::Label* MYwordLabel2;
    ui::Label* MYwordLabel3;
    ui::Label* MYwordLabel4;
    ui::Label* MYwordLabel5;
    ui::Label* MYwordLabel6;
    ui::Label* MYwordLabel7;
    ui::Label* MYwordLabel8;
    ui::SpeedButton* SBT1;
    ui::SpeedButton* SBT2;
    ui::SpeedButton* SBT3;
    ui::SpeedButton* SBT4;
    ui::SpeedButton* SBT5;
    ui::SpeedButton* SBT6;
    ui::SpeedButton* SBT7;
    ui::SpeedButton* SBT8;
    ui::ComboBox* SelectweodBox;  // the question pool
    ui::ComboBox* WeodBoxbox;     // the distractor pool

    // The caption the panel's right label shows; empty: the panel takes no click.
    std::string AnswerA;
    std::string AnswerB;
    std::string TestWord;
    int PickedIndex = 0;
    int RightChoices = 0;
    int WrongClicks = 0;

    void FormShow(ui::Object* sender);
    void StartTest();
    void NextQuestionA();
    void NextQuestionB();
    void PronounceTestWord();
    void RecordRightAnswer();
    void RecordWrongAnswer();
    void ResetMarksA();
    void ResetMarksB();

    void MYwordLabel1Click(ui::Object* sender);
    void MYwordLabel2Click(ui::Object* sender);
    void MYwordLabel3Click(ui::Object* sender);
    void MYwordLabel4Click(ui::Object* sender);
    void MYwordLabel5Click(ui::Object* sender);
    void MYwordLabel6Click(ui::Object* sender);
    void MYwordLabel7Click(ui::Object* sender);
    void MYwordLabel8Click(ui::Object* sender);
    void SBT1Click(ui::Object* sender);
    void SBT2Click(ui::Object* sender);
    void SBT3Click(ui::Object* sender);
    void SBT4Click(ui::Object* sender);
    void SBT5Click(ui::Object* sender);
    void SBT6Click(ui::Object* sender);
    void SBT7Click(ui::Object* sender);
    void SBT8Click(ui::Object* sender);
    void MYwordLabel1MouseEnter(ui::Object* sender);
    void MYwordLabel1MouseLeave(ui::Object* sender);

    void FormResize(ui::Object* sender);
    void Formclose1Click(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);

    // The test has run out of questions and has said so.
    bool TestOver() const { return test_over_; }

private:
    // Both panels' questions are built and judged alike: panel 0 upper (labels 1..4), 1 lower.
    void NextQuestion(int panel);
    void Judge(int number);
    void ResetMarks(int panel);
    void SetMark(int number, const char* picture);
    // Up to three lines of the distractor pool that differ from `asked` and from each other.
    std::vector<std::string> DrawDistractors(const std::string& asked);
    int Uniform(int count);

    std::array<ui::Label*, 8> answer_labels_{};
    std::array<ui::SpeedButton*, 8> marks_{};
    std::mt19937 random_;
    bool test_over_ = false;
};

extern const char* const kSelectTestOverText;

#pragma once
#include <string>

#include "ui/Controls.h"

// The word-bank screen: the banks listed in Ebook.txt; importing one replaces the learner's
// not-yet-learned list with the bank's lines. Created once, inside the main window's client
// panel; closing it only hides it.
class TWordstoreroom1 : public ui::Form {
public:
    TWordstoreroom1();

    ui::Panel* Panel3;
    ui::Label* Label2;  // the heading's red edge
    ui::Label* Label1;  // the heading
    ui::ListBox* ListBox1;
    ui::Panel* Panel2;
    ui::Label* Label3;
    ui::Edit* Edit1;  // the bank name
    ui::SpeedButton* gomywordbook;   // "加到词库"
    ui::SpeedButton* newMywordbook;  // "清空词库"
    ui::SpeedButton* Formclose1;     // "关  闭"

    void FormShow(ui::Object* sender);
    void ListBox1Click(ui::Object* sender);
    void gomywordbookClick(ui::Object* sender);
    void newMywordbookClick(ui::Object* sender);
    void Formclose1Click(ui::Object* sender);
};

// Whether a bank name typed by the learner stays a plain file name inside Worddata: no path
// separator, no drive or stream colon, no "..", and the bank file not a device ("NUL", "com1.x",
// "AUX "). Walks GBK characters, so a trail byte 0x5C is not taken for a backslash.
bool IsPlainBankName(const std::string& name);

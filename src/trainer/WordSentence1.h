#pragma once
#include <memory>
#include <string>

#include "base/StringList.h"
#include "media/html/HtmlView.h"
#include "trainer/WSelect1.h"
#include "ui/Controls.h"

// The lookup screen "词句对照": looks up the entries of the study list one after another, or a
// typed English word or Chinese text. Each lookup is a request to a worker (WSelect1) that
// shows the cards of every word bank on the left and the example sentences on the right.
class TWordSentenceForrm : public ui::Form, public LookupReporter {
public:
    TWordSentenceForrm();

    ui::Panel* Panel4;   // top band
    ui::Label* Label1;   // "输入："
    ui::Edit* Edit1;     // the query
    ui::Panel* Panel3;   // bottom band
    ui::SpeedButton* SpeedButton2;  // "按学习词语内容浏览上一词语"
    ui::SpeedButton* SpeedButton3;  // "按学习词语内容浏览下一词语"
    ui::SpeedButton* BiInput1;      // "输入查看"
    ui::SpeedButton* BtcloseForm1;  // "返回"
    media::HtmlView* WebBrowser1;   // the card pages
    ui::Splitter* Splitter3;
    ui::RichEdit* RichEdit2;        // the example sentences

    void FormShow(ui::Object* sender);
    void FormCloseQuery(ui::Object* sender, bool& canClose);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);
    void SpeedButton2Click(ui::Object* sender);
    void SpeedButton3Click(ui::Object* sender);
    void BiInput1Click(ui::Object* sender);
    void Edit1KeyPress(ui::Object* sender, char& key);
    void BtcloseForm1Click(ui::Object* sender);
    void Panel4Resize(ui::Object* sender);

    // What the lookup's workers report: the card pages in the page view, the query in the edit
    // box, and the sentence text in place of the box's content, in the insertion format, the
    // caret at the very start.
    void ShowPage(const std::string& url) override { WebBrowser1->Navigate(url); }
    void SetQuery(const std::string& text) override { Edit1->SetText(text); }
    void ClearSentences() override { RichEdit2->Clear(); }
    void PutSentences(const std::string& text) override;

private:
    // Starts a request that reports to this screen while it exists.
    void Request(const std::string& query);
    // Browse step 2 after the position has moved.
    void LookUpStudyWord();
};

// ---- screen state, kept from one opening to the next (user-interface thread only) ----

// A copy of the study list, taken at every show.
extern base::StringList StudyWords;
// The position in StudyWords of the entry last looked up by the browse buttons.
extern int StudyWordIndex;
// The typed text passed the pure-English or pure-Chinese test.
extern bool QueryValid;
// The kind of the next request: true for the browse and typed English, false for typed Chinese.
extern bool EnglishQuery;

// The screen state and the lookup state back to program start (tests).
void ResetWordSentenceState();

extern const char* const kMixedQueryText;
extern const char* const kSentenceHintText;

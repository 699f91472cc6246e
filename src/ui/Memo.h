#pragma once
#include "base/StringList.h"
#include "ui/CustomEdit.h"

namespace ui {

// A multi-line edit. Its text and its Lines are two views of one content: Text is every line
// followed by CR LF once Lines were used, and Lines split the text by the line rules.
class Memo : public CustomEdit {
public:
    Memo();

    std::string Text() const override;
    // The lines, to read or change in place (the backend re-reads them).
    base::StringList& Lines();
    const base::StringList& Lines() const;

    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool on);
    ScrollStyle ScrollBars() const { return scroll_bars_; }
    void SetScrollBars(ScrollStyle s);
    bool WantReturns() const { return want_returns_; }
    void SetWantReturns(bool on) { want_returns_ = on; }
    bool WantTabs() const { return want_tabs_; }
    void SetWantTabs(bool on) { want_tabs_ = on; }

    bool WantsKey(KeyCode key) const override { return key == kKeyReturn && want_returns_; }
    void KeyPressDefault(char& key) override;

protected:
    void StoreText(std::string text) override;
    bool LinesAreMaster() const { return lines_master_; }

private:
    void SyncLines() const;

    mutable base::StringList lines_;
    mutable bool lines_fresh_ = true;  // lines_ matches text_
    bool lines_master_ = false;        // the content lives in lines_
    bool word_wrap_ = true;
    ScrollStyle scroll_bars_ = ScrollStyle::None;
    bool want_returns_ = true;
    bool want_tabs_ = false;
};

}  // namespace ui

#pragma once
#include <string>
#include <vector>

#include "ui/Memo.h"

namespace ui {

// The character format of a stretch of rich text.
struct CharFormat {
    std::string name = "宋体";
    int height = 12;  // pixels
    ui::Color color = kWindowText;
    FontStyles style = 0;
    bool operator==(const CharFormat& o) const {
        return name == o.name && height == o.height && color == o.color && style == o.style;
    }
    bool operator!=(const CharFormat& o) const { return !(*this == o); }
};

class RichEdit;

// The attributes of the selection (or, with nothing selected, of the text typed or inserted at
// the caret next), as the class library's SelAttributes; or of the whole text (DefAttributes).
class TextAttributes {
public:
    ui::Color Color() const { return Get().color; }
    void SetColor(ui::Color c);
    const std::string& Name() const;
    void SetName(const std::string& name);
    int Height() const { return Get().height; }
    void SetHeight(int pixels);
    int Size() const;
    void SetSize(int points);
    FontStyles Style() const { return Get().style; }
    void SetStyle(FontStyles s);

private:
    friend class RichEdit;
    TextAttributes(RichEdit* edit, bool selection) : edit_(edit), selection_(selection) {}
    const CharFormat& Get() const;
    template <class F>
    void Apply(F change);

    RichEdit* edit_;
    bool selection_;
};

// A run of text in one format.
struct TextRun {
    int start = 0;
    int length = 0;
    CharFormat format;
};

// A memo whose text carries character formats. Text set as a whole (Text, Lines) takes the
// default format; SelText and typing take the format at the caret.
class RichEdit : public Memo {
public:
    RichEdit();
    const char* PeerKind() const override { return "RichEdit"; }

    TextAttributes SelAttributes() { return TextAttributes(this, true); }
    TextAttributes DefAttributes() { return TextAttributes(this, false); }

    const CharFormat& FormatAt(int pos) const;
    std::vector<TextRun> Runs() const;

protected:
    void StoreText(std::string text) override;
    void ReplaceRange(int start, int length, const std::string& insert) override;
    void FontChanged() override;

private:
    friend class TextAttributes;
    int Intern(const CharFormat& f);
    void SyncFormats() const;
    const CharFormat& CaretFormat() const;

    std::vector<CharFormat> table_;          // [0] is the default format
    mutable std::vector<int> formats_;       // one table index per byte of the text
    int insert_format_ = -1;                 // format for text inserted at the caret; -1: from the text
    int insert_at_ = -1;                     // the caret position the insertion format belongs to
    bool replacing_ = false;
};

}  // namespace ui

/*
 * Keeps a label's text flags and paints its caption, fitting its size to the text when AutoSize is
 * on. Setters return early on no change; those that alter the text's extent call AdjustSize, which
 * measures through the backend and resizes. Paint fills the face unless transparent, then draws
 * the caption with the flags.
 */
#include "ui/Label.h"

#include "ui/Accelerator.h"
#include "ui/Backend.h"
#include "ui/Canvas.h"

namespace ui {

Label::Label() { SetBounds(0, 0, 65, 13); }

void Label::SetAutoSize(bool on) {
    if (on == auto_size_) return;
    auto_size_ = on;
    AdjustSize();
}

void Label::SetWordWrap(bool on) {
    if (on == word_wrap_) return;
    word_wrap_ = on;
    Changed(Prop::Style);
    AdjustSize();
    Invalidate();
}

void Label::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    Changed(Prop::Style);
    Invalidate();
}

void Label::SetAlignment(HAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed(Prop::Alignment);
    Invalidate();
}

void Label::SetLayout(VAlign l) {
    if (l == layout_) return;
    layout_ = l;
    Changed(Prop::Layout);
    Invalidate();
}

void Label::SetShowAccelChar(bool on) {
    if (on == show_accel_char_) return;
    show_accel_char_ = on;
    AdjustSize();
    Invalidate();
}

// With ShowAccelChar the accelerator marks are stripped, so measuring sees the text as it is
// drawn.
std::string Label::DisplayText() const { return show_accel_char_ ? StripAccelerator(text_) : text_; }

void Label::AdjustSize() {
    // adjusting_ stops the SetBounds below from re-entering here through BoundsChanged.
    if (!auto_size_ || adjusting_) return;
    adjusting_ = true;
    // With WordWrap the text is measured against the current width and only the height changes;
    // otherwise both sides take the measured extent.
    Extent e = CurrentBackend().MeasureText(Font(), DisplayText(), word_wrap_ ? Width() : 0);
    if (word_wrap_)
        SetBounds(Left(), Top(), Width(), e.height);
    else
        SetBounds(Left(), Top(), e.width, e.height);
    adjusting_ = false;
}

void Label::BoundsChanged(bool resized) {
    // A wrapped label's height depends on its width, so each resize measures again.
    if (resized && word_wrap_) AdjustSize();
}

void Label::Paint(Canvas& canvas) {
    const Rect r{0, 0, Width(), Height()};
    if (!Transparent()) canvas.Fill(r, FaceColor());
    TextBlock how;
    how.wordWrap = WordWrap();
    how.accelerator = ShowAccelChar();
    how.align = Alignment();
    how.layout = Layout();
    // The raw caption is passed; how.accelerator tells the canvas to handle the & marks.
    canvas.Text(r, Caption(), Font(), TextColor(), how, Enabled());
}

}  // namespace ui

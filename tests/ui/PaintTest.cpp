// What the graphic controls paint, read from a recording canvas, and the pointer rules they
// carry themselves (a speed button's press and hover, a splitter's drag).
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/Canvas.h"
#include "ui/headless/RecordingCanvas.h"
#include "ui/headless/Resources.h"

namespace {

using Calls = std::vector<std::string>;

// Two 20 x 20 glyph states side by side, as a bitmap resource holds them.
const std::string kGlyphs = [] {
    std::string b(40, '\0');
    auto put = [&b](size_t at, int v, int n) {
        for (int i = 0; i < n; ++i) b[at + size_t(i)] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    };
    put(0, 40, 4);
    put(4, 40, 4);
    put(8, -20, 4);
    put(12, 1, 2);
    put(14, 24, 2);
    b += std::string(40 * 3 * 20, '\x40');
    return b;
}();
const ui::headless::ResourceTable kPaintResources({
    {"PAINT_TEST_GLYPHS", reinterpret_cast<const unsigned char*>(kGlyphs.data()), kGlyphs.size()},
});

Calls PaintOf(ui::GraphicControl& c) {
    ui::headless::RecordingCanvas canvas;
    c.Paint(canvas);
    return canvas.Calls();
}

class Paint : public UiTest {
protected:
    ui::Form* form = ShownForm(app);
};

TEST_F(Paint, LabelsFillUnlessTransparentAndDrawTheirTextAsEnabled) {
    auto* label = form->Make<ui::Label>(form);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 80, 20);
    label->SetCaption("&Go");
    EXPECT_EQ(PaintOf(*label), (Calls{"fill 0,0,80,20 sys15", "text 0,0,80,20 \"&Go\" sys8 &"}));
    label->SetTransparent(true);
    label->SetShowAccelChar(false);
    label->SetWordWrap(true);
    label->Font().SetColor(ui::kRed);
    label->SetEnabled(false);
    EXPECT_EQ(PaintOf(*label), (Calls{"text 0,0,80,20 \"&Go\" disabled wrap"}));
}

TEST_F(Paint, SpeedButtonsShowPressHoverAndDisabledStates) {
    auto* b = form->Make<ui::SpeedButton>(form);
    b->SetBounds(0, 0, 100, 30);
    b->SetFlat(true);
    b->SetCaption("&Ok");  // 2 bytes shown: 12 x 13
    b->Glyph().LoadFromResourceName("PAINT_TEST_GLYPHS");
    b->SetNumGlyphs(2);
    // Glyph and caption centred as one block: (100 - (20 + 4 + 12)) / 2 = 32.
    const Calls up{"picture 32,5,52,25 from 0,0,20,20 transparent", "text 56,9,68,22 \"&Ok\" sys8 &"};
    EXPECT_EQ(PaintOf(*b), up);

    b->HoverChanged(true);
    Calls hot = up;
    hot.insert(hot.begin(), "edge 0,0,100,30 raised");
    EXPECT_EQ(PaintOf(*b), hot);

    // Pressed: sunk, one pixel down and right; moved off while held: up again (still hot).
    b->PressBegin(ui::MouseButton::Left, 5, 5);
    EXPECT_TRUE(b->Pushed());
    EXPECT_EQ(PaintOf(*b), (Calls{"edge 0,0,100,30 sunken", "picture 33,6,53,26 from 0,0,20,20 transparent",
                                  "text 57,10,69,23 \"&Ok\" sys8 &"}));
    EXPECT_FALSE(b->PressMove(150, 5));
    EXPECT_EQ(PaintOf(*b), hot);
    b->PressMove(50, 5);
    EXPECT_TRUE(b->Pushed());
    EXPECT_FALSE(b->PressEnd());
    EXPECT_FALSE(b->Pushed());

    // Disabled: the second state of the glyph, the caption embossed, no hover edge.
    b->SetEnabled(false);
    EXPECT_EQ(PaintOf(*b), (Calls{"picture 32,5,52,25 from 20,0,40,20 transparent", "text 56,9,68,22 \"&Ok\" disabled &"}));
    // With one state the glyph itself is embossed.
    b->SetNumGlyphs(1);
    EXPECT_EQ(PaintOf(*b)[0], "embossed 22,5,62,25");  // 40 wide: (100 - 56) / 2
    // A right-button press or a press on a disabled button does not push it.
    b->PressBegin(ui::MouseButton::Left, 5, 5);
    b->SetEnabled(true);
    b->PressBegin(ui::MouseButton::Right, 5, 5);
    EXPECT_FALSE(b->Pushed());
}

TEST_F(Paint, ShapesKeepThePenInsideAndBevelsDrawTheirLines) {
    auto* s = form->Make<ui::Shape>(form);
    s->SetBounds(0, 0, 40, 20);
    s->SetPenWidth(3);
    s->SetKind(ui::ShapeType::Circle);
    s->SetBrushStyle(ui::BrushStyle::Clear);
    // 38 x 18 inside the pen, then a circle of 18 centred: x 1 + 10.
    EXPECT_EQ(PaintOf(*s), (Calls{"ellipse 11,1,29,19 corner 4 pen #000000 3 brush clear"}));

    auto* v = form->Make<ui::Bevel>(form);
    v->SetBounds(0, 0, 30, 10);
    struct Case {
        ui::BevelShape kind;
        ui::BevelStyle style;
        Calls calls;
    };
    const Case cases[] = {
        {ui::BevelShape::Box, ui::BevelStyle::Lowered, {"frame 0,0,30,10 sys16 sys20 1"}},
        {ui::BevelShape::Frame, ui::BevelStyle::Raised, {"edge 0,0,30,10 bump"}},
        {ui::BevelShape::BottomLine, ui::BevelStyle::Raised, {"fill 0,8,30,9 sys20", "fill 0,9,30,10 sys16"}},
        {ui::BevelShape::RightLine, ui::BevelStyle::Lowered, {"fill 28,0,29,10 sys16", "fill 29,0,30,10 sys20"}},
        {ui::BevelShape::Spacer, ui::BevelStyle::Lowered, {}},
    };
    for (const Case& c : cases) {
        v->SetKind(c.kind);
        v->SetStyle(c.style);
        EXPECT_EQ(PaintOf(*v), c.calls) << static_cast<int>(c.kind);
    }
}

TEST_F(Paint, ASplitterTakesTheDragOfItsPressAndShowsItsCursorUpright) {
    form->SetBorderStyle(ui::FormBorderStyle::None);
    form->SetBounds(0, 0, 600, 400);
    auto* top = form->Make<ui::Panel>(form);
    top->SetHeight(100);
    top->SetAlign(ui::AlignMode::Top);
    auto* split = form->Make<ui::Splitter>(form);
    split->SetAlign(ui::AlignMode::Top);
    split->SetTop(100);
    split->SetHeight(5);
    int moved = 0;
    split->OnMoved = [&](ui::Object*) { ++moved; };
    EXPECT_EQ(split->ShownCursor(), -15);
    // The pointer as the form sees it, in the splitter's coordinates (it moves under the pointer).
    auto at = [&](int y) { return y - split->Top(); };
    EXPECT_FALSE(split->PressMove(10, at(140)));  // not pressed: the moves are the mouse's
    split->PressBegin(ui::MouseButton::Left, 10, at(102));
    EXPECT_TRUE(split->PressMove(10, at(132)));
    EXPECT_EQ(top->Height(), 130);
    EXPECT_EQ(split->Top(), 130);
    EXPECT_TRUE(split->PressMove(10, at(-98)));  // stops at MinSize: 30
    EXPECT_EQ(top->Height(), 30);
    // The pointer went 130 px beyond where the splitter stopped: it must come back that far.
    EXPECT_TRUE(split->PressMove(10, at(22)));
    EXPECT_EQ(top->Height(), 30);
    EXPECT_TRUE(split->PressMove(10, at(42)));
    EXPECT_EQ(top->Height(), 40);
    EXPECT_TRUE(split->PressEnd());
    EXPECT_FALSE(split->PressMove(10, at(90)));
    EXPECT_EQ(moved, 4);
    EXPECT_EQ(PaintOf(*split), (Calls{"fill 0,0,600,5 sys15"}));
}

}  // namespace

#pragma once
#include <string>

#include "ui/Types.h"

namespace ui {

class Font;
class Picture;

// How a block of text is placed in its rectangle.
struct TextBlock {
    bool wordWrap = false;
    bool accelerator = false;  // "&x" underlines x
    HAlign align = HAlign::Left;
    VAlign layout = VAlign::Top;
};

// The raised and sunken edges of the platform's 3-D look.
enum class EdgeKind { SunkenOuter, RaisedInner, Etched, Bump };

struct PenSpec {
    Color color = kBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
};

struct BrushSpec {
    Color color = kWhite;
    BrushStyle style = BrushStyle::Solid;
};

// What a graphic control paints with, in its own coordinates (0, 0 is its top-left corner,
// nothing lands outside its bounds). Colours may be system colours; the backend resolves them.
// The Win32 backend draws with GDI, the headless one records the calls.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void Fill(const Rect& r, Color color) = 0;
    // A frame `width` pixels thick: top and left in one colour, bottom and right in the other.
    virtual void Frame(const Rect& r, Color topLeft, Color bottomRight, int width) = 0;
    virtual void Edge(const Rect& r, EdgeKind kind) = 0;
    // The platform's push-button face, up or pushed.
    virtual void ButtonFace(const Rect& r, bool pushed) = 0;
    // A rectangle, a rectangle with corners rounded by `corner` pixels, or an ellipse, from
    // (left, top) to (right, bottom) exclusive.
    virtual void Figure(ShapeType kind, const Rect& r, int corner, const PenSpec& pen, const BrushSpec& brush) = 0;

    // GBK text; a disabled text is drawn embossed, whatever the colour.
    virtual Extent TextExtent(const Font& font, const std::string& text) = 0;
    virtual void Text(const Rect& r, const std::string& text, const Font& font, Color color, const TextBlock& how,
                      bool enabled) = 0;

    // False when the backend has no pixels for the picture (empty, or a file it cannot read).
    virtual bool CanDraw(const Picture& picture) = 0;
    // Part `source` of a picture, stretched into `dest`; its transparent colour (the bottom-left
    // pixel) left out when `transparent` (never for a JPEG).
    virtual void Draw(const Rect& dest, const Picture& picture, const Rect& source, bool transparent) = 0;
    // The first `width` x `height` pixels of a picture as a disabled button shows them: the
    // darker pixels embossed at (x, y).
    virtual void DrawEmbossed(int x, int y, const Picture& picture, int width, int height) = 0;
};

}  // namespace ui

/*
 * Records each painting call as one text line in calls_, with Describe used for rectangles and
 * colors, so tests can compare what a control painted as plain strings. Nothing is drawn. Fonts
 * are ignored, and pictures are recorded only by their rectangles.
 */
#include "ui/headless/RecordingCanvas.h"

#include <cstdio>

#include "ui/Picture.h"

namespace ui::headless {

// The four values are separated by commas, with no spaces.
std::string Describe(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The two sentinel colors are checked first, then system colors by their low byte, so a system
// color with index 15 gives "sys15". Anything else is written as hex RGB, and the 8-byte buffer
// holds "#RRGGBB" plus its terminator.
std::string Describe(Color c) {
    if (c == kColorNone) return "none";
    if (c == kColorDefault) return "default";
    if (c & kSystemColor) return "sys" + std::to_string(c & 0xFF);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

namespace {

const char* EdgeName(EdgeKind k) {
    switch (k) {
        case EdgeKind::SunkenOuter: return "sunken";
        case EdgeKind::RaisedInner: return "raised";
        case EdgeKind::Etched: return "etched";
        case EdgeKind::Bump: return "bump";
    }
    // Reached only for a value the switch does not list.
    return "?";
}

// Squares share the names of rectangles, and circles share the name of ellipses, so the recorded
// line cannot tell them apart.
const char* FigureName(ShapeType k) {
    switch (k) {
        case ShapeType::Rectangle:
        case ShapeType::Square: return "rectangle";
        case ShapeType::RoundRect:
        case ShapeType::RoundSquare: return "roundrect";
        case ShapeType::Ellipse:
        case ShapeType::Circle: return "ellipse";
    }
    return "?";
}

}  // namespace

void RecordingCanvas::Fill(const Rect& r, Color color) { calls_.push_back("fill " + Describe(r) + " " + Describe(color)); }

void RecordingCanvas::Frame(const Rect& r, Color topLeft, Color bottomRight, int width) {
    calls_.push_back("frame " + Describe(r) + " " + Describe(topLeft) + " " + Describe(bottomRight) + " " +
                     std::to_string(width));
}

void RecordingCanvas::Edge(const Rect& r, EdgeKind kind) { calls_.push_back(std::string("edge ") + Describe(r) + " " + EdgeName(kind)); }

void RecordingCanvas::ButtonFace(const Rect& r, bool pushed) {
    calls_.push_back("button " + Describe(r) + (pushed ? " pushed" : " up"));
}

void RecordingCanvas::Figure(ShapeType kind, const Rect& r, int corner, const PenSpec& pen, const BrushSpec& brush) {
    // A clear brush is written as "clear" in place of its color.
    calls_.push_back(std::string(FigureName(kind)) + " " + Describe(r) + " corner " + std::to_string(corner) + " pen " +
                     Describe(pen.color) + " " + std::to_string(pen.width) + " brush " +
                     (brush.style == BrushStyle::Clear ? std::string("clear") : Describe(brush.color)));
}

Extent RecordingCanvas::TextExtent(const Font& /*font*/, const std::string& text) {
    // Counts bytes, so a double-byte character is 12 wide. For example, "abc" gives {18, 13}.
    return {static_cast<int>(text.size()) * 6, 13};
}

void RecordingCanvas::Text(const Rect& r, const std::string& text, const Font& /*font*/, Color color,
                           const TextBlock& how, bool enabled) {
    // Disabled text is written as "disabled" in place of its color; " wrap" and " &" are added
    // only when those flags are set.
    calls_.push_back("text " + Describe(r) + " \"" + text + "\" " + (enabled ? Describe(color) : "disabled") +
                     (how.wordWrap ? " wrap" : "") + (how.accelerator ? " &" : ""));
}

bool RecordingCanvas::CanDraw(const Picture& picture) { return !picture.Empty(); }

void RecordingCanvas::Draw(const Rect& dest, const Picture& /*picture*/, const Rect& source, bool transparent) {
    calls_.push_back("picture " + Describe(dest) + " from " + Describe(source) + (transparent ? " transparent" : ""));
}

void RecordingCanvas::DrawEmbossed(int x, int y, const Picture& /*picture*/, int width, int height) {
    // The size given is turned into a right/bottom rectangle.
    calls_.push_back("embossed " + Describe(Rect{x, y, x + width, y + height}));
}

}  // namespace ui::headless

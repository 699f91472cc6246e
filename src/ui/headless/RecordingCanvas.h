#pragma once
#include <string>
#include <vector>

#include "ui/Canvas.h"

namespace ui::headless {

// A canvas that keeps what was painted on it, one line per call, so that tests can read what a
// control paints. Text is measured as 6 pixels a byte and 13 high; a picture can be drawn when
// it is not empty.
class RecordingCanvas : public ui::Canvas {
public:
    const std::vector<std::string>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    void Fill(const Rect& r, Color color) override;
    void Frame(const Rect& r, Color topLeft, Color bottomRight, int width) override;
    void Edge(const Rect& r, EdgeKind kind) override;
    void ButtonFace(const Rect& r, bool pushed) override;
    void Figure(ShapeType kind, const Rect& r, int corner, const PenSpec& pen, const BrushSpec& brush) override;
    Extent TextExtent(const Font& font, const std::string& text) override;
    void Text(const Rect& r, const std::string& text, const Font& font, Color color, const TextBlock& how,
              bool enabled) override;
    bool CanDraw(const Picture& picture) override;
    void Draw(const Rect& dest, const Picture& picture, const Rect& source, bool transparent) override;
    void DrawEmbossed(int x, int y, const Picture& picture, int width, int height) override;

private:
    std::vector<std::string> calls_;
};

// "x,y,right,bottom" and "#RRGGBB" or "sys15": how the calls are written.
std::string Describe(const Rect& r);
std::string Describe(Color c);

}  // namespace ui::headless

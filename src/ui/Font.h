#pragma once
#include <functional>
#include <string>

#include "ui/Types.h"

namespace ui {

// A font as the screens describe it: face name, character height in pixels, colour, style.
// The control that holds it is told of every change (it then mirrors and repaints).
class Font {
public:
    Font() = default;
    Font(std::string name, int height, ui::Color color = kWindowText, FontStyles style = 0)
        : name_(std::move(name)), height_(height), color_(color), style_(style) {}
    // Copies take the values only; the holder's change hook stays with the holder.
    Font(const Font& other) : name_(other.name_), height_(other.height_), color_(other.color_), style_(other.style_) {}
    Font& operator=(const Font& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    // Character height in pixels.
    int Height() const { return height_; }
    void SetHeight(int pixels);
    // The same height in points, at 96 pixels per inch.
    int Size() const;
    void SetSize(int points);
    ui::Color Color() const { return color_; }
    void SetColor(ui::Color color);
    FontStyles Style() const { return style_; }
    void SetStyle(FontStyles style);
    bool Bold() const { return (style_ & kBold) != 0; }

    bool operator==(const Font& o) const {
        return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_;
    }
    bool operator!=(const Font& o) const { return !(*this == o); }

    void SetOnChange(std::function<void()> hook) { on_change_ = std::move(hook); }

private:
    void Changed() {
        if (on_change_) on_change_();
    }

    std::string name_ = "宋体";
    int height_ = 12;
    ui::Color color_ = kWindowText;
    FontStyles style_ = 0;
    std::function<void()> on_change_;
};

// Point size <-> pixel height at 96 pixels per inch, rounded as the platform's MulDiv rounds.
int PointsToPixels(int points);
int PixelsToPoints(int pixels);

}  // namespace ui

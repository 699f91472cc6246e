#pragma once
#include <cstdint>

namespace ui {

// 0x00BBGGRR as the platform stores colours, or a system colour (0x80000000 | index), or one of
// the two markers below.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color kBlack = 0x000000, kMaroon = 0x000080, kGreen = 0x008000, kOlive = 0x008080,
                kNavy = 0x800000, kPurple = 0x800080, kTeal = 0x808000, kGray = 0x808080,
                kSilver = 0xC0C0C0, kRed = 0x0000FF, kLime = 0x00FF00, kYellow = 0x00FFFF,
                kBlue = 0xFF0000, kFuchsia = 0xFF00FF, kAqua = 0xFFFF00, kWhite = 0xFFFFFF,
                kCream = 0xF0FBFF, kMoneyGreen = 0xC0DCC0, kSkyBlue = 0xF0CAA6;
// System colours: resolved by the backend when it paints.
constexpr Color kSystemColor = 0x80000000;
constexpr Color kWindow = kSystemColor | 5, kWindowText = kSystemColor | 8,
                kBtnFace = kSystemColor | 15, kBtnShadow = kSystemColor | 16, kBtnText = kSystemColor | 18,
                kBtnHighlight = kSystemColor | 20,
                kHighlight = kSystemColor | 13, kHighlightText = kSystemColor | 14,
                kGrayText = kSystemColor | 17, kInfoBk = kSystemColor | 24;
// "No colour" (nothing painted) and "the control's default".
constexpr Color kColorNone = 0x1FFFFFFF, kColorDefault = 0x20000000;

// Bit sets.
using FontStyles = unsigned;
enum : unsigned { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

using ShiftState = unsigned;
enum : unsigned { kShift = 1, kAlt = 2, kCtrl = 4, kLeftButton = 8, kRightButton = 16, kMiddleButton = 32,
                  kDouble = 64 };

enum class MouseButton { Left, Right, Middle };

// How a control is placed in its parent's client area.
enum class AlignMode { None, Top, Bottom, Left, Right, Client };
// Horizontal and vertical placement of text.
enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Center, Bottom };

enum class BevelCut { None, Lowered, Raised, Space };
enum class BorderStyle { None, Single };
enum class FormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
// The buttons of a form's title bar, as a set of bits; without the system menu there are none.
enum BorderIcon : unsigned { kSystemMenu = 1, kMinimize = 2, kMaximize = 4, kAllBorderIcons = 7 };
enum class WindowState { Normal, Minimized, Maximized };
enum class FormPosition { Designed, Default, ScreenCenter, DesktopCenter, MainFormCenter, OwnerFormCenter };
enum class CloseAction { None, Hide, Free, Minimize };
enum class DragMode { Manual, Automatic };
enum class ScrollStyle { None, Horizontal, Vertical, Both };
enum class ComboStyle { DropDown, Simple, DropDownList, OwnerDrawFixed, OwnerDrawVariable };
enum class ListBoxStyle { Standard, OwnerDrawFixed, OwnerDrawVariable };
enum class ShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle { Lowered, Raised };
enum class GlyphLayout { Left, Right, Top, Bottom };
enum class TabStyle { Tabs, Buttons, FlatButtons };

// Modal results (the values of the platform's dialog results).
using ModalResult = int;
enum : int { kMrNone = 0, kMrOk = 1, kMrCancel = 2, kMrAbort = 3, kMrRetry = 4, kMrIgnore = 5,
             kMrYes = 6, kMrNo = 7, kMrAll = 8 };

// Cursors: the platform's standard cursor numbers.
using Cursor = int;
enum : int { kCrDefault = 0, kCrArrow = -2, kCrIBeam = -4, kCrHourGlass = -11, kCrDrag = -12,
             kCrNo = -18, kCrHandPoint = -21 };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Extent {
    int width = 0, height = 0;
    bool operator==(const Extent& o) const { return width == o.width && height == o.height; }
};

// What a setter tells the backend's peer changed.
enum class Prop {
    Bounds, Visible, Enabled, Text, Color, Font, Hint, Cursor, ZOrder, Parent, Style, Items, ItemIndex,
    Checked, Selection, ReadOnly, Picture, Layout, Alignment, Bevel, Position, ActivePage, TabVisible,
    Shape, WindowState, Border, Focus, Formatting, Other
};

}  // namespace ui

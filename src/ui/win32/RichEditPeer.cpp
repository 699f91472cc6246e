/*
 * Shows a RichEdit in the platform rich edit control. EditPeer puts the text in, and ShowFormats
 * then lays the core's character runs over it by selecting each range and setting its format. The
 * core's text is GBK, so byte offsets are turned into the control's positions with WidePos. Format
 * and font changes are only marked dirty and redone in one pass by Refresh, while a colour change
 * sets the background at once. echo_ is held while formatting, so the control's change
 * notifications are taken as echoes.
 */
#include "ui/win32/RichEditPeer.h"

#include <richedit.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "base/Gbk.h"

#include "ui/RichEdit.h"
#include "ui/win32/Gdi.h"

namespace ui::win32 {

namespace {

// Every listed attribute is in the mask, so a run's format replaces whatever the control had,
// including effects that are off.
CHARFORMAT2W ToCharFormat(const CharFormat& f) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET;
    // Height 12 gives 180 twips, which is 9 points.
    cf.yHeight = f.height * 15;  // twips at 96 pixels per inch
    cf.crTextColor = ToColorRef(f.color, GetSysColor(COLOR_WINDOWTEXT));
    if (f.style & kBold) cf.dwEffects |= CFE_BOLD;
    if (f.style & kItalic) cf.dwEffects |= CFE_ITALIC;
    if (f.style & kUnderline) cf.dwEffects |= CFE_UNDERLINE;
    if (f.style & kStrikeOut) cf.dwEffects |= CFE_STRIKEOUT;
    cf.bCharSet = DEFAULT_CHARSET;
    // The name is cut to LF_FACESIZE - 1 characters, so the zero left by value-initialisation
    // still ends it.
    std::wstring face = Wide(f.name).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), cf.szFaceName);
    return cf;
}

// Whether text in this format draws Chinese characters with glyphs of its own font.
bool HasChineseGlyphs(const CharFormat& f) {
    // Results are cached by name, height and style; colour is left out of the key because it does
    // not change glyphs. Entries are never removed.
    static std::map<std::tuple<std::string, int, FontStyles>, bool> known;
    auto key = std::make_tuple(f.name, f.height, f.style);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(Font(f.name, f.height, f.color, f.style)));
    // 0xFFFF is what GGI_MARK_NONEXISTING_GLYPHS writes for a missing glyph, so the start value
    // already reads as missing if nothing is written.
    WORD glyph = 0xFFFF;
    const DWORD got = GetGlyphIndicesW(dc, L"\u4E2D", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return known[key] = got != GDI_ERROR && glyph != 0xFFFF;
}

}  // namespace

// The rich edit class exists only once its library is loaded, so the library is loaded on the
// first call, before the class name is used to make a window.
const wchar_t* RichEditPeer::WindowClass() const {
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        LoadLibraryW(L"riched20.dll");
    }
    return RICHEDIT_CLASSW;
}

DWORD RichEditPeer::Style() const { return EditPeer::Style() | ES_NOHIDESEL; }

void RichEditPeer::AfterCreate() {
    // This raises the text limit far above the control's default, so long texts are not cut.
    SendMessageW(hwnd_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Without ENM_CHANGE the rich edit sends no EN_CHANGE, so the user's typing would never be
    // reported.
    SendMessageW(hwnd_, EM_SETEVENTMASK, 0, ENM_CHANGE);
    SendMessageW(hwnd_, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ToColorRef(control_.Color(), GetSysColor(COLOR_WINDOW))));
    // The base puts the text in first, because formats can only be laid over text that is already
    // there.
    EditPeer::AfterCreate();
    ShowFormats();
}

void RichEditPeer::ShowText() {
    EditPeer::ShowText();
    ShowFormats();
}

void RichEditPeer::ShowFormats() {
    auto& rich = static_cast<RichEdit&>(control_);
    const std::string text = rich.Text();
    echo_ = true;
    // The format for position -1 is set on all text first, so only the runs that differ from it
    // need a range of their own.
    CHARFORMAT2W def = ToCharFormat(rich.FormatAt(-1));
    SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&def));
    for (const TextRun& run : rich.Runs()) {
        if (run.format == rich.FormatAt(-1)) continue;
        // Run bounds are byte offsets in the core's text; WidePos maps them to the control's
        // character positions.
        CHARRANGE range{WidePos(text, run.start), WidePos(text, run.start + run.length)};
        SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2W cf = ToCharFormat(run.format);
        SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    }
    BindChineseText(text);
    echo_ = false;
    // The selection the runs needed is not the core's: show the core's again.
    CHARRANGE none{-1, -1};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
    ShowSelection();
}

// Wine's rich edit draws without the system's font links, so Chinese characters in a Latin face
// would show as missing-glyph boxes; Windows' rich edit binds such characters to a Chinese font
// of its own accord. The core keeps its formats: this is the native control's picture only.
void RichEditPeer::BindChineseText(const std::string& text) {
    auto& rich = static_cast<RichEdit&>(control_);
    CHARFORMAT2W chinese{};
    chinese.cbSize = sizeof chinese;
    // Only face and charset are set, so each run keeps its size, colour and effects.
    chinese.dwMask = CFM_FACE | CFM_CHARSET;
    chinese.bCharSet = GB2312_CHARSET;
    lstrcpynW(chinese.szFaceName, L"\u5B8B\u4F53", LF_FACESIZE);  // 宋体, the programs' own Chinese face
    auto bind = [&](size_t start, size_t end) {
        CHARRANGE range{WidePos(text, static_cast<int>(start)), WidePos(text, static_cast<int>(end))};
        SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        SendMessageW(hwnd_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&chinese));
    };
    size_t start = std::string::npos;
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = base::GbkCharLength(text, pos);
        // Only two-byte characters are checked, and adjacent ones whose font lacks the glyphs are
        // gathered into one range. For example, with two such characters at bytes 2 and 4 and a
        // one-byte character at 6, start becomes 2 and bind(2, 6) runs when pos is 6.
        const bool needs = n == 2 && !HasChineseGlyphs(rich.FormatAt(static_cast<int>(pos)));
        if (needs && start == std::string::npos) start = pos;
        if (!needs && start != std::string::npos) {
            bind(start, pos);
            start = std::string::npos;
        }
        pos += n;
    }
    // A range that reaches the end of the text has no following character to close it, so it is
    // bound here.
    if (start != std::string::npos) bind(start, text.size());
}

void RichEditPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    switch (what) {
        case Prop::Formatting:
        // The work is deferred: Refresh later redoes the text and all formats once, however many
        // changes came in.
        case Prop::Font: MarkDirty(); break;
        case Prop::Color:
            SendMessageW(hwnd_, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ToColorRef(control_.Color(), GetSysColor(COLOR_WINDOW))));
            break;
        default: EditPeer::Changed(what); break;
    }
}

// Puts the text back and lays every format over it again; before the window exists, nothing
// happens.
void RichEditPeer::Refresh() {
    if (hwnd_ == nullptr) return;
    EditPeer::ShowText();
    ShowFormats();
}

}  // namespace ui::win32

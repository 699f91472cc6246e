/*
 * Builds the text measurer used by the page layout and the font splitting it shares with the
 * painter. PageFont turns a style into a GDI font, SplitByGlyphs cuts a wide string into pieces by
 * whether the style's font has a glyph for each character, and PiecesWidth adds up the pieces'
 * extents. MeasureContext keeps one memory DC and a cache of font metrics, and GdiMeasurer hands
 * out two lambdas that share that one context.
 */
#include "media/html/win32/GdiMeasurer.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "ui/Font.h"
#include "ui/win32/Gdi.h"

namespace media::win32 {

// Only the face, the size and boldness reach the font; the colour is fixed here because the
// painter sets the text colour on the DC.
HFONT PageFont(const html::TextStyle& style) {
    ui::FontStyles styles = 0;
    if (style.bold) styles |= ui::kBold;
    return ui::win32::FontHandle(ui::Font(style.face, style.size, ui::kBlack, styles));
}

std::vector<TextPiece> SplitByGlyphs(HDC dc, const html::TextStyle& style, const std::wstring& text) {
    std::vector<TextPiece> pieces;
    if (text.empty()) return pieces;
    HFONT primary = PageFont(style);
    html::TextStyle fallback_style = style;
    // The fallback is the face a default TextStyle carries; when the style already uses it there
    // is nothing to fall back to, so the whole text is one piece.
    fallback_style.face = html::TextStyle().face;
    if (fallback_style.face == style.face) return {{text, primary}};
    HFONT fallback = PageFont(fallback_style);

    std::vector<WORD> glyphs(text.size());
    HGDIOBJ old = SelectObject(dc, primary);
    // With GGI_MARK_NONEXISTING_GLYPHS a character the font cannot draw gets the index 0xFFFF,
    // which the loop below tests for.
    const DWORD got = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                       GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    // When the lookup fails, the text is not split and stays in the primary font.
    if (got == GDI_ERROR) return {{text, primary}};
    for (size_t i = 0; i < text.size(); ++i) {
        // Blanks stay with the font around them; only visible characters need a glyph.
        const bool missing = glyphs[i] == 0xFFFF && text[i] != L' ';
        HFONT font = missing ? fallback : primary;
        // A space never opens a piece, so it joins the piece before it: in "ab c" with only c
        // missing, the pieces are "ab " in the primary font and "c" in the fallback.
        if (pieces.empty() || (pieces.back().font != font && text[i] != L' '))
            pieces.push_back({std::wstring(), font});
        pieces.back().text += text[i];
    }
    return pieces;
}

// Each piece is measured in its own font, which is selected for that one call and then deselected.
int PiecesWidth(HDC dc, const std::vector<TextPiece>& pieces) {
    int width = 0;
    for (const TextPiece& p : pieces) {
        HGDIOBJ old = SelectObject(dc, p.font);
        SIZE size{};
        GetTextExtentPoint32W(dc, p.text.c_str(), static_cast<int>(p.text.size()), &size);
        SelectObject(dc, old);
        width += size.cx;
    }
    return width;
}

namespace {

// A screen-compatible memory DC to measure in; fonts are selected only for a call, so the font
// cache may free them at any time.
class MeasureContext {
public:
    // With a null DC the memory DC is compatible with the screen.
    MeasureContext() : dc_(CreateCompatibleDC(nullptr)) {}
    ~MeasureContext() { DeleteDC(dc_); }
    MeasureContext(const MeasureContext&) = delete;
    MeasureContext& operator=(const MeasureContext&) = delete;

    // The GBK text is widened and split on every call; only metrics are cached, widths are not.
    int Width(const html::TextStyle& style, std::string_view gbk) {
        if (gbk.empty()) return 0;
        return PiecesWidth(dc_, SplitByGlyphs(dc_, style, ui::win32::Wide(std::string(gbk))));
    }

    // The cache key holds exactly the fields PageFont uses, so equal keys always mean the same
    // font.
    html::FontMetrics Metrics(const html::TextStyle& style) {
        const Key key{style.face, style.size, style.bold};
        auto it = metrics_.find(key);
        if (it != metrics_.end()) return it->second;
        HGDIOBJ old = SelectObject(dc_, PageFont(style));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        SelectObject(dc_, old);
        const html::FontMetrics m{static_cast<int>(tm.tmHeight), static_cast<int>(tm.tmAscent)};
        metrics_.emplace(key, m);
        return m;
    }

private:
    using Key = std::tuple<std::string, int, bool>;
    HDC dc_;
    std::map<Key, html::FontMetrics> metrics_;
};

}  // namespace

// The shared_ptr lets both lambdas, and every copy of the Measurer, use one DC and one metrics
// cache; the DC is deleted when the last copy goes.
html::Measurer GdiMeasurer() {
    auto context = std::make_shared<MeasureContext>();
    html::Measurer m;
    m.text_width = [context](const html::TextStyle& style, std::string_view gbk) { return context->Width(style, gbk); };
    m.metrics = [context](const html::TextStyle& style) { return context->Metrics(style); };
    return m;
}

}  // namespace media::win32

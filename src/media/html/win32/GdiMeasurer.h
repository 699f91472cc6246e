#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "media/html/Document.h"
#include "media/html/Layout.h"

namespace media::win32 {

// The GDI font a page's text is drawn in: the style's face, its size as the character height,
// bold or not. Owned by the backend's font cache.
HFONT PageFont(const html::TextStyle& style);

// A stretch of a run drawn in one font. Characters the run's font has no glyph for (Chinese in
// the phonetic face) are drawn in the body's default face, as a browser falls back per character.
struct TextPiece {
    std::wstring text;
    HFONT font = nullptr;
};
std::vector<TextPiece> SplitByGlyphs(HDC dc, const html::TextStyle& style, const std::wstring& text);

// Width of the pieces drawn one after the other.
int PiecesWidth(HDC dc, const std::vector<TextPiece>& pieces);

// Measures with the same fonts and fallback the painter draws with, so the layout and the
// painting agree.
html::Measurer GdiMeasurer();

}  // namespace media::win32

#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Accelerator.h"
#include "ui/SpeedButton.h"
#include "ui/headless/Host.h"

// A button's picture as the program carries it: a bitmap resource of that name, `states`
// pictures of size x size side by side (the normal one first, then the disabled one: the shape
// in grey over its white highlight), its transparent colour, fuchsia, in the bottom-left pixel.
inline void ExpectGlyph(const ui::SpeedButton& b, const std::string& name, int states, int size) {
    SCOPED_TRACE(name);
    const ui::Picture& g = b.Glyph();
    EXPECT_EQ(g.ResourceName(), name);
    EXPECT_EQ(b.NumGlyphs(), states);
    ASSERT_EQ(g.Width(), states * size);
    ASSERT_EQ(g.Height(), size);
    ASSERT_EQ(g.Pixels().size(), size_t(states * size * size));
    auto at = [&](int x, int y) { return g.Pixels()[size_t(y) * g.Width() + x] & 0xFFFFFF; };
    const uint32_t key = 0xFF00FF, grey = 0x808080, white = 0xFFFFFF;
    EXPECT_EQ(at(0, size - 1), key);
    int shown = 0, coloured = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t p = at(x, y);
            shown += p != key;
            coloured += p != key && p != grey && p != white && p != 0xC0C0C0;
        }
    EXPECT_GT(shown, size * size / 8) << "the picture covers the button's glyph";
    EXPECT_GT(coloured, size * size / 20) << "in colour";
    if (states < 2) return;
    int greys = 0, others = 0;
    for (int y = 0; y < size; ++y)
        for (int x = size; x < 2 * size; ++x) {
            const uint32_t p = at(x, y);
            greys += p == grey;
            others += p != key && p != grey && p != white;
        }
    EXPECT_GT(greys, size * size / 10) << "the disabled picture shows the shape in grey";
    EXPECT_EQ(others, 0) << "the disabled picture has no colour but grey and white";
}

// The pixels of one state, for comparing pictures.
inline std::vector<uint32_t> GlyphState(const ui::SpeedButton& b, int state) {
    const ui::Picture& g = b.Glyph();
    const int w = g.Width() / std::max(1, b.NumGlyphs());
    std::vector<uint32_t> out;
    for (int y = 0; y < g.Height(); ++y)
        for (int x = state * w; x < (state + 1) * w; ++x) out.push_back(g.Pixels()[size_t(y) * g.Width() + x]);
    return out;
}

// Whether one state of the picture, the spacing and the caption fit the button side by side.
inline bool GlyphAndCaptionFit(const ui::SpeedButton& b) {
    const int text = ui::headless::Host::Measure(b.Font(), ui::StripAccelerator(b.Caption()), 0).width;
    return b.Glyph().Width() / std::max(1, b.NumGlyphs()) + b.Spacing() + text <= b.Width();
}

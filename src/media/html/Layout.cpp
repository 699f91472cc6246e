/*
 * Turns a parsed Document into absolutely positioned texts, images, rules and frames.
 * LayoutDocument drives one BlockLayout that writes into a PageLayout. Text lines go through
 * Atoms, which splits runs into blanks, double-byte characters, single-byte words and pieces of
 * over-wide words, then through HardLine for greedy wrapping and Place for the baseline and
 * output. A table cell is laid out by a nested BlockLayout into its own PageLayout at y 0, and
 * Append then shifts it down so it sits centred in its row. All sums pass through Fit, which keeps
 * coordinates bounded.
 */
#include "media/html/Layout.h"

#include <algorithm>

#include "base/Gbk.h"

namespace media::html {

namespace {

constexpr int kRuleMargin = 8;
constexpr int kRuleHeight = 2;

// Every position and size is kept within +-kMaxExtent px, so that sums of a few of them, worked
// in long long, never overflow whatever sizes a page asks for.
constexpr long long kMaxExtent = 1 << 26;
// 1 << 26 is 67,108,864. Values are clamped to that range before narrowing to int, so the cast
// never truncates.
int Fit(long long v) { return static_cast<int>(std::clamp(v, -kMaxExtent, kMaxExtent)); }

// No line starts with closing punctuation, none ends with opening punctuation.
constexpr const char* kNoStart[] = {"，", "。", "：", "；", "！", "？", "）", "》", "】", "、", "”", "’", "」", "…"};
constexpr const char* kNoEnd[] = {"（", "《", "【", "“", "‘", "「"};

// A linear scan using whole-string equality. Callers pass a two-byte GBK character, so only a
// double-byte entry can match.
bool InList(std::string_view ch, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (ch == list[i]) return true;
    return false;
}

// The unit the wrapper places. item indexes line.items. begin and end are byte offsets into that
// item's text and stay 0 for an image. width is measured for this atom alone.
struct Atom {
    size_t item = 0;
    size_t begin = 0, end = 0;  // bytes of the item's text
    int width = 0;
    bool space = false, wide = false, image = false, no_start = false, no_end = false;
    bool piece = false;  // a character cut out of a word too wide for a line
};

class BlockLayout {
public:
    BlockLayout(const Measurer& m, PageLayout& out) : m_(m), out_(out) {}

    // Lays the blocks out from (x, y) in `width` px; returns the y below them.
    int Blocks(const std::vector<Block>& blocks, int x, int y, int width) {
        width = std::max(1, width);
        for (const Block& b : blocks) {
            switch (b.kind) {
                case Block::Kind::Text:
                    for (const Line& line : b.lines) y = HardLine(line, b.style, x, y, width);
                    break;
                case Block::Kind::Rule:
                    y = Fit(static_cast<long long>(y) + kRuleMargin);
                    out_.rules.push_back({x, y, width, kRuleHeight});
                    y = Fit(static_cast<long long>(y) + kRuleHeight + kRuleMargin);
                    break;
                case Block::Kind::Table:
                    y = TableBlock(b.table, x, y, width);
                    break;
            }
        }
        return y;
    }

private:
    // A break may fall between atoms k-1 and k whenever either is a blank, even before closing
    // punctuation, because the blank test comes first. Otherwise there is no break before a
    // no_start or after a no_end character. Two pieces of one cut word may break, and any other
    // pair only next to a double-byte character or an image. So adjacent single-byte words from
    // two items with no blank between ("ab" bold then "cd") never break.
    bool BreakBefore(const std::vector<Atom>& atoms, size_t k) const {
        if (k == 0) return false;
        const Atom& a = atoms[k];
        const Atom& prev = atoms[k - 1];
        if (a.space || prev.space) return true;
        if (a.no_start || prev.no_end) return false;
        if (a.piece && prev.piece && a.item == prev.item) return true;
        return a.wide || prev.wide || a.image || prev.image;
    }

    // A single-byte run stops at a blank or a double-byte character, so "ab cd" gives "ab", " "
    // and "cd". An image atom's width includes its border on both sides.
    std::vector<Atom> Atoms(const Line& line, int width) const {
        std::vector<Atom> atoms;
        for (size_t i = 0; i < line.items.size(); ++i) {
            const Inline& item = line.items[i];
            if (item.kind == Inline::Kind::Image) {
                Atom a;
                a.item = i;
                a.image = true;
                a.width = Fit(item.image.width + 2LL * item.image.border);
                atoms.push_back(a);
                continue;
            }
            const std::string& t = item.text;
            for (size_t p = 0; p < t.size();) {
                Atom a;
                a.item = i;
                a.begin = p;
                if (t[p] == ' ') {
                    a.space = true;
                    p += 1;
                } else if (base::GbkCharLength(t, p) == 2) {
                    a.wide = true;
                    p += 2;
                    std::string_view ch(t.data() + a.begin, 2);
                    a.no_start = InList(ch, kNoStart, std::size(kNoStart));
                    a.no_end = InList(ch, kNoEnd, std::size(kNoEnd));
                } else {
                    while (p < t.size() && t[p] != ' ' && base::GbkCharLength(t, p) == 1) ++p;
                }
                a.end = p;
                a.width = Fit(m_.text_width(item.style, std::string_view(t).substr(a.begin, a.end - a.begin)));
                // Only a word with more than one byte is cut. A single character wider than the
                // line stays whole and overflows.
                if (!a.space && !a.wide && a.width > width && a.end - a.begin > 1) {
                    // A word wider than the line is cut between its characters.
                    for (size_t q = a.begin; q < a.end; ++q) {
                        Atom c = a;
                        c.begin = q;
                        c.end = q + 1;
                        c.piece = true;
                        c.width = Fit(m_.text_width(item.style, std::string_view(t).substr(q, 1)));
                        atoms.push_back(c);
                    }
                    continue;
                }
                atoms.push_back(a);
            }
        }
        return atoms;
    }

    // One pass over the atoms: the last place a line may break is kept as the line fills, so
    // that a line without any (a run of closing punctuation) costs no rescans.
    int HardLine(const Line& line, const TextStyle& strut, int x0, int y, int width) {
        // current holds the indexes of atoms on the line being filled, and x is their summed
        // width. When the next atom would overflow a non-empty line, the line breaks before that
        // atom if BreakBefore allows. Otherwise it breaks at last_break. With neither, the atom
        // joins the line and the line overflows.
        std::vector<Atom> atoms = Atoms(line, width);
        std::vector<size_t> current;
        size_t last_break = std::string::npos;  // index into current; never 0
        long long x = 0;
        bool wrapped = false;
        for (size_t k = 0; k < atoms.size(); ++k) {
            const Atom& a = atoms[k];
            // A blank at the start of a wrapped line is dropped. Blanks before the first line are
            // kept.
            if (current.empty() && a.space && wrapped) continue;
            if (!current.empty() && x + a.width > width) {
                size_t p = BreakBefore(atoms, k) ? current.size() : last_break;
                if (p != std::string::npos) {
                    // Atoms after the break point move on to start the next line.
                    std::vector<size_t> carry(current.begin() + static_cast<std::ptrdiff_t>(p), current.end());
                    current.resize(p);
                    y = Place(line, atoms, current, strut, x0, y);
                    wrapped = true;
                    while (!carry.empty() && atoms[carry.front()].space) carry.erase(carry.begin());
                    current = std::move(carry);
                    // Nothing carried had a break before it: the break taken was the last one.
                    last_break = std::string::npos;
                    // j starts at 1, so a break before the new line's first atom is never
                    // recorded. This keeps last_break from ever being 0, which would empty the
                    // line.
                    for (size_t j = 1; j < current.size(); ++j)
                        if (BreakBefore(atoms, current[j])) last_break = j;
                    x = 0;
                    for (size_t id : current) x += atoms[id].width;
                    // An overflowing blank that leaves nothing carried is dropped rather than
                    // starting the new line.
                    if (a.space && current.empty()) continue;
                }
            }
            // The break before the atom about to be appended is remembered. At the next overflow
            // it is the latest legal split.
            if (!current.empty() && BreakBefore(atoms, k)) last_break = current.size();
            current.push_back(k);
            x += a.width;
        }
        // An empty Line that never wrapped still yields one strut-high line. An empty remainder
        // after a wrap adds nothing.
        if (!current.empty() || !wrapped) y = Place(line, atoms, current, strut, x0, y);
        return y;
    }

    // Places one line of atoms with its top at y; returns the y below it.
    int Place(const Line& line, const std::vector<Atom>& atoms, std::vector<size_t> ids, const TextStyle& strut,
              int x0, int y) {
        while (!ids.empty() && atoms[ids.back()].space) ids.pop_back();
        // Line metrics start from the block's own font, so every line is at least that high.
        // Example with SimpleMeasurer at size 16: ascent 12, descent 4.
        FontMetrics sm = m_.metrics(strut);
        int ascent = sm.ascent, descent = sm.height - sm.ascent;
        for (size_t id : ids) {
            const Atom& a = atoms[id];
            const Inline& item = line.items[a.item];
            if (a.image) {
                // An image raises only the ascent: image height plus two borders. Its bottom
                // border rests on the baseline.
                ascent = std::max(ascent, Fit(item.image.height + 2LL * item.image.border));
            } else {
                FontMetrics fm = m_.metrics(item.style);
                ascent = std::max(ascent, fm.ascent);
                descent = std::max(descent, fm.height - fm.ascent);
            }
        }
        // Every atom of the line shares this baseline. Texts hang from it by their own ascent, and
        // images stand on it.
        const int baseline = Fit(static_cast<long long>(y) + ascent);
        long long x = x0;
        for (size_t i = 0; i < ids.size();) {
            const Atom& a = atoms[ids[i]];
            const Inline& item = line.items[a.item];
            if (a.image) {
                const ImageRef& img = item.image;
                // x and y are the picture inside its border. The top is the baseline less the
                // height and the bottom border.
                out_.images.push_back({Fit(x + img.border), Fit(static_cast<long long>(baseline) - img.height - img.border),
                                       img.width, img.height, img.border, item.style.color, img.path});
                x += a.width;
                ++i;
                continue;
            }
            // Neighbouring pieces of one run are drawn as one text.
            size_t j = i;
            long long w = 0;
            while (j < ids.size() && atoms[ids[j]].item == a.item && !atoms[ids[j]].image &&
                   (j == i || atoms[ids[j]].begin == atoms[ids[j - 1]].end)) {
                w += atoms[ids[j]].width;
                ++j;
            }
            FontMetrics fm = m_.metrics(item.style);
            PlacedText t;
            t.x = Fit(x);
            t.y = Fit(static_cast<long long>(baseline) - fm.ascent);
            t.width = Fit(w);
            t.height = fm.height;
            t.baseline = baseline;
            t.style = item.style;
            t.text = item.text.substr(a.begin, atoms[ids[j - 1]].end - a.begin);
            out_.texts.push_back(std::move(t));
            x += w;
            i = j;
        }
        return Fit(static_cast<long long>(baseline) + descent);
    }

    int TableBlock(const Table& t, int x, int y, int available) {
        long long width = available;
        // Example: 50% of 584 available px gives 292. A px width is taken as written, clamped by
        // Fit only.
        if (t.width > 0) width = t.width_is_percent ? static_cast<long long>(available) * t.width / 100 : t.width;
        width = Fit(width);
        size_t columns = 1;
        // The column count is the most cells in any row, and at least 1. A row with fewer cells
        // leaves the space on its right empty.
        for (const Row& r : t.rows) columns = std::max(columns, r.cells.size());
        const long long n = static_cast<long long>(columns);
        const long long b = t.border, cb = t.border > 0 ? 1 : 0, s = t.cell_spacing, p = t.cell_padding;
        // Example: width 292, border 1, spacing 2, padding 1, two columns. cb is 1, so inner = 292
        // - 2 - 6 - 8 = 276, and each column is 138.
        const int inner = Fit(std::max(0LL, width - 2 * b - (n + 1) * s - n * 2 * (p + cb)));
        const int column = static_cast<int>(inner / n);
        const int top = y;
        long long yy = y + b + s;
        for (const Row& r : t.rows) {
            // An empty row takes no height and no spacing.
            if (r.cells.empty()) continue;
            struct Placed {
                PageLayout content;
                int x, content_height, cell_width;
            };
            std::vector<Placed> cells;
            long long row_height = 0;
            long long cx = x + b + s;
            for (size_t c = 0; c < r.cells.size(); ++c) {
                // The last column also takes the remainder of the division. Example: inner 277
                // over 2 gives 138 and 139.
                const int cw = Fit(column + (c + 1 == columns ? inner - static_cast<long long>(column) * n : 0));
                Placed placed{{}, Fit(cx), 0, Fit(cw + 2 * (p + cb))};
                BlockLayout inside(m_, placed.content);
                // Content is laid out from y 0 into the cell's own layout, so it can be shifted
                // once the row's height is known. Its x is already final.
                placed.content_height = inside.Blocks(r.cells[c].blocks, Fit(cx + cb + p), 0, cw);
                row_height = std::max(row_height, placed.content_height + 2 * (p + cb));
                cx = Fit(cx + placed.cell_width + s);
                cells.push_back(std::move(placed));
            }
            row_height = Fit(row_height);
            for (Placed& c : cells) {
                // The cell's spare height is split evenly. Example: a row 40 high, content 20,
                // padding 1, cb 1 leaves 16 spare, so dy = row top + 2 + 8.
                const int dy = Fit(yy + cb + p + (row_height - 2 * (p + cb) - c.content_height) / 2);
                Append(c.content, dy);
                if (cb > 0)
                    out_.frames.push_back({{c.x, Fit(yy), Fit(static_cast<long long>(c.x) + c.cell_width), Fit(yy + row_height)}, 1, true});
            }
            yy = Fit(yy + row_height + s);
        }
        yy = Fit(yy + b);
        // The outer raised frame wraps from the table's top to below its bottom border. It is
        // drawn only when border > 0.
        if (b > 0) out_.frames.push_back({{x, top, Fit(x + width), static_cast<int>(yy)}, t.border, false});
        return static_cast<int>(yy);
    }

    // Entries are shifted by dy and moved into out_, leaving from's texts and images moved-from. x
    // values are not touched.
    void Append(PageLayout& from, int dy) {
        for (PlacedText& t : from.texts) {
            t.y = Fit(static_cast<long long>(t.y) + dy);
            t.baseline = Fit(static_cast<long long>(t.baseline) + dy);
            out_.texts.push_back(std::move(t));
        }
        for (PlacedImage& i : from.images) {
            i.y = Fit(static_cast<long long>(i.y) + dy);
            out_.images.push_back(std::move(i));
        }
        for (PlacedRule& r : from.rules) {
            r.y = Fit(static_cast<long long>(r.y) + dy);
            out_.rules.push_back(r);
        }
        for (PlacedFrame& f : from.frames) {
            f.rect.top = Fit(static_cast<long long>(f.rect.top) + dy);
            f.rect.bottom = Fit(static_cast<long long>(f.rect.bottom) + dy);
            out_.frames.push_back(f);
        }
    }

    const Measurer& m_;
    PageLayout& out_;
};

}  // namespace

// Example at size 16: "ab" measures 16, one double-byte character measures 16, and a line is 16
// high with ascent 12.
Measurer SimpleMeasurer() {
    Measurer m;
    m.text_width = [](const TextStyle& style, std::string_view gbk) {
        long long w = 0;
        for (size_t i = 0; i < gbk.size();) {
            size_t n = base::GbkCharLength(gbk, i);
            w += n == 2 ? style.size : style.size / 2;
            i += n;
        }
        return Fit(w);
    };
    m.metrics = [](const TextStyle& style) { return FontMetrics{style.size, style.size * 4 / 5}; };
    return m;
}

PageLayout LayoutDocument(const Document& doc, int width, const Measurer& measurer) {
    PageLayout out;
    out.width = width;
    out.background = doc.background;
    BlockLayout layout(measurer, out);
    // Content starts at (8, 8) and is 16 px narrower than the view. The page height is the bottom
    // of the last block plus 8. A view narrower than 16 px still lays out, because Blocks raises
    // the width to at least 1.
    out.height = Fit(layout.Blocks(doc.blocks, kBodyMargin, kBodyMargin, Fit(width - 2LL * kBodyMargin)) + kBodyMargin);
    return out;
}

}  // namespace media::html

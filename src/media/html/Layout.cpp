#include "media/html/Layout.h"

#include <algorithm>

#include "base/Gbk.h"

namespace media::html {

namespace {

constexpr int kRuleMargin = 8;
constexpr int kRuleHeight = 2;

// No line starts with closing punctuation, none ends with opening punctuation.
constexpr const char* kNoStart[] = {"，", "。", "：", "；", "！", "？", "）", "》", "】", "、", "”", "’", "」", "…"};
constexpr const char* kNoEnd[] = {"（", "《", "【", "“", "‘", "「"};

bool InList(std::string_view ch, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (ch == list[i]) return true;
    return false;
}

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
                    y += kRuleMargin;
                    out_.rules.push_back({x, y, width, kRuleHeight});
                    y += kRuleHeight + kRuleMargin;
                    break;
                case Block::Kind::Table:
                    y = TableBlock(b.table, x, y, width);
                    break;
            }
        }
        return y;
    }

private:
    bool BreakBefore(const std::vector<Atom>& atoms, size_t k) const {
        if (k == 0) return false;
        const Atom& a = atoms[k];
        const Atom& prev = atoms[k - 1];
        if (a.space || prev.space) return true;
        if (a.no_start || prev.no_end) return false;
        if (a.piece && prev.piece && a.item == prev.item) return true;
        return a.wide || prev.wide || a.image || prev.image;
    }

    std::vector<Atom> Atoms(const Line& line, int width) const {
        std::vector<Atom> atoms;
        for (size_t i = 0; i < line.items.size(); ++i) {
            const Inline& item = line.items[i];
            if (item.kind == Inline::Kind::Image) {
                Atom a;
                a.item = i;
                a.image = true;
                a.width = item.image.width + 2 * item.image.border;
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
                a.width = m_.text_width(item.style, std::string_view(t).substr(a.begin, a.end - a.begin));
                if (!a.space && !a.wide && a.width > width && a.end - a.begin > 1) {
                    // A word wider than the line is cut between its characters.
                    for (size_t q = a.begin; q < a.end; ++q) {
                        Atom c = a;
                        c.begin = q;
                        c.end = q + 1;
                        c.piece = true;
                        c.width = m_.text_width(item.style, std::string_view(t).substr(q, 1));
                        atoms.push_back(c);
                    }
                    continue;
                }
                atoms.push_back(a);
            }
        }
        return atoms;
    }

    int HardLine(const Line& line, const TextStyle& strut, int x0, int y, int width) {
        std::vector<Atom> atoms = Atoms(line, width);
        std::vector<size_t> current;
        int x = 0;
        bool wrapped = false;
        auto sum = [&](const std::vector<size_t>& ids) {
            int w = 0;
            for (size_t id : ids) w += atoms[id].width;
            return w;
        };
        for (size_t k = 0; k < atoms.size(); ++k) {
            const Atom& a = atoms[k];
            if (current.empty() && a.space && wrapped) continue;
            if (!current.empty() && x + a.width > width) {
                size_t p = std::string::npos;
                if (BreakBefore(atoms, k)) {
                    p = current.size();
                } else {
                    for (size_t j = current.size(); j-- > 1;)
                        if (BreakBefore(atoms, current[j])) {
                            p = j;
                            break;
                        }
                }
                if (p != std::string::npos) {
                    std::vector<size_t> carry(current.begin() + static_cast<std::ptrdiff_t>(p), current.end());
                    current.resize(p);
                    y = Place(line, atoms, current, strut, x0, y);
                    wrapped = true;
                    while (!carry.empty() && atoms[carry.front()].space) carry.erase(carry.begin());
                    current = std::move(carry);
                    x = sum(current);
                    if (a.space && current.empty()) continue;
                }
            }
            current.push_back(k);
            x += a.width;
        }
        if (!current.empty() || !wrapped) y = Place(line, atoms, current, strut, x0, y);
        return y;
    }

    // Places one line of atoms with its top at y; returns the y below it.
    int Place(const Line& line, const std::vector<Atom>& atoms, std::vector<size_t> ids, const TextStyle& strut,
              int x0, int y) {
        while (!ids.empty() && atoms[ids.back()].space) ids.pop_back();
        FontMetrics sm = m_.metrics(strut);
        int ascent = sm.ascent, descent = sm.height - sm.ascent;
        for (size_t id : ids) {
            const Atom& a = atoms[id];
            const Inline& item = line.items[a.item];
            if (a.image) {
                ascent = std::max(ascent, item.image.height + 2 * item.image.border);
            } else {
                FontMetrics fm = m_.metrics(item.style);
                ascent = std::max(ascent, fm.ascent);
                descent = std::max(descent, fm.height - fm.ascent);
            }
        }
        int baseline = y + ascent;
        int x = x0;
        for (size_t i = 0; i < ids.size();) {
            const Atom& a = atoms[ids[i]];
            const Inline& item = line.items[a.item];
            if (a.image) {
                const ImageRef& img = item.image;
                out_.images.push_back({x + img.border, baseline - img.height - img.border, img.width, img.height,
                                       img.border, item.style.color, img.path});
                x += a.width;
                ++i;
                continue;
            }
            // Neighbouring pieces of one run are drawn as one text.
            size_t j = i;
            int w = 0;
            while (j < ids.size() && atoms[ids[j]].item == a.item && !atoms[ids[j]].image &&
                   (j == i || atoms[ids[j]].begin == atoms[ids[j - 1]].end)) {
                w += atoms[ids[j]].width;
                ++j;
            }
            FontMetrics fm = m_.metrics(item.style);
            PlacedText t;
            t.x = x;
            t.y = baseline - fm.ascent;
            t.width = w;
            t.height = fm.height;
            t.baseline = baseline;
            t.style = item.style;
            t.text = item.text.substr(a.begin, atoms[ids[j - 1]].end - a.begin);
            out_.texts.push_back(std::move(t));
            x += w;
            i = j;
        }
        return baseline + descent;
    }

    int TableBlock(const Table& t, int x, int y, int available) {
        int width = available;
        if (t.width > 0) width = t.width_is_percent ? available * t.width / 100 : t.width;
        size_t columns = 1;
        for (const Row& r : t.rows) columns = std::max(columns, r.cells.size());
        const int n = static_cast<int>(columns);
        const int b = t.border, cb = t.border > 0 ? 1 : 0, s = t.cell_spacing, p = t.cell_padding;
        int inner = std::max(0, width - 2 * b - (n + 1) * s - n * 2 * (p + cb));
        int column = inner / n;
        int top = y;
        y += b + s;
        for (const Row& r : t.rows) {
            if (r.cells.empty()) continue;
            struct Placed {
                PageLayout content;
                int x, content_height, cell_width;
            };
            std::vector<Placed> cells;
            int row_height = 0;
            int cx = x + b + s;
            for (size_t c = 0; c < r.cells.size(); ++c) {
                int cw = column + (c + 1 == columns ? inner - column * n : 0);
                Placed placed{{}, cx, 0, cw + 2 * (p + cb)};
                BlockLayout inside(m_, placed.content);
                placed.content_height = inside.Blocks(r.cells[c].blocks, cx + cb + p, 0, cw);
                row_height = std::max(row_height, placed.content_height + 2 * (p + cb));
                cx += placed.cell_width + s;
                cells.push_back(std::move(placed));
            }
            for (Placed& c : cells) {
                int dy = y + cb + p + (row_height - 2 * (p + cb) - c.content_height) / 2;
                Append(c.content, dy);
                if (cb > 0) out_.frames.push_back({{c.x, y, c.x + c.cell_width, y + row_height}, 1, true});
            }
            y += row_height + s;
        }
        y += b;
        if (b > 0) out_.frames.push_back({{x, top, x + width, y}, b, false});
        return y;
    }

    void Append(PageLayout& from, int dy) {
        for (PlacedText& t : from.texts) {
            t.y += dy;
            t.baseline += dy;
            out_.texts.push_back(std::move(t));
        }
        for (PlacedImage& i : from.images) {
            i.y += dy;
            out_.images.push_back(std::move(i));
        }
        for (PlacedRule& r : from.rules) {
            r.y += dy;
            out_.rules.push_back(r);
        }
        for (PlacedFrame& f : from.frames) {
            f.rect.top += dy;
            f.rect.bottom += dy;
            out_.frames.push_back(f);
        }
    }

    const Measurer& m_;
    PageLayout& out_;
};

}  // namespace

Measurer SimpleMeasurer() {
    Measurer m;
    m.text_width = [](const TextStyle& style, std::string_view gbk) {
        int w = 0;
        for (size_t i = 0; i < gbk.size();) {
            size_t n = base::GbkCharLength(gbk, i);
            w += n == 2 ? style.size : style.size / 2;
            i += n;
        }
        return w;
    };
    m.metrics = [](const TextStyle& style) { return FontMetrics{style.size, style.size * 4 / 5}; };
    return m;
}

PageLayout LayoutDocument(const Document& doc, int width, const Measurer& measurer) {
    PageLayout out;
    out.width = width;
    out.background = doc.background;
    BlockLayout layout(measurer, out);
    out.height = layout.Blocks(doc.blocks, kBodyMargin, kBodyMargin, width - 2 * kBodyMargin) + kBodyMargin;
    return out;
}

}  // namespace media::html

/*
 * Parses CSS text from style attributes and <style> elements into property/value pairs, and
 * applies the four properties the view uses (font-family, font-size, color, font-weight) to a
 * TextStyle. StripComments runs first. FindOutsideQuotes then splits on "{", "}", ";" and ":"
 * while stepping whole GBK characters, so a trail byte is never taken for punctuation.
 * StyleSheet::Parse keeps one Rule per element-name selector, each with its own copy of the
 * block's declarations, and Apply replays them in stored order, so a later rule overwrites an
 * earlier one. ParseColor and FontSizeFromAttribute also serve the HTML attributes that the tree
 * builder reads.
 */
#include "media/html/StyleSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Gbk.h"
#include "base/Text.h"

namespace media::html {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Drops every byte at or below 32, control characters included, which is a wider set than IsSpace.
// GBK lead and trail bytes are all above that range, so no character is ever cut in half.
std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// Removes /* ... */ comments and the "<!--" / "-->" that old pages wrap style text in.
std::string StripComments(std::string_view css) {
    std::string out;
    for (size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            out += ' ';
        } else if (css.compare(i, 4, "<!--") == 0) {
            i += 4;
        } else if (css.compare(i, 3, "-->") == 0) {
            i += 3;
        } else {
            // Copying a whole character means a trail byte that equals "/", "<" or "-" can never
            // start one of the matches above.
            size_t n = base::GbkCharLength(css, i);
            out.append(css.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The first occurrence of `c` outside quoted strings, walking GBK characters (a trail byte may
// look like "{" or "}"); npos when there is none.
size_t FindOutsideQuotes(std::string_view s, char c, size_t from = 0) {
    // Inside quotes only the same quote character ends the string. An unclosed quote therefore
    // hides every later `c`, and the search returns npos.
    char quote = 0;
    for (size_t i = from; i < s.size(); i += base::GbkCharLength(s, i)) {
        char ch = s[i];
        if (quote != 0) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

void AddDeclaration(std::string_view piece, std::vector<Declaration>& out) {
    while (true) {
        size_t colon = FindOutsideQuotes(piece, ':');
        // A piece with no colon, such as "bold" or an empty piece from ";;", adds nothing.
        if (colon == std::string_view::npos) return;
        std::string name = base::LowerCase(TrimView(piece.substr(0, colon)));
        std::string_view rest = piece.substr(colon + 1);
        // A second "name:" inside the value means a ";" was left out: split before that name.
        size_t next = FindOutsideQuotes(rest, ':');
        size_t cut = std::string_view::npos;
        if (next != std::string_view::npos) {
            size_t e = next;
            while (e > 0 && IsSpace(rest[e - 1])) --e;
            size_t b = e;
            while (b > 0 && IsIdent(rest[b - 1])) --b;
            // Trace of "font-family: \"宋体\" font-size: 14px": rest has a second colon, `b` walks
            // back over "font-size", and a space precedes it, so the cut falls there. The value
            // becomes "\"宋体\"" and the loop continues with "font-size: 14px". A colon after "(" or
            // inside a word like "x:y" has no space or quote before its name, so it does not split
            // the value.
            if (b < e && b > 0 && (IsSpace(rest[b - 1]) || rest[b - 1] == '"' || rest[b - 1] == '\'')) cut = b;
        }
        std::string_view value = cut == std::string_view::npos ? rest : rest.substr(0, cut);
        // A name containing anything other than letters, digits, "-" and "_" is dropped, but the
        // loop still goes on to any later piece that was cut off.
        bool plain_name = !name.empty();
        for (char c : name) plain_name = plain_name && IsIdent(c);
        if (plain_name) out.push_back({name, std::string(TrimView(value))});
        if (cut == std::string_view::npos) return;
        piece = rest.substr(cut);
    }
}

// Accepts "5", ".5" and "5.", but no sign, so a negative value fails. The unit is whatever
// follows, trimmed: "12.5pt" gives 12.5 and "pt".
bool ParseNumber(std::string_view text, double& value, std::string_view& unit) {
    size_t i = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    // strtod sees only the digit prefix, so the unit cannot affect the value.
    value = std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
    unit = TrimView(text.substr(i));
    return true;
}

struct NamedColor {
    const char* name;
    ui::Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", ui::kBlack},   {"maroon", ui::kMaroon}, {"green", ui::kGreen},   {"olive", ui::kOlive},
    {"navy", ui::kNavy},     {"purple", ui::kPurple}, {"teal", ui::kTeal},     {"gray", ui::kGray},
    {"grey", ui::kGray},     {"silver", ui::kSilver}, {"red", ui::kRed},       {"lime", ui::kLime},
    {"yellow", ui::kYellow}, {"blue", ui::kBlue},     {"fuchsia", ui::kFuchsia}, {"aqua", ui::kAqua},
    {"white", ui::kWhite},   {"orange", ui::Rgb(255, 165, 0)},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool AllHex(std::string_view s) {
    for (char c : s)
        if (HexDigit(c) < 0) return false;
    // An empty string is not hex, so a lone "#" is rejected.
    return !s.empty();
}

}  // namespace

std::vector<Declaration> ParseDeclarations(std::string_view text) {
    std::vector<Declaration> out;
    std::string clean = StripComments(text);
    std::string_view s = clean;
    while (!s.empty()) {
        // When there is no ";", semi is npos, and substr(0, npos) hands the whole remainder to
        // AddDeclaration before the loop ends.
        size_t semi = FindOutsideQuotes(s, ';');
        AddDeclaration(s.substr(0, semi), out);
        if (semi == std::string_view::npos) break;
        s = s.substr(semi + 1);
    }
    return out;
}

void ApplyDeclaration(const Declaration& d, TextStyle& style) {
    std::string_view v = d.value;
    // "!important" changes nothing here: there is one author sheet.
    size_t bang = v.find('!');
    if (bang != std::string_view::npos) v = TrimView(v.substr(0, bang));
    if (d.property == "font-family") {
        // Only the first family of a list is used: "\"宋体\", serif" gives 宋体. An empty result
        // leaves the face unchanged.
        std::string_view first = TrimView(v.substr(0, FindOutsideQuotes(v, ',')));
        if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') && first.back() == first.front())
            first = TrimView(first.substr(1, first.size() - 2));
        else if (!first.empty() && (first.front() == '"' || first.front() == '\''))
            first = TrimView(first.substr(1));  // an unclosed quote: take what follows
        if (!first.empty()) style.face = std::string(first);
    } else if (d.property == "font-size") {
        int px;
        // The current size acts as the parent, so "1.5em" on a 12 px style gives 18.
        if (ParseFontSize(v, style.size, px)) style.size = px;
    } else if (d.property == "color") {
        ui::Color c;
        if (ParseColor(v, c)) style.color = c;
    } else if (d.property == "font-weight") {
        // Examples: "700" gives bold, "500" gives not bold, and "600px" has a unit, so it changes
        // nothing.
        std::string w = base::LowerCase(v);
        double n;
        std::string_view unit;
        if (w == "bold" || w == "bolder")
            style.bold = true;
        else if (w == "normal" || w == "lighter")
            style.bold = false;
        else if (ParseNumber(w, n, unit) && unit.empty())
            style.bold = n >= 600;
    }
}

void StyleSheet::Parse(std::string_view css) {
    std::string clean = StripComments(css);
    std::string_view s = clean;
    while (!s.empty()) {
        size_t open = FindOutsideQuotes(s, '{');
        if (open == std::string_view::npos) break;
        size_t close = FindOutsideQuotes(s, '}', open + 1);
        std::string_view selectors = s.substr(0, open);
        // An unclosed "{" takes the rest of the text as its body, and the loop stops after it.
        std::string_view body = s.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        std::vector<Declaration> decls = ParseDeclarations(body);
        while (!selectors.empty()) {
            size_t comma = selectors.find(',');
            std::string sel = base::LowerCase(TrimView(selectors.substr(0, comma)));
            bool simple = !sel.empty();
            // Only pure identifiers survive, so "p.note", "div p", "#x" and "*" add no rule.
            for (char c : sel) simple = simple && IsIdent(c);
            // Each selector of a list gets its own copy of the declarations. A block that yields
            // no declarations adds no rule.
            if (simple && !decls.empty()) rules_.push_back({sel, decls});
            if (comma == std::string_view::npos) break;
            selectors = selectors.substr(comma + 1);
        }
        if (close == std::string_view::npos) break;
        s = s.substr(close + 1);
    }
}

void StyleSheet::Apply(std::string_view tag, TextStyle& style) const {
    // Matching is an exact comparison with the stored lower-case name, so callers must pass
    // lower-case tags.
    for (const Rule& r : rules_)
        if (r.tag == tag)
            for (const Declaration& d : r.declarations) ApplyDeclaration(d, style);
}

std::vector<Declaration> StyleSheet::For(std::string_view tag) const {
    std::vector<Declaration> out;
    for (const Rule& r : rules_)
        if (r.tag == tag) out.insert(out.end(), r.declarations.begin(), r.declarations.end());
    return out;
}

bool ParseColor(std::string_view text, ui::Color& color) {
    std::string s = base::LowerCase(TrimView(text));
    // Matching quotes around the whole value are removed first: "'#ff0000'" works.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    std::string_view hex = s;
    bool hash = !hex.empty() && hex.front() == '#';
    if (hash) hex.remove_prefix(1);
    if (AllHex(hex) && hex.size() == 6) {
        // "#1a2b3c" gives Rgb(26, 43, 60). The same digits without "#" are accepted too.
        auto byte = [&](size_t i) { return HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]); };
        color = ui::Rgb(byte(0), byte(2), byte(4));
        return true;
    }
    // Three digits count only after "#"; without it, the text falls through to the names.
    if (hash && AllHex(hex) && hex.size() == 3) {
        // Multiplying by 17 repeats the digit: "#f80" gives Rgb(255, 136, 0).
        auto nib = [&](size_t i) { return HexDigit(hex[i]) * 17; };
        color = ui::Rgb(nib(0), nib(1), nib(2));
        return true;
    }
    // The text is already lower case, so "Red" matches "red".
    for (const NamedColor& n : kNamedColors)
        if (s == n.name) {
            color = n.color;
            return true;
        }
    return false;
}

bool ParseFontSize(std::string_view text, int parentPx, int& px) {
    std::string s = base::LowerCase(TrimView(text));
    struct Keyword {
        const char* name;
        int px;
    };
    static constexpr Keyword kKeywords[] = {{"xx-small", 9}, {"x-small", 10}, {"small", 13}, {"medium", 16},
                                            {"large", 18},   {"x-large", 24}, {"xx-large", 32}};
    for (const Keyword& k : kKeywords)
        if (s == k.name) {
            px = k.px;
            return true;
        }
    // Sizes are kept within reach of the layout's arithmetic, however they are nested.
    auto fit = [](double v) { return static_cast<int>(std::lround(std::min(v, double(kMaxFontSize)))); };
    if (s == "smaller" || s == "larger") {
        // From a 16 px parent, "larger" gives 19 (19.2 rounded) and "smaller" gives 13 (13.33).
        // The result is at least 1 even for a 1 px or 0 px parent.
        px = std::max(1, fit(s == "larger" ? parentPx * 1.2 : parentPx / 1.2));
        return true;
    }
    double n;
    std::string_view unit;
    if (!ParseNumber(s, n, unit)) return false;
    double v;
    // Examples: "12pt" gives 16, "1.5em" of 16 gives 24, and "120%" of 15 gives 18. Any other
    // unit, such as "cm", fails.
    if (unit.empty() || unit == "px")
        v = n;
    else if (unit == "pt")
        v = n * 96.0 / 72.0;
    else if (unit == "em")
        v = n * parentPx;
    else if (unit == "%")
        v = n * parentPx / 100.0;
    else
        return false;
    // A value under 0.5 would round to 0, so "0px" and "0.4" are refused.
    if (!(v >= 0.5)) return false;  // also NaN
    px = fit(v);
    return true;
}

bool FontSizeFromAttribute(std::string_view text, int& px) {
    static constexpr int kPx[] = {10, 13, 16, 18, 24, 32, 48};
    std::string_view s = TrimView(text);
    int sign = 0;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        sign = s.front() == '+' ? 1 : -1;
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    int n = 0;
    // Reading stops at the first non-digit, and once n reaches 100 no more digits are added, so a
    // long digit string cannot overflow.
    for (size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100; ++i) n = n * 10 + (s[i] - '0');
    // "+2" gives level 5 (24 px), "-5" gives -2 clamped to 1 (10 px), and "9" is clamped to 7 (48
    // px). A bare "+" already failed above.
    int level = sign == 0 ? n : 3 + sign * n;
    level = std::max(1, std::min(7, level));
    px = kPx[level - 1];
    return true;
}

}  // namespace media::html

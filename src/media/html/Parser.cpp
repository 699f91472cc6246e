/*
 * Tokenizes GBK HTML text in one forward pass and feeds a TreeBuilder with text, no-break spaces,
 * start and end tags and raw element content; ParseHtml returns the builder's Document. Nothing is
 * an error. A "<" that starts no well-formed tag, comment or declaration is passed on as a literal
 * "<", and an "&" naming no known entity as a literal "&". Entities become GBK by way of UTF-16.
 * U+00A0 reaches the builder as NoBreakSpace in content, but as a plain blank inside attribute
 * values and titles.
 */
#include "media/html/Parser.h"

#include <cstdint>

#include "base/Gbk.h"
#include "base/Text.h"
#include "media/html/TreeBuilder.h"

namespace media::html {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

struct Entity {
    const char* name;
    char16_t code;
};
// The named entities a page of this kind may carry; U+00A0 is the no-break space.
constexpr Entity kEntities[] = {
    {"nbsp", 0xA0},   {"lt", '<'},        {"gt", '>'},        {"amp", '&'},      {"quot", '"'},
    {"apos", '\''},   {"copy", 0xA9},     {"reg", 0xAE},      {"trade", 0x2122}, {"times", 0xD7},
    {"divide", 0xF7}, {"middot", 0xB7},   {"deg", 0xB0},      {"plusmn", 0xB1},  {"sect", 0xA7},
    {"para", 0xB6},   {"laquo", 0xAB},    {"raquo", 0xBB},    {"yen", 0xA5},     {"micro", 0xB5},
    {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bull", 0x2022},   {"larr", 0x2190},  {"rarr", 0x2192},
    {"uarr", 0x2191}, {"darr", 0x2193},   {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},
    {"ensp", 0xA0},   {"emsp", 0xA0},     {"thinsp", 0xA0},
};
// Old pages leave the ";" out after these; browsers accept them so.
constexpr const char* kLegacyNames[] = {"nbsp", "lt", "gt", "amp", "quot", "copy", "reg"};

// An entity at text[pos] ("&..."): its code point and length, or 0 when it is not one.
size_t MatchEntity(std::string_view text, size_t pos, char32_t& code) {
    size_t i = pos + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        size_t start = i;
        char32_t v = 0;
        for (; i < text.size(); ++i) {
            char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
            if (d < 0) break;
            // Digits go on being consumed, but v stops growing once it passes 0x10FFFF, so a long
            // run cannot wrap around. Example: "&#65;" gives 'A' with length 5. "&#x;" has no
            // digits and gives 0.
            if (v <= 0x10FFFF) v = v * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        if (i == start) return 0;
        if (i < text.size() && text[i] == ';') ++i;
        // Zero, values beyond Unicode and surrogates all become U+FFFD, the replacement character.
        code = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? 0xFFFD : v;
        return i - pos;
    }
    size_t start = i;
    while (i < text.size() && IsAlnum(text[i]) && i - start < 12) ++i;
    std::string_view name = text.substr(start, i - start);
    if (name.empty()) return 0;
    bool semicolon = i < text.size() && text[i] == ';';
    for (const Entity& e : kEntities) {
        if (name != e.name) continue;
        // Without ";" only the legacy names count. So "&amp x" decodes, while "&hellip x" stays as
        // text.
        if (!semicolon) {
            bool legacy = false;
            for (const char* l : kLegacyNames) legacy = legacy || name == l;
            if (!legacy) return 0;
        }
        code = e.code;
        return i - pos + (semicolon ? 1 : 0);
    }
    // "&nbspx": an old name followed directly by more letters still counts, as in browsers.
    for (const char* l : kLegacyNames) {
        std::string_view legacy(l);
        if (name.size() > legacy.size() && name.substr(0, legacy.size()) == legacy) {
            for (const Entity& e : kEntities)
                if (legacy == e.name) code = e.code;
            return 1 + legacy.size();
        }
    }
    return 0;
}

std::string CodeToGbk(char32_t code) {
    std::u16string u;
    // Code points above the BMP become a surrogate pair. Example: U+1F600 gives 0xF600 after
    // subtraction, then D83D DE00.
    if (code >= 0x10000) {
        code -= 0x10000;
        u += static_cast<char16_t>(0xD800 + (code >> 10));
        u += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        u += static_cast<char16_t>(code);
    }
    return base::Utf16ToGbk(u);
}

// Entities decoded; a no-break space becomes " " (attribute values, titles).
std::string DecodeEntities(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t code;
        size_t n = text[i] == '&' ? MatchEntity(text, i, code) : 0;
        if (n == 0) {
            out += text[i++];
            continue;
        }
        // In attribute values and titles a no-break space becomes an ordinary blank, unlike in
        // content.
        out += code == 0xA0 ? std::string(" ") : CodeToGbk(code);
        i += n;
    }
    return out;
}

class Tokenizer {
public:
    Tokenizer(std::string_view text, TreeBuilder& builder) : s_(text), b_(builder) {}

    void Run() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '<') {
                // A failed Markup consumes nothing, so the "<" is emitted here and scanning
                // resumes at the next byte.
                if (!Markup()) Characters("<", 1);
            } else if (c == '&') {
                char32_t code;
                size_t n = MatchEntity(s_, i_, code);
                if (n == 0) {
                    Characters("&", 1);
                } else {
                    // The no-break space gets its own builder call, not text, so the builder can
                    // treat it apart from blanks.
                    if (code == 0xA0)
                        b_.NoBreakSpace();
                    else
                        b_.Text(CodeToGbk(code));
                    i_ += n;
                }
            } else {
                // A plain run reaches up to the next "<" or "&" and goes to the builder as one
                // chunk, without decoding.
                size_t end = i_;
                while (end < s_.size() && s_[end] != '<' && s_[end] != '&') ++end;
                b_.Text(s_.substr(i_, end - i_));
                i_ = end;
            }
        }
    }

private:
    void Characters(const char* text, size_t length) {
        b_.Text(std::string_view(text, length));
        i_ += length;
    }

    // Markup at s_[i_] == '<': consumes it and returns true, or returns false (and consumes
    // nothing) when it is not well formed, so that the "<" is shown as text.
    bool Markup() {
        size_t p = i_ + 1;
        if (p >= s_.size()) return false;
        // A comment runs to the first "-->". An unterminated one is not a comment: its "<" shows
        // as text and the rest is read as ordinary markup.
        if (s_.compare(p, 3, "!--") == 0) {
            size_t end = s_.find("-->", p + 3);
            if (end == std::string_view::npos) return false;
            i_ = end + 3;
            return true;
        }
        // Declarations and processing instructions are skipped to the first ">", unless a "<"
        // comes before it.
        if (s_[p] == '!' || s_[p] == '?') {
            size_t end = s_.find('>', p);
            if (end == std::string_view::npos || s_.substr(p, end - p).find('<') != std::string_view::npos) return false;
            i_ = end + 1;
            return true;
        }
        bool end_tag = s_[p] == '/';
        if (end_tag) ++p;
        if (p >= s_.size() || !IsLetter(s_[p])) return false;
        size_t name_start = p;
        while (p < s_.size() && IsAlnum(s_[p])) ++p;
        // "<b<hr>" or "a<b。": a name must end in white space, "/" or ">".
        if (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '/' && s_[p] != '>') return false;
        Tag tag;
        tag.name = base::LowerCase(s_.substr(name_start, p - name_start));
        // End tags have their attributes parsed too, so a malformed end tag also falls back to
        // text. The attributes are then dropped.
        if (!Attributes(p, tag)) return false;
        if (end_tag) {
            b_.EndTag(tag.name);
            return true;
        }
        b_.StartTag(tag);
        // Raw-text elements are read right after their start tag, before the tokenizer sees their
        // content as markup.
        if (tag.name == "title" || tag.name == "style" || tag.name == "script") RawText(tag.name);
        return true;
    }

    // Reads attributes from p to the closing ">" (i_ then follows it). False when the tag never
    // closes, or a "<" comes first: the tag was not one, most likely a stray "<" in the text.
    bool Attributes(size_t p, Tag& tag) {
        while (true) {
            while (p < s_.size() && (IsSpace(s_[p]) || s_[p] == '/')) ++p;
            if (p >= s_.size() || s_[p] == '<') return false;
            if (s_[p] == '>') {
                i_ = p + 1;
                return true;
            }
            size_t name_start = p;
            while (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '=' && s_[p] != '>' && s_[p] != '/' && s_[p] != '<')
                p += base::GbkCharLength(s_, p);
            Attribute a;
            a.name = base::LowerCase(s_.substr(name_start, p - name_start));
            size_t q = p;
            while (q < s_.size() && IsSpace(s_[q])) ++q;
            if (q < s_.size() && s_[q] == '=') {
                ++q;
                while (q < s_.size() && IsSpace(s_[q])) ++q;
                if (q >= s_.size()) return false;
                if (s_[q] == '"' || s_[q] == '\'') {
                    // A quoted value runs to the next byte equal to the opening quote. With no
                    // closing quote the whole tag fails.
                    size_t close = s_.find(s_[q], q + 1);
                    if (close == std::string_view::npos) return false;
                    a.value = DecodeEntities(s_.substr(q + 1, close - q - 1));
                    p = close + 1;
                } else {
                    size_t start = q;
                    while (q < s_.size() && !IsSpace(s_[q]) && s_[q] != '>' && s_[q] != '<') q += base::GbkCharLength(s_, q);
                    a.value = DecodeEntities(s_.substr(start, q - start));
                    p = q;
                }
            }
            // The first of repeated attributes wins. A nameless one, as from "=x", is parsed and
            // dropped.
            if (!a.name.empty() && tag.Get(a.name) == nullptr) tag.attributes.push_back(std::move(a));
        }
    }

    // The content of a title, style or script element runs to its end tag (or the end of the page).
    void RawText(const std::string& name) {
        size_t p = i_;
        size_t content_end = s_.size(), after = s_.size();
        // The end tag is matched case-insensitively and must not continue with a letter or digit,
        // so "</titles>" does not end a title. With no match, the content runs to the end of the
        // page.
        while ((p = s_.find("</", p)) != std::string_view::npos) {
            size_t q = p + 2;
            if (base::LowerCase(s_.substr(q, name.size())) == name &&
                (q + name.size() >= s_.size() || !IsAlnum(s_[q + name.size()]))) {
                content_end = p;
                size_t gt = s_.find('>', q);
                // An end tag missing its ">" consumes the rest of the page.
                after = gt == std::string_view::npos ? s_.size() : gt + 1;
                break;
            }
            p = q;
        }
        std::string_view content = s_.substr(i_, content_end - i_);
        // Only a title has its entities decoded. Style and script content reaches the builder byte
        // for byte.
        b_.RawText(name, name == "title" ? std::string_view(DecodeEntities(content)) : content);
        i_ = after;
    }

    std::string_view s_;
    TreeBuilder& b_;
    size_t i_ = 0;
};

}  // namespace

// A fresh builder is used per call, and the tokenizer runs to the end of the text before Finish.
Document ParseHtml(std::string_view gbk, std::string_view baseFolder) {
    TreeBuilder builder(baseFolder);
    Tokenizer(gbk, builder).Run();
    return builder.Finish();
}

}  // namespace media::html

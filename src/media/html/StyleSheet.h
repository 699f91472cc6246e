#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "media/html/Document.h"

namespace media::html {

// One "property: value" pair; the property in lower case, the value trimmed.
struct Declaration {
    std::string property;
    std::string value;
};

// The declarations of a block such as "font-family: 宋体; font-size: 14px". Forgiving: a missing
// ";" between two declarations ("font-family: \"宋体\" font-size: 14px") still gives both, and
// anything without a ":" is skipped.
std::vector<Declaration> ParseDeclarations(std::string_view text);

// Sets what the declaration says on the style; unknown properties and values change nothing.
// Relative font sizes (em, %, smaller, larger) are taken from the style's current size.
void ApplyDeclaration(const Declaration& d, TextStyle& style);

// The rules of <style> elements, for element-name selectors only ("td", "b", "td, th"); a rule
// with any other selector (classes, descendants) is kept out, as it can match nothing here.
class StyleSheet {
public:
    // Adds the rules of a style element's text; later rules win over earlier ones.
    void Parse(std::string_view css);
    // Applies every rule for the element (lower-case name), in order.
    void Apply(std::string_view tag, TextStyle& style) const;
    // The declarations for the element, in order (tests and diagnostics).
    std::vector<Declaration> For(std::string_view tag) const;
    bool Empty() const { return rules_.empty(); }

private:
    struct Rule {
        std::string tag;
        std::vector<Declaration> declarations;
    };
    std::vector<Rule> rules_;
};

// "#RRGGBB", "#RGB", "RRGGBB" (old pages leave out the "#") and the colour names of HTML 4
// (plus "orange" and "grey"); case does not matter. False when the text is none of these.
bool ParseColor(std::string_view text, ui::Color& color);

// The largest font size a page can ask for, px; larger sizes are taken as this.
constexpr int kMaxFontSize = 1024;

// A CSS font size: "14px", "12pt" (16 px), bare numbers as px, "1.5em", "120%", the keywords
// xx-small .. xx-large, smaller, larger; at most kMaxFontSize. False when it is none of
// these or rounds to 0.
bool ParseFontSize(std::string_view text, int parentPx, int& px);

// The <font size> attribute: 1..7, or +n / -n from the default 3; px as a browser shows them.
bool FontSizeFromAttribute(std::string_view text, int& px);

}  // namespace media::html

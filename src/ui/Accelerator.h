#pragma once
#include <string>
#include <string_view>

namespace ui {

// The accelerator of a caption: the character after a single "&" ("&&" is a literal "&"),
// upper-cased; 0 when the caption has none. Only ASCII characters can be accelerators.
char AcceleratorOf(std::string_view caption);
bool IsAccelerator(char c, std::string_view caption);
// The caption as shown: "&x" becomes "x", "&&" becomes "&".
std::string StripAccelerator(std::string_view caption);

}  // namespace ui

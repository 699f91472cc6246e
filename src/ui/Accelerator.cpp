/*
 * Finds and removes "&" accelerator marks in captions. Both scans step through the text with
 * base::GbkCharLength, so the second byte of a double-byte GBK character is never read as "&".
 */
#include "ui/Accelerator.h"

#include "base/Gbk.h"

namespace ui {

namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

char AcceleratorOf(std::string_view caption) {
    size_t i = 0;
    while (i < caption.size()) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            char next = caption[i + 1];
            if (next == '&') {
                i += 2;
                continue;
            }
            unsigned char u = static_cast<unsigned char>(next);
            // The first single "&" decides: "a&b" gives 'B', "&&x" gives 0, and "&" followed by a
            // space, a control byte or a GBK lead byte gives 0.
            return (u > 32 && u < 128) ? Upper(next) : 0;
        }
        i += base::GbkCharLength(caption, i);
    }
    return 0;
}

bool IsAccelerator(char c, std::string_view caption) {
    char a = AcceleratorOf(caption);
    return a != 0 && a == Upper(c);
}

std::string StripAccelerator(std::string_view caption) {
    std::string out;
    size_t i = 0;
    while (i < caption.size()) {
        // A trailing "&" stays as it is; in "&&", the first "&" is skipped and the second is
        // copied.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        size_t n = base::GbkCharLength(caption, i);
        out.append(caption.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace ui

#include "trainer/LearnerName.h"

#include <cstring>

#include "base/Gbk.h"
#include "base/Text.h"

const char* const kUnusableNameText =
    "这个名字不能用作您的文件夹名。\r\n\r\n"
    "    名字里不能有 \\ / : * ? \" < > | 和控制字符，\r\n"
    "    不能以空格或点结尾，\r\n"
    "    也不能是 CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9。\r\n\r\n"
    "    请另起一个名字！";

namespace {

bool IsReservedDeviceName(const std::string& name) {
    // The device is meant whatever follows the first dot, and blanks before it do not count.
    std::string stem = base::UpperCase(base::TrimRight(name.substr(0, name.find('.'))));
    // TrimRight also takes control characters, which are refused anyway.
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (stem == device) return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

bool IsUsableLearnerName(const std::string& name) {
    if (name.empty()) return false;
    // Character by character: a GBK trail byte may be 0x5C ("\\") or 0x7C ("|") and is no separator.
    for (size_t i = 0; i < name.size(); i += base::GbkCharLength(name, i)) {
        if (base::GbkCharLength(name, i) == 2) continue;
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
    }
    // This also refuses ".", ".." and names of blanks alone. A last byte that is a trail byte is
    // 0x40 or above, never a blank or a dot.
    const char last = name.back();
    return last != ' ' && last != '.' && !IsReservedDeviceName(name);
}

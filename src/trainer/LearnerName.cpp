#include "trainer/LearnerName.h"

#include <cstring>

#include "base/Gbk.h"
#include "base/Path.h"

const char* const kUnusableNameText =
    "这个名字不能用作您的文件夹名。\r\n\r\n"
    "    名字里不能有 \\ / : * ? \" < > | 和控制字符，\r\n"
    "    不能以空格或点结尾，\r\n"
    "    也不能是 CON、PRN、AUX、NUL、COM0～COM9、LPT0～LPT9、\r\n"
    "    CONIN$、CONOUT$ 这样的设备名，也不能是 COM 或 LPT。\r\n\r\n"
    "    请另起一个名字！";

namespace {

// The folder, the three list files and the five-line file: none may name a device ("COM" is no
// device, but its first list file "COM1.bm" is).
bool NamesADevice(const std::string& name) {
    for (const char* suffix : {"", "1.bm", "2.bm", "3.bm", ".bm"})
        if (base::IsReservedDeviceName(name + suffix)) return true;
    return false;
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
    return last != ' ' && last != '.' && !NamesADevice(name);
}

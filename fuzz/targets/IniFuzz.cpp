// The INI file as the profile functions read and write it: any file, then a write of a name and
// value that can be written, read back, and written again in place.
#include "FuzzCheck.h"
#include "base/FileStream.h"
#include "base/Gbk.h"
#include "base/IniFile.h"
#include "base/Text.h"

namespace {

bool HasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A "]" standing as a character of its own would end the section name early.
bool HasBracketCharacter(std::string_view s) {
    for (size_t i = 0; i < s.size(); i += base::GbkCharLength(s, i))
        if (s[i] == ']') return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> p = fuzz::Pieces(fuzz::Bytes(data, size), 4);
    const std::string file = std::string(p[0]), section = std::string(p[1]), key = std::string(p[2]),
                      value = std::string(p[3]);
    const std::string path = fuzz::ScratchFolder() + "x.ini";
    base::WriteFileBytes(path, file);
    base::IniFile ini(path);
    (void)ini.ReadString(section, key, "");
    (void)ini.ReadInteger(section, key, 0);
    (void)ini.SectionExists(section);
    for (const std::string& k : ini.ReadSection(section)) FUZZ_CHECK(ini.ValueExists(section, k));

    const std::string k = base::Trim(key);
    const bool writable = !HasBreak(section) && !HasBracketCharacter(section) && !HasBreak(key) &&
                          key.find('=') == std::string::npos && (k.empty() || (k[0] != ';' && k[0] != '[')) &&
                          !HasBreak(value);
    if (!writable) return 0;
    std::string expected = base::Trim(value);
    if (expected.size() >= 2 && (expected[0] == '"' || expected[0] == '\'') && expected.back() == expected[0])
        expected = expected.substr(1, expected.size() - 2);

    ini.WriteString(section, key, value);
    FUZZ_CHECK(ini.ValueExists(section, key));
    FUZZ_CHECK(ini.ReadString(section, key, "(none)") == expected);
    const std::string once = base::ReadFileBytes(path);
    // A second write finds what the first wrote: no second section or key is added.
    ini.WriteString(section, key, value);
    FUZZ_CHECK(base::ReadFileBytes(path) == once);
    FUZZ_CHECK(ini.ReadString(section, key, "(none)") == expected);
    ini.DeleteKey(section, key);
    return 0;
}

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace base {

// An INI file of GBK text, read and written as the system's private-profile functions do:
// every call goes to the file itself (nothing is cached, writes land on disk at once).
//
// Rules:
// - Lines end at CR LF, lone CR or lone LF; a line "[name]" (blanks around it allowed) starts a
//   section; "key=value" lines belong to the section above them; lines starting with ";" and
//   lines without "=" are kept but hold no key.
// - Section and key names are matched without regard to ASCII letter case and without the
//   characters of codes 0..32 at their two ends, both in the file and as asked for (so "apple "
//   and " APPLE" find "apple"); the first section and the first key of a name count. A section
//   name is split from its line at characters only: its "]" is the first that stands as a
//   character of its own, or else a "]" ending the line (a name ending in a lone lead byte).
// - A value read is the text after the first "=", without the characters of codes 0..32 at its
//   two ends, and without one pair of quotes ('"' or "'") when it starts and ends with the same
//   one; everything else is returned byte for byte.
// - A write replaces the value of an existing key in place (the text before "=" is kept as it
//   was); a new key (its name trimmed) goes after the last non-blank line of its section; a new
//   section (its name trimmed) goes at the end of the file. Every other byte of the file stays
//   as it was; new lines end in CR LF.
// - A missing file reads as empty; a write creates it (its folder must exist).
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A decimal value; the fallback when the key is absent or not a number.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The key names of a section, in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;

    // Throws base::Error ("Unable to write to <path>") when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Removes the key's line; nothing happens when it is absent.
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::string path_;
};

}  // namespace base

#include "base/IniFile.h"

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Gbk.h"
#include "base/Text.h"

namespace base {

namespace {

// One line of the file with the break that ended it, so that untouched lines are written back
// exactly as they were read.
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        size_t breakLength = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        lines.push_back({std::string(bytes.substr(start, i - start)), std::string(bytes.substr(i, breakLength))});
        i += breakLength;
        start = i;
    }
    if (start < bytes.size()) lines.push_back({std::string(bytes.substr(start)), std::string()});
    return lines;
}

bool IsBlankLine(const std::string& text) { return Trim(text).empty(); }

// The section name when the line is a section header.
bool SectionName(const std::string& text, std::string& name) {
    std::string t = Trim(text);
    if (t.empty() || t[0] != '[') return false;
    // The closing bracket is searched by characters: a GBK trail byte may be 0x5D. A name that
    // ends in a lone lead byte was written as "[name]", whose "]" reads as its trail byte: when
    // no bracket stands as a character, a "]" ending the line closes the name all the same.
    size_t close = std::string::npos;
    for (size_t i = 1; i < t.size(); i += GbkCharLength(t, i))
        if (t[i] == ']') {
            close = i;
            break;
        }
    if (close == std::string::npos && t.size() >= 2 && t.back() == ']') close = t.size() - 1;
    name = Trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// The key and the position of "=" when the line holds a key.
bool KeyOf(const std::string& text, std::string& key, size_t& equals) {
    std::string t = TrimLeft(text);
    if (t.empty() || t[0] == ';') return false;
    equals = text.find('=');  // "=" (0x3D) is never a GBK trail byte
    if (equals == std::string::npos) return false;
    key = Trim(std::string_view(text).substr(0, equals));
    return true;
}

struct Place {
    int header = -1;   // the section's header line, -1 when the section is absent
    int end = 0;       // one past the section's last line
    int key = -1;      // the key's line, -1 when absent
    size_t equals = 0;
};

// Section and key names are matched trimmed, as the profile functions match them.
Place Locate(const std::vector<Line>& lines, std::string_view sectionName, std::string_view keyName) {
    const std::string section = Trim(sectionName), key = Trim(keyName);
    Place place;
    int count = static_cast<int>(lines.size());
    std::string name;
    for (int i = 0; i < count; ++i) {
        if (SectionName(lines[i].text, name) && SameText(name, section)) {
            place.header = i;
            break;
        }
    }
    if (place.header < 0) return place;
    place.end = count;
    for (int i = place.header + 1; i < count; ++i) {
        if (SectionName(lines[i].text, name)) {
            place.end = i;
            break;
        }
        std::string k;
        size_t equals = 0;
        if (place.key < 0 && KeyOf(lines[i].text, k, equals) && SameText(k, key)) {
            place.key = i;
            place.equals = equals;
        }
    }
    return place;
}

std::vector<Line> Load(const std::string& path) {
    // A missing or unreadable file reads as empty, as the profile functions treat it.
    if (!FileExists(path)) return {};
    try {
        return SplitLines(ReadFileBytes(path));
    } catch (const Error&) {
        return {};
    }
}

void Save(const std::string& path, const std::vector<Line>& lines) {
    std::string bytes;
    for (const Line& line : lines) {
        bytes += line.text;
        bytes += line.end;
    }
    try {
        WriteFileBytes(path, bytes);
    } catch (const Error&) {
        throw Error("Unable to write to " + path);
    }
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    std::vector<Line> lines = Load(path_);
    Place place = Locate(lines, section, key);
    if (place.key < 0) return std::string(fallback);
    std::string value = Trim(std::string_view(lines[static_cast<size_t>(place.key)].text).substr(place.equals + 1));
    // One pair of quotes around the value is taken off ("x" or 'x'; a trail byte is never a quote).
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    std::string text = ReadString(section, key, "");
    return StrToIntDef(text, fallback);
}

bool IniFile::SectionExists(std::string_view section) const {
    return Locate(Load(path_), section, std::string_view()).header >= 0;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Locate(Load(path_), section, key).key >= 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<Line> lines = Load(path_);
    Place place = Locate(lines, section, std::string_view());
    std::vector<std::string> keys;
    if (place.header < 0) return keys;
    for (int i = place.header + 1; i < place.end; ++i) {
        std::string key;
        size_t equals = 0;
        if (KeyOf(lines[static_cast<size_t>(i)].text, key, equals)) keys.push_back(key);
    }
    return keys;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Line> lines = Load(path_);
    Place place = Locate(lines, section, key);
    std::string entry = Trim(key) + "=" + std::string(value);
    // A last line without its break gets one before anything is added after it.
    auto closeLine = [&](size_t index) {
        if (index < lines.size() && lines[index].end.empty()) lines[index].end = "\r\n";
    };
    if (place.key >= 0) {
        Line& line = lines[static_cast<size_t>(place.key)];
        line.text = line.text.substr(0, place.equals + 1) + std::string(value);
    } else if (place.header >= 0) {
        int after = place.end - 1;
        while (after > place.header && IsBlankLine(lines[static_cast<size_t>(after)].text)) --after;
        closeLine(static_cast<size_t>(after));
        lines.insert(lines.begin() + after + 1, Line{entry, "\r\n"});
    } else {
        if (!lines.empty()) closeLine(lines.size() - 1);
        lines.push_back({"[" + Trim(section) + "]", "\r\n"});
        lines.push_back({entry, "\r\n"});
    }
    Save(path_, lines);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, IntToStr(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    std::vector<Line> lines = Load(path_);
    Place place = Locate(lines, section, key);
    if (place.key < 0) return;
    lines.erase(lines.begin() + place.key);
    Save(path_, lines);
}

}  // namespace base

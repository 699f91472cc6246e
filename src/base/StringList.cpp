/*
 * Holds the entries in one vector and makes every index operation forgiving: reads outside the
 * list give an empty entry, writes and deletes outside it do nothing, and inserts clamp the index
 * into range. Text and SetText carry the line rules, so LoadFromFile and SaveToFile only move
 * bytes through them.
 */
#include "base/StringList.h"

#include <algorithm>

#include "base/FileStream.h"
#include "base/Text.h"

namespace base {

namespace {

// The sign is checked before the cast, so a negative index never turns into a huge size_t.
bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

// A function-local static gives operator[] a reference that stays valid for any out-of-range read.
const std::string& StringList::EmptyEntry() {
    static const std::string empty;
    return empty;
}

std::string StringList::Get(int index) const {
    return InRange(index, items_.size()) ? items_[static_cast<size_t>(index)] : std::string();
}

void StringList::Set(int index, std::string value) {
    if (InRange(index, items_.size())) items_[static_cast<size_t>(index)] = std::move(value);
}

void StringList::Add(std::string value) { items_.push_back(std::move(value)); }

void StringList::Insert(int index, std::string value) {
    // Past the end appends, before the start inserts first: never an error.
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

void StringList::Delete(int index) {
    if (InRange(index, items_.size())) items_.erase(items_.begin() + index);
}

int StringList::IndexOf(std::string_view value) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i], value)) return static_cast<int>(i);
    return -1;
}

std::string StringList::Text() const {
    size_t total = 0;
    // Each entry counts two extra bytes for its CR LF, so the one reserve covers the whole result.
    for (const std::string& item : items_) total += item.size() + 2;
    std::string text;
    text.reserve(total);
    for (const std::string& item : items_) {
        text += item;
        text += "\r\n";
    }
    return text;
}

void StringList::SetText(std::string_view text) {
    items_.clear();
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        items_.emplace_back(text.substr(start, i - start));
        // A CR followed directly by LF is one break, so "a\r\r\nb" splits into "a", "" and "b".
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // The text after the last break is an entry only when there is some.
    if (start < text.size()) items_.emplace_back(text.substr(start));
}

void StringList::LoadFromFile(const std::string& path) { SetText(ReadFileBytes(path)); }

void StringList::SaveToFile(const std::string& path) const { WriteFileBytes(path, Text()); }

}  // namespace base

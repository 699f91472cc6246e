#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace base {

// An ordered list of text lines (GBK bytes), read and written with the line rules of the
// learner files: CR LF, lone CR and lone LF end a line; every line (empty ones too) is an
// entry; a final break adds no entry; writing puts CR LF after every entry.
class StringList {
public:
    StringList() = default;
    explicit StringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Outside the list: an empty entry, no error.
    std::string Get(int index) const;
    const std::string& operator[](int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : EmptyEntry();
    }
    // Outside the list: nothing happens.
    void Set(int index, std::string value);
    void Add(std::string value);
    // An index past the end appends; a negative one inserts at the start.
    void Insert(int index, std::string value);
    // Outside the list: nothing happens.
    void Delete(int index);
    void Clear() { items_.clear(); }
    // The first entry equal to value without regard to ASCII letter case, as the class
    // library's list compares; -1 when there is none.
    int IndexOf(std::string_view value) const;

    // The whole list as text, every entry followed by CR LF; setting splits by the line rules.
    std::string Text() const;
    void SetText(std::string_view text);

    // Throws base::Error when the file cannot be opened / created.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    const std::vector<std::string>& Items() const { return items_; }
    std::vector<std::string>& Items() { return items_; }

    bool operator==(const StringList& other) const { return items_ == other.items_; }

private:
    static const std::string& EmptyEntry();

    std::vector<std::string> items_;
};

}  // namespace base

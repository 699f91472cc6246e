#include "ui/headless/Resources.h"

#include <map>

#include "base/Text.h"
#include "ui/headless/Host.h"

namespace ui::headless {

namespace {

// Filled before main by the tables' constructors: a function-local map has no order problem.
std::map<std::string, std::string>& Table() {
    static std::map<std::string, std::string> table;
    return table;
}

}  // namespace

ResourceTable::ResourceTable(std::initializer_list<Resource> entries) {
    for (const Resource& r : entries)
        Table()[base::UpperCase(r.name)] = std::string(reinterpret_cast<const char*>(r.dib), r.size);
}

bool FindTableResource(const std::string& name, std::string& dib) {
    auto it = Table().find(base::UpperCase(name));
    if (it == Table().end()) return false;
    dib = it->second;
    return true;
}

bool Host::FindBitmapResource(const std::string& name, std::string& dib) { return FindTableResource(name, dib); }

}  // namespace ui::headless

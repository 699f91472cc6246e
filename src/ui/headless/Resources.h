#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>

namespace ui::headless {

// The bitmap resources of a program built without a resource compiler: a table generated from
// the same bitmaps that the Windows program carries as resources. A table adds its entries while
// the program starts, so it is linked as an object file: from a static library nothing would
// pull it in.
struct Resource {
    const char* name;
    const unsigned char* dib;  // the bitmap file without its file header, as a resource holds it
    std::size_t size;
};

class ResourceTable {
public:
    ResourceTable(std::initializer_list<Resource> entries);
};

// The bytes of the resource of that name (case does not matter); false when no table has it.
bool FindTableResource(const std::string& name, std::string& dib);

}  // namespace ui::headless

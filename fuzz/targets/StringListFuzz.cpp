// The learner files' line rules: any bytes split into lines and written back with CR LF.
#include "FuzzCheck.h"
#include "base/FileStream.h"
#include "base/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::Bytes(data, size);
    base::StringList list;
    list.SetText(in);
    size_t bytes = 0;
    for (const std::string& item : list.Items()) {
        FUZZ_CHECK(item.find('\r') == std::string::npos && item.find('\n') == std::string::npos);
        bytes += item.size();
    }
    FUZZ_CHECK(bytes <= in.size());
    // Written and read again, the list is the same; a second round changes no byte.
    const std::string text = list.Text();
    base::StringList again;
    again.SetText(text);
    FUZZ_CHECK(again == list);
    FUZZ_CHECK(again.Text() == text);
    const std::string path = fuzz::ScratchFolder() + "list.bm";
    list.SaveToFile(path);
    base::StringList loaded;
    loaded.LoadFromFile(path);
    FUZZ_CHECK(loaded == list);
    FUZZ_CHECK(base::ReadFileBytes(path) == text);
    if (!list.Empty()) {
        const std::string first = list[0];
        FUZZ_CHECK(list.IndexOf(first) == 0);
        list.Delete(0);
        list.Insert(0, first);
        FUZZ_CHECK(list == again);
    }
    return 0;
}

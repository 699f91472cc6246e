// The bitmap header reader (the pixels are the system's to read).
#include "FuzzCheck.h"
#include "base/PictureSize.h"
#include "ui/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    if (ui::ReadBitmapSize(fuzz::Bytes(data, size), w, h)) FUZZ_CHECK(base::PictureSizeAllowed(w, h));
    return 0;
}

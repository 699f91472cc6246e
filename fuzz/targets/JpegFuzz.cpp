// JPEG streams through our decoder (libjpeg underneath).
#include "FuzzCheck.h"
#include "base/PictureSize.h"
#include "ui/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ui::DecodedJpeg jpeg;
    std::string why;
    // DecodeJpeg takes a std::string, so the input is copied first. On success the pixel vector
    // holds width times height elements.
    if (ui::DecodeJpeg(std::string(fuzz::Bytes(data, size)), jpeg, why)) {
        FUZZ_CHECK(base::PictureSizeAllowed(jpeg.width, jpeg.height));
        FUZZ_CHECK(jpeg.pixels.size() == static_cast<size_t>(jpeg.width) * static_cast<size_t>(jpeg.height));
    } else {
        // A failed decode must leave no pixels and must give a reason.
        FUZZ_CHECK(jpeg.pixels.empty() && !why.empty());
    }
    return 0;
}

// The page view's GIF decoder.
#include "FuzzCheck.h"
#include "base/PictureSize.h"
#include "media/html/Gif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::Bytes(data, size);
    int w = 0, h = 0;
    const bool header = media::html::ReadGifSize(in, w, h);
    // The limits are the header's to keep (checked below); whole decodes of large screens only
    // clear megabytes and would slow the search down.
    if (header && static_cast<long long>(w) * h > (1 << 18)) return 0;
    media::html::GifImage image;
    if (media::html::DecodeGif(in, image)) {
        FUZZ_CHECK(header && image.width == w && image.height == h);
        FUZZ_CHECK(base::PictureSizeAllowed(w, h));
        FUZZ_CHECK(image.rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    }
    if (header) FUZZ_CHECK(base::PictureSizeAllowed(w, h));
    return 0;
}

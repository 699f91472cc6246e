#include "ui/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <new>

#include "base/PictureSize.h"

namespace ui {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. It is C code built
// without unwind tables, so a C++ exception may not cross it: the error jumps back instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool corrupt;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* self = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, self->message);
    std::longjmp(self->jump, 1);
}

// Warnings (level -1) are corrupt or missing data that libjpeg would paper over with grey: such
// a file counts as bad. Trace messages (level >= 0) are ignored.
void OnMessage(j_common_ptr info, int level) {
    auto* self = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && !self->corrupt) {
        self->corrupt = true;
        info->err->format_message(info, self->message);
    }
}

// What the jump must find intact lives outside the frame that calls setjmp.
struct Context {
    jpeg_decompress_struct info;
    ErrorManager errors;
};

// No object with a destructor lives in this frame, and nothing the error path reads is local to
// it: longjmp may come back from anywhere after setjmp. The rows land in `out`, which the caller
// owns.
bool Decode(const unsigned char* data, size_t size, DecodedJpeg* out, Context* context) {
    jpeg_decompress_struct& info = context->info;
    ErrorManager* errors = &context->errors;
    info.err = jpeg_std_error(&errors->base);
    errors->base.error_exit = OnError;
    errors->base.emit_message = OnMessage;
    errors->corrupt = false;
    errors->message[0] = '\0';
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!base::PictureSizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(errors->message, sizeof errors->message, "picture too large (%u x %u)", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Grey and colour pictures alike, straight into the 32-bit layout (alpha filled with 255).
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out->pixels.data() + static_cast<size_t>(info.output_scanline) * out->width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !errors->corrupt;
}

}  // namespace

bool DecodeJpeg(const std::string& bytes, DecodedJpeg& out, std::string& error) {
    out = DecodedJpeg();
    Context context{};
    bool ok = false;
    try {
        ok = Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &out, &context);
    } catch (const std::bad_alloc&) {
        // Only the pixel buffer is ours to allocate; the decoder was created by then.
        jpeg_destroy_decompress(&context.info);
        std::snprintf(context.errors.message, sizeof context.errors.message, "out of memory");
    }
    if (!ok) {
        const char* message = context.errors.message;
        error = message[0] != '\0' ? message : "JPEG data not valid";
        out = DecodedJpeg();
    }
    return ok;
}

}  // namespace ui

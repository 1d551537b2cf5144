#include "engine/ImageDecode.h"

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

// libjpeg reports errors through longjmp; nothing with a destructor may live
// between the setjmp and the jump.
namespace {
struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    longjmp(error->jump, 1);
}

// Corrupt-data warnings are not fatal to libjpeg; the damaged part decodes grey.
void OnMessage(j_common_ptr, int) {}

// Grey stays one channel, everything else becomes RGB.
int OutputChannels(jpeg_decompress_struct& info)
{
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return 0;
    if (info.num_components == 1) {
        info.out_color_space = JCS_GRAYSCALE;
        return 1;
    }
    info.out_color_space = JCS_RGB;
    return 3;
}
} // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error)
{
    jpeg_decompress_struct info;
    JpegError jpegError;
    info.err = jpeg_std_error(&jpegError.base);
    jpegError.base.error_exit = OnError;
    jpegError.base.emit_message = OnMessage;
    std::snprintf(jpegError.message, sizeof(jpegError.message), "damaged JPEG file");
    volatile bool ok = false;
    jpeg_create_decompress(&info);
    if (setjmp(jpegError.jump) == 0) {
        jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        const int channels = OutputChannels(info);
        if (channels == 0) {
            std::snprintf(jpegError.message, sizeof(jpegError.message), "CMYK JPEG files are not supported");
        } else if (!ImageSizeAllowed(info.image_width, info.image_height)) {
            std::snprintf(jpegError.message, sizeof(jpegError.message), "image too large");
        } else {
            jpeg_start_decompress(&info);
            const size_t stride = size_t(info.output_width) * size_t(channels);
            if (int(info.output_components) == channels && ImageSizeAllowed(info.output_width, info.output_height)) {
                out.w = int(info.output_width);
                out.h = int(info.output_height);
                out.channels = channels;
                out.pixels.resize(stride * size_t(out.h));
                bool stalled = false;
                while (!stalled && info.output_scanline < info.output_height) {
                    JSAMPROW row = out.pixels.data() + size_t(info.output_scanline) * stride;
                    stalled = jpeg_read_scanlines(&info, &row, 1) != 1;
                }
                ok = !stalled;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    if (!ok)
        error = jpegError.message;
    return ok;
}

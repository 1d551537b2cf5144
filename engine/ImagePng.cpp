#include "engine/ImageDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// libpng reports errors by longjmp; nothing with a destructor may live between the
// setjmp and the jump, so the state is kept in this plain record.
namespace {
struct PngRead {
    const uint8_t* bytes;
    size_t size;
    size_t offset;
    char message[160];
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t count)
{
    PngRead* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (count > read->size - read->offset)
        png_error(png, "file ends too soon");
    std::memcpy(into, read->bytes + read->offset, count);
    read->offset += count;
}

void OnError(png_structp png, png_const_charp message)
{
    PngRead* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof(read->message), "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The transforms that give 8 bits per channel and the file's own channel layout:
// palettes and transparent colours become RGB(A), small greys widen to 8 bits.
int SetUpTransforms(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_channels(png, info);
}

bool ReadImage(PngRead& read, DecodedImage& out, std::string& error)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Raw pointers only: the row table is freed after the jump target.
    png_bytep* volatile rows = nullptr;
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &read, ReadFromMemory);
        png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
        png_read_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info);
        const png_uint_32 h = png_get_image_height(png, info);
        if (!ImageSizeAllowed(w, h))
            png_error(png, "image too large");
        const int channels = SetUpTransforms(png, info);
        if (channels < 1 || channels > 4 || png_get_rowbytes(png, info) != size_t(w) * size_t(channels))
            png_error(png, "unsupported pixel layout");
        out.w = int(w);
        out.h = int(h);
        out.channels = channels;
        out.pixels.resize(size_t(w) * size_t(h) * size_t(channels));
        rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * h));
        for (png_uint_32 y = 0; y < h; y++)
            rows[y] = out.pixels.data() + size_t(y) * size_t(w) * size_t(channels);
        // Chunks after the pixels are not needed: a damaged tail does not spoil the image.
        png_read_image(png, rows);
        ok = true;
    } else if (!info) {
        std::snprintf(read.message, sizeof(read.message), "out of memory");
    }
    if (rows)
        png_free(png, rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        error = read.message;
    return ok;
}
} // namespace

bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error)
{
    PngRead read{bytes, size, 0, "damaged PNG file"};
    return ReadImage(read, out, error);
}

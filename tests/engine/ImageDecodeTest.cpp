/*
 * Encodes small PNG and JPEG images in memory with stb, decodes them through DecodeImageBytes and
 * compares sizes, channels and pixels. Refusals are tested with the same images after their
 * headers have been rewritten or their bytes cut short, and with stored reproducer files. A
 * refused image must come with a reason and leave no pixels behind.
 */
#include "engine/ImageDecode.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

namespace {
// The stb writers may deliver one file in several pieces, so this appends to the string behind
// context instead of assigning.
void Collect(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// Depends only on the sizes, so a test can call it again to get the expected pixels. Values wrap
// at 256: byte 7 is 7 * 37 + 1 = 260, stored as 4.
std::vector<uint8_t> Pattern(int w, int h, int channels)
{
    std::vector<uint8_t> pixels(size_t(w * h * channels));
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = uint8_t(i * 37 + i / 7);
    return pixels;
}

std::string Png(int w, int h, int channels)
{
    std::string bytes;
    std::vector<uint8_t> pixels = Pattern(w, h, channels);
    stbi_write_png_to_func(Collect, &bytes, w, h, channels, pixels.data(), w * channels);
    return bytes;
}

// JPEG loses detail, so the image is one flat grey that survives compression nearly unchanged;
// Pattern would not come back exactly.
std::string Jpeg(int w, int h, int channels)
{
    std::string bytes;
    std::vector<uint8_t> pixels(size_t(w * h * channels), 128);
    stbi_write_jpg_to_func(Collect, &bytes, w, h, channels, pixels.data(), 95);
    return bytes;
}

// The bitwise CRC-32 that PNG uses: it starts from all ones, shifts right and is inverted at the
// end. The range must lie inside bytes.
uint32_t Crc32(const std::string& bytes, size_t from, size_t count)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = from; i < from + count; i++) {
        // Without the cast a signed char of 0x80 or more would extend its sign into the upper 24
        // bits and spoil the sum.
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first: 100000 is 0x000186A0 and is stored as 00 01 86
// A0.
void PutBigEndian32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

// The PNG header chunk rewritten to claim another size, with a valid checksum.
std::string PngClaiming(std::string png, uint32_t w, uint32_t h)
{
    // After the 8-byte signature and 4-byte length, the chunk type is at 12, the width at 16, the
    // height at 20 and the checksum at 29. The checksum covers type and data, 4 + 13 = 17 bytes,
    // so it has to be computed after both sizes are written.
    PutBigEndian32(png, 16, w);
    PutBigEndian32(png, 20, h);
    PutBigEndian32(png, 29, Crc32(png, 12, 17));
    return png;
}

// The JPEG frame header (SOF0, written by stb) rewritten to claim another size.
std::string JpegClaiming(std::string jpeg, uint16_t w, uint16_t h)
{
    size_t sof = jpeg.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    // Marker, segment length and sample precision take the first five bytes, then height comes
    // before width, each with its high byte first.
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w);
    return jpeg;
}

bool Decode(const std::string& bytes, DecodedImage& image, std::string& error, int want = 0)
{
    return DecodeImageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), want, image, error);
}
} // namespace

TEST(ImageDecode, PngKeepsItsChannelCountAndExactPixels)
{
    for (int channels = 1; channels <= 4; channels++) {
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(Decode(Png(5, 3, channels), image, error)) << channels << error;
        EXPECT_EQ(image.w, 5);
        EXPECT_EQ(image.h, 3);
        EXPECT_EQ(image.channels, channels);
        EXPECT_EQ(image.pixels, Pattern(5, 3, channels)) << channels;
    }
}

TEST(ImageDecode, JpegIsRgbAndRgbCanBeAskedFor)
{
    DecodedImage image;
    std::string decodeError;
    ASSERT_TRUE(Decode(Jpeg(16, 8, 3), image, decodeError)) << decodeError;
    EXPECT_EQ(image.w, 16);
    EXPECT_EQ(image.h, 8);
    EXPECT_EQ(image.channels, 3);
    for (uint8_t value : image.pixels)
        EXPECT_NEAR(value, 128, 2);

    DecodedImage rgb;
    std::string error;
    ASSERT_TRUE(Decode(Png(2, 2, 4), rgb, error, 3));
    EXPECT_EQ(rgb.channels, 3);
    const std::vector<uint8_t> rgba = Pattern(2, 2, 4);
    // Asking for three channels drops each fourth byte, the alpha, and leaves the colours as they
    // were.
    EXPECT_EQ(rgb.pixels, (std::vector<uint8_t>{rgba[0], rgba[1], rgba[2], rgba[4], rgba[5], rgba[6], rgba[8], rgba[9],
                                                rgba[10], rgba[12], rgba[13], rgba[14]}));
}

// Sizes are checked from the header before any pixel memory is taken.
TEST(ImageDecode, RefusesHugeClaimedSizesAndDamagedFiles)
{
    const std::string png = Png(4, 4, 4);
    const std::string jpeg = Jpeg(8, 8, 3);
    // The 40-byte PNG still has its whole 33-byte header, so its size is acceptable and the
    // failure comes from the missing pixel data. The 20-byte JPEG ends before its frame header, so
    // no size can be read from it.
    const std::string cases[] = {
        "",
        "GIF89a not ours",
        PngClaiming(png, 100000, 4),
        PngClaiming(png, 16000, 16000),
        PngClaiming(png, 0, 4),
        png.substr(0, 40),
        JpegClaiming(jpeg, 65000, 65000),
        JpegClaiming(jpeg, 8, 0),
        jpeg.substr(0, 20),
    };
    for (const std::string& bytes : cases) {
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(Decode(bytes, image, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(image.w, 0);
    }
    EXPECT_TRUE(ImageSizeAllowed(kMaxImageSide, 4));
    // Each side is within the limit here, yet the product is refused, so the area is bounded as
    // well as the sides.
    EXPECT_FALSE(ImageSizeAllowed(kMaxImageSide, kMaxImageSide));
}

TEST(ImageDecode, ReproducersAreRefusedWithAReason)
{
    for (const std::string& name : ReproducersFor("image")) {
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(Decode(ReadReproducer(name), image, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

/*
 * Fills a Font from a ".crf" file: a 12-byte header, then 8-byte glyph records, then 3-byte
 * kerning records. The shared ByteStream is read strictly in that order, and the growth of its
 * Size() after a read shows whether the record was complete. The font is cleared first, so slots
 * the file does not name stay zero.
 */
#include "engine/Font.h"

#include "engine/ByteStream.h"
#include "engine/Files.h"
#include "engine/FontFileCommon.h"
#include "engine/GlyphMap.h"

namespace {
constexpr int kCrfHeaderSize = 12;
constexpr int kCrfGlyphSize = 8;
constexpr int kCrfKerningSize = 3;
constexpr int kSlotB = 'B';
} // namespace

bool Font::LoadCrfPage(const std::string& fileName, int textureIndex, int texW, int texH, int extraAdvance)
{
    BuildGlyphMap();
    ClearFont(*this, textureIndex);
    // An unreadable file leaves the font empty; the stream would still hold the
    // bytes of whatever it read before.
    if (!ByteStream::LoadFile(false, DataFolder() + fileName)) {
        Log("Font %s could not be read", fileName.c_str());
        return false;
    }
    uint8_t header[kCrfHeaderSize];
    ByteStream::ReadBytes(header, kCrfHeaderSize);
    if (ByteStream::Size() != kCrfHeaderSize) {
        Log("Font %s is too short", fileName.c_str());
        return false;
    }
    // Counts are little-endian: bytes 2C 01 00 00 give 300. The cast keeps a top byte of 128 or
    // more out of the sign bit of an int.
    uint32_t glyphCount = header[4] | header[5] << 8 | header[6] << 16 | uint32_t(header[7]) << 24;
    uint32_t kerningCount = header[8] | header[9] << 8 | header[10] << 16 | uint32_t(header[11]) << 24;
    // Records stop at the end of the file whatever the counts say.
    bool complete = true;
    for (uint32_t i = 0; i < glyphCount && complete; ++i) {
        uint8_t r[kCrfGlyphSize];
        int before = ByteStream::Size();
        ByteStream::ReadBytes(r, kCrfGlyphSize);
        complete = ByteStream::Size() == before + kCrfGlyphSize;
        if (!complete)
            break;
        Glyph& glyph = glyphs[r[0]];
        SetGlyphBox(glyph, r[1], r[2], r[3], r[4], texW, texH);
        // Offsets are signed bytes, so 0xFD means -3; the advance below is unsigned, 0 to 255.
        glyph.xoff = int8_t(r[5]);
        glyph.yoff = int8_t(r[6]);
        glyph.advance = extraAdvance + r[7];
    }
    for (uint32_t i = 0; i < kerningCount && complete; ++i) {
        uint8_t r[kCrfKerningSize];
        int before = ByteStream::Size();
        ByteStream::ReadBytes(r, kCrfKerningSize);
        if (ByteStream::Size() != before + kCrfKerningSize)
            break;
        glyphs[r[0]].kern[r[1]] = int8_t(r[2]);
    }
    // Set after the glyph loop, so the header's width wins over a record for the space slot.
    glyphs[kSlotSpace].advance = extraAdvance + header[3];
    // The height of 'B' stands for the whole line; without that glyph it is 0.
    lineHeight = glyphs[kSlotB].h;
    lineStep = header[2];
    return true;
}

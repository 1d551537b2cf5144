/*
 * Turns a font described in XML into the binary ".crf" form that Font::LoadCrfPage reads. Glyphs
 * and kerning pairs are first gathered in memory, because the header that holds both counts is
 * written ahead of them. Characters pass through the glyph map on the way, so the output holds
 * slot numbers and no code points. The bytes then go to the shared ByteStream, which is reset
 * before the first write and saved at the end.
 */
#include "engine/Font.h"

#include "engine/ByteStream.h"
#include "engine/Files.h"
#include "engine/GlyphMap.h"
#include "engine/Utf8.h"
#include "engine/XmlText.h"

#include <tinyxml.h>

#include <cstdlib>
#include <vector>

namespace {
constexpr uint8_t kCrfVersion = 1;

// A missing parent, a missing child and an element without text all give 0, so callers need no
// check for optional fields.
int ChildInt(const TiXmlNode* parent, const char* name)
{
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? std::atoi(text) : 0;
}

// The result may point into the XML document, so use it only while that document lives and is
// unchanged.
const char* ChildText(const TiXmlNode* parent, const char* name)
{
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

// The one code point of a character element, or false when it is missing or malformed.
bool ReadCharacter(const char* text, uint32_t& codePoint)
{
    const char* cursor = text;
    return NextCodePoint(cursor, codePoint);
}

// Only the low 8 bits survive. An offset of -3 is stored as 0xFD, which the int8_t cast in
// LoadCrfPage turns back into -3.
void WriteLowByte(int value)
{
    ByteStream::WriteUInt8(uint8_t(value & 0xFF));
}
} // namespace

void CompileFxmlFont(const std::string& name, int lineGap)
{
    BuildGlyphMap();
    int size = 0;
    uint8_t* data = ReadDataFile(name + ".fxml", &size);
    if (!data) {
        Log("Font %s.fxml could not be read", name.c_str());
        return;
    }
    TiXmlDocument doc;
    // The string copy supplies the terminating zero, since the file data is known only by its
    // size.
    ParseXml(doc, std::string(reinterpret_cast<const char*>(data), size_t(size)).c_str());
    FreeFileData(data);
    const TiXmlElement* root = doc.RootElement();
    if (!root) {
        Log("Font %s.fxml is not XML", name.c_str());
        return;
    }

    struct GlyphRecord { int slot, x, y, w, h, xoff, yoff, advance; };
    std::vector<GlyphRecord> glyphRecords;
    const TiXmlElement* glyphsNode = root->FirstChildElement("glyphs");
    for (const TiXmlElement* g = glyphsNode ? glyphsNode->FirstChildElement() : nullptr; g;
         g = g->NextSiblingElement()) {
        const char* chr = ChildText(g, "chr");
        int slot = kSlotUnsupported;
        uint32_t codePoint = 0;
        // A malformed or unsupported character is logged but its record is kept, under slot 255.
        // Kerning pairs with such a character are dropped instead.
        if (!ReadCharacter(chr, codePoint)) {
            Log("Font %s glyph %s is malformed UTF8", name.c_str(), chr);
        } else {
            slot = GlyphSlot(codePoint);
            if (slot == kSlotUnsupported)
                Log("Font %s codepoint %d is unsupported", name.c_str(), int(codePoint));
        }
        glyphRecords.push_back({slot, ChildInt(g, "x"), ChildInt(g, "y"), ChildInt(g, "w"), ChildInt(g, "h"),
                                ChildInt(g, "off_x"), ChildInt(g, "off_y"), ChildInt(g, "adv")});
    }

    struct KerningRecord { int first, second, amount; };
    std::vector<KerningRecord> kerningRecords;
    const TiXmlElement* kerningNode = root->FirstChildElement("kerning");
    for (const TiXmlElement* k = kerningNode ? kerningNode->FirstChildElement() : nullptr; k;
         k = k->NextSiblingElement()) {
        uint32_t left = 0, right = 0;
        if (!ReadCharacter(ChildText(k, "left"), left) || !ReadCharacter(ChildText(k, "right"), right)) {
            Log("Font %s kerning %s is malformed UTF8", name.c_str(), ChildText(k, "left"));
            continue;
        }
        int first = GlyphSlot(left), second = GlyphSlot(right);
        if (first != kSlotUnsupported && second != kSlotUnsupported)
            kerningRecords.push_back({first, second, ChildInt(k, "kern")});
    }

    ByteStream::Reset(-1);
    WriteLowByte(kCrfVersion);
    WriteLowByte(ChildInt(root, "size"));
    // A nonzero argument overrides the gap in the XML; 0 means use the XML's own.
    WriteLowByte(lineGap != 0 ? lineGap : ChildInt(root, "line_gap"));
    WriteLowByte(ChildInt(root, "space_w"));
    // Four single bytes and two 4-byte counts make the 12-byte header the loader expects. With 2
    // glyphs and 1 kerning pair the whole file takes 12 + 2 * 8 + 3 = 31 bytes.
    ByteStream::WriteUInt32(uint32_t(glyphRecords.size()));
    ByteStream::WriteUInt32(uint32_t(kerningRecords.size()));
    // The order of these eight values is the file format: LoadCrfPage reads them back as r[0] to
    // r[7].
    for (const GlyphRecord& r : glyphRecords)
        for (int value : {r.slot, r.x, r.y, r.w, r.h, r.xoff, r.yoff, r.advance})
            WriteLowByte(value);
    for (const KerningRecord& r : kerningRecords)
        for (int value : {r.first, r.second, r.amount})
            WriteLowByte(value);
    ByteStream::SaveFile(DataFolder() + name + ".crf");
}

/*
 * Loads the game's fixed set of fonts and frees them again, both by walking one table that ties
 * each static Font pointer to its file and format. A font's texture is found by its file name
 * without the extension, and the size of that texture scales the glyph boxes.
 */
#include "engine/Font.h"

#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/FontFileCommon.h"
#include "engine/Textures.h"

void Font::LoadTxt(const char* fileName, int textureIndex)
{
    // Must be set before ParseTxt, which clears the font and passes this member on as the texture
    // to keep.
    texture = textureIndex;
    int size = 0;
    uint8_t* data = ReadDataFile(fileName, &size);
    if (!data) {
        Log("Font %s could not be read", fileName);
        ClearFont(*this, textureIndex);
        return;
    }
    ParseTxt(reinterpret_cast<const char*>(data), size_t(size), SpriteWidth(textureIndex),
             SpriteHeight(textureIndex));
    FreeFileData(data);
}

void Font::LoadCrf(const std::string& fileName, int textureIndex, int extraAdvance)
{
    LoadCrfPage(fileName, textureIndex, SpriteWidth(textureIndex), SpriteHeight(textureIndex), extraAdvance);
}

namespace {
struct GameFont {
    // The address of the static pointer, because the Font itself is created only in LoadGameFonts.
    Font** font;
    const char* file;
    bool binary;
};

const GameFont kGameFonts[] = {
    {&Font::picory, "picory.txt", false},
    {&Font::classified, "classified.txt", false},
    {&Font::softsquare, "softsquare.txt", false},
    {&Font::bubbletime, "bubbletime.txt", false},
    {&Font::habitMono, "habit_mono.crf", true},
    {&Font::quip, "quip.crf", true},
    {&Font::capyBold, "capy_bold.crf", true},
    {&Font::habitNarrowBold, "habit_narrow_bold.crf", true},
    {&Font::virtueNarrowBold, "virtue_narrow_bold.crf", true},
    {&Font::snuggle, "snuggle.crf", true},
};

// "quip.crf" gives "quip"; a name without a dot is kept whole, as find then returns npos.
std::string WithoutExtension(const char* file)
{
    std::string name = file;
    return name.substr(0, name.find('.'));
}
} // namespace

void LoadGameFonts()
{
    Font::palette = Palette16;
    BitmapFont::debugFont = new BitmapFont("n64.fnt", TextureIndex("n64_0"));
    for (const GameFont& f : kGameFonts) {
        Font* font = new Font();
        int texture = TextureIndex(WithoutExtension(f.file));
        if (f.binary)
            font->LoadCrf(f.file, texture, 0);
        else
            font->LoadTxt(f.file, texture);
        *f.font = font;
    }
}

void FreeGameFonts()
{
    delete BitmapFont::debugFont;
    BitmapFont::debugFont = nullptr;
    for (const GameFont& f : kGameFonts) {
        delete *f.font;
        *f.font = nullptr;
    }
}

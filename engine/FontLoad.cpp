#include "engine/Font.h"

#include "engine/Files.h"
#include "engine/FontFileCommon.h"
#include "engine/Textures.h"

void Font::LoadTxt(const char* fileName, int textureIndex)
{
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

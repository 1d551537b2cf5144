#include "creatures/BodyAssets.h"

#include "engine/Textures.h"

int BodySprite(const std::string& name)
{
    return TextureIndex(name);
}

// Until the sound table is part of the build, bodies have no voice or hoof sounds.
int BodySoundVariantCount(const std::string&)
{
    return 0;
}

int BodySoundVariantIndex(const std::string&, int)
{
    return -1;
}

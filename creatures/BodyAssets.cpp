/*
 * Passes the body builders' sprite and sound lookups by name straight to the engine's texture and
 * sound tables.
 */
#include "creatures/BodyAssets.h"

#include "engine/Sound.h"
#include "engine/Textures.h"

int BodySprite(const std::string& name)
{
    return TextureIndex(name);
}

int BodySoundVariantCount(const std::string& name)
{
    return SoundVariantCount(name);
}

int BodySoundVariantIndex(const std::string& name, int variant)
{
    return SoundVariantIndex(name, variant);
}

#pragma once
// Sprites and sounds the body builders refer to by name.
#include <string>

// Texture index of a named sprite; consecutive indices are its frames.
int BodySprite(const std::string& name);
// Number of loaded variants of a sound name (0 when none), and the sound index of one.
int BodySoundVariantCount(const std::string& name);
int BodySoundVariantIndex(const std::string& name, int variant);

#pragma once
// The texture table: every image and every atlas sprite by name and small index.
// Consecutive indices of a sprite are its animation frames.
#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TextureEntry {
    int glId = -1;   // OpenGL name of an image of its own; -1 none
    int parent = -1; // index of the atlas image holding this sprite; -1 none
    std::vector<uint32_t> hitMask; // one bit per 2x2 block; no loader fills it
    float w = 0, h = 0;
    float x = 0, y = 0;       // top-left inside the atlas image
    float hotX = 0, hotY = 0; // from the sprite's top-left
    float u0 = 0, u1 = 0;
    float v0 = 0, v1 = 0;
};

// Where an image came from, so that a reload brings it back the same way.
struct ImageSource {
    std::string fileName;
    bool linear = true;
    float hotX = 0, hotY = 0;
    bool alpha = false;               // made by CreateAlphaTexture from these pixels
    std::vector<uint8_t> alphaPixels;
};

struct TextureTable {
    std::vector<TextureEntry> entries;
    std::map<std::string, int> byName;
    std::set<std::string> loadedGroups;
    std::map<int, int> frameRuns;          // named index -> entries its frames occupy
    std::map<int, ImageSource> imageSources;
};

extern TextureTable gTextures;

int TextureIndex(const std::string& name);
int FindTexture(const std::string& name);
bool IsTextureIndex(int index);

void LoadImage(const std::string& fileName, bool linear, int reserved, float hotX, float hotY);
// Decodes data/fileName into the bound OpenGL texture; all four sizes 0 when it cannot.
void LoadTexture(const std::string& fileName, int* texW, int* texH, int* imgW, int* imgH);
// Decodes these data images on every core ahead of LoadImage, which then only
// uploads them; DropPredecodedImages lets go of any that were not loaded.
void PredecodeImages(const std::vector<std::string>& fileNames);
// The same in two halves, so that the decoding runs while the game thread does
// something else (the window opening): the files are read at the start, and the
// finish waits for the decoding.
void StartPredecodingImages(const std::vector<std::string>& fileNames);
bool PredecodingImages();
void FinishPredecodingImages();
void DropPredecodedImages();
// RGB pixels for the caller to release with FreeDecodedImage; null when unreadable.
uint8_t* DecodeImage(const std::string& fileName, int* w, int* h);
void FreeDecodedImage(uint8_t* pixels);
void UnloadImage(const std::string& fileName);
void LoadSpriteGroup(const std::string& group, bool unload);
void UnloadSpriteGroup(const std::string& group);
int CreateAlphaTexture(const char* name, const uint8_t* pixels, int w, int h);
// While on, LoadImage decodes and sizes an image but keeps its pixels from OpenGL until
// the texture is first bound or UploadPendingTextures sends the rest (and ends the
// deferring): the game's first frame does not wait for images it does not draw.
void DeferTextureUploads(bool on);
void UploadIfPending(int glName);
void UploadPendingTextures();
void FreeTextures();
void ReloadTextures();

// Registers the sprites of an atlas description (the XML text) on the image at
// imageIndex, whose texture is texW x texH pixels. Positions, sizes and hot spots
// beyond +-65536 are clamped there; a hot spot that is not a number is 0.
void ApplyAtlasDescription(const std::string& xml, int imageIndex, int texW, int texH);

void BindTexture(int index);
int GlTextureOf(const TextureEntry& entry);

int SpriteWidth(int index);
int SpriteHeight(int index);
int SpriteHotX(int index);
int SpriteHotY(int index);
void SetSpriteHotSpot(int index, b2Vec2 hot);
bool MaskHit(int index, float x, float y);
bool MaskHitTransformed(int index, float px, float py, float ox, float oy, float angle, float kx, float ky);

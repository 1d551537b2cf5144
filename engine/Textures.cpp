/*
 * Keeps a table of texture entries reached by name or index, and turns image files into OpenGL
 * textures and atlas sprites. LoadImage registers a name, decodes and uploads the picture, then
 * reads the XML description of the same base name, whose sprites point back to the image through
 * their parent index. Decoding can run ahead on worker threads between StartPredecodingImages and
 * FinishPredecodingImages, and uploads can wait until a texture is first bound. The workers only
 * decode; table changes and OpenGL calls stay on the calling thread. Drawing reaches the textures
 * through BindTexture, which flushes the batch when the texture changes.
 */
#include "engine/Textures.h"

#include "engine/Files.h"
#include "engine/GlApi.h"
#include "engine/ImageDecode.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <cmath>
#include <cstdio>

// Indices stay valid while the table grows, as entries are added at the end and not removed until
// FreeTextures empties it. References to entries do not: a resize may move them all.
TextureTable gTextures;

namespace {
// A damaged description must not ask for millions of frames.
constexpr int kMaxFrames = 4096;
// Atlas positions, sizes and hot spots are clamped to this, well past any image the
// decoder accepts, so that frame arithmetic and the int sprite queries cannot overflow.
constexpr int kMaxAtlasNumber = 4 * kMaxImageSide;

// Images decoded and sized but not yet sent to OpenGL, by their texture name.
bool gDeferUploads = false;
std::map<int, DecodedImage> gPendingUploads;

// Cuts at the first dot, so "ship.big.png" gives "ship"; a name without a dot comes back whole.
std::string BaseName(const std::string& fileName)
{
    return fileName.substr(0, fileName.find('.'));
}

int AppendEntries(int count)
{
    int first = int(gTextures.entries.size());
    gTextures.entries.resize(gTextures.entries.size() + size_t(count));
    return first;
}

// Loading a texture binds it; the batch must find its own texture bound afterwards.
void RestoreBatchTexture()
{
    gGl.BindTexture(GL_TEXTURE_2D, gBatch.boundTexture == -1 ? 0 : GLuint(gBatch.boundTexture));
}

// The found flag tells a missing file from an empty one, as both give an empty string.
std::string ReadWholeDataText(const std::string& name, bool* found)
{
    int size = 0;
    uint8_t* data = ReadDataFile(name, &size);
    *found = data != nullptr;
    if (!data)
        return {};
    std::string text(reinterpret_cast<const char*>(data), size_t(size));
    FreeFileData(data);
    return text;
}

// Where the c frames of a sprite go. A name registered earlier keeps its index; its
// run grows at the end of the table, and when other names follow it the sprite moves
// to a fresh run so that no other name's entries are overwritten.
struct FramePlacement {
    int first;
    int earlierIndex; // an older index of this name that should show frame 0; -1 none
};

// In a table of 10 entries, a name with 2 frames at index 8 that now needs 4 grows in place to
// 8..11. The same name at index 3, with others behind it, moves to 10..13 and 3 is returned as its
// earlier index. A count that fits the present run changes nothing, so a run never shrinks.
FramePlacement PlaceFrames(const std::string& name, int count)
{
    auto found = gTextures.byName.find(name);
    if (found == gTextures.byName.end()) {
        int first = AppendEntries(count);
        gTextures.byName[name] = first;
        gTextures.frameRuns[first] = count;
        return {first, -1};
    }
    int first = found->second;
    int& run = gTextures.frameRuns[first];
    run = std::max(run, 1);
    if (count <= run)
        return {first, -1};
    if (first + run == int(gTextures.entries.size())) {
        AppendEntries(count - run);
        run = count;
        return {first, -1};
    }
    int moved = AppendEntries(count);
    gTextures.byName[name] = moved;
    gTextures.frameRuns[moved] = count;
    return {moved, first};
}

// The number is read from the front of the text, so a trailing % does not disturb it: "50%" with
// an extent of 64 gives 32, while "50" gives 50. Missing, empty, unreadable or non-finite values
// give 0.
float ReadHotSpot(const TiXmlElement* element, const char* name, int extent)
{
    const char* text = element->Attribute(name);
    if (!text || !*text)
        return 0;
    std::string value(text);
    float number = 0;
    if (std::sscanf(text, "%f", &number) != 1 || !std::isfinite(number))
        return 0;
    if (value.back() == '%')
        number = number * float(extent) / 100.0f;
    return std::clamp(number, -float(kMaxAtlasNumber), float(kMaxAtlasNumber));
}

int ReadInt(const TiXmlElement* element, const char* name, int fallback)
{
    int value = fallback;
    if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS)
        return fallback;
    return std::clamp(value, -kMaxAtlasNumber, kMaxAtlasNumber);
}

// The sprite rectangle, trim and hot spot carried from one atlas element to the next.
struct AtlasCursor {
    int x = 0, y = 0, w = 0, h = 0;
    int trimX = 0, trimY = 0;
    float hotX = 0, hotY = 0;
};

// A non-zero dx or dy only shifts the last rectangle and keeps its size, trim and hot spot: after
// x 10, a dx of 32 gives x 42. Any other element starts afresh, with attributes it lacks set to 0.
void ReadAtlasElement(const TiXmlElement* element, AtlasCursor& cursor)
{
    int dx = ReadInt(element, "dx", 0);
    int dy = ReadInt(element, "dy", 0);
    if (dx != 0 || dy != 0) {
        cursor.x = std::clamp(cursor.x + dx, -kMaxAtlasNumber, kMaxAtlasNumber);
        cursor.y = std::clamp(cursor.y + dy, -kMaxAtlasNumber, kMaxAtlasNumber);
        return;
    }
    cursor.x = ReadInt(element, "x", 0);
    cursor.y = ReadInt(element, "y", 0);
    cursor.w = ReadInt(element, "w", 0);
    cursor.h = ReadInt(element, "h", 0);
    cursor.trimX = ReadInt(element, "oX", 0);
    cursor.trimY = ReadInt(element, "oY", 0);
    // Percentages are taken of the sprite's size, so w and h must be read before the hot spot.
    cursor.hotX = ReadHotSpot(element, "hx", cursor.w);
    cursor.hotY = ReadHotSpot(element, "hy", cursor.h);
}

// Frames lie side by side in the image. With x 100, w 32 and an image 256 wide, frame 2 starts at
// x 164, which gives u0 164/256 and u1 196/256. The parent is set even when the image has no size,
// so the sprite still belongs to it.
TextureEntry AtlasFrame(const AtlasCursor& cursor, int k, int imageIndex, int texW, int texH)
{
    TextureEntry e;
    e.parent = imageIndex;
    // An image that could not be read has no size: its sprites get none either.
    if (texW <= 0 || texH <= 0)
        return e;
    e.w = float(cursor.w);
    e.h = float(cursor.h);
    e.x = float(cursor.x + k * cursor.w);
    e.y = float(cursor.y);
    // The hot spot is given for the untrimmed picture, so the trim comes off: hot spot 20 with
    // trim 5 is 15 from the left of the stored rectangle.
    e.hotX = cursor.hotX - float(cursor.trimX);
    e.hotY = cursor.hotY - float(cursor.trimY);
    e.u0 = e.x / float(texW);
    e.u1 = (e.x + e.w) / float(texW);
    e.v0 = float(cursor.y) / float(texH);
    e.v1 = float(cursor.y + cursor.h) / float(texH);
    return e;
}

void UploadAlphaTexture(int index, const uint8_t* pixels, int w, int h)
{
    TextureEntry& e = gTextures.entries[size_t(index)];
    GLuint name = 0;
    gGl.GenTextures(1, &name);
    e.glId = int(name);
    gGl.BindTexture(GL_TEXTURE_2D, name);
    // OpenGL's default minifying filter expects mipmaps; as none are uploaded, the texture would
    // be incomplete without this.
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    RestoreBatchTexture();
    e.parent = -1;
    e.w = float(w);
    e.h = float(h);
    e.x = e.y = 0;
    e.hotX = e.hotY = 0;
    e.u0 = 0;
    e.u1 = 1;
    e.v0 = 0;
    e.v1 = 1;
}

// Frees the OpenGL texture but leaves the entry, its size and its index in place, so the same name
// can be loaded again. An entry without a texture of its own is left alone.
void DeleteOwnTexture(TextureEntry& e)
{
    if (e.glId == -1)
        return;
    GLuint name = GLuint(e.glId);
    // OpenGL may hand the same name out again, so pixels still waiting under it must go too, or
    // they would land in another texture.
    gPendingUploads.erase(e.glId);
    gGl.DeleteTextures(1, &name);
    // For the same reason the batch must forget the name: BindTexture skips a name it believes is
    // bound, and a new texture with that number would not get bound.
    if (gBatch.boundTexture == e.glId)
        gBatch.boundTexture = -1;
    e.glId = -1;
}
} // namespace

// Registers an unknown name with a blank entry, so it always gives a usable index. FindTexture is
// the lookup that adds nothing and answers -1.
int TextureIndex(const std::string& name)
{
    auto found = gTextures.byName.find(name);
    if (found != gTextures.byName.end())
        return found->second;
    int index = AppendEntries(1);
    gTextures.byName[name] = index;
    gTextures.frameRuns[index] = 1;
    return index;
}

int FindTexture(const std::string& name)
{
    auto found = gTextures.byName.find(name);
    return found == gTextures.byName.end() ? -1 : found->second;
}

bool IsTextureIndex(int index)
{
    return index >= 0 && index < int(gTextures.entries.size());
}

namespace {
// Images decoded ahead by PredecodeImages, waiting for LoadTexture to upload them.
std::map<std::string, DecodedImage> gPredecoded;

// The bytes belong to the job until FinishPredecodingImages frees them. A worker writes the result
// fields of the jobs it has claimed, and they may be read once the workers are joined.
struct PredecodeJob {
    std::string file;
    uint8_t* bytes = nullptr;
    int size = 0;
    bool decoded = false;
    DecodedImage image;
    std::string error;
};

// The atomic counter hands each index to one thread, so no job is decoded twice and no lock is
// needed. A thread stops when its number is past the last job.
void DecodeJobs(std::vector<PredecodeJob>& jobs, std::atomic<size_t>& next)
{
    for (size_t i = next++; i < jobs.size(); i = next++) {
        PredecodeJob& job = jobs[i];
        job.decoded = DecodeImageBytes(job.bytes, size_t(job.size), 0, job.image, job.error);
    }
}

// An image is handed over once and then forgotten; loading the same file again reads and decodes
// it anew.
bool TakePredecoded(const std::string& fileName, DecodedImage& image)
{
    auto found = gPredecoded.find(fileName);
    if (found == gPredecoded.end())
        return false;
    image = std::move(found->second);
    gPredecoded.erase(found);
    return true;
}

// Images decoded ahead kept the file's own channels (0), so a request for a set channel count
// cannot use them. A missing file returns false without a log line, while a failed decode is
// logged.
bool DecodeDataImage(const std::string& fileName, int wantChannels, DecodedImage& image)
{
    if (wantChannels == 0 && TakePredecoded(fileName, image))
        return true;
    int size = 0;
    uint8_t* data = ReadDataFile(fileName, &size);
    if (!data)
        return false;
    std::string error;
    bool decoded = DecodeImageBytes(data, size_t(size), wantChannels, image, error);
    FreeFileData(data);
    if (!decoded)
        Log("image %s: %s", fileName.c_str(), error.c_str());
    return decoded;
}

// 0 stands for a channel count that is not uploaded; SendPixels and DecodeForLater both skip such
// an image.
GLenum UploadFormat(int channels)
{
    return channels == 2 ? GL_LUMINANCE_ALPHA : channels == 3 ? GL_RGB : channels == 4 ? GL_RGBA : 0;
}

// Into the bound texture.
void SendPixels(const DecodedImage& image)
{
    const GLenum format = UploadFormat(image.channels);
    if (format == 0)
        return;
    // Rows are packed without padding. An RGB image 5 pixels wide has rows of 15 bytes, and
    // OpenGL's default alignment of 4 would step 16 and skew the picture.
    gGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gGl.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), image.w, image.h, 0, format, GL_UNSIGNED_BYTE,
                   image.pixels.data());
}

// Decodes the image now and keeps its pixels for UploadIfPending.
void DecodeForLater(int glName, const std::string& fileName, int* texW, int* texH, int* imgW, int* imgH)
{
    *texW = *texH = *imgW = *imgH = 0;
    DecodedImage image;
    if (!DecodeDataImage(fileName, 0, image))
        return;
    *texW = *imgW = image.w;
    *texH = *imgH = image.h;
    if (UploadFormat(image.channels) != 0)
        gPendingUploads[glName] = std::move(image);
}
} // namespace

// The caller must have bound the target texture already. All four sizes are 0 when the image
// cannot be decoded.
void LoadTexture(const std::string& fileName, int* texW, int* texH, int* imgW, int* imgH)
{
    *texW = *texH = *imgW = *imgH = 0;
    DecodedImage image;
    if (!DecodeDataImage(fileName, 0, image))
        return;
    SendPixels(image);
    *texW = *imgW = image.w;
    *texH = *imgH = image.h;
}

namespace {
// Images being decoded by StartPredecodingImages, taken by FinishPredecodingImages.
// A plain pointer: a run still going at exit (a fatal error while the window opens)
// must not be joined by a destructor.
struct PredecodeRun {
    // The workers hold references to jobs and next, so the list must not grow or be reordered, nor
    // the run be deleted, until they are joined.
    std::vector<PredecodeJob> jobs;
    std::atomic<size_t> next{0};
    std::vector<std::thread> helpers;
};
PredecodeRun* gPredecodeRun = nullptr;
} // namespace

void StartPredecodingImages(const std::vector<std::string>& files)
{
    // An earlier run is completed first; otherwise its pointer would be overwritten with its
    // workers still going.
    FinishPredecodingImages();
    // The files are read here, on the game thread (the opened-files list is not
    // shared); only the decoding runs on the workers, the largest files first.
    auto run = std::make_unique<PredecodeRun>();
    for (const std::string& file : files) {
        PredecodeJob job;
        job.file = file;
        job.bytes = ReadDataFile(file, &job.size);
        if (job.bytes)
            run->jobs.push_back(std::move(job));
    }
    std::sort(run->jobs.begin(), run->jobs.end(),
              [](const PredecodeJob& a, const PredecodeJob& b) { return a.size > b.size; });
    // With 8 cores and 3 files, 3 threads start. hardware_concurrency may answer 0, which counts
    // as 1, and an empty list starts none.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), run->jobs.size());
    for (size_t t = 0; t < threads; t++) {
        try {
            run->helpers.emplace_back(DecodeJobs, std::ref(run->jobs), std::ref(run->next));
        } catch (const std::system_error&) {
            break; // fewer helpers: FinishPredecodingImages decodes the rest
        }
    }
    gPredecodeRun = run.release();
}

// Stays true until FinishPredecodingImages is called, even when the workers have already decoded
// everything.
bool PredecodingImages()
{
    return gPredecodeRun != nullptr;
}

// Blocks until the run is done, with the calling thread decoding whatever is still unclaimed.
// Without a run it does nothing.
void FinishPredecodingImages()
{
    if (!gPredecodeRun)
        return;
    PredecodeRun& run = *gPredecodeRun;
    DecodeJobs(run.jobs, run.next);
    // The counter has run out by now, but a helper may still be busy with its last image, so the
    // results are read after the joins.
    for (std::thread& helper : run.helpers)
        helper.join();
    for (PredecodeJob& job : run.jobs) {
        FreeFileData(job.bytes);
        if (job.decoded)
            gPredecoded[job.file] = std::move(job.image);
        else
            Log("image %s: %s", job.file.c_str(), job.error.c_str());
    }
    delete gPredecodeRun;
    gPredecodeRun = nullptr;
}

void PredecodeImages(const std::vector<std::string>& files)
{
    StartPredecodingImages(files);
    FinishPredecodingImages();
}

// Frees images decoded ahead that no load has taken. A run still in progress is not affected: its
// images arrive when it is finished.
void DropPredecodedImages()
{
    gPredecoded.clear();
}

// The pixels have three channels and belong to the caller, who hands them back through
// FreeDecodedImage. On failure the result is null and w and h are left untouched.
uint8_t* DecodeImage(const std::string& fileName, int* w, int* h)
{
    DecodedImage image;
    if (!DecodeDataImage(fileName, 3, image))
        return nullptr;
    uint8_t* pixels = new uint8_t[image.pixels.size()];
    std::copy(image.pixels.begin(), image.pixels.end(), pixels);
    *w = image.w;
    *h = image.h;
    return pixels;
}

void FreeDecodedImage(uint8_t* pixels)
{
    delete[] pixels;
}

void ApplyAtlasDescription(const std::string& xml, int imageIndex, int texW, int texH)
{
    TiXmlDocument document;
    ParseXml(document, xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return;
    // The cursor lives across the loop, because an element with dx or dy builds on the one before
    // it; the order of the elements in the file matters.
    AtlasCursor cursor;
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* nameText = element->Attribute("n");
        std::string name = nameText ? nameText : "";
        ReadAtlasElement(element, cursor);
        int count = std::clamp(ReadInt(element, "c", 1), 1, kMaxFrames);
        FramePlacement place = PlaceFrames(name, count);
        for (int k = 0; k < count; k++)
            gTextures.entries[size_t(place.first + k)] = AtlasFrame(cursor, k, imageIndex, texW, texH);
        // The sprite has moved to a new run, and callers may still hold its old index; this keeps
        // its first frame showing there.
        if (place.earlierIndex != -1)
            gTextures.entries[size_t(place.earlierIndex)] = gTextures.entries[size_t(place.first)];
    }
}

// Does nothing more for an image that already has its texture, so repeated calls are cheap until
// UnloadImage. "hero" is read from hero.png and hero.xml and registered as "hero".
void LoadImage(const std::string& fileName, bool linear, int reserved, float hotX, float hotY)
{
    std::string file = fileName;
    std::string base = BaseName(fileName);
    if (file.find('.') == std::string::npos)
        file += ".png";
    int index = TextureIndex(base);
    // This reference is used only up to the atlas description, which may grow the table and move
    // the entries.
    TextureEntry& e = gTextures.entries[size_t(index)];
    // The name is already a sprite in an atlas, so no file is read. The hot spot is added to the
    // atlas's own: 10 from the atlas and 2 from here give 12, and each further call adds again.
    if (e.parent != -1) {
        e.hotX += hotX;
        e.hotY += hotY;
        return;
    }
    if (e.glId != -1)
        return;

    GLuint name = 0;
    gGl.GenTextures(1, &name);
    e.glId = int(name);
    gGl.BindTexture(GL_TEXTURE_2D, name);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps filtering at one edge from blending in pixels of the opposite edge.
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int texW = 0, texH = 0, imgW = 0, imgH = 0;
    // Either way the sizes are known on return, so the coordinates and atlas sprites below can be
    // worked out before the pixels are sent.
    if (gDeferUploads)
        DecodeForLater(e.glId, file, &texW, &texH, &imgW, &imgH);
    else
        LoadTexture(file, &texW, &texH, &imgW, &imgH);
    RestoreBatchTexture();

    e.w = float(imgW);
    e.h = float(imgH);
    e.x = e.y = 0;
    e.hotX = hotX;
    e.hotY = hotY;
    e.u0 = 0;
    e.v0 = 0;
    e.parent = -1;
    if (texW > 0 && texH > 0) {
        e.u1 = float(imgW) / float(texW);
        e.v1 = float(imgH) / float(texH);
    } else {
        // Unreadable: size 0 and no coordinates, so it and its sprites draw nothing.
        e.u1 = e.v1 = 0;
        Log("could not load image %s", file.c_str());
    }
    ImageSource& source = gTextures.imageSources[index];
    // ReloadTextures loads from this record, so it starts blank to drop anything left from an
    // earlier use of the index, such as the alpha flag.
    source = ImageSource{};
    source.fileName = fileName;
    source.linear = linear;
    source.hotX = hotX;
    source.hotY = hotY;

    bool found = false;
    std::string xml = ReadWholeDataText(base + ".xml", &found);
    // Runs even when the image was unreadable: its sprites still get their names and indices, just
    // no size.
    if (found)
        ApplyAtlasDescription(xml, index, texW, texH);
}

// Atlas sprites of the image stay in the table, but GlTextureOf finds no texture for them until
// the image is loaded again.
void UnloadImage(const std::string& fileName)
{
    int index = TextureIndex(BaseName(fileName));
    DeleteOwnTexture(gTextures.entries[size_t(index)]);
}

void LoadSpriteGroup(const std::string& group, bool unload)
{
    if (unload) {
        gTextures.loadedGroups.erase(group);
    } else {
        if (gTextures.loadedGroups.count(group))
            return;
        // Marked before the file is read, so a group whose description is missing is not looked
        // for again until it is unloaded.
        gTextures.loadedGroups.insert(group);
    }
    bool found = false;
    std::string xml = ReadWholeDataText(group + ".xml", &found);
    if (!found)
        return;
    TiXmlDocument document;
    ParseXml(document, xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return;
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* nameText = element->Attribute("name");
        std::string name = nameText ? nameText : "";
        if (unload) {
            UnloadImage(name);
            continue;
        }
        double hotX = 0, hotY = 0;
        element->QueryDoubleAttribute("hotx", &hotX);
        element->QueryDoubleAttribute("hoty", &hotY);
        hotX = std::isfinite(hotX) ? std::clamp(hotX, -double(kMaxAtlasNumber), double(kMaxAtlasNumber)) : 0;
        hotY = std::isfinite(hotY) ? std::clamp(hotY, -double(kMaxAtlasNumber), double(kMaxAtlasNumber)) : 0;
        const char* filter = element->Attribute("filter");
        // Linear filtering is the default; only the exact text "false" turns it off.
        bool linear = !(filter && std::string(filter) == "false");
        LoadImage(name, linear, 0, float(hotX), float(hotY));
    }
}

void UnloadSpriteGroup(const std::string& group)
{
    LoadSpriteGroup(group, true);
}

// A name used before keeps its index and has its old texture replaced. The pixels, one byte each,
// are copied because there is no file from which ReloadTextures could fetch them.
int CreateAlphaTexture(const char* name, const uint8_t* pixels, int w, int h)
{
    int index = TextureIndex(name ? name : "");
    DeleteOwnTexture(gTextures.entries[size_t(index)]);
    UploadAlphaTexture(index, pixels, w, h);
    ImageSource& source = gTextures.imageSources[index];
    source = ImageSource{};
    source.alpha = true;
    if (pixels && w > 0 && h > 0)
        source.alphaPixels.assign(pixels, pixels + size_t(w) * size_t(h));
    return index;
}

// Switching this off sends nothing by itself. Waiting images go up when BindTexture first needs
// them or through UploadPendingTextures.
void DeferTextureUploads(bool on)
{
    gDeferUploads = on;
}

// While drawing is being discarded the pixels stay pending, so the upload happens at a later bind
// that really draws.
void UploadIfPending(int glName)
{
    auto found = gPendingUploads.find(glName);
    if (found == gPendingUploads.end() || gBatch.discarding)
        return;
    gGl.BindTexture(GL_TEXTURE_2D, GLuint(glName));
    SendPixels(found->second);
    gPendingUploads.erase(found);
    RestoreBatchTexture();
}

void UploadPendingTextures()
{
    gDeferUploads = false;
    while (!gPendingUploads.empty())
        UploadIfPending(gPendingUploads.begin()->first);
}

// Names and indices go with the table, so an index kept from before means nothing afterwards.
void FreeTextures()
{
    gPendingUploads.clear();
    gTextures = TextureTable{};
    gBatch.count = 0;
}

void ReloadTextures()
{
    // A copy, because LoadSpriteGroup erases from and inserts into loadedGroups while the loops
    // run.
    std::set<std::string> groups = gTextures.loadedGroups;
    for (const std::string& group : groups)
        LoadSpriteGroup(group, true);

    // With the groups gone, whatever still has a texture was loaded outside them; those names are
    // noted so they can be brought back after the groups.
    std::vector<std::string> unloaded;
    for (const auto& [name, index] : gTextures.byName) {
        if (gTextures.entries[size_t(index)].glId == -1)
            continue;
        UnloadImage(name);
        unloaded.push_back(name);
    }

    for (const std::string& group : groups)
        LoadSpriteGroup(group, false);

    // Each image comes back from its own file with its own filtering and hot spot.
    for (const std::string& name : unloaded) {
        int index = gTextures.byName[name];
        auto source = gTextures.imageSources.find(index);
        if (source == gTextures.imageSources.end()) {
            LoadImage(name + ".png", true, 0, 0, 0);
        } else if (source->second.alpha) {
            // Unloading left the size in the entry, so it still gives the dimensions for the
            // upload.
            const TextureEntry& e = gTextures.entries[size_t(index)];
            std::vector<uint8_t> pixels = source->second.alphaPixels;
            if (gTextures.entries[size_t(index)].glId == -1)
                UploadAlphaTexture(index, pixels.empty() ? nullptr : pixels.data(), int(e.w), int(e.h));
        } else {
            // LoadImage blanks this very record before storing the file name again; passing the
            // record's own string would lose the name.
            ImageSource copy = source->second;
            LoadImage(copy.fileName, copy.linear, 0, copy.hotX, copy.hotY);
        }
    }
}

// A sprite has no texture of its own and uses its parent's. The result is -1 when the parent index
// is out of range or the parent is unloaded.
int GlTextureOf(const TextureEntry& entry)
{
    if (entry.parent >= 0) {
        if (!IsTextureIndex(entry.parent))
            return -1;
        return gTextures.entries[size_t(entry.parent)].glId;
    }
    return entry.glId;
}

void BindTexture(int index)
{
    int name = IsTextureIndex(index) ? GlTextureOf(gTextures.entries[size_t(index)]) : -1;
    // Discarded drawing leaves the bound texture as it found it.
    if (name == gBatch.boundTexture || gBatch.discarding)
        return;
    // The queued quads were meant for the old texture and must be drawn before another is bound.
    FlushBatch();
    // Set before the upload, because UploadIfPending ends by binding whatever the batch names as
    // its texture.
    gBatch.boundTexture = name;
    UploadIfPending(name);
    gGl.BindTexture(GL_TEXTURE_2D, name == -1 ? 0 : GLuint(name));
}

// An index outside the table gives 0, here and in the three queries that follow.
int SpriteWidth(int index)
{
    return IsTextureIndex(index) ? SaturatedInt(gTextures.entries[size_t(index)].w) : 0;
}

int SpriteHeight(int index)
{
    return IsTextureIndex(index) ? SaturatedInt(gTextures.entries[size_t(index)].h) : 0;
}

int SpriteHotX(int index)
{
    return IsTextureIndex(index) ? SaturatedInt(gTextures.entries[size_t(index)].hotX) : 0;
}

int SpriteHotY(int index)
{
    return IsTextureIndex(index) ? SaturatedInt(gTextures.entries[size_t(index)].hotY) : 0;
}

// Changes this one entry, not the other frames of its sprite. Applying the atlas description again
// overwrites it.
void SetSpriteHotSpot(int index, b2Vec2 hot)
{
    if (!IsTextureIndex(index))
        return;
    gTextures.entries[size_t(index)].hotX = hot.x;
    gTextures.entries[size_t(index)].hotY = hot.y;
}

// The mask belongs to the whole image and has one bit for each 2 by 2 pixels. In an image 256
// wide, pixel (10, 6) is column 5, row 3, so bit 3 * 128 + 5 = 389, found in word 12 at bit 5. The
// range check covers the mask as a whole, so callers keep x and y inside the sprite, as
// MaskHitTransformed does.
bool MaskHit(int index, float x, float y)
{
    if (!IsTextureIndex(index))
        return false;
    const TextureEntry& sprite = gTextures.entries[size_t(index)];
    const TextureEntry& owner = IsTextureIndex(sprite.parent) ? gTextures.entries[size_t(sprite.parent)] : sprite;
    int column = int(x + sprite.x) / 2;
    int row = int(y + sprite.y) / 2;
    long long bit = (long long)(float(row) * owner.w * 0.5f + float(column));
    long long bitCount = (long long)owner.hitMask.size() * 32;
    if (bit < 0 || bit >= bitCount)
        return false;
    return (owner.hitMask[size_t(bit / 32)] >> (bit % 32)) & 1u;
}

// Takes the offset from (ox, oy), turns it back by the angle, scales it by kx and ky and adds the
// hot spot to get a pixel in the sprite. At a quarter turn, a point 10 along y with kx 0.5 and hot
// spot 16 lands on column 5 + 16 = 21.
bool MaskHitTransformed(int index, float px, float py, float ox, float oy, float angle, float kx, float ky)
{
    if (!IsTextureIndex(index))
        return false;
    const TextureEntry& e = gTextures.entries[size_t(index)];
    float s = std::sin(angle), c = std::cos(angle);
    int lx = int((s * (py - oy) + c * (px - ox)) * kx + e.hotX);
    int ly = int((c * (py - oy) - s * (px - ox)) * ky + e.hotY);
    if (lx < 0 || float(lx) >= e.w || ly < 0 || float(ly) >= e.h)
        return false;
    return MaskHit(index, float(lx), float(ly));
}

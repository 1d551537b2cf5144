/*
 * Exercises the texture table: atlas descriptions, image loading, hit masks, sprite groups, early
 * decoding and deferred uploads. Names map to indices in gTextures.entries. An image entry holds
 * an OpenGL id, while an atlas frame has glId -1 and reaches its texture through parent. The tests
 * write small files under the data directory, load them, then compare the entries with the
 * textures and draws that the recording fixture kept. A recurring rule is that an index handed out
 * stays usable through reapplying, reloading and unloading.
 */
#include "RecordingGlFixture.h"

#include "engine/Draw.h"
#include "tests/ReproducerFiles.h"

#include <cmath>
#include <limits>

using TexturesTest = RecordingGlTest;

namespace {
const TextureEntry& Entry(int index)
{
    // FindTexture returns -1 for an unknown name; cast to size_t that is a huge index, so at()
    // throws instead of reading outside the table.
    return gTextures.entries.at(size_t(index));
}
} // namespace

TEST_F(TexturesTest, AtlasElementsCarryOverAndExpandFrameRuns)
{
    int image = TextureIndex("sheet");
    ApplyAtlasDescription(R"(<atlas>
        <s n="Walk" x="32" y="8" w="16" h="10" c="4" hx="50%" hy="100%"/>
        <s n="Jump" x="0" y="10" w="16" h="16" hx="50%" hy="100%"/>
        <s n="JumpMoved" dx="20" x="99" w="3" hx="1"/>
        <s n="Trim" x="4" y="4" w="15" h="6" oX="2" oY="1" oW="20" oH="8" hx="50%" hy="3.5"/>
        <s n="Plain"/>
    </atlas>)", image, 256, 128);

    int walk = FindTexture("Walk");
    // The first element is appended right after the sheet, and its c="4" takes four consecutive
    // entries. Only the first frame is looked up by name; the others are reached as walk + k.
    ASSERT_EQ(walk, image + 1);
    for (int k = 0; k < 4; k++) {
        const TextureEntry& e = Entry(walk + k);
        SCOPED_TRACE(k);
        EXPECT_EQ(e.parent, image);
        EXPECT_EQ(e.glId, -1);
        EXPECT_FLOAT_EQ(e.x, 32.0f + 16.0f * float(k));
        EXPECT_FLOAT_EQ(e.y, 8);
        // The percentages are of the frame's own size: 50% of 16 is 8 and 100% of 10 is 10.
        EXPECT_FLOAT_EQ(e.hotX, 8);
        EXPECT_FLOAT_EQ(e.hotY, 10);
        EXPECT_FLOAT_EQ(e.u0, e.x / 256);
        EXPECT_FLOAT_EQ(e.u1, (e.x + 16) / 256);
        EXPECT_FLOAT_EQ(e.v0, 8.0f / 128);
        EXPECT_FLOAT_EQ(e.v1, 18.0f / 128);
    }
    EXPECT_EQ(FindTexture("Jump"), walk + 4);

    // dx makes this element a shifted copy of the one before it. x becomes 0 + 20, y stays 10 as
    // there is no dy, and its own x, w and hx are ignored.
    const TextureEntry& moved = Entry(FindTexture("JumpMoved"));
    EXPECT_FLOAT_EQ(moved.x, 20);
    EXPECT_FLOAT_EQ(moved.y, 10);
    EXPECT_FLOAT_EQ(moved.w, 16);
    EXPECT_FLOAT_EQ(moved.h, 16);
    EXPECT_FLOAT_EQ(moved.hotX, 8);
    EXPECT_FLOAT_EQ(moved.hotY, 16);

    const TextureEntry& trim = Entry(FindTexture("Trim"));
    // The trimming offset is taken off the hot spot. The 50% refers to the trimmed width, 15, not
    // to oW, which gives 7.5 - 2 = 5.5; hy has no percent sign and counts as pixels.
    EXPECT_FLOAT_EQ(trim.hotX, 7.5f - 2);
    EXPECT_FLOAT_EQ(trim.hotY, 3.5f - 1);

    // An ordinary element does not inherit: absent attributes are 0.
    const TextureEntry& plain = Entry(FindTexture("Plain"));
    EXPECT_FLOAT_EQ(plain.x, 0);
    EXPECT_FLOAT_EQ(plain.w, 0);
    EXPECT_FLOAT_EQ(plain.hotX, 0);
}

TEST_F(TexturesTest, ReapplyingAnAtlasKeepsEveryIndex)
{
    int image = TextureIndex("sheet");
    const char* xml = R"(<a><s n="A" x="0" w="4" h="4" c="3"/><s n="B" x="12" w="4" h="4"/></a>)";
    ApplyAtlasDescription(xml, image, 64, 64);
    size_t size = gTextures.entries.size();
    int a = FindTexture("A"), b = FindTexture("B");
    // The second pass must find the existing entries, including the unnamed frames of A, and
    // refill them rather than append a new run.
    ApplyAtlasDescription(xml, image, 64, 64);
    EXPECT_EQ(gTextures.entries.size(), size);
    EXPECT_EQ(FindTexture("A"), a);
    EXPECT_EQ(FindTexture("B"), b);
    EXPECT_FLOAT_EQ(Entry(a + 2).x, 8);
}

TEST_F(TexturesTest, MultiFrameSpriteAskedForEarlyNeverOverwritesOtherNames)
{
    int early = TextureIndex("Walk");  // the last entry: its run may grow in place
    // With this entry behind it, Walk can no longer widen to three frames without running over
    // "sheet" and "Other".
    int image = TextureIndex("sheet");  // now something follows Walk
    int other = TextureIndex("Other");
    ApplyAtlasDescription(R"(<a><s n="Walk" x="0" w="4" h="4" c="3"/></a>)", image, 64, 64);

    int walk = FindTexture("Walk");
    // The whole run moved to the end of the table and the name now points there. The old index is
    // kept filled because callers may already hold it.
    EXPECT_NE(walk, early);
    EXPECT_FLOAT_EQ(Entry(walk + 2).x, 8);
    // Nothing else was touched; the early index still shows the first frame.
    EXPECT_EQ(Entry(image).parent, -1);
    EXPECT_FLOAT_EQ(Entry(other).w, 0);
    EXPECT_EQ(Entry(early).parent, image);
    EXPECT_FLOAT_EQ(Entry(early).w, 4);

    int last = TextureIndex("Run");
    ApplyAtlasDescription(R"(<a><s n="Run" x="0" w="4" h="4" c="5"/></a>)", image, 64, 64);
    // Nothing follows Run, so its index can stay and four entries are added behind it. The fifth
    // frame lies at 4 * 4 = 16.
    EXPECT_EQ(FindTexture("Run"), last); // grew at the end of the table
    EXPECT_EQ(gTextures.entries.size(), size_t(last + 5));
    EXPECT_FLOAT_EQ(Entry(last + 4).x, 16);
}

TEST_F(TexturesTest, DamagedAtlasDescriptionsAreHarmless)
{
    int image = TextureIndex("sheet");
    size_t size = gTextures.entries.size();
    ApplyAtlasDescription("not xml at all <", image, 64, 64);
    ApplyAtlasDescription("", image, 64, 64);
    EXPECT_EQ(gTextures.entries.size(), size);
    ApplyAtlasDescription(R"(<a><s n="Z" w="4" h="4" c="0"/><s n="Y" w="4" h="4" c="-5" hx="abc%"/>
                              <s n="Huge" w="1" h="1" c="2000000000"/></a>)", image, 64, 64);
    EXPECT_EQ(FindTexture("Y"), FindTexture("Z") + 1); // at least one frame each
    EXPECT_FLOAT_EQ(Entry(FindTexture("Y")).hotX, 0);
    // Z and Y take one entry each, and a frame count of two billion is cut to 4096 at most, so bad
    // data cannot exhaust memory.
    EXPECT_LE(gTextures.entries.size(), size + 2 + 4096);
}

TEST_F(TexturesTest, LoadImageUploadsAndRegistersByBaseName)
{
    WritePng("sprites.png", 8, 4);
    WriteData("sprites.xml", R"(<a><s n="Dot" x="2" y="1" w="2" h="2" hx="1" hy="1"/></a>)");
    WritePng("poster.jpg.png", 2, 2); // never read: poster.jpg is missing
    // The name comes without an extension; sprites.png is found for it, and the sprites.xml beside
    // it is applied as its atlas. The false asks for nearest filtering.
    LoadImage("sprites", false, 0, 3, 2);

    int index = FindTexture("sprites");
    ASSERT_NE(index, -1);
    const TextureEntry& e = Entry(index);
    ASSERT_NE(e.glId, -1);
    const RecordedTexture& t = gl->textures.at(GLuint(e.glId));
    EXPECT_EQ(t.w, 8);
    EXPECT_EQ(t.h, 4);
    EXPECT_EQ(t.format, GLenum(GL_RGBA));
    EXPECT_EQ(t.unpackAlignment, 1);
    EXPECT_EQ(t.parameters.at(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(t.parameters.at(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_FLOAT_EQ(e.w, 8);
    EXPECT_FLOAT_EQ(e.u1, 1);
    EXPECT_FLOAT_EQ(e.hotX, 3);
    const TextureEntry& dot = Entry(FindTexture("Dot"));
    EXPECT_EQ(dot.parent, index);
    EXPECT_FLOAT_EQ(dot.u0, 2.0f / 8);
    // Frame coordinates are divided by the size of the loaded image: the bottom edge is (1 + 2) /
    // 4.
    EXPECT_FLOAT_EQ(dot.v1, 3.0f / 4);

    // Loading again changes nothing, not even the hot spot; a list's hot spot adds to a sprite's.
    int textures = int(gl->textures.size());
    LoadImage("sprites.png", true, 0, 9, 9);
    EXPECT_FLOAT_EQ(Entry(index).hotX, 3);
    EXPECT_EQ(int(gl->textures.size()), textures);
    // "Dot" is already an atlas sprite, so no file is needed and the given hot spot is added to
    // its own: 1 + 0.5 and 1 + 2.
    LoadImage("Dot", true, 0, 0.5f, 2);
    EXPECT_FLOAT_EQ(Entry(FindTexture("Dot")).hotX, 1.5f);
    EXPECT_FLOAT_EQ(Entry(FindTexture("Dot")).hotY, 3);

    WritePng("a.b.png", 2, 2);
    LoadImage("a.b.png", true, 0, 0, 0);
    // The registered name ends at the first dot, not at the last one.
    EXPECT_NE(FindTexture("a"), -1);
    EXPECT_EQ(FindTexture("a.b"), -1);
}

TEST_F(TexturesTest, ChannelCountsPickTheUploadFormat)
{
    struct Case { int channels; GLenum format; };
    for (Case c : {Case{2, GL_LUMINANCE_ALPHA}, Case{3, GL_RGB}, Case{4, GL_RGBA}}) {
        std::string name = "img" + std::to_string(c.channels);
        // Rows of three pixels are 6, 9 or 12 bytes long, so the cases include rows that are not a
        // multiple of four.
        WritePng(name + ".png", 3, 5, 0xFFFFFFFF, c.channels);
        LoadImage(name, true, 0, 0, 0);
        const RecordedTexture& t = gl->textures.at(GLuint(Entry(FindTexture(name)).glId));
        EXPECT_EQ(t.format, c.format);
        EXPECT_EQ(t.internalFormat, GLint(c.format));
        EXPECT_EQ(t.w, 3);
    }
}

TEST_F(TexturesTest, UnreadableImageAndItsSpritesGetNoSizeAndDrawNothing)
{
    WriteData("broken.png", "this is not a png");
    WriteData("broken.xml", R"(<a><s n="Piece" x="4" y="4" w="8" h="8" c="2"/></a>)");
    LoadImage("broken", true, 0, 0, 0);
    LoadImage("missing", true, 0, 0, 0);
    for (const char* name : {"broken", "Piece", "missing"}) {
        // The names are registered even though no pixels could be read, so a lookup gives a valid
        // index with zero size rather than -1.
        const TextureEntry& e = Entry(FindTexture(name));
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(e.w, 0);
        EXPECT_FLOAT_EQ(e.u1, 0);
        // With an image size of zero a plain division could give 0 / 0, which is NaN and would
        // spread into the vertices.
        EXPECT_FALSE(std::isnan(e.u0) || std::isnan(e.v1));
    }
    EXPECT_EQ(Entry(FindTexture("Piece") + 1).parent, FindTexture("broken"));

    DrawSprite(FindTexture("Piece"), 0, 0);
    DrawSpriteStretched(FindTexture("broken"), 0, 0, 100, 100);
    DrawSprite(-1, 0, 0);
    // The entry count is the first index past the table; with -1 and 12345 it covers both sides of
    // the valid range.
    DrawSpriteRotated(int(gTextures.entries.size()), 0, 0, 0, 1, 0);
    DrawSpriteNine(12345, 0, 0, 1, 1);
    EXPECT_EQ(gBatch.count, 0);
    EXPECT_EQ(gBatch.boundTexture, -1);
}

TEST_F(TexturesTest, UnregisteredNamesAndMasks)
{
    size_t size = gTextures.entries.size();
    EXPECT_EQ(FindTexture("Nobody"), -1);
    // FindTexture only looks a name up, while TextureIndex appends an empty entry for an unknown
    // one and returns the same index from then on.
    EXPECT_EQ(gTextures.entries.size(), size);
    int index = TextureIndex("Nobody");
    EXPECT_EQ(int(size), index);
    EXPECT_EQ(Entry(index).glId, -1);
    EXPECT_EQ(Entry(index).parent, -1);
    EXPECT_EQ(TextureIndex("Nobody"), index);
    EXPECT_FALSE(MaskHit(index, 0, 0));
    EXPECT_FALSE(MaskHitTransformed(index, 1, 1, 0, 0, 0.5f, 1, 1));
    EXPECT_EQ(SpriteWidth(-1), 0);
}

TEST_F(TexturesTest, MaskHitReadsOneBitPerTwoByTwoBlock)
{
    int image = FakeSprite("masked", 3, 8, 8);
    // An 8 pixel wide sprite has four blocks per row, so the bit is row 1 * 4 + column 1 = 5.
    gTextures.entries[size_t(image)].hitMask = {1u << 5}; // row 1 (y 2..3), column 1 (x 2..3) of 4 per row
    EXPECT_TRUE(MaskHit(image, 2, 2));
    EXPECT_TRUE(MaskHit(image, 3.9f, 3.9f));
    EXPECT_FALSE(MaskHit(image, 0, 0));
    // Row 50 would need bit 200, far beyond the single word stored, and must count as a miss
    // rather than a read outside the mask.
    EXPECT_FALSE(MaskHit(image, 0, 100));
}

TEST_F(TexturesTest, SpriteGroupsLoadUnloadAndReloadFromTheirOwnFiles)
{
    WritePng("crisp.png", 4, 4);
    WritePng("photo.jpg", 6, 6); // a PNG under another extension: stb does not mind
    WritePng("smooth.png", 2, 2);
    WriteData("crisp.xml", R"(<a><s n="Tile" x="0" y="0" w="2" h="2" c="2"/></a>)");
    // "smooth" names no filter and gets linear filtering, the default for a list; "crisp" turns it
    // off.
    WriteData("group.xml", R"(<list><i name="crisp" filter="false" hotx="1" hoty="2"/><i name="smooth"/></list>)");
    LoadSpriteGroup("group", false);
    LoadImage("photo.jpg", false, 0, 2, 5);
    // The pixel vector is a temporary that dies with this statement. The reload below must still
    // bring the texture back, so it cannot rely on this pointer.
    int alpha = CreateAlphaTexture("glyphs", std::vector<uint8_t>(12, 200).data(), 4, 3);
    int crisp = FindTexture("crisp"), tile = FindTexture("Tile"), photo = FindTexture("photo");
    EXPECT_TRUE(gTextures.loadedGroups.count("group"));
    EXPECT_EQ(gl->textures.at(GLuint(Entry(crisp).glId)).parameters.at(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(gl->textures.at(GLuint(Entry(FindTexture("smooth")).glId)).parameters.at(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    size_t size = gTextures.entries.size();
    // Every texture gets built anew while the table keeps its size and order, so indices held by
    // other code, such as tile, remain valid.
    ReloadTextures();
    EXPECT_EQ(gTextures.entries.size(), size);
    EXPECT_EQ(FindTexture("Tile"), tile);
    EXPECT_EQ(Entry(tile + 1).parent, crisp);
    EXPECT_FLOAT_EQ(Entry(crisp).hotY, 2);
    // The JPEG-named image comes back from its own file, nearest filtering, its hot spot.
    const TextureEntry& p = Entry(photo);
    ASSERT_NE(p.glId, -1);
    EXPECT_FLOAT_EQ(p.w, 6);
    EXPECT_FLOAT_EQ(p.hotY, 5);
    EXPECT_EQ(gl->textures.at(GLuint(p.glId)).parameters.at(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(gl->textures.at(GLuint(Entry(crisp).glId)).parameters.at(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    ASSERT_NE(Entry(alpha).glId, -1);
    EXPECT_EQ(gl->textures.at(GLuint(Entry(alpha).glId)).format, GLenum(GL_ALPHA));
    // The four are crisp, photo, smooth and glyphs; a higher number would mean that a reload leaks
    // textures.
    EXPECT_EQ(gl->textures.size(), 4u); // every old texture was deleted

    UnloadSpriteGroup("group");
    EXPECT_FALSE(gTextures.loadedGroups.count("group"));
    // Unloading gives up the OpenGL texture and leaves the entry, so a later load can fill the
    // same index again.
    EXPECT_EQ(Entry(crisp).glId, -1);
    EXPECT_EQ(FindTexture("Tile"), tile); // indices survive unloading
}

TEST_F(TexturesTest, CreateAlphaTextureReplacesAndDeletesTheOldTexture)
{
    uint8_t pixels[6] = {0, 50, 100, 150, 200, 250};
    int index = CreateAlphaTexture("glyphs", pixels, 3, 2);
    GLuint first = GLuint(Entry(index).glId);
    // Rows here are 3 bytes long. OpenGL's default alignment of 4 would expect padding after each
    // row and skew the image.
    EXPECT_EQ(gl->textures.at(first).unpackAlignment, 1);
    // The same name with a new shape keeps its index, and the texture it replaces has to be
    // deleted or it would leak.
    EXPECT_EQ(CreateAlphaTexture("glyphs", pixels, 2, 3), index);
    EXPECT_EQ(gl->deletedTextures, std::vector<GLuint>{first});
    EXPECT_EQ(gl->textures.size(), 1u);
    const TextureEntry& e = Entry(index);
    EXPECT_FLOAT_EQ(e.w, 2);
    EXPECT_FLOAT_EQ(e.h, 3);
    EXPECT_FLOAT_EQ(e.u1, 1);
    EXPECT_FLOAT_EQ(e.v1, 1);
}

TEST_F(TexturesTest, LoadingInsideAFrameLeavesTheBatchTextureBound)
{
    int sprite = FakeSprite("s", 42, 4, 4);
    DrawSprite(sprite, 0, 0);
    WritePng("late.png", 2, 2);
    LoadImage("late", true, 0, 0, 0);
    // Uploading binds the new texture, but the batch still counts on 42 being bound. Without
    // restoring it, the quad already waiting would be drawn with the wrong image.
    EXPECT_EQ(gl->boundTexture, 42u);
    DrawSprite(sprite, 4, 0);
    FlushBatch();
    // One draw for both sprites also shows that the load did not force the batch to flush.
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].texture, 42u);
}

// Atlas numbers that once overflowed the frame arithmetic or the int sprite queries.
TEST_F(TexturesTest, OutOfRangeAtlasNumbersAreClampedAndQueriesStayInRange)
{
    int image = TextureIndex("sheet");
    // The files are applied one after another to the same table, so the checks also cover entries
    // left by the earlier ones.
    for (const std::string& name : ReproducersFor("atlas")) {
        ApplyAtlasDescription(ReadReproducer(name), image, 64, 64);
        for (int index = 0; index < int(gTextures.entries.size()); index++) {
            SCOPED_TRACE(name + " " + std::to_string(index));
            EXPECT_GE(SpriteWidth(index), 0);
            EXPECT_LE(SpriteWidth(index), 65536);
            EXPECT_LE(std::abs(SpriteHotX(index)), 65536);
            EXPECT_LE(std::abs(SpriteHotY(index)), 65536);
        }
        // Their hot spots are "nan", "1e39" (no float either) or none.
        const int a = FindTexture("A");
        if (a != -1) {
            EXPECT_EQ(SpriteHotX(a), 0) << name;
            EXPECT_EQ(SpriteHotY(a), 0) << name;
        }
    }

    ApplyAtlasDescription(R"(<a><s n="Far" x="2147483647" w="2147483647" h="4" c="3" hx="1e9" hy="-1e9"/>
                             <s n="Moved" dx="2147483647" dy="-2147483647"/></a>)", image, 64, 64);
    const int far = FindTexture("Far");
    EXPECT_EQ(SpriteWidth(far), 65536);
    // Position and width are each clamped to 65536, and the third frame then lies two widths
    // further on: 65536 + 2 * 65536.
    EXPECT_FLOAT_EQ(Entry(far + 2).x, 65536.0f * 3);
    EXPECT_EQ(SpriteHotX(far), 65536);
    EXPECT_EQ(SpriteHotY(far), -65536);
    // Moved starts from Far, whose y is absent and therefore 0, and adds the clamped dy.
    EXPECT_FLOAT_EQ(Entry(FindTexture("Moved")).y, -65536.0f);

    // Hot spots set by code saturate too.
    SetSpriteHotSpot(far, b2Vec2(std::numeric_limits<float>::infinity(), std::nanf("")));
    EXPECT_EQ(SpriteHotX(far), std::numeric_limits<int>::max());
    EXPECT_EQ(SpriteHotY(far), 0);
}

TEST_F(TexturesTest, ImagesDecodedAheadOnWorkersAreWhatLoadImageUploads)
{
    struct Case {
        const char* file;
        int w, h, channels;
        GLenum format;
    } cases[] = {{"big.png", 64, 48, 4, GL_RGBA}, {"small.png", 3, 5, 3, GL_RGB},
                 {"grey.png", 7, 2, 2, GL_LUMINANCE_ALPHA}, {"left.png", 4, 4, 4, GL_RGBA}};
    std::vector<std::string> files;
    for (const Case& c : cases) {
        WritePng(c.file, c.w, c.h, 0xFF336699, c.channels);
        files.push_back(c.file);
    }
    // The PNG signature is intact and only the rest is rubbish, so the decoder itself has to
    // reject the file; a check of the first bytes would not.
    WriteData("broken.png", "\x89PNG\r\n\x1a\nnot really");
    files.push_back("broken.png");
    files.push_back("missing.png");
    PredecodeImages(files);
    // From here on the files are gone: only what was decoded ahead can be uploaded.
    for (const std::string& file : files)
        std::filesystem::remove(root / "data" / file);

    for (const Case& c : cases) {
        // left.png stays unclaimed here so that its decoded pixels are still held when
        // DropPredecodedImages is called.
        if (std::string(c.file) == "left.png")
            continue;
        LoadImage(c.file, false, 0, 0, 0);
        const std::string base(c.file);
        const TextureEntry& e = Entry(FindTexture(base.substr(0, base.size() - 4)));
        ASSERT_NE(e.glId, -1) << c.file;
        const RecordedTexture& t = gl->textures.at(GLuint(e.glId));
        EXPECT_EQ(t.w, c.w) << c.file;
        EXPECT_EQ(t.h, c.h) << c.file;
        EXPECT_EQ(t.format, c.format) << c.file;
    }
    LoadImage("broken.png", false, 0, 0, 0);
    EXPECT_FLOAT_EQ(Entry(FindTexture("broken")).w, 0) << "a damaged file decodes to nothing";
    DropPredecodedImages();
    // With the decoded copy dropped and the file removed there is nothing to load, which proves
    // that dropping really discards the pixels.
    LoadImage("left.png", false, 0, 0, 0);
    EXPECT_FLOAT_EQ(Entry(FindTexture("left")).w, 0) << "dropped with the file gone";
}

// The game starts the decoding before its window opens and finishes it once the
// renderer is up: the files are read at the start, the game thread goes on meanwhile.
TEST_F(TexturesTest, DecodingStartedEarlyIsTakenAtTheFinish)
{
    WritePng("early.png", 12, 6, 0xFF336699, 4);
    WritePng("late.png", 5, 7, 0xFF336699, 3);
    StartPredecodingImages({"early.png", "late.png"});
    EXPECT_TRUE(PredecodingImages());
    // Deleting the files right after the start works only if their bytes were read before
    // StartPredecodingImages returned; the workers must not open them later.
    std::filesystem::remove(root / "data" / "early.png");
    std::filesystem::remove(root / "data" / "late.png");
    FinishPredecodingImages();
    EXPECT_FALSE(PredecodingImages());
    // Calling it again must return at once and leave the decoded images in place for the loads
    // below.
    FinishPredecodingImages(); // a second finish has nothing to wait for

    LoadImage("early.png", false, 0, 0, 0);
    LoadImage("late.png", false, 0, 0, 0);
    EXPECT_FLOAT_EQ(Entry(FindTexture("early")).w, 12);
    EXPECT_FLOAT_EQ(Entry(FindTexture("late")).h, 7);
    DropPredecodedImages();
}

// The game's first frame sends only the images it draws: the others are sized at once
// (sprite queries and atlas frames need them) and reach OpenGL when first bound or all
// together afterwards, which also ends the deferring.
TEST_F(TexturesTest, DeferredImagesReachOpenGlWhenFirstDrawnOrAllAtOnce)
{
    WritePng("drawn.png", 6, 4, 0xFF336699, 4);
    WriteData("drawn.xml", R"(<a><s n="Tip" x="2" y="1" w="2" h="2"/></a>)");
    WritePng("other.png", 3, 5, 0xFF336699, 3);
    WritePng("gone.png", 2, 2);
    DeferTextureUploads(true);
    LoadImage("drawn", false, 0, 0, 0);
    LoadImage("other", true, 0, 0, 0);
    LoadImage("gone", false, 0, 0, 0);
    // The ids exist before any pixels are sent. They are read now because unloading can reset an
    // entry's glId to -1.
    const GLuint drawn = GLuint(Entry(FindTexture("drawn")).glId);
    const GLuint other = GLuint(Entry(FindTexture("other")).glId);
    const GLuint gone = GLuint(Entry(FindTexture("gone")).glId);
    EXPECT_FLOAT_EQ(Entry(FindTexture("other")).h, 5);
    // The frame's coordinates need the image's width of 6 already, so the size cannot wait for the
    // upload.
    EXPECT_FLOAT_EQ(Entry(FindTexture("Tip")).u0, 2.0f / 6);
    EXPECT_FALSE(gl->textures.at(drawn).uploaded);
    EXPECT_FALSE(gl->textures.at(other).uploaded);
    UnloadImage("gone");
    DiscardDrawing(true);
    DrawSprite(FindTexture("Tip"), 0, 0);
    DiscardDrawing(false);
    EXPECT_FALSE(gl->textures.at(drawn).uploaded) << "discarded drawing sends no image";

    // Tip has no texture of its own; binding its parent for this draw is what sends drawn.png,
    // while other.png keeps waiting.
    DrawSprite(FindTexture("Tip"), 0, 0);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].texture, drawn);
    EXPECT_EQ(gl->textures.at(drawn).w, 6);
    EXPECT_EQ(gl->textures.at(drawn).format, GLenum(GL_RGBA));
    EXPECT_FALSE(gl->textures.at(other).uploaded);

    UploadPendingTextures();
    EXPECT_EQ(gl->textures.at(other).h, 5);
    EXPECT_EQ(gl->textures.at(other).format, GLenum(GL_RGB));
    EXPECT_EQ(gl->boundTexture, drawn) << "the batch's texture stays bound";
    // Either outcome is accepted, the id deleted or still present, as long as no pixels were sent
    // for it.
    EXPECT_FALSE(gl->textures.count(gone) && gl->textures.at(gone).uploaded) << "unloaded before it was sent";

    WritePng("after.png", 2, 2);
    LoadImage("after", false, 0, 0, 0);
    // UploadPendingTextures ended the deferring, so this image is sent during LoadImage without
    // being drawn.
    EXPECT_TRUE(gl->textures.at(GLuint(Entry(FindTexture("after")).glId)).uploaded);
}

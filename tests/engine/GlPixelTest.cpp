// Draws for real through OpenGL (a hidden window's context on the test display) into
// an off-screen target, and checks the read-back pixels.
#include "engine/App.h"
#include "engine/Capture.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/GlApi.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "OffscreenGl.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
const uint32_t kClear = PackColour(0, 0, 64);
const uint32_t kGreen = PackColour(0, 255, 0);
const uint32_t kRed = PackColour(255, 0, 0);
const uint32_t kYellow = PackColour(255, 255, 0);
const uint32_t kBlue = PackColour(0, 0, 255);
const uint32_t kOrange = PackColour(255, 128, 0);
const uint32_t kMagenta = PackColour(255, 0, 255);
const uint32_t kCyan = PackColour(0, 255, 255);

// The known scene: margins, shapes, an atlas sprite, a mesh, a particle.
void DrawScene()
{
    BeginBatch();
    ClearScreen(kClear);
    FillRect(float(App::viewLeft), 0, float(-App::viewLeft), 180, kGreen); // the left margin
    FillRect(10, 10, 20, 20, kRed);
    FillCircle(100, 50, 10, kYellow);
    ResetColor();
    DrawSpriteScaled(FindTexture("Cyan"), 200, 50, 4, 0);
    Mesh mesh;
    MeshResetTransform();
    MeshPushTransform({240, 100}, 0);
    mesh.AddRect(0, 0, 20, 20, kBlue);
    MeshPopTransform();
    mesh.Draw(FindTexture("atlas"));
    ParticleSystem particles(0);
    particles.Emit(-1, b2Vec2(60, 140), b2Vec2(0, 0), 45, 0, kOrange, 100, 10);
    particles.Draw();
    FlushBatch();
}

class GlPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display for OpenGL";
        gl.Open("renderer test");
        if (HasFatalFailure())
            return;

        savedBase = App::baseDir;
        savedCwd = fs::current_path();
        savedW = App::drawW;
        savedH = App::drawH;
        root = fs::temp_directory_path() / ("fetlox_gl_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "capture");
        SetProgramFolders(root.string() + "/");
        fs::current_path(root);
        WriteAtlas();
        FreeTextures();
        InitGraphics();
        LoadImage("atlas", false, 0, 0, 0);
    }
    void TearDown() override
    {
        if (!gl.context)
            return;
        FreeTextures();
        gl.ReleaseTarget();
        fs::current_path(savedCwd);
        SetProgramFolders(savedBase);
        App::drawW = savedW;
        App::drawH = savedH;
        fs::remove_all(root);
        gl.Close();
    }

    // 12 x 4: white (the mesh's texel), magenta and cyan squares of 4 x 4.
    void WriteAtlas()
    {
        const uint32_t colours[3] = {kWhite, kMagenta, kCyan};
        std::vector<uint8_t> pixels(12 * 4 * 4);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 12; x++)
                for (int c = 0; c < 4; c++)
                    pixels[size_t((y * 12 + x) * 4 + c)] = uint8_t(colours[x / 4] >> (8 * c));
        stbi_write_png((root / "data" / "atlas.png").c_str(), 12, 4, 4, pixels.data(), 12 * 4);
        std::ofstream(root / "data" / "atlas.xml")
            << R"(<atlas><s n="White" x="0" y="0" w="4" h="4"/><s n="Magenta" x="4" w="4" h="4" hx="50%" hy="50%"/>)"
            << R"(<s n="Cyan" dx="4"/></atlas>)";
    }

    // Draws into a w x h off-screen target, as if the window's drawable were that size.
    void DrawInto(int w, int h)
    {
        gl.BindTarget(w, h);
        if (HasFatalFailure())
            return;
        SetupViewport();
        DrawScene();
        width = w;
        height = h;
        OffscreenGl::ReadPixels(w, h, pixels);
    }

    // The pixel under a virtual point, rows counted from the top.
    uint32_t At(float vx, float vy) const
    {
        float scale = float(height) / float(App::viewBottom - App::viewTop);
        int x = int((vx - float(App::viewLeft)) * scale);
        int y = int((vy - float(App::viewTop)) * scale);
        const uint8_t* p = &pixels[size_t(((height - 1 - y) * width + x) * 4)];
        return PackColour(p[0], p[1], p[2]);
    }

    OffscreenGl gl;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    fs::path root, savedCwd;
    std::string savedBase;
    int savedW = 0, savedH = 0;
};
} // namespace

TEST_F(GlPixelTest, KnownSceneInALetterboxedWideTarget)
{
    DrawInto(800, 360); // 2.22:1, two pixels per virtual pixel, 40 virtual pixels of margin
    ASSERT_EQ(App::marginX, 40);
    EXPECT_EQ(At(-20, 90), kGreen);    // the margin is drawn into
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(9, 20), kClear);
    EXPECT_EQ(At(100, 50), kYellow);
    EXPECT_EQ(At(112, 50), kClear);
    EXPECT_EQ(At(200, 50), kCyan);     // 16 x 16 about its centre: 192..208
    EXPECT_EQ(At(193, 43), kCyan);
    EXPECT_EQ(At(210, 50), kClear);
    EXPECT_EQ(At(250, 110), kBlue);    // the mesh shows its own colour over the white texel
    EXPECT_EQ(At(60, 140), kOrange);   // the particle square, turned 45 degrees
    EXPECT_EQ(At(64.5f, 135.5f), kClear);
    EXPECT_EQ(At(330, 170), kClear);   // the right margin, nothing drawn
}

TEST_F(GlPixelTest, TallTargetGetsTopAndBottomMargins)
{
    DrawInto(320, 240); // 4:3: 30 virtual pixels above and below
    ASSERT_EQ(App::marginY, 30);
    EXPECT_EQ(App::viewTop, -30);
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(5, -15), kClear);
    EXPECT_EQ(At(200, 50), kCyan);
}

TEST_F(GlPixelTest, CapturesAreWrittenUprightAndNumbered)
{
    DrawInto(800, 360);
    gCaptureCounters = CaptureCounters{};
    SaveScreenshot();
    int w = 0, h = 0, n = 0;
    uint8_t* shot = stbi_load("capture/800x360-0001.png", &w, &h, &n, 3);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 360);
    // Virtual (20, 20) is file pixel (120, 40) from the top.
    EXPECT_EQ(PackColour(shot[(40 * 800 + 120) * 3], shot[(40 * 800 + 120) * 3 + 1], shot[(40 * 800 + 120) * 3 + 2]),
              kRed);
    stbi_image_free(shot);

    std::ofstream("capture/1920x1080-001.png") << "taken";
    std::ofstream("capture/1920x1080-002.png") << "taken";
    ASSERT_TRUE(CaptureHiResWith(nullptr, DrawScene));
    EXPECT_EQ(App::drawW, 800); // the window's size and viewport come back
    EXPECT_EQ(App::marginX, 40);
    shot = stbi_load("capture/1920x1080-003.png", &w, &h, &n, 3);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // 16:9, six pixels per virtual pixel: virtual (20, 20) is (120, 120) from the top.
    EXPECT_EQ(PackColour(shot[(120 * 1920 + 120) * 3], shot[(120 * 1920 + 120) * 3 + 1], shot[(120 * 1920 + 120) * 3 + 2]),
              kRed);
    EXPECT_EQ(PackColour(shot[(1070 * 1920 + 1900) * 3], shot[(1070 * 1920 + 1900) * 3 + 1],
                         shot[(1070 * 1920 + 1900) * 3 + 2]),
              kClear);
    stbi_image_free(shot);
    ASSERT_TRUE(CaptureHiResWith(nullptr, DrawScene));
    EXPECT_TRUE(fs::exists("capture/1920x1080-004.png")); // the counter stays above the files
}

#pragma once
// Runs the renderer against the recording OpenGL stand-in with a fresh batch and
// texture table, and a program folder of its own for image files.
#include "engine/App.h"
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class RecordingGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBase = App::baseDir;
        savedW = App::drawW;
        savedH = App::drawH;
        root = std::filesystem::temp_directory_path() /
               ("fetlox_render_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        SetProgramFolders(root.string() + "/");
        gl = &UseRecordingRenderer();
        BeginBatch();
        gl->calls.clear();
        gl->draws.clear();
    }
    void TearDown() override
    {
        FreeTextures();
        UseRealGl();
        App::drawW = savedW;
        App::drawH = savedH;
        SetProgramFolders(savedBase);
        std::filesystem::remove_all(root);
    }

    void WriteData(const std::string& name, const std::string& text)
    {
        std::ofstream out(root / "data" / name, std::ios::binary);
        out << text;
    }
    // An RGBA PNG of w x h in one colour, written into the data folder.
    void WritePng(const std::string& name, int w, int h, uint32_t colour = 0xFFFFFFFF, int channels = 4)
    {
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * size_t(channels));
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = uint8_t(colour >> (8 * (i % size_t(channels))));
        std::string path = (root / "data" / name).string();
        stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels);
    }
    // A sprite entry of its own texture, without files.
    int FakeSprite(const std::string& name, int glName, float w, float h, float hotX = 0, float hotY = 0)
    {
        int index = TextureIndex(name);
        TextureEntry& e = gTextures.entries[size_t(index)];
        e.glId = glName;
        e.w = w;
        e.h = h;
        e.hotX = hotX;
        e.hotY = hotY;
        e.u1 = 1;
        e.v1 = 1;
        return index;
    }

    GlRecord* gl = nullptr;
    std::filesystem::path root;
    std::string savedBase;
    int savedW = 0, savedH = 0;
};

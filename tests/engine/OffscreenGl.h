// A hidden window's OpenGL context on the test display, with an off-screen colour
// target to draw into, for tests that read back real pixels.
#pragma once

#include "engine/App.h"
#include "engine/GlApi.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct OffscreenGl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0, targetTexture = 0;

    // Opens the window and context and switches the game to the real GL entry points.
    void Open(const char* title)
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        UseRealGl();
        ASSERT_TRUE(LoadFramebufferEntryPoints());
    }

    // Binds a fresh w x h target and makes it the game's drawable.
    void BindTarget(int w, int h)
    {
        gGl.GenTextures(1, &targetTexture);
        gGl.BindTexture(GL_TEXTURE_2D, targetTexture);
        gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gGl.GenFramebuffersEXT(1, &framebuffer);
        gGl.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        gGl.FramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, targetTexture, 0);
        ASSERT_EQ(gGl.CheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
        App::drawW = w;
        App::drawH = h;
    }

    // The target's w x h RGBA pixels, bottom row first.
    static void ReadPixels(int w, int h, std::vector<uint8_t>& pixels)
    {
        pixels.assign(size_t(w) * size_t(h) * 4, 0);
        gGl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gGl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        ASSERT_EQ(gGl.GetError(), GLenum(GL_NO_ERROR));
    }

    void ReleaseTarget()
    {
        if (!framebuffer)
            return;
        gGl.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        gGl.DeleteFramebuffersEXT(1, &framebuffer);
        gGl.DeleteTextures(1, &targetTexture);
        framebuffer = targetTexture = 0;
    }

    void Close()
    {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        gGl = RealGlApi();
        context = nullptr;
        window = nullptr;
    }
};

// Developer window onto the creature sandbox: horses of a population walk on a
// flat floor, drawn as the game draws them, and screenshots are taken into the
// working directory's capture/ folder (made when missing) one second apart.
//
//   creature_sandbox <program folder> [population] [count] [seconds]
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "scenes/Sandbox.h"
#include "engine/App.h"
#include "engine/Capture.h"
#include "engine/Draw.h"
#include "engine/GlApi.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "platform/Platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWindowW = 1280;
constexpr int kWindowH = 720;
constexpr int kStepsPerSecond = 60;
constexpr uint32_t kSky = HexColour(0x82D7FF);

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder> [population] [count] [seconds]\n", argv[0]);
        return 1;
    }
    std::string population = argc > 2 ? argv[2] : "horse";
    int count = argc > 3 ? std::atoi(argv[3]) : 5;
    int seconds = argc > 4 ? std::atoi(argv[4]) : 3;
    // The game's own screenshots go into capture/ only when it exists.
    if (!MakeFolder("capture")) {
        std::fprintf(stderr, "cannot make the capture folder in the working directory\n");
        return 1;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("Creature sandbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowW,
                                          kWindowH, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    UseRealGl();
    SDL_GL_GetDrawableSize(window, &App::drawW, &App::drawH);
    InitGraphics();
    SetupViewport();

    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    SetRandomSeed(77);
    {
        CreatureSandbox sandbox;
        for (int i = 0; i < count; ++i)
            sandbox.AddFromPopulation(population, 3.0f + 16.0f * float(i) / float(count > 1 ? count : 1), i % 2 == 1);
        for (Horse* h : sandbox.Creatures())
            h->StartMoving(0);

        for (int step = 1; step <= seconds * kStepsPerSecond; ++step) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT)
                    step = seconds * kStepsPerSecond;
            sandbox.Step();
            ClearScreen(kSky);
            BeginBatch();
            sandbox.Draw(0, 0);
            FlushBatch();
            if (step % kStepsPerSecond == 0)
                SaveScreenshot();
            SDL_GL_SwapWindow(window);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("screenshots in capture/\n");
    return 0;
}

// Start-up: the sound layer's start (sound.xml, every effect rendered or decoded, the
// island track decoded) and the whole start of the game from SDL to its first drawn
// frame, as the program entry runs them. Needs a display (xvfb-run) for the second;
// the audio device is SDL's dummy driver so that no sound card is needed.
#include "engine/App.h"
#include "engine/GlApi.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "game/GameShell.h"
#include "platform/AudioKit.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// The assembled program folder, with a save folder of the benchmark's own so that a
// developer's save never loads and nothing is written beside the game.
struct BenchFolders {
    fs::path save;
    BenchFolders()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetProgramFolders(std::string(BENCH_GAME_DIR) + "/");
        save = fs::temp_directory_path() / ("fetlox_startup_bench_" + std::to_string(::getpid()));
        fs::create_directories(save);
        App::saveDir = save.string() + "/";
        LoadSettings();  // no file there: the defaults, as on a first start
        Settings::autoload = false;
        Settings::autosave = false;
    }
    ~BenchFolders()
    {
        std::error_code ignored;
        fs::remove_all(save, ignored);
    }
};
} // namespace

static void BM_SoundStartup(benchmark::State& state)
{
    BenchFolders folders;
    for (auto _ : state) {
        InitSound();
        // The island track decodes behind the first frame; it is part of the sound's start.
        WaitForWorldMusic();
        if (!IsSoundAvailable()) {
            state.SkipWithError("no audio device (set SDL_AUDIODRIVER=dummy)");
            break;
        }
        state.PauseTiming();
        ShutdownSound();
        ClearSoundTables();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundStartup)->Unit(benchmark::kMillisecond)->Iterations(5);

// SDL, the loading that runs while the window opens, window and context, GameInit
// (renderer, sound, tables, textures, fonts, the World) and one game frame presented
// and finished. As in the game, the sound effects render after that frame and the
// images it did not draw reach OpenGL in the next, outside the measured time.
static void BM_StartupToFirstFrame(benchmark::State& state)
{
    BenchFolders folders;
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError("SDL cannot start (no display?)");
            break;
        }
        GameStartLoading();
        SDL_Window* window = SDL_CreateWindow("Fetlox Game", 0, 0, 960, 540, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            state.SkipWithError("no OpenGL window");
            break;
        }
        UseRealGl();
        App::drawW = 960;
        App::drawH = 540;
        GameInit();
        GameFrame();
        SDL_GL_SwapWindow(window);
        glFinish();
        state.PauseTiming();
        StartSoundEffects();
        WaitForSoundEffects();
        GameShutdown();
        ClearSoundTables();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

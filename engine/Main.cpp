/*
 * Opens a resizable OpenGL window, fills it with one flat colour on each pass until a quit event
 * arrives, then releases context, window and SDL in reverse order.
 */
#include <SDL.h>
#include <SDL_opengl.h>

// Placeholder entry until the application shell lands.
int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return -1;
    SDL_Window* window = SDL_CreateWindow("Fetlox Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          960, 540, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                quit = true;
        glClearColor(0.3f, 0.6f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // The pause holds the loop to about 60 passes a second even when swapping does not wait.
        SDL_Delay(16);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

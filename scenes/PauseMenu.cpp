#include "scenes/PauseMenu.h"

#include "engine/App.h"

#include <SDL_opengl.h>

PauseMenu::PauseMenu() = default;

bool PauseMenu::Enter()
{
    frameCounter = 0;
    return true;
}

void PauseMenu::Draw()
{
    frameCounter += 1;
    // A dark panel in the middle of the window, so a paused game is plain to see.
    int w = App::drawW / 2, h = App::drawH / 2;
    glEnable(GL_SCISSOR_TEST);
    glScissor(App::drawW / 4, App::drawH / 4, w, h);
    glClearColor(0.07f, 0.04f, 0.01f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

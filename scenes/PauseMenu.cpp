#include "scenes/PauseMenu.h"

#include "engine/Draw.h"

namespace {
const uint32_t kPanelColour = kNamedColours[0];
} // namespace

PauseMenu::PauseMenu() = default;

bool PauseMenu::Enter()
{
    frameCounter = 0;
    return true;
}

void PauseMenu::Draw()
{
    frameCounter += 1;
    // A dark panel over the frozen scene.
    FillRect(80.0f, 45.0f, 160.0f, 90.0f, kPanelColour);
}

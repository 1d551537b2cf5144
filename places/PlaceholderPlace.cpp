/*
 * Shows a plain titled screen whose exit button hands control back to the world.
 */
#include "places/PlaceholderPlace.h"

#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "scenes/Button.h"
#include "world/World.h"

namespace {
constexpr uint32_t kTitleColour = kWhite;
} // namespace

PlaceholderPlace::PlaceholderPlace(int kind, const char* placeTitle, const char* placeShortName,
                                   uint32_t background)
{
    locationId = kind;
    title = placeTitle;
    shortName = placeShortName;
    backgroundColor = background;
    AddExitButton();
}

void PlaceholderPlace::Update()
{
    UpdateButtons();
    // The click is acted on after UpdateButtons has refreshed it, and without a world it does
    // nothing.
    if (clickedButton == kButtonExit && World::instance)
        World::instance->LeaveLocation();
}

void PlaceholderPlace::Draw()
{
    ClearScreen(backgroundColor);
    // A missing font leaves out the title, but the exit button is still drawn.
    if (Font::snuggle)
        Font::snuggle->DrawText(160, 80, 2, 2.0f, kTitleColour, title.c_str());
    DrawButtons(false, false);
}

#include "places/PlaceholderPlace.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "world/World.h"

namespace {
constexpr float kExitW = 37, kExitH = 18;
constexpr uint32_t kTitleColour = kWhite;
} // namespace

PlaceholderPlace::PlaceholderPlace(int kind, const char* placeTitle, const char* placeShortName,
                                   uint32_t background)
{
    locationId = kind;
    title = placeTitle;
    shortName = placeShortName;
    backgroundColor = background;
}

void PlaceholderPlace::ExitRect(float* x, float* y, float* w, float* h)
{
    *x = float(App::viewRight) - kExitW;
    *y = float(App::viewTop);
    *w = kExitW;
    *h = kExitH;
}

void PlaceholderPlace::Update()
{
    if (!Input::leftReleased)
        return;
    float x, y, w, h;
    ExitRect(&x, &y, &w, &h);
    if (Input::mouseX < x || Input::mouseX >= x + w || Input::mouseY < y || Input::mouseY >= y + h)
        return;
    Input::leftReleased = 0;
    if (World::instance)
        World::instance->LeaveLocation();
}

void PlaceholderPlace::Draw()
{
    ClearScreen(backgroundColor);
    if (Font::snuggle)
        Font::snuggle->DrawText(160, 80, 2, 2.0f, kTitleColour, title.c_str());
    float x, y, w, h;
    ExitRect(&x, &y, &w, &h);
    DrawSprite(TextureIndex("ExitIcon"), x + w / 2, y + h / 2);
}

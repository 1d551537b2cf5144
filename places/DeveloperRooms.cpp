/*
 * Gives any Location passed in the same step and picture, so rooms that share them need no code of
 * their own for either.
 */
#include "places/DeveloperRooms.h"

#include "engine/Draw.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace {
const uint32_t kRoomColour = PackColour(253, 255, 125);
const uint32_t kBandColour = PackColour(130, 215, 255);
constexpr float kBandHeight = 32;
} // namespace

void UpdateDeveloperRoom(Location& room)
{
    room.UpdateButtons();
    room.UpdateCommon();
    // Tested after UpdateButtons, so a click is acted on in the same step.
    if (room.clickedButton == kButtonExit)
        room.LeaveByTruck();
}

void DrawDeveloperRoom(Location& room)
{
    ClearScreen(kRoomColour);
    FillRect(0, 0, 320, kBandHeight, kBandColour);
    const float ppu = room.pixelsPerUnit;
    // Until PopTransform, drawing is in world units relative to the camera.
    PushTransform(b2Vec2(-room.camera.x * ppu, -room.camera.y * ppu), 0, b2Vec2(ppu, ppu));
    room.DrawTrailer(true);
    room.DrawScene(1);
    PopTransform();
    room.DrawButtons(false, true);
}

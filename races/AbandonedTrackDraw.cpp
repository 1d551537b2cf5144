// The old track's picture: the gate with its stand and distance sign, the
// finish with its poles, the runners' names and places, the scene.
#include "creatures/Horse.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "races/AbandonedTrack.h"

#include <algorithm>

namespace {
constexpr uint32_t kGrass = PackColour(177, 255, 125);
constexpr uint32_t kSky = PackColour(130, 215, 255);
constexpr float kTop = 32;
constexpr float kPostHeight = 160;
constexpr float kStandOffset = 108;
constexpr float kSignOffset = 70;
constexpr float kPoleSpacing = 7;
constexpr float kNameRight = 104;
const uint32_t kPlaceColours[3] = {PackColour(70, 97, 232), PackColour(232, 58, 87), PackColour(17, 11, 3)};
const char* const kPlaceNames[3] = {"1st", "2nd", "3rd"};
} // namespace

void AbandonedTrack::DrawTrack(float d)
{
    static const int stand = TextureIndex("GrandStandOld");
    static const int sign = TextureIndex("Furlong8");
    static const int post = TextureIndex("FinishPost");
    // The shift is in pixels and a unit is 16 of them, so with the camera at 0 the gate stands at
    // 16 * 9.5 = 152.
    const float gate = 16 * kOldTrackGateX + d;
    FillRect(gate, kTop, 4, kPostHeight, kWhite);
    DrawSprite(stand, gate - kStandOffset, kTop);
    DrawSprite(sign + lengthIndex, gate + kSignOffset, kTop);
    if (state >= kOldTrackStart) {
        const float finish = 16 * finishX + d;
        FillRect(finish, kTop, 4, kPostHeight, kWhite);
        DrawSprite(post, finish, kTop);
        // Only the 12-unit track goes without: its finish is 192 pixels from the gate, so a stand
        // would begin just 14 pixels right of the sign's position.
        if (trackLength > 15)
            DrawSprite(stand, finish - kStandOffset, kTop);
        // Poles run back from the finish every 112 pixels and end 161 pixels before the gate: the
        // 25-unit track, 400 pixels long, gets them 288 and 176 pixels after the gate.
        for (float x = finish - 16 * kPoleSpacing; x > gate + 161; x -= 16 * kPoleSpacing)
            FillRect(x, kTop, 1, kPostHeight, kWhite);
    }
    if (!musicStarted) {
        static const int hint = TextureIndex("DragHorseHere");
        DrawSprite(hint + (stateFrames / 30) % 2, 85, 80);
    }
}

std::vector<float> AbandonedTrack::NameRows(float lineStep)
{
    // Makes room for new creatures; floors already stored are kept for finishers without a body.
    nameFloors.resize(creatures.size(), 0);
    std::vector<float> rows(creatures.size(), -1);
    std::vector<size_t> named;
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        if (c->HasPhysics())
            nameFloors[i] = FloorStripY(c->collisionGroup);
        if (c->raceClothColour < 0 || c->raceNumber <= 0)
            continue;
        rows[i] = (nameFloors[i] - 1 - camera.y) * pixelsPerUnit;
        named.push_back(i);
    }
    // Runners at the gate stand a strip or two apart, closer than a line of
    // text: from the top down, each name keeps clear of the one above it.
    std::stable_sort(named.begin(), named.end(), [&](size_t a, size_t b) { return rows[a] < rows[b]; });
    // Each name is compared with the one above as already moved, so pushes add up: 50, 54 and 56
    // with a line step of 10 become 50, 60 and 70.
    for (size_t k = 1; k < named.size(); ++k)
        rows[named[k]] = std::max(rows[named[k]], rows[named[k - 1]] + lineStep);
    return rows;
}

void AbandonedTrack::DrawRunnerNames(float d)
{
    const float finish = 16 * finishX + d;
    const std::vector<float> rows = NameRows(Font::capyBold ? float(Font::capyBold->lineStep) : 0);
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        // The same test as in NameRows, which leaves -1 in the row of a creature without a name.
        if (c->raceClothColour < 0 || c->raceNumber <= 0)
            continue;
        const float y = rows[i];
        // The names stand still left of the gate while the camera follows the race.
        if (Font::capyBold)
            Font::capyBold->DrawText(kNameRight, y, 1, 1, Palette16[c->raceClothColour % 16],
                                     CreatureName(const_cast<Horse*>(c)));
        // entries holds the last race's places until the truck leaves for the next one, so without
        // this they would show up beside a new line-up.
        const bool racing = state == kOldTrackStart || state == kOldTrackRace;
        const int place = i < entries.size() ? entries[i].finishPlace : -1;
        if (racing && place >= 0 && place < 3 && Font::classified)
            Font::classified->DrawText(finish + 6, y, 0, 1, kPlaceColours[place], kPlaceNames[place]);
    }
}

void AbandonedTrack::Draw()
{
    ClearScreen(kGrass);
    DrawTopBand(kSky);
    const float d = -16 * camera.x;
    DrawTrack(d);
    DrawRunnerNames(d);
    // Creatures can be grabbed only while waiting, so a selection is dropped in the other states.
    if (state != kOldTrackWaiting)
        selectedCreature = -1;
    // From here to the pop, drawing is in world units; the track and names above are placed in
    // screen pixels.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    if (trailerUnloaded)
        DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(false, true);
}

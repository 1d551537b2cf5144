// The stable scene's drawing: yard, building, barn, track, poster, the night.
#include "creatures/Horse.h"
#include "creatures/HorseBounds.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Stable.h"
#include "world/StableRules.h"

#include <cstdio>

namespace {
// A world unit is sixteen sprite pixels wide, so this is both the drawing scale and the length of
// one pixel's nudge.
constexpr float kSprite = 1.0f / 16;

void DrawCentred(Font* font, float x, float y, uint32_t colour, const std::string& text)
{
    if (font)
        font->DrawText(x, y, 2, kSprite, colour, text.c_str());
}

// The lost horse on the poster, shrunk and moved as far as it must to stand on
// the paper between the reward line and "answers to".
void DrawPosterHorse(Horse& horse)
{
    // Positions are in poster units, where the frame is 7 by 6 and the paper runs from 0.25 to
    // 6.75 across. The limits in lo and hi keep the horse a quarter unit inside the paper's sides
    // and clear of the text lines at 1.5 and 4.9375.
    const b2Vec2 at(3.5f, 3.5f);
    const b2Vec2 lo(0.5f, 1.95f), hi(6.5f, 4.35f);
    b2AABB box;
    // Without bounds there is nothing to fit, so the horse is drawn at full scale in the middle.
    if (!RestBounds(horse, &box)) {
        horse.DrawAt(at, 1, false, 0);
        return;
    }
    // Mirror the box for a horse facing left: a span of -1 to 2 becomes -2 to 1. The new left edge
    // is saved first because the next line overwrites the value it comes from.
    if (horse.facingLeft) {
        const float left = -box.upperBound.x;
        box.upperBound.x = -box.lowerBound.x;
        box.lowerBound.x = left;
    }
    const float scale = horse.age == 0 ? kFoalMapScale : 1.0f;
    const b2Vec2 front(horse.facingLeft ? -horse.torsoHalfLength : horse.torsoHalfLength, 0);
    const BoxFit fit = FitBox(box, front, at, scale, lo, hi);
    horse.DrawAt(at + b2Vec2(fit.dx, fit.dy), fit.scale, false, 0);
}
} // namespace

// Paints back to front. Everything up to the last PopTransform is in world units seen through the
// camera; buttons, tags and the night cover come after it in screen units. The cover goes last so
// that it darkens the buttons and tags too.
void Stable::Draw()
{
    ClearScreen(Row().colourA);
    DrawTopBand(Row().colourB);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawSpotOutline(kSpotYard);
    const Spot& yard = spots[kSpotYard];
    DrawSpriteScaled(TextureIndex("FarmHouse") + stableIndex, yard.x + yard.w - 3.25f, yard.y, kSprite, kSprite);
    if (HasBarn()) {
        const Spot& barn = spots[kSpotBarn];
        float bx = barn.x + barn.w / 2;
        const float by = barn.y + barn.h - 0.5f;
        // The shake runs on a twelve-frame cycle: one pixel left for steps 0 to 2, one pixel right
        // for 6 to 8, centred otherwise. Frame 37 gives step 7, so the barn sits to the right. All
        // the layers below share bx and therefore move together.
        if (state == kStableMating && mating && stateFrames >= 30 && stateFrames < 150) {
            const int shake = (stateFrames - 30) % 12;
            if (shake <= 2)
                bx -= kSprite;
            else if (shake >= 6 && shake <= 8)
                bx += kSprite;
        }
        const int sprite = TextureIndex("Barn");
        // For the first 150 frames of the mating state both of the last two barn layers are drawn,
        // whatever barnA and barnB hold.
        const bool cutSceneShut = state == kStableMating && stateFrames < 150;
        DrawSpriteScaled(sprite, bx, by, kSprite, kSprite);
        if (barnDoorFlag)
            DrawSpriteScaled(sprite + 1, bx, by, kSprite, kSprite);
        if (heldCreature >= 0 && spotUnderHeldCreature == kSpotBarn)
            DrawSpriteScaled(sprite + 2, bx, by, kSprite, kSprite);
        if (barnA || cutSceneShut)
            DrawSpriteScaled(sprite + 3, bx, by, kSprite, kSprite);
        if (barnB || cutSceneShut)
            DrawSpriteScaled(sprite + 4, bx, by, kSprite, kSprite);
        if (stableIndex == kStableStuds) {
            DrawSpriteScaled(TextureIndex("Studs"), 9, by, kSprite, kSprite);
            char fee[16];
            std::snprintf(fee, sizeof fee, "$%d", kStudFee);
            if (Font::softsquare)
                Font::softsquare->DrawText(9.8125f, by - 0.625f, 0, kSprite, kWhite, fee);
        }
    }
    const Spot& track = spots[kSpotTrack];
    // The tint stays in force until ResetColor, which has to come before DrawScene or the actors
    // would be tinted as well.
    SetColor(heldCreature >= 0 && spotUnderHeldCreature == kSpotTrack ? PackColour(177, 255, 125)
                                                                        : PackColour(125, 255, 136));
    DrawSpriteScaled(TextureIndex("TestTrack"), track.x, track.y, kSprite, kSprite);
    ResetColor();
    DrawScene(1);
    if (stableIndex == kStableLostHorse && PosterShown()) {
        PushTranslate(10, 0);
        const Button* poster = FindButton(kPosterButton);
        // The poster lights up only for an empty hand, so dragging a creature or an item across it
        // changes nothing.
        const bool hover = poster && hoveredButton == kPosterButton && heldCreature < 0 && heldItem < 0;
        FillRect(0, 0, 7, 6, hover ? PackColour(214, 146, 44) : PackColour(122, 63, 0));
        FillRect(0.25f, 0.25f, 6.5f, 5.5f, kWhite);
        DrawPosterHorse(*lostHorse);
        DrawCentred(Font::classified, 3.5f, 1, PackColour(232, 58, 87), "Lost Horse!");
        DrawCentred(Font::softsquare, 3.5f, 1.5f, PackColour(138, 138, 138), "Reward $500");
        DrawCentred(Font::softsquare, 3.5f, 4.9375f, PackColour(138, 138, 138), "answers to");
        DrawCentred(Font::softsquare, 3.5f, 5.5625f, StableColour(CreatureBrand(lostHorse)),
                    "\"" + std::string(CreatureName(lostHorse)) + "\"");
        PopTransform();
    }
    if (HasBarn() && state == kStableMating && stateFrames >= 30 && stateFrames < 150) {
        const Spot& barn = spots[kSpotBarn];
        // Each picture lasts twelve frames: frame 30 gives 0, frame 42 gives 1 and frame 149 gives
        // 9, so ten pictures fill the window exactly.
        DrawSpriteScaled(TextureIndex("Meiosis") + (stateFrames * 10 - 300) / 120, barn.x + barn.w / 2 - 0.375f,
                         barn.y + barn.h - 4.75f, kSprite, kSprite);
    }
    DrawFeedingHint();
    PopTransform();
    DrawButtons(true, true);
    if (state == kStableMorning || (state == kStableNight && stateFrames > 45))
        DrawAllCreatureTags();
    if (state == kStableNight) {
        const float alpha = Envelope(stateFrames, 0, 35, 55, 90, 0, 255);
        FillRect(-1000, -1000, 3000, 3000, PackColour(17, 11, 3, uint32_t(alpha)));
        // The music fades against the darkness: alpha 0 leaves the volume at the player's setting
        // and alpha 255 silences it.
        SetMusicVolume(int((255 - alpha) * float(Settings::music) / 255));
    }
}

// Shows the player how to feed the first hungry creature they own. With no item in hand a bale of
// hay bobs; with one in hand its picture blinks at the creature's mouth.
void Stable::DrawFeedingHint()
{
    if (StableFlags.hintsOff)
        return;
    Horse* hungry = nullptr;
    for (Horse* c : creatures)
        if (c->hungry && c->playerOwned) {
            hungry = c;
            break;
        }
    if (!hungry)
        return;
    if (heldItem < 0) {
        for (MapActor* a : items) {
            Item* item = dynamic_cast<Item*>(a);
            if (!item || item->Type() != kItemHay)
                continue;
            // This moves the item itself, not just its picture. The two steps cancel over thirty
            // frames, provided each frame number is drawn once.
            if (stateFrames % 30 == 0)
                item->centre.y += kSprite;
            else if (stateFrames % 30 == 15)
                item->centre.y -= kSprite;
            // Only the first hay in the list bobs.
            break;
        }
    } else if (stateFrames % 30 < 15 && heldItem < int(items.size())) {
        const b2Vec2 mouth = hungry->GetMouthPoint();
        DrawSpriteScaled(items[size_t(heldItem)]->sprite, mouth.x, mouth.y, kSprite, kSprite);
    }
}

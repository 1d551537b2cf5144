/*
 * Draws a scene back to front: items, sorted creatures, the held creature, the held item, the
 * speech bubble, then particles. What lies in the trailer spot is drawn apart under a shift of
 * truckScroll, so that it moves with the truck. Some drawing also changes state: DrawScene resets
 * a selectedCreature that is out of range, DrawHeldItem can point it at the hovered creature, and
 * DrawTrailer advances the gate's timer. The spot outline, trailer and top band are not part of
 * DrawScene and need calls of their own.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"

#include <algorithm>

// 0 is a gate at rest. Once positive, it goes up by one with each DrawTrailer call that includes
// the gate, and returns to 0 after 107.
int TrailerGateTimer = 0;

namespace {
constexpr float kItemScale = 1.0f / 16;
int AttachMarkBlink = 0;

bool InSpot(const std::vector<Spot>& spots, int index, b2Vec2 p)
{
    return index >= 0 && index < int(spots.size()) && PointInRectV(p, spots[size_t(index)], 0);
}
} // namespace

b2Vec2 Location::PointerInWorld() const
{
    return b2Vec2(Input::mouseX / pixelsPerUnit + camera.x, Input::mouseY / pixelsPerUnit + camera.y);
}

std::vector<int> Location::CreaturesInDrawOrder(bool skipHeld) const
{
    std::vector<int> order;
    order.reserve(creatures.size());
    for (size_t i = 0; i < creatures.size(); ++i)
        if (!skipHeld || int(i) != heldCreature)
            order.push_back(int(i));
    // collisionGroup decides first and drawOrder settles ties within it. Only indices are sorted,
    // so creatures keeps its order and stored indices such as heldCreature stay valid.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const Horse* ha = creatures[size_t(a)];
        const Horse* hb = creatures[size_t(b)];
        if (ha->collisionGroup != hb->collisionGroup)
            return ha->collisionGroup < hb->collisionGroup;
        return ha->drawOrder < hb->drawOrder;
    });
    return order;
}

void Location::DrawScene(int layer)
{
    DrawItems();
    if (selectedCreature < -1 || selectedCreature >= int(creatures.size()))
        selectedCreature = -1;
    const Horse* selected = selectedCreature >= 0 ? creatures[size_t(selectedCreature)] : nullptr;
    auto thoughts = [selected](const Horse* c) { return !selected || c->recordIndex != selected->recordIndex; };
    auto inTrailer = [this](const Horse* c) { return InSpot(spots, kSpotTrailer, c->GetTorsoBase()); };

    const std::vector<int> order = CreaturesInDrawOrder(true);
    // Creatures in the trailer are then left out of the first loop and drawn by the shifted one
    // below, which takes them whatever their layer.
    const bool riding = truckScroll != 0 && trailerUnloaded;
    for (int i : order) {
        Horse* c = creatures[size_t(i)];
        // Layer 1 takes creatures of every drawLayer. A negative layer ends after this loop,
        // before anything held or floating is drawn.
        if (layer != 1 && c->drawLayer != layer)
            continue;
        if (riding && inTrailer(c))
            continue;
        c->Draw(1.0f, thoughts(c));
    }
    if (layer < 0)
        return;
    if (truckScroll > 0 && trailerUnloaded) {
        PushTranslate(truckScroll, 0);
        for (int i : order) {
            Horse* c = creatures[size_t(i)];
            if (inTrailer(c))
                c->Draw(1.0f, thoughts(c));
        }
        PopTransform();
    }
    if (heldCreature >= 0 && heldCreature < int(creatures.size()))
        creatures[size_t(heldCreature)]->Draw(1.0f, false);
    ResetColor();
    DrawHeldItem();
    DrawSpeechBubble();
    if (GlobalParticles)
        GlobalParticles->Draw();
    if (particles)
        particles->Draw();
}

void Location::DrawItems()
{
    const bool riding = truckScroll > 0;
    for (int pass = 0; pass < (riding ? 2 : 1); ++pass) {
        if (pass == 1)
            PushTranslate(truckScroll, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            MapActor* item = items[i];
            if (item->kind != kEntityItem || int(i) == heldItem)
                continue;
            // Pass 0 takes the items outside the trailer and pass 1 those inside, so none is drawn
            // twice.
            if (riding && InSpot(spots, kSpotTrailer, item->centre) != (pass == 1))
                continue;
            item->Draw(kItemScale);
        }
        if (pass == 1)
            PopTransform();
    }
}

void Location::DrawHeldItem()
{
    Item* item = ItemAt(heldItem);
    if (!item)
        return;
    item->Draw(kItemScale);
    const int type = item->Type();
    const bool wearable = type >= 0 && type < kItemKindCount && ItemKindWearSlot(type) != -1;
    if (!wearable || hoveredCreature < 0 || cursorShape == kCursorFeed || cursorShape == kCursorFeed + 1) {
        AttachMarkBlink = 0;
        return;
    }
    AttachMarkBlink += 1;
    // Five draws on, five off: counts 10 to 14 show the marks and 15 to 19 hide them. One sprite
    // serves all four corners, mirrored by negative scales.
    if (AttachMarkBlink % 10 < 5) {
        static const int mark = TextureIndex("PointerAttach");
        const b2Vec2 c = item->centre;
        const float hw = item->size.x / 2, hh = item->size.y / 2;
        DrawSpriteScaled(mark, c.x - hw, c.y - hh, kItemScale, kItemScale);
        DrawSpriteScaled(mark, c.x + hw, c.y - hh, -kItemScale, kItemScale);
        DrawSpriteScaled(mark, c.x - hw, c.y + hh, kItemScale, -kItemScale);
        DrawSpriteScaled(mark, c.x + hw, c.y + hh, -kItemScale, -kItemScale);
    }
    selectedCreature = hoveredCreature;
}

void Location::DrawSpotOutline(int index)
{
    if (index < 0 || index >= int(spots.size()))
        return;
    const Spot& s = spots[size_t(index)];
    const uint32_t colour = index == spotUnderHeldCreature ? kNamedColours[31] : kNamedColours[14];
    const float rail = 0.1875f;
    // Both fences are 0.75 high with their feet on the spot's edges: for y 10 and height 4 the
    // upper one spans 9.25 to 10 and the lower one 13.25 to 14.
    const float top = s.y - 0.75f;
    const float bottom = top + s.h;
    FillRect(s.x, top, s.w, rail, colour);
    FillRect(s.x, top + 0.375f, s.w, rail, colour);
    FillRect(s.x, bottom, s.w, rail, colour);
    FillRect(s.x, bottom + 0.375f, s.w, rail, colour);
    FillRect(s.x, top, rail, s.h + 0.75f, colour);
    FillRect(s.x + s.w - rail, top, rail, s.h + 0.75f, colour);
    // A width of 4 gives posts at 1, 2 and 3; the 0.6875 keeps the last one clear of the right
    // side.
    for (int i = 1; i <= int(s.w - 0.6875f); ++i) {
        FillRect(s.x + float(i), top, rail, 0.75f, colour);
        FillRect(s.x + float(i), bottom, rail, 0.75f, colour);
    }
}

void Location::DrawTrailer(bool withGate)
{
    if (spots.empty())
        return;
    static const int trailer = TextureIndex("Trailer");
    const float x = spots[0].x + truckScroll, y = spots[0].y;
    const bool heldOver = heldCreature >= 0 && spotUnderHeldCreature == kSpotTrailer;
    DrawSpriteScaled(trailer, x, y, kItemScale, kItemScale);
    SetColor(heldOver ? kNamedColours[37] : kNamedColours[20]);
    DrawSpriteScaled(trailer + 1, x, y, kItemScale, kItemScale);
    ResetColor();
    if (!withGate)
        return;
    const int g = TrailerGateTimer;
    // The slide grows to 32 over the first 32 draws, holds until 74, then shrinks to 0 at 107. It
    // is halved as an integer and divided by 16 below, so a timer of 10 lowers the gate by 5/16
    // and the most is one unit.
    const int opening = g == 0 ? 0 : g <= 32 ? g : g <= 74 ? 32 : 107 - g;
    const float gx = x + 11.875f, gy = y + 1;
    DrawSpriteScaled(trailer + (g > 45 ? 4 : 3), gx, gy, kItemScale, kItemScale);
    DrawSpriteScaled(trailer + 5, gx, gy + float(opening / 2) / 16, kItemScale, kItemScale);
    DrawSpriteScaled(trailer + 2, gx, gy, kItemScale, kItemScale);
    if (g > 0)
        TrailerGateTimer = g >= 107 ? 0 : g + 1;
}

void DrawTopBand(uint32_t colour)
{
    const float mx = float(App::marginX), my = float(App::marginY);
    FillRect(-mx, -my, 320 + 2 * mx, my + 32, colour);
}

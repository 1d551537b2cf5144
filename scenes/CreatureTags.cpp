#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Textures.h"

#include <algorithm>
#include <string>

namespace {
// Offsets from "StatusFoal".
constexpr int kStatusFoal = 0, kStatusOld = 1, kStatusTired = 2, kStatusHungryPlant = 3, kStatusHungryMeat = 4,
              kStatusChampion = 5, kStatusDead = 6, kStatusWin = 7;
const uint32_t kTagEdge = HexColour(0xC3C6C9);
const uint32_t kDotLived = HexColour(0x30A2DB);
const uint32_t kDotToCome = HexColour(0xEEEEEE);
const uint32_t kCaret = HexColour(0x110B03);

uint32_t BrandColour(int stable)
{
    return Palette16[(stable >= 0 && stable < 16) ? stable : 0];
}
} // namespace

void Location::DrawCreatureTag(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    if (!RecordBook::Valid(c->recordIndex))
        return;
    if (c->playerOwned)
        c->isNpc = false;
    static const int status = TextureIndex("StatusFoal");
    static const int racerInfo = TextureIndex("RacerInfo");
    const Font* font = Font::habitNarrowBold;
    if (!font)
        return;

    std::string name = RecordBook::Name(c->recordIndex);
    if (!IsTextInputActive() && name.empty()) {
        RecordBook::SetName(c->recordIndex, "Horse");
        name = RecordBook::Name(c->recordIndex);
    }
    const HorseRecord* record = RecordBook::Get(c->recordIndex);
    const bool npcTag = c->isNpc;
    const bool dead = c->state == kHorseDead;
    const bool foal = c->age == 0;
    const bool old = c->age >= c->lifespan;
    const bool needy = c->hungry || c->tired;
    const int nameWidth = font->TextWidth(name.c_str());

    int w = nameWidth;
    if (dead)
        w += 10;
    else if (!npcTag)
        w += (foal ? 10 : old ? 13 : 0) + (needy ? 10 : 0);
    if (record->champion)
        w += 11;
    else if (showRecords && record->wins > 0)
        w += record->wins * 8 + 2;
    if (!npcTag)
        w = std::max(w, 3 * c->lifespan - 4);
    const int W = npcTag ? w + 4 : w + 19;
    const int H = npcTag ? 14 : 15;

    const b2Vec2 top = c->GetTopPoint();
    const float cx = (top.x - camera.x) * pixelsPerUnit;
    const float cy = (top.y - camera.y) * pixelsPerUnit;
    // The tag, edge and all, stays on the 320-pixel screen however near its
    // edge the creature stands; the pointer triangle stays over the creature.
    const float left = std::max(1.0f, std::min(cx - float(W / 2), float(319 - W)));
    const float tagTop = cy - float(H);
    const float bottom = cy;

    FillTriangle(cx - 4, bottom - 1, cx + 4, bottom - 1, cx, bottom + 3, kTagEdge);
    FillRect(left - 1, tagTop - 1, float(W + 2), float(H + 2), kTagEdge);
    FillRect(left, tagTop, float(W), float(H), kWhite);
    float x = left + 2;

    if (!npcTag) {
        PlaceButton(kButtonStats, x, tagTop, 14, float(H));
        const bool statsHovered = hoveredButton == kButtonStats && !IsTextInputActive();
        DrawSprite(racerInfo + (statsHovered ? 1 : 0), x + 6, tagTop + 7);
        x += 15;
        for (int i = 0; i < c->lifespan - 1; ++i)
            FillRect(x + float(3 * i), tagTop + 1, 2, 2, i < c->age ? kDotLived : kDotToCome);
    }

    const float renameW = left + float(2 * (W / 2)) - x - 1;
    PlaceButton(kButtonRename, x, bottom - 11, renameW, 9);
    const Button* rename = FindButton(kButtonRename);
    if (rename && rename->visible && hoveredButton == kButtonRename)
        FillRect(x, bottom - 11, renameW, 9, kNamedColours[4]);

    font->DrawText(x, bottom - 3, 0, 1.0f, BrandColour(record->brandStable), name.c_str());
    if (IsTextInputActive() && App::frame % 30 < 15)
        FillRect(x + float(nameWidth), bottom - 12, 2, 9, kCaret);
    x += float(nameWidth + 2);

    if (!npcTag && !dead) {
        if (foal) {
            DrawSprite(status + kStatusFoal, x, bottom - 3);
            x += 10;
        } else if (old) {
            DrawSprite(status + kStatusOld, x, bottom - 3);
            x += 13;
        }
    }
    if (record->champion) {
        DrawSprite(status + kStatusChampion, x, bottom - 3);
        x += 11;
    } else if (showRecords && record->wins > 0) {
        for (int i = 0; i < record->wins; ++i) {
            DrawSprite(status + kStatusWin, x, bottom - 3);
            x += 8;
        }
        x += 2;
    }
    if (dead)
        DrawSprite(status + kStatusDead, x, bottom - 3);
    else if (!npcTag && c->tired)
        DrawSprite(status + kStatusTired, x, bottom - 3);
    else if (!npcTag && c->hungry)
        DrawSprite(status + (c->diet == 2 ? kStatusHungryMeat : kStatusHungryPlant), x, bottom - 3);
}

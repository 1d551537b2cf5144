/*
 * Lays out and draws the name tags that float over a scene's creatures, with brand colour, age
 * dots, status icons and the stats and rename buttons. Each tag goes through two passes:
 * CreatureTagBox measures it and finds its place, then DrawCreatureTagIn measures it again and
 * paints it into that box. MeasureTag and the painting code must therefore agree on every width,
 * or icons run over the edge. Drawing all tags puts a step in between that moves the boxes apart
 * before anything is painted.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Textures.h"
#include "scenes/TagLayout.h"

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
    // A stable number outside the palette takes colour 0 instead of reading past the 16 entries.
    return Palette16[(stable >= 0 && stable < 16) ? stable : 0];
}

// What a tag shows besides its icons, and its size.
struct TagContent {
    std::string name;
    int nameWidth = 0;
    bool npc = false, dead = false, foal = false, old = false;
    int width = 0, height = 0;
};

// Adds up the pixel widths that DrawCreatureTagIn later steps through with x. An icon added or
// resized there needs the same change here.
TagContent MeasureTag(const Horse& c, const HorseRecord& record, const Font& font, bool showRecords)
{
    TagContent t;
    t.name = RecordBook::Name(c.recordIndex);
    t.npc = c.isNpc;
    t.dead = c.state == kHorseDead;
    t.foal = c.age == 0;
    t.old = c.age >= c.lifespan;
    t.nameWidth = font.TextWidth(t.name.c_str());
    int w = t.nameWidth;
    // A dead creature gets room for one icon only. A living one that is not an npc may show an age
    // icon, 10 or 13 wide, and one more of 10 that tired and hungry share.
    if (t.dead)
        w += 10;
    else if (!t.npc)
        w += (t.foal ? 10 : t.old ? 13 : 0) + (c.hungry || c.tired ? 10 : 0);
    if (record.champion)
        w += 11;
    else if (showRecords && record.wins > 0)
        w += record.wins * 8 + 2;
    // The age dots need their own minimum width: lifespan - 1 dots, 3 apart and 2 wide. A lifespan
    // of 10 gives 9 dots ending at pixel 26, which is 3 * 10 - 4.
    if (!t.npc)
        w = std::max(w, 3 * c.lifespan - 4);
    // Two pixels of margin on either side make the 4; the other 15 are the stats button's column,
    // which an npc's tag does without.
    t.width = t.npc ? w + 4 : w + 19;
    t.height = t.npc ? 14 : 15;
    return t;
}
} // namespace

// The creature's top point in screen pixels.
b2Vec2 Location::TagAnchor(const Horse& c) const
{
    const b2Vec2 top = c.GetTopPoint();
    return b2Vec2((top.x - camera.x) * pixelsPerUnit, (top.y - camera.y) * pixelsPerUnit);
}

bool Location::CreatureTagBox(int index, TagBox* box)
{
    if (index < 0 || index >= int(creatures.size()) || !Font::habitNarrowBold)
        return false;
    Horse* c = creatures[size_t(index)];
    if (!RecordBook::Valid(c->recordIndex))
        return false;
    // Ownership overrides the npc mark, and it must be settled before measuring because the two
    // kinds of tag differ in size.
    if (c->playerOwned)
        c->isNpc = false;
    // An empty name is left alone while text is being typed, so the player can clear the field;
    // afterwards it falls back to "Horse".
    if (!IsTextInputActive() && RecordBook::Name(c->recordIndex)[0] == '\0')
        RecordBook::SetName(c->recordIndex, "Horse");
    const TagContent t = MeasureTag(*c, *RecordBook::Get(c->recordIndex), *Font::habitNarrowBold, showRecords);
    const b2Vec2 anchor = TagAnchor(*c);
    // The whole tag, edge and all, stays on the screen however near its edge the
    // creature stands; its pointer triangle stays over the creature.
    *box = KeepTagOnScreen(TagBox{anchor.x - float(t.width / 2), anchor.y - float(t.height), float(t.width),
                                  float(t.height)});
    return true;
}

namespace {
// The triangle under a tag that points at its creature's top.
void DrawTagPointer(b2Vec2 anchor)
{
    FillTriangle(anchor.x - 4, anchor.y - 1, anchor.x + 4, anchor.y - 1, anchor.x, anchor.y + 3, kTagEdge);
}
} // namespace

void Location::DrawCreatureTag(int index)
{
    TagBox box;
    if (!CreatureTagBox(index, &box))
        return;
    DrawTagPointer(TagAnchor(*creatures[size_t(index)]));
    DrawCreatureTagIn(index, box);
}

void Location::DrawAllCreatureTags()
{
    // Both lists grow together, so boxes[k] is the box of creature tagged[k]. Creatures without a
    // tag are skipped, which is why k is not a creature index.
    std::vector<int> tagged;
    std::vector<TagBox> boxes;
    for (int index = 0; index < int(creatures.size()); ++index) {
        TagBox box;
        if (CreatureTagBox(index, &box)) {
            tagged.push_back(index);
            boxes.push_back(box);
        }
    }
    SpreadTags(boxes);
    // Every pointer first: one under a tag moved aside never covers another's name.
    for (int index : tagged)
        DrawTagPointer(TagAnchor(*creatures[size_t(index)]));
    for (size_t k = 0; k < tagged.size(); ++k)
        DrawCreatureTagIn(tagged[k], boxes[k]);
}

void Location::DrawCreatureTagIn(int index, const TagBox& box)
{
    Horse* c = creatures[size_t(index)];
    static const int status = TextureIndex("StatusFoal");
    static const int racerInfo = TextureIndex("RacerInfo");
    const Font* font = Font::habitNarrowBold;
    const HorseRecord* record = RecordBook::Get(c->recordIndex);
    const TagContent t = MeasureTag(*c, *record, *font, showRecords);
    const float left = box.left, tagTop = box.top, bottom = box.top + float(t.height);
    const int W = t.width, H = t.height;

    // The edge is a rectangle one pixel larger on each side, with the white face painted over it.
    FillRect(left - 1, tagTop - 1, float(W + 2), float(H + 2), kTagEdge);
    FillRect(left, tagTop, float(W), float(H), kWhite);
    float x = left + 2;

    if (!t.npc) {
        PlaceButton(kButtonStats, x, tagTop, 14, float(H));
        const bool statsHovered = hoveredButton == kButtonStats && !IsTextInputActive();
        DrawSprite(racerInfo + (statsHovered ? 1 : 0), x + 6, tagTop + 7);
        x += 15;
        for (int i = 0; i < c->lifespan - 1; ++i)
            FillRect(x + float(3 * i), tagTop + 1, 2, 2, i < c->age ? kDotLived : kDotToCome);
    }

    // The rename area runs from the current x to one pixel short of the right side, with the tag's
    // width rounded down to even. For an npc tag 51 wide that is 50 - 2 - 1 = 47.
    const float renameW = left + float(2 * (W / 2)) - x - 1;
    PlaceButton(kButtonRename, x, bottom - 11, renameW, 9);
    const Button* rename = FindButton(kButtonRename);
    if (rename && rename->visible && hoveredButton == kButtonRename)
        FillRect(x, bottom - 11, renameW, 9, kNamedColours[4]);

    font->DrawText(x, bottom - 3, 0, 1.0f, BrandColour(record->brandStable), t.name.c_str());
    // The caret shows for 15 of every 30 frames.
    if (IsTextInputActive() && App::frame % 30 < 15)
        FillRect(x + float(t.nameWidth), bottom - 12, 2, 9, kCaret);
    x += float(t.nameWidth + 2);

    if (!t.npc && !t.dead) {
        if (t.foal) {
            DrawSprite(status + kStatusFoal, x, bottom - 3);
            x += 10;
        } else if (t.old) {
            DrawSprite(status + kStatusOld, x, bottom - 3);
            x += 13;
        }
    }
    // The champion's icon replaces the row of win icons, as in MeasureTag.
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
    // At most one of these icons is drawn: dead comes before tired, and tired before hungry.
    // MeasureTag reserves room for just one.
    if (t.dead)
        DrawSprite(status + kStatusDead, x, bottom - 3);
    else if (!t.npc && c->tired)
        DrawSprite(status + kStatusTired, x, bottom - 3);
    else if (!t.npc && c->hungry)
        DrawSprite(status + (c->diet == 2 ? kStatusHungryMeat : kStatusHungryPlant), x, bottom - 3);
}

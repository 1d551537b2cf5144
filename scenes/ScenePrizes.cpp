/*
 * Hands out prizes and moves the icon of a tool just won. PresentPrize puts up a box and sets
 * prizeState to 1; OpenPrize sets it to 2, turns prizeId into a tool, creature or item, and throws
 * confetti. Tools appear as a single flying icon, which DrawFlyingIcon holds still until
 * prizeTimer reaches its limit and then sends off the top of the screen. GiveTool uses the same
 * icon without a box.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "world/World.h"

#include <cmath>

namespace {
constexpr int kPrizeBox = 20;
constexpr int kAnnounceExtra = 600;
constexpr int kIconWaitEnd = 300;
constexpr int kIconSweep = 301;
constexpr int kIconRise = 4;
constexpr int kUnlimitedIcons = 6;
constexpr int kConfetti = 12;

struct PrizeCreature {
    const char* population;
    int age;
};

// Indexed by prizeId, so the order has to match the cases in OpenPrize. AnnouncePrize shows
// nothing for an empty entry.
const char* const kPrizeLines[] = {
    "It's the legendary \u2121Silver Lasso\u214F!",
    "It's the legendary \u2149Golden Shovel\u214F!",
    "This gun never runs out of ammo!",
    "It's an infinite bag of fences!",
    "It's Sir Wendimer's legenday \u2164Hot Air Balloon\u214F!",
    "...",
    "",
    "So cute!",
    "Oh no! The freak has escaped!",
    "This money came from the government",
    "It's a ram bar for your truck!",
    "It's an assortment of delicious hot sauces!",
    "A rare specimen!",
    "This looks dangerous",
    "Wonderful!",
    "Why that looks like 16MB of EDO RAM",
};
constexpr int kPrizeCount = int(sizeof kPrizeLines / sizeof kPrizeLines[0]);
const int kRandomWearables[6] = {35, 33, 42, 26, 37, 36};
} // namespace

void Location::PresentPrize(int id, b2Vec2 screenPosition)
{
    prizeId = id;
    prizeState = 1;
    prizeTimer = 0;
    // The given position is the centre of the box: (100, 60) puts its corner at (90, 50).
    AddButton(kButtonPrize, int(std::trunc(screenPosition.x - 10)), int(std::trunc(screenPosition.y - 10)), kPrizeBox,
              kPrizeBox, kButtonCustom);
    PlaySound("PrizeAppear", 100, 0, 1.0f, false);
}

void Location::OpenPrize()
{
    // A second call on an open prize gives nothing more; it only ends the icon's wait early.
    if (prizeState == 2) {
        prizeTimer = kIconWaitEnd;
        return;
    }
    prizeState = 2;
    prizeTimer = 0;
    const Button* box = FindButton(kButtonPrize);
    const b2Vec2 c = box ? b2Vec2(box->x + box->w / 2, box->y + box->h / 2) : b2Vec2(0, 0);
    // Screen pixels to world units at 16 to one, with no camera offset added: (160, 96) becomes
    // (10, 6).
    const b2Vec2 w(c.x / 16, c.y / 16);

    if (prizeId >= 0 && prizeId <= 4) {
        // Ids 0 to 4 are unlimited tools in slots 1 to 5. Their icons lie six past the limited
        // ones, so id 2 gives slot 3 and sprite InvTrumpet + 9.
        const int slot = prizeId + 1;
        if (World::instance)
            World::instance->AddTool(slot, 1, true);
        SetFlyingIcon(TextureIndex("InvTrumpet") + kUnlimitedIcons + slot, c, true);
    } else if (prizeId >= 5 && prizeId <= 7) {
        // The entries stand for ids 5, 6 and 7 in that order.
        static const PrizeCreature kCreatures[3] = {{"duck", 1}, {"leprechaun", 1}, {"crazy horse", 0}};
        const PrizeCreature& pc = kCreatures[prizeId - 5];
        Horse* h = new Horse;
        h->InitFromPopulation(pc.population, pc.age, -1);
        // Placed before its physics is added, so the bodies are made where the box stood.
        h->SetPosition(w);
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        h->playerOwned = true;
        creatures.push_back(h);
        AddCreaturePhysics(h);
        h->Vocalize();
    } else if (prizeId == 9) {
        Item* briefcase = SpawnItem(14, w.x, w.y - 0.3125f);
        briefcase->sprite = TextureIndex("BriefcaseOpen");
    } else if (prizeId == 10) {
        SpawnItem(25, w.x, w.y);
    } else if (prizeId == 11) {
        SpawnItem(4, w.x, w.y);
        SpawnItem(4, w.x - 0.375f, w.y);
        SpawnItem(4, w.x + 0.375f, w.y);
    } else if (prizeId == 12) {
        SpawnItem(16, w.x, w.y);
    } else if (prizeId == 13) {
        SpawnItem(34, w.x, w.y);
    } else if (prizeId == 14) {
        SpawnItem(kRandomWearables[RandomInt(6)], w.x, w.y);
    } else if (prizeId == 15) {
        SpawnItem(48, w.x, w.y);
    }

    static const int shred = TextureIndex("Shred");
    for (int i = 0; i < kConfetti && particles; ++i) {
        b2Vec2 v = RandomVectorUpTo(10);
        // Y grows downward, so forcing it negative throws every shred upward or level.
        v.y = -std::fabs(v.y);
        int sprite = shred + RandomInt(4);
        float spin = RandomFloatRange(-360, 360);
        float angle = RandomFloatRange(-180, 180);
        particles->Emit(sprite, w, v, angle, spin, kNamedColours[24], 180, 0.03125f);
    }
    PlaySound("OpenPrize", 100, 0, 1.0f, false);
    // For tools the button stays, so that another OpenPrize can still cut the icon's wait short.
    if (!(prizeId >= 0 && prizeId <= 4))
        ShowButton(kButtonPrize, false);
}

void Location::AnnouncePrize()
{
    if (!HasAwakeNpc())
        return;
    const char* line = (prizeId >= 0 && prizeId < kPrizeCount) ? kPrizeLines[prizeId] : "";
    Say(npc, line, false, 120);
    // The extra reading time belongs to a bubble that is actually up.
    if (speechTimeLeft > 0)
        speechTimeLeft += kAnnounceExtra;
}

void Location::GiveTool(int toolSlot, int count, bool unlimited, b2Vec2 screenPosition, bool centred)
{
    if (World::instance)
        World::instance->AddTool(toolSlot, count, unlimited);
    SetFlyingIcon(TextureIndex("InvTrumpet") + (unlimited ? kUnlimitedIcons : 0) + toolSlot, screenPosition,
                  centred);
}

// There is one icon at a time; a new one replaces an icon still in flight.
void Location::SetFlyingIcon(int sprite, b2Vec2 screenPosition, bool centred)
{
    flyingIcon = sprite;
    flyingIconPos = screenPosition;
    if (centred) {
        flyingIconPos.x -= float(SpriteWidth(sprite) / 2);
        flyingIconPos.y -= float(SpriteHeight(sprite) / 2);
    }
}

// Drawing also moves the icon, so call it once per frame. From y = 100 it takes 34 steps of 4 to
// reach -36, and the next call removes it.
void Location::DrawFlyingIcon()
{
    if (flyingIcon == -1)
        return;
    DrawSprite(flyingIcon, flyingIconPos.x, flyingIconPos.y);
    if (flyingIconPos.y < -32) {
        flyingIcon = -1;
        return;
    }
    // Only an opened prize makes the icon wait; one set by GiveTool otherwise rises at once.
    if (prizeState == 2 && prizeTimer < kIconWaitEnd)
        return;
    if (prizeTimer == kIconSweep)
        PlaySound("Sweep", 50, 0, 1.0f, false);
    flyingIconPos.y -= kIconRise;
}

bool Location::HasAwakeNpc() const
{
    return npc && npc->IsAwake();
}

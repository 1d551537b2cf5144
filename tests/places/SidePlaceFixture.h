// A new game on the small test island, with a test font so that characters'
// lines can be read back, and the names of the sounds played.
#pragma once

#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Sound.h"

#include <memory>
#include <string>
#include <vector>

inline std::vector<std::string> gSidePlaceSounds;

class SidePlaceTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        SetRandomSeed(2026);
        Build();
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        gSidePlaceSounds.clear();
        PlaySoundObserver = [](const std::string& name, int, float) { gSidePlaceSounds.push_back(name); };
        ClearInput();
    }
    void TearDown() override
    {
        PlaySoundObserver = nullptr;
        Font::habitNarrowBold = savedFont;
        ClearInput();
        WorldTest::TearDown();
    }
    static void ClearInput()
    {
        ClearKeyArrays();
        ClearInputEdges();
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        Input::mouseX = Input::mouseY = 0;
    }
    // Virtual-screen pixels of a world point in the place (16 to a unit).
    static b2Vec2 ScreenPoint(const Location& place, b2Vec2 p) { return 16 * (p - place.camera); }
    // One frame of the place with the pointer at virtual-screen pixels.
    static void PointerFrame(Location& place, b2Vec2 pointer)
    {
        Input::mouseX = pointer.x;
        Input::mouseY = pointer.y;
        place.Update();
        ClearInputEdges();
    }
    // Everything said since the last call: the bubble's line, then the queue.
    static std::string Said(Location& place)
    {
        std::string all;
        for (const std::string& l : place.bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        for (const std::string& l : place.speechQueue)
            all += " | " + l;
        place.bubble.lines.clear();
        place.speechQueue.clear();
        place.speechTimeLeft = 0;
        return all;
    }
    static bool Played(const std::string& name)
    {
        for (const std::string& s : gSidePlaceSounds)
            if (s == name)
                return true;
        return false;
    }
    // A creature of the population with a pedigree record, added to the place.
    static Horse* AddCreature(Location& place, const char* population, float x, float y, bool playerOwned)
    {
        Horse* c = new Horse;
        c->InitFromPopulation(population, 3, -1);
        c->recordIndex = RecordBook::Add(true, 0, playerOwned ? 0 : -1, -1, -1);
        c->playerOwned = playerOwned;
        c->hungry = c->tired = false;
        c->PlaceAt(x, y);
        place.creatures.push_back(c);
        if (place.physicsWorld)
            place.AddCreaturePhysics(c);
        return c;
    }
    // Puts the place into the world's slot (the old one is deleted).
    template <class Place> Place* InSlot(int slot)
    {
        auto* place = new Place;
        delete world->locations[slot];
        world->locations[slot] = place;
        place->mapPosition = b2Vec2(32 * 10 + 16, 32 * 10 + 16);
        return place;
    }

    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};

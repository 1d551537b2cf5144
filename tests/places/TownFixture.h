#pragma once
// A new game's World from the small test island, a small font for speech
// bubbles, and helpers for what the town's places say and how the player
// clicks in them.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "scenes/Location.h"
#include "world/Trailer.h"

#include <memory>
#include <string>

class TownTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        SetRandomSeed(2718);
        Build();
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
    }
    void TearDown() override
    {
        Font::habitNarrowBold = savedFont;
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        Input::mouseX = Input::mouseY = 0;
        WorldTest::TearDown();
    }

    // Everything said since the last call: the bubble's lines, then the queue.
    static std::string Said(Location& s)
    {
        std::string all;
        for (const std::string& l : s.bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        for (const std::string& l : s.speechQueue)
            all += " | " + l;
        s.bubble.lines.clear();
        s.speechQueue.clear();
        s.speechTimeLeft = 0;
        return all;
    }
    // A click at virtual pixel (x, y): pressed one frame, released the next.
    static void Click(Location& s, float x, float y)
    {
        s.truckState = kTruckIdle;
        Input::mouseX = x;
        Input::mouseY = y;
        Input::leftDown = Input::leftPressed = 1;
        s.Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        s.Update();
        Input::leftReleased = 0;
    }
    static Horse* NewCreature(const char* population, int age, bool playerOwned)
    {
        Horse* h = new Horse;
        h->InitFromPopulation(population, age, -1);
        h->recordIndex = RecordBook::Add(true, 0, playerOwned ? 0 : -1, -1, -1);
        h->playerOwned = playerOwned;
        return h;
    }

    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};

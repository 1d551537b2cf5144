// A place scene with the game's genome content loaded, creatures drawn from the
// game's populations, and input that each test sets and clears.
#pragma once

#include "../creatures/GameContentTest.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "scenes/Location.h"

#include <cstring>

class SceneTest : public GameContentTest {
protected:
    void SetUp() override
    {
        SetRandomSeed(1234);
        RecordBook::Clear();
        ClearInput();
    }
    void TearDown() override { ClearInput(); }

    static void ClearInput()
    {
        ClearKeyArrays();
        ClearInputEdges();
        std::memset(Input::scanDown, 0, sizeof Input::scanDown);
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        Input::mouseX = Input::mouseY = 0;
    }

    // One frame of input edges: the scene steps, then the edges clear.
    static void EndFrame() { ClearInputEdges(); }

    // A creature of the population standing with its torso front at x and feet at y,
    // with a pedigree record, added to the scene (physics when the scene has a world).
    static Horse* AddCreature(Location& scene, const char* population, float x, float y = 9.0f,
                              bool facingLeft = false)
    {
        Horse* c = new Horse;
        c->InitFromPopulation(population, 3, -1);
        c->facingLeft = facingLeft;
        c->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        c->PlaceAt(x, y);
        scene.creatures.push_back(c);
        if (scene.physicsWorld)
            scene.AddCreaturePhysics(c);
        return c;
    }

    // The pointer at virtual pixels (x, y).
    static void PointAt(float x, float y)
    {
        Input::mouseX = x;
        Input::mouseY = y;
    }
};

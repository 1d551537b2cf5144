#pragma once
// A World on an open grid of plain ground with no map objects, for seeded runs of
// the island step, the searches and the wild creatures.
#include "creatures/Horse.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <string>

class EcoTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        OpenGrid(30, 30);
        for (MapActor* object : world->items)
            delete object;
        world->items.clear();
        world->truck = nullptr;
        world->heldEntity = -1;
        world->hoveredItem = -1;
        SetRandomSeed(77);
    }
    Cell& At(int x, int y) { return world->cells[x + y * world->width]; }
    // A grown creature of the population standing at the centre of a cell.
    WildAI* AddCreature(const std::string& population, int cellX, int cellY, int age = 3)
    {
        Horse* creature = new Horse();
        creature->InitFromPopulation(population, age, -1);
        creature->age = age;
        if (creature->lifespan <= age)
            creature->lifespan = age + 10;
        WildAI* wild = new WildAI();
        wild->Attach(creature, false);
        wild->PlaceOnCell(cellX, cellY);
        wild->lastFiniteCentre = wild->centre;
        world->items.push_back(wild);
        return wild;
    }
    Item* AddItem(int type, int cellX, int cellY)
    {
        b2Vec2 c = CellCentre(cellX, cellY);
        return world->SpawnMapItem(type, c.x, c.y);
    }
    // One step with effects off; the cell lists are valid afterwards.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; i++)
            world->Tick(false);
    }
    int CountKind(int kind)
    {
        int n = 0;
        for (int i = 0; i < world->width * world->height; i++)
            n += world->cells[i].kind == kind;
        return n;
    }
};

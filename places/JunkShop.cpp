/*
 * Lays out items of kinds 0 to 49 when the place is populated, and leaves its frame work and
 * drawing to the functions shared by developer rooms.
 */
#include "places/JunkShop.h"

#include "places/DeveloperRooms.h"

JunkShop::JunkShop()
{
    locationId = kPlaceJunkShop;
    title = "Junk Shop (debug)";
    shortName = "Junk";
    AddExitButton();
}

b2Vec2 JunkShopItemSpot(int i)
{
    // Rows fill from left to right: kind 17 is column 1 of row 1, so it lies at x = 40 / 17, about
    // 2.35, and y = 3.5.
    const int column = i % kJunkShopRowLength, row = i / kJunkShopRowLength;
    return b2Vec2(float(column + 1) * 20 / 17, float(row) * 1.25f + 2.25f);
}

void JunkShop::Populate()
{
    for (int kind = 0; kind < kJunkShopItemKinds; ++kind) {
        const b2Vec2 p = JunkShopItemSpot(kind);
        SpawnItem(kind, p.x, p.y);
    }
}

bool JunkShop::Enter()
{
    ArriveByTruck(true);
    BuildPhysics(0, false);
    return true;
}

void JunkShop::Update()
{
    UpdateDeveloperRoom(*this);
}

void JunkShop::Draw()
{
    DrawDeveloperRoom(*this);
}

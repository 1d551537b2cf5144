#pragma once
// Rudov-Oduv, the island's shop: the keeper sells lassos and shovels from a wall
// of tool icons (clicked to buy) and hay and hay bales from a pile on the floor
// (dragged into the trailer to buy), and gives a new player hints. The first
// lasso sold stocks the rest of the wall and the bale from then on.
#include "scenes/Button.h"
#include "scenes/Location.h"

#include <cstdint>

class SaveCursor;
struct SaveBounds;

class LassoMart : public Location {
public:
    LassoMart();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool OnCreatureDropped(int creature, int spot) override { return true; }
    void OnItemGrabbed(MapActor* item) override;
    void OnItemDropped(MapActor* item, int spot) override;
    void Save() override;
    void Load() override;

    static constexpr int kFirstWallButton = 7;
    static constexpr int kWallIcons = 8;
    static constexpr int kFirstLassoButton = 11;
    static constexpr int kLassoPrice = 50;
    static constexpr int kShovelPrice = 95;
    static constexpr int kHayPrice = 5;
    static constexpr int kBalePrice = 150;

    // The wall icon of a button id, or null outside 7..14.
    ToolIcon* WallIcon(int buttonId);
    // Hay and bales lying in the floor band where the keeper piles them.
    int CountInFloorBand(int itemType) const;

    bool freeHayGiven = false;
    ToolIcon shelf[kWallIcons];
    int32_t frameCount = 0;
    b2Vec2 grabPosition{0, 0};
    int32_t talkCount = 0;
    int32_t lassosSold = 0;
    int32_t shovelsSold = 0;

private:
    void Restock();
    void Greet();
    void BuyTool(int buttonId);
    void SellHay(MapActor* item);
    void SellBale(MapActor* item);
    void SendBack(MapActor* item);
    void SayLine(const char* line);
};

// The shop's own record in a save: talkCount, lassosSold, shovelsSold.
bool CheckLassoMartRecord(SaveCursor& in, const SaveBounds& bounds);

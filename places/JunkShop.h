#pragma once
// The junk shop, a developer room: one item of every kind on the floor, made
// once when the place is created. Items keep their usual rules, so whatever
// the player carries off is gone from the shop for good.
#include "scenes/Location.h"
#include "world/PlaceKinds.h"

constexpr int kJunkShopItemKinds = 50;
constexpr int kJunkShopRowLength = 16;

class JunkShop : public Location {
public:
    JunkShop();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
};

// Where item kind i lies when the shop is made.
b2Vec2 JunkShopItemSpot(int i);

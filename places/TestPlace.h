#pragma once
// The developers' room: a place no player reaches, opened by the setting loc
// "TestPlace" or the developer chord Ctrl+Shift+L. Creatures of several kinds
// stand on the floor strips in front of and behind each other, items lie about
// (a bale in the trough), and two text buttons drive them.
#include "scenes/Location.h"

constexpr const char* kTestPlaceName = "TestPlace";

class TestPlace : public Location {
public:
    TestPlace();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    bool OnCreatureDropped(int creature, int spot) override;

    // Spots of the room besides the trailer (0) and the character's post (1).
    static constexpr int kClosedPen = 2;
    static constexpr int kTrough = 3;
    // Its own buttons.
    static constexpr int kWalkButton = 7;
    static constexpr int kHungerButton = 8;
    static constexpr float kFloorY = 8.0f;

    // The one room of the running game, made on first use; null before.
    static TestPlace* instance;
    // Makes the room when needed, enters it and makes it the current scene.
    static void Open();
    // Deletes the room (a new game, shut-down).
    static void Free();

private:
    void AddCreature(const char* population, float x, float y, bool facingLeft, bool playerOwned);
    void LayOutSpots();
};

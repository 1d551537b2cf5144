#pragma once
// Base class of every scene: the island, each place, the trailer, the pause menu and
// the horse information panel. The Game steps the current scene with Tick and draws
// it with Draw; a scene overrides what it needs of the operations below.
#include <box2d/box2d.h>

#include <string>

class Horse;
class MapActor;
struct ButtonTheme;

class Location : public b2ContactFilter {
public:
    Location();
    ~Location() override;

    // Slots in this order; the defaults do nothing unless stated.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    virtual void Populate() {}
    virtual bool Enter() { return true; }
    virtual void Reserved() {}
    virtual bool RunsWorld() { return true; }
    virtual bool OwnsPauseKey() { return false; }
    virtual void OnTruckLeft() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void DrawCustomButton(int buttonId, const ButtonTheme* themes) {}
    virtual void StartMusic();
    virtual void OnCreatureGrabbed(int creature) {}
    virtual bool CanGrabCreature(int creature, int spot) { return true; }
    virtual void OnCreatureLifted(int creature, int spot) {}
    virtual bool OnCreatureDropped(int creature, int spot) { return true; }
    virtual bool IsNpcHovered(int creature) { return false; }
    virtual void OnItemGrabbed(MapActor* item) {}
    virtual void OnItemDropped(MapActor* item, int spot) {}
    virtual bool CanGiveItem(Horse* creature) { return true; }
    virtual void Leave() {}
    virtual void Save() {}
    virtual void Load() {}

    // One simulation step: Update, then the truck's state machine.
    void Tick();

    int locationId = -1;
    std::string title = "unknown";
    std::string shortName;
    int cursorShape = 0;
    int truckState = 0;
    int truckTimer = 0;
};

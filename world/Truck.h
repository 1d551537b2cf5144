#pragma once
// The player's truck on the island map: driven by the arrow keys or WASD, or
// along a walk to a clicked point; it pushes through fences after a while,
// drops into potholes, and shows its upgrades.
#include "world/MapActor.h"

class Truck : public MapActor {
public:
    Truck();
    ~Truck() override;

    bool ContainsPoint(float x, float y) override;
    // Driving by keys or along a walk, the motor and exhaust, potholes.
    void Update(bool onIsland) override;
    void Draw(float scale) override;
    void DrawIcon() override { Draw(1.0f); }
    // The common part, the upgrades, the balloon and the vial-world flag.
    void Save() override;
    void Load() override;

    // Parked beside a building the player enters.
    void ParkAt(b2Vec2 building);
    void StopMotor();
    void Honk();
    // Frames of blocked pushing before a fence gives way.
    int PushLimit() const { return ramBar != 0 ? 10 : 180; }

    bool moving = false;
    int moveFrames = 0;
    int idleFrames = 0;
    b2Vec2 driveTarget{0, 0};
    int pushFrames = 0;
    int honkTimer = 0;
    int motorSound = -1;
    int potholeTilt = 0;
    int potholeStall = 0;
    bool ropeShown = false;
    int racingStripes = 0;
    int suspensionLift = 0;
    int ramBar = 0;
    bool inVialWorld = false;
    bool balloonUp = false;
};

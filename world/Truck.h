#pragma once
// The player's truck on the island map. Until it drives, it is placed by the map
// and drawn with its upgrades; the driving arrives with the island frame.
#include "world/MapActor.h"

class Truck : public MapActor {
public:
    Truck();
    ~Truck() override;

    void Draw(float scale) override;
    void DrawIcon() override { Draw(1.0f); }
    // The common part, the upgrades, the balloon and the vial-world flag.
    void Save() override;
    void Load() override;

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

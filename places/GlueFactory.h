#pragma once
// Sue's Glues: the player lays a creature on the conveyor belt, the belt carries
// it into the machine, and Sue pays for it by weight; whatever it wore comes
// back out as items. A scale beside the belt shows a creature's weight first.
// The belt runs only while Sue is there and awake, so nothing goes in unpaid.
#include "scenes/Location.h"

#include <cstdint>

class GlueFactory : public Location {
public:
    GlueFactory();
    ~GlueFactory() override;

    void Populate() override;
    bool Enter() override;
    void OnTruckLeft() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void Load() override;

    static constexpr int kSpotScale = 2;
    static constexpr int kSpotBelt = 3;
    static constexpr float kFloorY = 5.25f;
    static constexpr float kMouthX = 17;
    static constexpr float kNeedleMax = 3000;

    // What Sue pays for a creature of this weight value.
    static int Payout(int weightValue);
    // The pointer's damped spring, one frame.
    static void StepNeedle(float& needle, float& velocity, float weight);

    int32_t frameCount = 0;
    b2Body* belt = nullptr;
    b2Body* scale = nullptr;
    float scaleWeight = 0;
    float lastScaleWeight = 0;
    float needle = 0;
    float needleVelocity = 0;
    bool beltRunning = false;
    int32_t beltLoopSound = -1;
    int32_t droppedCreature = -1;
    // Frames the belt has run, for its picture.
    int32_t beltFrames = 0;

private:
    void BuildMachines();
    void MoveBelt();
    // Weighs, finds what touches the belt and processes at most one creature.
    bool SenseAndProcess();
    void Process(int index);
    void StartOrStopBelt(bool touched);
    void StopLoopSound();
};

#pragma once
// The power plant: the island's electricity comes from a big turbine wheel that
// only horses can turn. Horses dropped inside the wheel run in it like a
// treadmill; its stored spin climbs while the wheel turns faster than ten
// degrees a second, the power comes on at 70 and goes off below 65. Runners stay
// in the plant between visits and keep the power up; lifting one out switches
// it off. Once a year the plant yields a piece of plutonium.
#include "scenes/Location.h"

#include <vector>

class b2Body;
class b2Fixture;
class b2World;

// The stored spin's bound; the developer scenario "PowerPlant" lowers it to 25.
extern float PowerPlantMaxSpin;

constexpr float kPowerOnSpin = 70;
constexpr float kPowerOffSpin = 65;
// An Enter that finds less stored spin than this switches the power off.
constexpr float kSpinKeptOverVisits = 32.5f;

// One frame of the stored spin for the wheel turning at angularVelocity rad/s:
// it grows by the wheel's degrees a frame over 10 degrees a second, otherwise
// falls toward 0, and stays within -maxSpin..maxSpin.
float StepTurbineSpin(float spin, float angularVelocity, float maxSpin);

class PowerPlant : public Location {
public:
    PowerPlant();
    ~PowerPlant() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    void OnCreatureLifted(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void OnItemGrabbed(MapActor* item) override;
    void Save() override;
    void Load() override;

    void Remark();
    // The collision group of the wheel and its runners.
    int WheelGroup() const { return firstFloorLayer - 1; }
    bool IsRunner(const Horse* creature) const;
    // Puts a runner back in the wheel on the wheel's group (after a visit, a
    // race that borrowed it, or a load).
    void SeatRunner(Horse* creature);

    static constexpr float kWheelX = 6, kWheelY = 3, kWheelRadius = 3.5f;
    static constexpr float kFloorY = 7;

    int frames = 0;
    b2Body* turbine = nullptr;
    b2Fixture* turbineRim = nullptr;
    float spin = 0;
    bool powerOn = false;
    int restoredOnce = 0;
    int spinSound = -1;
    int remarkToggle = 0;
    bool plutoniumRemarkDone = false;
    int plutoniumYear = -1;
    // The horses in the wheel. Not saved: a load finds them by their drawing
    // layer (-1, behind the spokes), which the creature record keeps.
    std::vector<Horse*> runners;
    b2World* turbineWorld = nullptr;

    // The turbine while the world it was built in stands; null otherwise.
    b2Body* LiveTurbine() const { return physicsWorld && physicsWorld == turbineWorld ? turbine : nullptr; }

private:
    void BuildTurbine();
    void LogRunners() const;
    void LogCreatureAt(const char* what, const Horse* creature) const;
    void PowerOff(bool announce);
    bool TouchesRim(Horse* creature);
    // Some limb's centre lies on or beyond the rim.
    bool ReachesOutOfWheel(const Horse* creature) const;
    void KeepRunnersOnWheel();
    void DrawWheel();
};

#pragma once
// The map object that carries one free creature on the island and decides what
// it does: idles, grazes, walks to food or a den, wanders, mates, hunts, flees,
// sleeps, is lassoed, starves, ages, drowns and dies. Slow things happen on a
// beat, one update in 60.
#include "world/MapActor.h"

class Horse;

enum WildState {
    kWildIdle = 0,
    kWildEat = 1,
    kWildWalkTo = 2,
    kWildWander = 3,
    kWildToStableSite = 4,
    kWildSeekMate = 5,
    kWildMating = 6,
    kWildAwaitMate = 7,
    kWildHunt = 8,
    kWildFlee = 9,
    kWildRest = 10,
    kWildSleep = 11,
    kWildLassoed = 12,
    kWildDead = 13,
};

class WildAI : public MapActor {
public:
    WildAI();
    ~WildAI() override;
    WildAI(const WildAI&) = delete;
    WildAI& operator=(const WildAI&) = delete;

    bool ContainsPoint(float x, float y) override;
    void Update(bool onIsland) override;
    void Draw(float scale) override;
    uint32_t MinimapColour() override;
    // The common part, the creature unless dead, then the behaviour fields.
    void Save() override;
    void Load() override;

    // Takes the creature and derives the fields from it; released marks one set
    // free from the trailer, a place or the lasso.
    void Attach(Horse* creature, bool released);
    // Hands the creature on (trailer, stable); the object keeps nothing to delete.
    Horse* LetGo();

    void SetState(int newState, int value);
    void Think();
    void Flee(float x, float y, float strength);
    bool TryCapture(bool infiniteLasso);
    void Kill();
    void Resume();
    void Mate(WildAI* other);
    void CryOut();

    // Predicates the searches read.
    bool IsSettled() const { return state == kWildIdle || state == kWildEat || state == kWildSleep; }
    bool IsMobile() const;
    bool IsAnimal() const;
    float HuntPower() const;
    bool YieldsTo(float power) const;
    float MoveSpeed() const;
    int MeatValue() const;
    bool IsInDen() const;
    bool CanMate(bool asPartner) const;

    Horse* creature = nullptr; // owned
    int state = kWildIdle;
    int fullness = 0;
    int stateTimer = 0;
    int lifeTicks = 0;
    float bodyOffset = 0;
    int maxFullness = 0;
    int full90 = 0;
    int full80 = 0;
    int eatInterval = 3;
    int biteSize = 0;
    int mateRadius = 12;
    int searchRadius = 4;
    float speed = 0;
    int idleTime = 10;
    bool carnivore = false;
    int stateValue = 0;
    bool hasKilled = false;
    int matings = 0;
    b2Vec2 lastFiniteCentre{0.0f, 0.0f}; // where a non-finite position is put back

private:
    void RebuildMoveMask();
    void DropFenceBitForBreaker();
    bool UpdateBeat();
    void UpdateByState(bool beat);
    void Eat();
    void StepWalk();
    int CellX() const;
    int CellY() const;
};

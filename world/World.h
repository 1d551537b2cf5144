#pragma once
// The island scene and owner of the game state. Exactly one exists at a time.
#include "scenes/Location.h"

#include <cstdint>

constexpr int kLocationSlots = 48;
constexpr int kToolSlots = 6;
constexpr int kDefaultStartMoney = 50;

enum ToolId { kToolHorn, kToolLasso, kToolShovel, kToolGun, kToolFence, kToolBalloon };

struct ToolSlot {
    int count = 0;
    bool unlimited = false;
    bool shown = false;
};

class World : public Location {
public:
    // mode 1 loads save slot 1 (a new game when that fails); -1 builds a new game.
    explicit World(int mode);
    ~World() override;

    bool RunsWorld() override { return false; }
    bool OwnsPauseKey() override;
    void Update() override;
    void Draw() override;

    // One island step; effectsOn allows sounds, particles and bubbles.
    void Tick(bool effectsOn);
    void ReturnToWorld();
    void PumpTest();
    void EnterLocation(int locationId, bool quiet);
    void LeaveLocation();
    void GainMoney(int amount, bool quiet);
    void AddTool(int slot, int count, bool unlimited);
    void InstallTruckUpgrade(int itemKind);
    void UpdateToolBar();
    void DrawMoneyCounter();

    static World* instance;

    int tickCount = 0;
    int islandFrames = 0;
    int currentLocation = -1;
    bool effectsOn = true;
    int money = 0;
    int moneyFlashTimer = 0;
    int lastMoneyChange = 0;
    int year = 0;
    int nights = 0;
    ToolSlot tools[kToolSlots];
    int selectedTool = -1;
    int beerCount = 0;
    bool ghostRewardGiven = false;
    bool vialWorldVisited = false;
    Location* locations[kLocationSlots] = {};

private:
    void NewGame();
};

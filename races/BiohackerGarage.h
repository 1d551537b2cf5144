#pragma once
// The neighbour's garage. The "Normal Neighbor" chats about the weather until
// the player brings a DNA vial; then the bush beside the garage slides aside,
// the door rolls up and the Biohacker shows his race simulator. Creatures,
// DNA-bearing items, plutonium and letters poured into the vat fill the gene
// pool; the red button runs a simulation that leaves a floppy disk with the
// best genome; the drain empties the vat, and a RAM stick in the computer
// doubles the run. The run itself lives in the RaceSimulator and never
// survives leaving or saving.
#include "races/BiohackerGarageRecord.h"
#include "races/RaceSimulator.h"
#include "scenes/Location.h"

enum GarageState : int32_t {
    kGarageNeighbourOutside = 0,
    kGarageBushMoving = 1,
    kGarageWaitingForDna = 2,
    kGarageOpen = 3,
    kGarageDraining = 4,
    kGarageStateCount, // stays last
};

class BiohackerGarage : public Location {
public:
    BiohackerGarage();
    ~BiohackerGarage() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void OnItemDropped(MapActor* item, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    static constexpr int kSpotVat = 3;
    static constexpr int kSpotRamSlot = 4;
    static constexpr int kRedButton = 7;
    static constexpr int kDrainButton = 8;
    static constexpr int kFirstReadout = 9;
    static constexpr int kLastReadout = 12;
    static constexpr int kItemRam = 48;
    static constexpr int kBushStartX = 262;
    // The bush only slides right (once, and by the developer scenarios at every
    // visit); it stops this far out, long past the screen's edge.
    static constexpr int kBushFarthestX = 1000000;

    // The weather chat and the idle hints each alternate between two lines for
    // the whole run of the program.
    static int GarageTalkToggle;
    static int GarageHintToggle;

    // The pool, the run and its counters (simRuns, diskHintGiven).
    RaceSimulator sim;
    int32_t state = kGarageNeighbourOutside;
    int32_t stateFrames = 0;
    int32_t vatTimer = 0;
    int32_t bushX = kBushStartX;
    int32_t ramSlotsUsed = 0;
    int32_t dnaComments = 0;
    bool ramInstalled = false;

    // The run sizes the computer allows: doubled with the RAM stick.
    void SizeRun();
    bool SimIdle() const { return sim.simState == kSimIdle; }

private:
    void SetState(int s);
    void Speak(const std::string& line);
    bool HasItemOfType(int type) const;
    bool HoldsItemOfType(int type) const;
    void StepOutside();
    void StepOpen();
    void StepDraining();
    void ClickReadouts();
    void ChoosePointer();
    void StepVat();
    // A pour into the vat: the burble, the music stops and the door opens
    // while the neighbour was still waiting.
    void Burble();
    void EmitVatBubbles();
    void DissolveCreature(int index);
    void PourItem(Item* item);
    void InsertRam(Item* item);
    void UseUp(MapActor* item);
    void HookSimulator();
    // Drawing.
    void DrawBackdrop();
    void DrawDrainStream();
    void DrawComputer();
    void DrawScreen();
    void DrawReadouts();
    void DrawDoor();
    void DrawVat();
    void DrawRamSlotMarks();
};

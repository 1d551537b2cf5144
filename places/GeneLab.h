#pragma once
// The SPLINX lab: Dr. Splinxen's machine mixes the DNA of whatever stands in its
// chamber into a vial, or writes a vial's genome into the creatures there (the
// gene drive); the computer copies and pastes the vial's genome as text, reads
// floppy disks into vials and zooms into the vial, where the truck drives among
// its chromosomes on the island. Nothing works without the island's power,
// unless the lamp's loose wire is found.
#include "creatures/Genome.h"
#include "places/GeneLabLightSwitch.h"
#include "scenes/Location.h"

#include <initializer_list>
#include <vector>

class Clipboard;
class Item;
class SaveCursor;
struct SaveBounds;

enum GeneLabState {
    kLabPowerOut = 0,
    kLabLightsOn = 1,
    kLabIdle = 2,
    kLabLever = 3,
    kLabVialOut = 4,
    kLabExtracting = 5,
    kLabFilling = 6,
    kLabGeneDrive = 7,
    kLabReadingDisk = 8,
    kLabCopy = 9,
    kLabPaste = 10,
    kLabZoomIn = 11,
    kLabVialWorld = 12,
    kLabZoomOut = 13,
    kLabStateCount, // stays last
};

// What the computer screen shows.
enum GeneLabScreen {
    kScreenIdle = 0,
    kScreenZoom = 1,
    kScreenDiskBar = 2,
    kScreenMessageA = 3,
    kScreenMessageB = 4,
    kScreenMenu = 5,
};

constexpr int kLabModeGeneDrive = 0;
constexpr int kLabModeExtract = 1;

// The lab's own buttons and spots.
constexpr int kLabLeverButton = 7;
constexpr int kLabModeButton = 8;
constexpr int kLabComputerButton = 9;
constexpr int kLabSmallButton = 10;
constexpr int kLabLampButton = 11;
constexpr int kLabMenuZoom = 12;
constexpr int kLabMenuCopy = 13;
constexpr int kLabMenuPaste = 14;
constexpr int kLabChamberSpot = 2;
constexpr int kLabReceptacleSpot = 3;
constexpr int kLabComputerSpot = 4;

// Frames of the zoom into and out of the vial world.
constexpr int kLabZoomFrames = 120;

// The save check's walk over the lab's own record.
bool CheckGeneLabRecord(SaveCursor& in, const SaveBounds& bounds);

class GeneLab : public Location {
public:
    GeneLab();

    void Populate() override;
    bool Enter() override;
    bool RunsWorld() override { return state <= kLabPaste; }
    void Update() override;
    void Draw() override;
    void StartMusic() override;
    void OnCreatureGrabbed(int creature) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void OnItemGrabbed(MapActor* item) override;
    void OnItemDropped(MapActor* item, int spot) override;
    // Before a save: a disk still inside the computer comes back out, and a
    // zoom out under way ends at once.
    void Leave() override;
    void Save() override;
    void Load() override;

    void UpdateChamber();
    // The chimera of the chamber's creatures and items; false when nothing
    // there weighs anything.
    bool ExtractDna(Genome* out);
    // False when the clipboard would not take the text or gave none back.
    bool CopyGenome();
    bool PasteGenome();

    // Chamber contents still in the scene's lists (the lists are frozen while
    // the machine extracts, and the hand may take things away meanwhile).
    std::vector<Horse*> ChamberCreatures() const;
    std::vector<Item*> ChamberItems() const;
    Item* ReceptacleVial() const;

    int state = kLabPowerOut;
    int stateFrames = 0;
    bool dragHint = false;
    int mode = kLabModeExtract;
    int vialSpinFrames = 0;
    bool leverDown = false;
    b2Vec2 receptaclePos{13.5f, 4.5625f};
    Item* receptacle = nullptr; // lies in items; not owned
    Item* floppy = nullptr;     // lies in items out of sight; not owned
    int screen = kScreenIdle;
    int screenFrames = 0;
    int talkIndex = 0;
    bool reserved = false;
    bool lightsOnSaid = false;
    bool welcomePending = true;
    HiddenLightSwitch lightSwitch;
    std::vector<Horse*> chamberCreatures;
    std::vector<Item*> chamberItems;
    // The last extraction or clipboard action failed: its closing line says so.
    bool actionFailed = false;
    // Tests hand in a clipboard of their own; the game's system one otherwise.
    Clipboard* clipboard = nullptr;

private:
    void SetState(int next);
    void Speak(std::initializer_list<const char*> lines);
    void ClickButton(int id);
    void PullLever();
    void RunState();
    void RunVialWorld();
    void TalkTopic(int topic);
    void UpdateLightSwitch();
    void CloseMenu();
    void BringBackDisk();
    void ForgetLostItems();
    void FinishZoomOut();
    bool HasVial() const;
    Genome* VialGenome();
    Clipboard& LabClipboard();
    void FinishFilling();
    void StartFilling();
    void FinishGeneDrive();
    void DrawComputer();
    void DrawMachineStates();
    void DrawZoom();
    void DrawSparkles();
    void DrawVialWorldWindow(float scale, b2Vec2 at);
};

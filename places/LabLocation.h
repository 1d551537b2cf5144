#pragma once
// The developer lab: the designers' workbench for the genetics data. It shows the
// gene table as an editable grid, one category of genes at a time, with the
// allele weights of one population; it spawns test creatures from that
// population, breeds two creatures dropped on each other, and on Escape writes
// the edited tables back to the data folder as genes.xml and pop.xml. It has no
// buttons: Escape and U leave it, and clicks go to the editor's hit areas.
#include "creatures/Genome.h"
#include "places/LabTables.h"
#include "scenes/Location.h"

#include <cstdint>
#include <string>
#include <vector>

class LabLocation : public Location {
public:
    LabLocation();
    ~LabLocation() override;

    bool Enter() override;
    bool RunsWorld() override { return false; }
    void Update() override;
    void Draw() override;
    bool CanGrabCreature(int creature, int spot) override { return true; }
    bool OnCreatureDropped(int creature, int spot) override;

    // Leaves without saving: the physics goes, the trailer is packed when it was
    // unloaded here, and the player is back on the island.
    void ExitLab();
    // Writes pop.xml and genes.xml and leaves; stays (saveProblem set) when a
    // file cannot be written, so no edit is lost unseen.
    void SaveAndExit();
    void SelectPopulation(int index);
    // Exchanges allele values a and b of the gene and their weights in every population.
    void SwapAlleles(int gene, int a, int b);
    void SelectCategory(int index);

    // The cursor's editing, when a cell is under the cursor and no creature is
    // hovered or held.
    bool CanEdit() const;
    int CursorGene() const;
    void RaiseWeight();
    void LowerWeight();
    // Left (-1) or right (+1): the mix percentage by 5, or the allele value by
    // step / s (step 10 with Shift).
    void NudgeCell(int direction, bool shift);
    void InheritFromParent();
    void ShrinkScale();
    void GrowScale();
    void MoveAlleleLeft();
    void MoveAlleleRight();

    // A creature from the current population at the pointer (see Spawn rules);
    // E reproduces the last physics failure.
    Horse* Spawn(bool reproduceFailure);
    Horse* SpawnLastGenome();

    int population = 0;
    int previousPopulation = 0;
    int category = 0;
    int categoryCount = kLabCategoryCount;
    int row = 0;
    int column = -1;
    bool cellPinned = false;
    bool chooserOpen = false;
    float rowHeight = 32, tabsY = 32, populationsY = 0;
    int rowCount = 0;
    bool editorShown = true;
    bool matchShown = false;
    int backdrop = 0;
    uint64_t errorSeed = 0;
    Genome lastGenome = {};
    std::vector<LabGene> genes;
    // Why the last Escape could not write the tables; empty when it could.
    std::string saveProblem;

private:
    void NoteFailedPhysics();
    void DeleteHoveredCreature();
    void DeleteAllCreatures();
    void UpdatePointerEditing();
    void PressEditor(int id);
    void ClickEditor(int id);
    void UpdateEditingKeys();
    void UpdateKeys();
    void ToggleTrailer();
    void AddAtPointer(Horse* creature, bool standOnPointer);
    bool HasPopulation() const;
    const std::string& PopulationNameNow() const;
    int* CursorWeight();

    // Drawing pieces, in editor units.
    void DrawEditor();
    void DrawPopulationButton();
    void DrawPopulationList();
    void DrawTabs();
    void DrawGeneRow(int r);
    void DrawCell(int r, int c, int gene);
    void DrawChances();

    int pressedId = -1;
    float dragCarry = 0;
    float lastEditorY = 0;
};

// Settings::labPop's population, 0 when none has that name.
int LabPopulationFromSetting();

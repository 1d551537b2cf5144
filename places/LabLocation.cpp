/*
 * Holds the lab's state and carries out its commands, from choosing what the grid shows to making,
 * breeding and removing test creatures. The selected population, category and cell steer both the
 * editor and Spawn. Each frame Update runs the common work, notes failed bodies, then handles
 * deletion, pointer and keys in that order. New creatures from the keys pass through AddAtPointer,
 * which places them, gives them physics and remembers their genome for another spawn. Leaving goes
 * through ExitLab, with or without writing the tables first.
 */
#include "places/LabLocation.h"

#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "places/LabKeys.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <algorithm>

namespace {
constexpr int kSpawnAge = 2;
constexpr int kHelixAge = 1;
constexpr float kBreedOffsetX = -1, kBreedOffsetY = 3;
// Spawned with Shift, a creature right of this faces left, into the room.
constexpr float kFaceLeftBeyondX = 10;
} // namespace

int LabPopulationFromSetting()
{
    // The setting holds a name, so one that no longer matches a population falls back to index 0.
    auto found = PopulationIndex.find(Settings::labPop);
    if (found == PopulationIndex.end() || found->second < 0 || found->second >= PopulationCount())
        return 0;
    return found->second;
}

LabLocation::LabLocation()
{
    locationId = kPlaceDevLab;
    title = "Lab";
    shortName = "Lab";
    keepsPlayerCreatures = true;
    genes.reserve(kLocusCount);
    // Filled in locus order, so that the drawing can look up a gene's entry by its gene number.
    for (int i = 0; i < kLocusCount; i++)
        genes.push_back(MakeLabGene(GeneName(i)));
    population = previousPopulation = LabPopulationFromSetting();
    rowCount = LabCategoryRows(0);
}

LabLocation::~LabLocation() = default;

bool LabLocation::Enter()
{
    BuildPhysics(0, false);
    cellPinned = false;
    chooserOpen = false;
    // Each visit starts on the first category with no cell chosen; the selected population is left
    // as it was.
    SelectCategory(0);
    saveProblem.clear();
    pressedId = -1;
    return true;
}

void LabLocation::ExitLab()
{
    DestroyPhysics();
    if (trailerUnloaded)
        PackTrailer();
    ReturnToIsland();
}

void LabLocation::SaveAndExit()
{
    saveProblem.clear();
    // Both files are tried even when the first fails, so the message can name both: "pop.xml could
    // not be written, nor genes.xml". Only an empty message lets the player out.
    if (!SavePopulations())
        saveProblem = "pop.xml could not be written";
    if (!SaveGeneTable())
        saveProblem += saveProblem.empty() ? "genes.xml could not be written" : ", nor genes.xml";
    if (saveProblem.empty())
        ExitLab();
}

bool LabLocation::HasPopulation() const
{
    return population >= 0 && population < PopulationCount();
}

const std::string& LabLocation::PopulationNameNow() const
{
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return HasPopulation() ? Populations[size_t(population)].name : none;
}

void LabLocation::SelectPopulation(int index)
{
    if (index < 0 || index >= PopulationCount())
        return;
    // Remembering the old index makes the L key switch back and forth between two populations.
    // Picking the current one again makes both indices equal, and L then changes nothing.
    previousPopulation = population;
    population = index;
    Settings::labPop = Populations[size_t(index)].name;
}

void LabLocation::SelectCategory(int index)
{
    if (index < 0 || index >= kLabCategoryCount)
        return;
    category = index;
    row = 0;
    // No column is chosen, so CanEdit refuses the editing keys until a cell is pressed.
    column = -1;
    cellPinned = false;
    rowCount = LabCategoryRows(index);
}

void LabLocation::SwapAlleles(int gene, int a, int b)
{
    if (gene < 0 || gene >= kLocusCount || a < 0 || a >= kAlleleCount || b < 0 || b >= kAlleleCount)
        return;
    // Values and weights move together, so each population keeps the same weight for the same
    // value. Genomes of creatures already made are not rewritten.
    std::swap(GeneTable[gene].g[a], GeneTable[gene].g[b]);
    for (Population& p : Populations)
        std::swap(p.weights[gene][a], p.weights[gene][b]);
}

bool LabLocation::OnCreatureDropped(int index, int spot)
{
    if (index < 0 || index >= int(creatures.size()))
        return true;
    const b2Vec2 p = PointerInWorld();
    Horse* dropped = creatures[size_t(index)];
    Horse* partner = nullptr;
    // The dropped creature is itself at the pointer and must be skipped; among the others, the
    // first in list order becomes the partner.
    for (size_t i = 0; i < creatures.size() && !partner; i++)
        if (int(i) != index && creatures[i]->ContainsPoint(p.x, p.y, nullptr))
            partner = creatures[i];
    if (!partner)
        return true;
    const char* part = dropped->FindDifferentPart(*partner);
    Log("%s", part ? part : "Same!");
    Horse* child = new Horse;
    // Both parents stay in the lab, and the child joins them beside the pointer rather than on top
    // of them.
    child->InitFromParents(dropped, partner);
    child->SetPosition(p + b2Vec2(kBreedOffsetX, kBreedOffsetY));
    AddCreaturePhysics(child);
    creatures.push_back(child);
    return true;
}

void LabLocation::AddAtPointer(Horse* c, bool standOnPointer)
{
    const b2Vec2 p = PointerInWorld();
    if (standOnPointer) {
        c->facingLeft = p.x > kFaceLeftBeyondX;
        c->PlaceAt(p.x, p.y);
    } else {
        c->SetPosition(p);
    }
    AddCreaturePhysics(c);
    creatures.push_back(c);
    // The newcomer counts as hovered at once, so the delete key acts on it and the editing keys
    // wait while it is hovered.
    hoveredCreature = int(creatures.size()) - 1;
    lastGenome = c->genome;
}

Horse* LabLocation::Spawn(bool reproduceFailure)
{
    if (!HasPopulation())
        return nullptr;
    // A pinned allele cell forces that allele on the creature; a pin on the mix column has no
    // effect here.
    const bool pinned = cellPinned && column >= 0 && column < kAlleleCount && row >= 0 && row < rowCount;
    const std::string& name = PopulationNameNow();
    Horse* c = new Horse;
    // After the creature's own first draw, so that its seed is the failed one.
    if (reproduceFailure && !pinned && errorSeed != 0)
        SetRandomSeed(errorSeed);
    if (pinned) {
        // The state is recorded before the genome is drawn, so the seed stands for the start of
        // those draws.
        c->seed = GetRandomState();
        GenomeFromPopulation(&c->genome, name);
        const int gene = CursorGene();
        // Both copies of the gene get the allele, since the second set starts kLocusCount further
        // on. Rebuild must follow, so that the body is made from the changed genome.
        c->genome.alleles[gene] = uint8_t(column);
        c->genome.alleles[kLocusCount + gene] = uint8_t(column);
        c->Rebuild();
        c->age = kSpawnAge;
    } else if (name == "helix") {
        // A chromosome model floats: its letters are read from rows 0..19 only.
        c->InitFromPopulation(name, kHelixAge, RandomInt(kChromosomeCount));
        // Gravity belongs to the whole world, so the other creatures float too until an unpinned
        // spawn from another population turns it back on. A pinned spawn leaves it as it is.
        if (physicsWorld)
            physicsWorld->SetGravity(b2Vec2(0, 0));
    } else {
        if (physicsWorld)
            physicsWorld->SetGravity(b2Vec2(0, 10));
        c->InitFromPopulation(name, kSpawnAge, -1);
    }
    AddAtPointer(c, ShiftHeld());
    return c;
}

Horse* LabLocation::SpawnLastGenome()
{
    Horse* c = new Horse;
    // The genome is reused as a whole, so edits to the population's weights do not alter this
    // creature, though edits to the gene table can.
    c->SetGenome(&lastGenome);
    c->Rebuild();
    c->age = kSpawnAge;
    AddAtPointer(c, false);
    return c;
}

// Runs each frame before any deletion, so a failed creature's seed is kept even when it is removed
// at once. With several failures the last in the list wins.
void LabLocation::NoteFailedPhysics()
{
    // A failed body is rebuilt limp in the same step, which clears its error
    // flag; the loose joints stay as the mark of the failure.
    for (Horse* c : creatures)
        if (c->physicsBroken || c->jointsFree)
            errorSeed = c->seed;
}

void LabLocation::DeleteHoveredCreature()
{
    if (hoveredCreature < 0 || hoveredCreature >= int(creatures.size()))
        return;
    RemoveCreature(hoveredCreature);
}

void LabLocation::DeleteAllCreatures()
{
    // Taking them from the back keeps the remaining indices valid.
    while (!creatures.empty())
        RemoveCreature(int(creatures.size()) - 1);
}

void LabLocation::ToggleTrailer()
{
    if (trailerUnloaded) {
        PackTrailer();
        return;
    }
    std::vector<Horse*> arriving;
    // The list is copied before ArriveByTruck, so the loop below reaches just those that rode in
    // and not creatures already standing in the lab.
    if (Trailer::instance)
        arriving = Trailer::instance->creatures;
    ArriveByTruck(false);
    // Out of the trailer, which has no world: each onto its floor layer here.
    for (Horse* c : arriving)
        AddCreaturePhysics(c);
}

void LabLocation::Update()
{
    UpdateCommon();
    NoteFailedPhysics();
    if (Input::keyPressed[kKeyDelete] || Input::rightPressed)
        DeleteHoveredCreature();
    // The pointer goes before the editing keys, so a key pressed in the same frame acts on the
    // newly chosen cell.
    UpdatePointerEditing();
    if (Input::keyPressed['l'] && !Input::ctrl)
        SelectPopulation(previousPopulation);
    UpdateEditingKeys();
    UpdateKeys();
}

void LabLocation::UpdateKeys()
{
    // One chain, so at most one of these commands runs per frame, the earlier one winning.
    if (Input::keyPressed[' ']) {
        Spawn(false);
    } else if (Input::keyPressed['e']) {
        Spawn(true);
    } else if (Input::keyPressed['r'] && !Input::ctrl) {
        SpawnLastGenome();
    } else if (Input::keyPressed['c']) {
        DeleteAllCreatures();
    } else if (Input::keyPressed[kKeyTab]) {
        editorShown = !editorShown;
    } else if (Input::keyPressed['h']) {
        matchShown = !matchShown;
    } else if (Input::keyPressed['t']) {
        ToggleTrailer();
    } else if (Input::keyPressed['b'] && !Input::ctrl) {
        // Cycles 0, 1, 2 and back to 0: black, plain colour, plain colour with the filmset
        // picture.
        backdrop = (backdrop + 1) % 3;
    } else if (Input::keyPressed['z']) {
        // Any zoom other than 16 returns to 16, so after Page Up has made it 17.6 this key resets
        // it first.
        pixelsPerUnit = pixelsPerUnit == 16 ? 32 : 16;
    } else if (Input::scanPressed[Input::kScanPageUp]) {
        pixelsPerUnit *= 1.1f;
    } else if (Input::scanPressed[Input::kScanPageDown]) {
        pixelsPerUnit /= 1.1f;
    } else if (Input::keyPressed['x']) {
        for (Horse* c : creatures)
            c->StopMoving();
    } else if (Input::keyReleased[kKeyEscape]) {
        SaveAndExit();
    } else if (Input::keyPressed['u']) {
        ExitLab();
    }
}

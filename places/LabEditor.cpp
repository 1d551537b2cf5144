// The lab's gene editor: the pointer on its hit areas, and the keys that change
// the gene table and the current population at the cursor.
#include "places/LabLocation.h"

#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "places/LabKeys.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMixStep = 5;
constexpr int kMaxMix = 100;
constexpr int kSmallStep = 1, kBigStep = 10;
constexpr int kScaleFactor = 10;
// The gene table's reader keeps stored values (scale times value) within this, so
// the lab's edits stay where a saved table reads back the same.
constexpr int kMaxStoredValue = 10000000;

// True when either the character or the physical key was pressed, so letters and arrows share one
// action.
bool KeyEither(int key, SDL_Scancode scan)
{
    return Input::keyPressed[key] || Input::scanPressed[scan];
}

// The value as genes.xml stores it: scale times value, on the scale's grid.
int StoredValue(const GeneInfo& info, int allele)
{
    // Rounding absorbs float error: 0.29 at scale 100 comes out just under 29, and cutting it off
    // would lose a whole step.
    return int(std::lround(double(info.s) * double(info.g[allele])));
}
} // namespace

bool LabLocation::CanEdit() const
{
    const bool cell = column >= 0 && column < kLabColumns && row >= 0 && row < rowCount;
    // The gene is checked as well as the row. The methods that index GeneTable by CursorGene rely
    // on this test having passed.
    return cell && hoveredCreature < 0 && heldCreature < 0 && CursorGene() < kLocusCount;
}

int LabLocation::CursorGene() const
{
    // An unknown category counts from gene 0. The sum is not limited here, so it can pass the end
    // of the table.
    const int first = category >= 0 && category < kLabCategoryCount ? LabCategories[category].firstGene : 0;
    return first + row;
}

int* LabLocation::CursorWeight()
{
    // Null means there is no weight to change: no population is selected, or the column is not an
    // allele. The gene itself is not checked.
    if (!HasPopulation() || column < 0 || column >= kAlleleCount)
        return nullptr;
    return &Populations[size_t(population)].weights[CursorGene()][column];
}

void LabLocation::RaiseWeight()
{
    if (int* w = CursorWeight()) {
        *w = RaiseWeightCode(*w);
        // A row edited by hand no longer matches its parent, so its inherited mark goes.
        Populations[size_t(population)].inherited[CursorGene()] = 0;
    }
}

void LabLocation::LowerWeight()
{
    if (int* w = CursorWeight()) {
        *w = LowerWeightCode(*w);
        Populations[size_t(population)].inherited[CursorGene()] = 0;
    }
}

void LabLocation::NudgeCell(int direction, bool shift)
{
    GeneInfo& info = GeneTable[CursorGene()];
    if (column == kLabMixColumn) {
        // The end stops win over the step: 98 moved right becomes 100, and moving left from there
        // gives 95.
        info.m = std::clamp(info.m + direction * kMixStep, 0, kMaxMix);
        return;
    }
    if (column < 0 || column >= kAlleleCount)
        return;
    const int step = shift ? kBigStep : kSmallStep;
    // The step is taken on the stored integer, so repeated nudges do not pile up float error. At
    // scale 100, 0.25 is stored as 25; one step right gives 26 and thus 0.26, or 35 and 0.35 with
    // Shift.
    const int stored = std::clamp(StoredValue(info, column) + direction * step, -kMaxStoredValue, kMaxStoredValue);
    info.g[column] = float(stored) / float(info.s);
}

void LabLocation::InheritFromParent()
{
    if (!HasPopulation())
        return;
    Population& p = Populations[size_t(population)];
    // A population without a valid parent keeps its weights and its mark.
    if (p.parent < 0 || p.parent >= PopulationCount())
        return;
    const int gene = CursorGene();
    // Copies the weights of all alleles of this one gene; raising or lowering any of them later
    // clears the mark set below.
    std::copy(std::begin(Populations[size_t(p.parent)].weights[gene]),
              std::end(Populations[size_t(p.parent)].weights[gene]), std::begin(p.weights[gene]));
    p.inherited[gene] = 1;
}

void LabLocation::ShrinkScale()
{
    GeneInfo& info = GeneTable[CursorGene()];
    // Scales under 10 stay, so integer division never brings the scale to 0, by which NudgeCell
    // divides. The values are untouched, but the next nudge starts on the coarser grid: 0.25 at
    // scale 10 counts as 3.
    if (info.s >= kScaleFactor)
        info.s /= kScaleFactor;
}

void LabLocation::GrowScale()
{
    GeneInfo& info = GeneTable[CursorGene()];
    // A scale whose stored values would leave the readable range stays.
    if (info.s > kMaxStoredValue / kScaleFactor)
        return;
    // The alleles share one scale, so a single value out of range blocks the change. At scale
    // 100000 a value of 20 would be stored as 20000000, above the limit. The product is a double
    // and cannot overflow an int.
    for (int k = 0; k < kAlleleCount; k++)
        if (std::fabs(double(info.g[k]) * info.s * kScaleFactor) > kMaxStoredValue)
            return;
    info.s *= kScaleFactor;
}

void LabLocation::MoveAlleleLeft()
{
    // The first allele has no left neighbour, and a cursor on no allele has nothing to move.
    if (column < 1 || column >= kAlleleCount)
        return;
    SwapAlleles(CursorGene(), column, column - 1);
    // The cursor follows the moved allele, so pressing the key again carries it further.
    column -= 1;
}

void LabLocation::MoveAlleleRight()
{
    if (column < 0 || column >= kAlleleCount - 1)
        return;
    SwapAlleles(CursorGene(), column, column + 1);
    column += 1;
}

void LabLocation::UpdateEditingKeys()
{
    // One check serves all the keys below: the only ones that move the cursor keep it on an allele
    // column. The tests are independent, so several keys can act in one frame.
    if (!CanEdit())
        return;
    if (KeyEither('w', SDL_SCANCODE_UP))
        RaiseWeight();
    if (KeyEither('s', SDL_SCANCODE_DOWN))
        LowerWeight();
    if (KeyEither('a', SDL_SCANCODE_LEFT))
        NudgeCell(-1, ShiftHeld());
    if (KeyEither('d', SDL_SCANCODE_RIGHT))
        NudgeCell(1, ShiftHeld());
    if (Input::keyPressed['i'])
        InheritFromParent();
    if (Input::keyPressed['['])
        ShrinkScale();
    if (Input::keyPressed[']'])
        GrowScale();
    if (Input::keyPressed[kKeyMinus])
        MoveAlleleLeft();
    if (Input::keyPressed[kKeyEquals])
        MoveAlleleRight();
}

void LabLocation::PressEditor(int id)
{
    pressedId = id;
    dragCarry = 0;
    // A press outside the hit areas closes the chooser and leaves the cursor where it was.
    if (id < 0) {
        chooserOpen = false;
        return;
    }
    // Tabs and populations act on release, in ClickEditor; only cells respond to the press itself.
    if (id >= kLabFirstTabId)
        return;
    // Cell ids count along each row, id = r * kLabColumns + c, which division and remainder undo.
    const int r = id / kLabColumns, c = id % kLabColumns;
    // Compared before the cursor moves, since the pin rule below needs the old cell.
    const bool sameCell = r == row && c == column;
    row = r;
    column = c;
    // Shift pins the pressed cell, Shift on the cell already pinned releases it, and a plain press
    // always unpins.
    cellPinned = ShiftHeld() && !(cellPinned && sameCell);
}

void LabLocation::ClickEditor(int id)
{
    if (id >= kLabFirstTabId && id < kLabFirstTabId + kLabCategoryCount) {
        SelectCategory(id - kLabFirstTabId);
    } else if (id >= kLabFirstPopulationId) {
        // With the list closed the click only opens it; with the list open the id tells which
        // population was picked.
        if (!chooserOpen) {
            chooserOpen = true;
        } else {
            SelectPopulation(id - kLabFirstPopulationId);
            chooserOpen = false;
        }
    }
}

void LabLocation::UpdatePointerEditing()
{
    // Hit areas are laid out in editor units, so the pointer is converted from pixels first.
    const float x = Input::mouseX * kLabUnitsPerPixel, y = Input::mouseY * kLabUnitsPerPixel;
    const int id = LabHitId(x, y, {rowCount, chooserOpen, PopulationCount()});
    if (Input::leftPressed) {
        PressEditor(id);
        lastEditorY = y;
    } else if (Input::leftDown && pressedId >= 0 && pressedId < kLabFirstTabId) {
        // Dragging a weight cell up strengthens it one step per editor unit.
        dragCarry += lastEditorY - y;
        lastEditorY = y;
        const bool weightCell = column >= 0 && column < kAlleleCount;
        // A fast drag can cover several units in one frame: 2.5 units up give two steps, and 0.5
        // is carried to the next frame. The carry is used up even where editing is barred, so no
        // burst of steps follows later.
        while (dragCarry >= 1) {
            dragCarry -= 1;
            if (weightCell && CanEdit())
                RaiseWeight();
        }
        while (dragCarry <= -1) {
            dragCarry += 1;
            if (weightCell && CanEdit())
                LowerWeight();
        }
    }
    if (Input::leftReleased) {
        // A click counts only when the button comes up over the id it went down on.
        if (pressedId >= 0 && id == pressedId)
            ClickEditor(id);
        pressedId = -1;
    }
}

// The grid searches that the wild creatures choose by: dens, grazing sites,
// prey, mates and stable sites; the scare that makes them flee, the bubble
// over a creature, and drying up small fenced-in ponds.
#include "world/World.h"

#include "creatures/Genome.h"
#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "world/SpiralTable.h"
#include "world/WildAI.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// The most dropped plant food or meat counted in one cell, so a huge pile cannot outweigh distance
// and crowding without limit.
constexpr int kPlantCap = 100;
constexpr int kStableSiteRadius = 6;
// The number of creatures that must be near before a stable site is looked for.
constexpr int kSiteCrowd = 8;
constexpr int kMaxPondCells = 4;

// Tree kinds are where tall creatures graze at full value; see FindGrazingSite.
bool IsTreeKind(int kind)
{
    return kind == 9 || kind == kTerrainAppleTree || kind == 11;
}

// The nearest fitting cell of a spiral walk, its ring shaken by a little
// chance so that neighbours do not all pick the same cell.
struct NearestCell {
    int best = 10000, x = 0, y = 0;

    // Lower is better. With rolls of 2 and 0, a cell at ring 5 scores 3 and beats one at ring 4
    // scoring 4. The strict comparison keeps the earlier cell on a tie.
    void Offer(int ring, int cx, int cy)
    {
        int score = ring - RandomRange(0, 3);
        if (score < best) {
            best = score;
            x = cx;
            y = cy;
        }
    }
    // 10000 is the starting score, so anything below it means that at least one cell was offered.
    bool Found() const { return best < 10000; }
};
} // namespace

// Walks the spiral around the given cell and takes a near, unoccupied den: water, swamp grass or
// pond for swimmers, den or cave for the rest. On false, x and y are left untouched.
bool World::FindDen(bool swimmer, int* x, int* y, int cellX, int cellY, int radius, int mask)
{
    NearestCell nearest;
    for (int i = 0; i != -1; i = SpiralNext(i, cellX, cellY, radius, mask)) {
        int cx = cellX + SpiralTable[i].dx, cy = cellY + SpiralTable[i].dy;
        if (!InMap(cx, cy))
            continue;
        const Cell* cell = CellAt(cx, cy);
        if (cell->creaturesGrazing != 0)
            continue;
        int kind = cell->kind;
        bool den = swimmer ? (kind == kTerrainWater || kind == kTerrainSwampGrass || kind == kTerrainPond)
                           : (kind == kTerrainDen || kind == kTerrainCave);
        if (!den)
            continue;
        nearest.Offer(SpiralTable[i].ring, cx, cy);
    }
    if (!nearest.Found())
        return false;
    *x = nearest.x;
    *y = nearest.y;
    // Land creatures are sent to a spot up to one cell off in each direction, so the returned cell
    // need not itself be a den. Swimmers get the exact cell, since a step aside could put them on
    // land.
    if (!swimmer) {
        *x += RandomRange(-1, 1);
        *y += RandomRange(-1, 1);
    }
    return true;
}

// Scores each reachable cell by the food this diet can use, less crowding and travel, and returns
// the best. Diet 0 finds nothing, and x and y are written only on success.
bool World::FindGrazingSite(int* x, int* y, int cellX, int cellY, int radius, int diet, bool omnivore, bool tall,
                            bool swimmer, int mask, float speed)
{
    if (diet == 0)
        return false;
    // The cost per ring of distance: a slow creature pays more for the same walk. A speed of zero
    // would divide by zero, so it gets a prohibitive 1000 instead.
    float w = speed > 0 ? 1.0f / speed : 1000.0f;
    float best = -100000.0f;
    int bestX = 0, bestY = 0;
    bool found = false;
    for (int i = 0; i != -1; i = SpiralNext(i, cellX, cellY, radius, mask)) {
        int cx = cellX + SpiralTable[i].dx, cy = cellY + SpiralTable[i].dy;
        if (!InMap(cx, cy))
            continue;
        const Cell* cell = CellAt(cx, cy);
        int ring = SpiralTable[i].ring;
        float plant = 0;
        if (diet == 1 || omnivore) {
            plant = float(cell->food);
            // Each mismatch halves the growing food: swimmers do best on swamp grass and others
            // off it, tall creatures on trees and others off them. Food of 40 with both mismatches
            // counts as 10.
            if ((cell->kind == kTerrainSwampGrass) != swimmer)
                plant /= 2;
            if (IsTreeKind(cell->kind) != tall)
                plant /= 2;
            // Added after the halving, so dropped plant food is worth the same to every creature
            // that eats plants.
            plant += float(std::min(cell->plantFood, kPlantCap));
        }
        float meat = diet == 2 || omnivore ? float(std::min(cell->meatFood, kPlantCap)) : 0.0f;
        // Weighs the two foods by diet. For an omnivore with plant 40 and meat 20 in the cell,
        // diet 1 gets 10 + 10, diet 2 gets 20 + 20, and other diets get 10 + 20. Without the
        // omnivore flag, diets 1 and 2 count only their own food and other diets count none.
        if (diet == 2) {
            plant = omnivore ? plant / 2 : 0.0f;
        } else if (diet == 1) {
            if (cell->meatFood > 0)
                plant /= 4;
            if (omnivore)
                meat /= 2;
        } else {
            plant = omnivore ? (cell->meatFood > 0 ? plant / 4 : plant) : 0.0f;
        }
        // The crowd charge grows with distance, so creatures in the starting cell cost nothing. At
        // speed 0.5, w is 2: food 40 at ring 3 with two creatures there leaves 40 - 12 = 28, and
        // the walk below takes another 12, giving 16 plus the random part.
        float total = plant + meat - w * float(ring) * float(cell->creaturesHeading + cell->creaturesGrazing);
        // Tested before the walking cost is taken off, so a far cell with a negative score can
        // still win when nothing nearer is worthwhile.
        if (total <= 0)
            continue;
        float score = total - 2 * w * float(ring) + RandomFloatRange(0, 1);
        if (score > best) {
            best = score;
            bestX = cx;
            bestY = cy;
            found = true;
        }
    }
    if (!found)
        return false;
    *x = bestX;
    *y = bestY;
    return true;
}

// Picks the highest-scoring creature that is slow enough, yields to the hunter's power and repays
// the distance in meat. Corpses are candidates too. Returns null when none qualifies.
WildAI* World::FindPrey(WildAI* hunter, int cellX, int cellY, int radius, int mask, float chaseSpeed,
                        float huntPower)
{
    WildAI* best = nullptr;
    int bestScore = -1000;
    for (int i = 0; i != -1; i = SpiralNext(i, cellX, cellY, radius, mask)) {
        int cx = cellX + SpiralTable[i].dx, cy = cellY + SpiralTable[i].dy;
        if (!InMap(cx, cy))
            continue;
        int ring = SpiralTable[i].ring;
        for (MapActor* object = CellAt(cx, cy)->firstEntity; object; object = object->nextInCell) {
            if (object->kind != kEntityCreature || object->dead || object == hunter)
                continue;
            WildAI* prey = static_cast<WildAI*>(object);
            if (!prey->creature)
                continue;
            // Only prey slower than 45% of the chase speed is considered: at a chase speed of 2,
            // anything moving at 0.9 or more is passed over.
            if (2 * prey->speed >= 0.9f * chaseSpeed)
                continue;
            if (!prey->YieldsTo(huntPower))
                continue;
            bool corpse = prey->state == kWildDead;
            // Meat less the cost of the chase. A corpse gets a third of that cost back: at ring 5
            // and chase speed 2, living prey costs 9 and a corpse 6.
            float value = float(prey->MeatValue()) - float(ring + 1) * 3 / chaseSpeed;
            if (corpse)
                value += float(ring + 1) / chaseSpeed;
            if (value <= 0)
                continue;
            // Comes after the profit test, so it shifts preference away from prey that is not a
            // plant eater. It can still rule one out: a profit of 15 on a newborn becomes about
            // -1500 below, under the starting best of -1000.
            if (prey->creature->diet != 1)
                value -= 30;
            if (corpse)
                value += 30;
            int lifespan = std::max(prey->creature->lifespan, 1);
            // Age adds up to 30 points over a normal lifespan, favouring old prey. Scaling by 100
            // keeps the random part below one point, so it only settles near-ties.
            int score = int((float(prey->creature->age * 30 / lifespan) + value) * 100) + RandomInt(100);
            if (score > bestScore) {
                bestScore = score;
                best = prey;
            }
        }
    }
    return best;
}

// Returns the partner with the lowest score, or null. A partner must be ready to mate, suit the
// seeker's diet and, if either of the two eats plants, live where there is enough plant food.
WildAI* World::FindMate(WildAI* seeker, int cellX, int cellY, int radius, int mask, int foodFactor, float speed)
{
    WildAI* best = nullptr;
    float bestScore = 10000;
    int seen = 0, eligible = 0;
    const Horse* own = seeker->creature;
    bool seekerSmart = own->IsSmart();
    // Ages are compared in ninths of a lifespan, so species with different lifespans can be
    // matched: age 50 of 100 gives 4.
    int seekerAge = own->age * 9 / std::max(own->lifespan, 1);
    for (int i = 0; i != -1; i = SpiralNext(i, cellX, cellY, radius, mask)) {
        int cx = cellX + SpiralTable[i].dx, cy = cellY + SpiralTable[i].dy;
        if (!InMap(cx, cy))
            continue;
        int ring = SpiralTable[i].ring;
        for (MapActor* object = CellAt(cx, cy)->firstEntity; object; object = object->nextInCell) {
            if (object == seeker || object->kind != kEntityCreature || object->dead)
                continue;
            WildAI* other = static_cast<WildAI*>(object);
            // Counts every other living creature met, ready to mate or not; the refusal at the end
            // compares this with the eligible count.
            seen += 1;
            if (!other->CanMate(true))
                continue;
            const Horse* them = other->creature;
            if (them->diet != own->diet && !own->omnivore)
                continue;
            // Counted before the food test, so a partner turned down for lack of food still counts
            // as eligible.
            eligible += 1;
            int food = 0;
            // Sums plant food in the five by five cells around the partner, not the seeker.
            // Growing food under a grazing creature is left out as already in use. With foodFactor
            // 2 at least 50 is needed.
            if (own->diet == 1 || them->diet == 1) {
                int ox = int(std::trunc(other->centre.x / kCellSize)), oy = int(std::trunc(other->centre.y / kCellSize));
                for (int y = oy - 2; y <= oy + 2; y++)
                    for (int x = ox - 2; x <= ox + 2; x++) {
                        if (!InMap(x, y))
                            continue;
                        const Cell* c = CellAt(x, y);
                        if (c->creaturesGrazing == 0)
                            food += c->food;
                        food += c->plantFood;
                    }
                if (food < 25 * foodFactor)
                    continue;
            }
            int theirAge = them->age * 9 / std::max(them->lifespan, 1);
            float d = GenomeDistance(&own->genome, &them->genome);
            // A penalty sum. A genome distance of 0.1 is ideal and costs nothing, while 0.3 costs
            // 40, so both close kin and strangers lose out. The 1000 for a different diet makes
            // such a partner a last resort, and each earlier mating adds 2.
            float score = float(std::abs(seekerAge - theirAge)) + float(ring) * (0.25f / speed) +
                          (them->diet != own->diet ? 1000.0f : 0.0f) + std::fabs(0.1f - d) * 200 -
                          float(food) / 100 + 2.0f * float(other->matings) +
                          (seekerSmart != them->IsSmart() ? 5.0f : 0.0f);
            if (score < bestScore) {
                bestScore = score;
                best = other;
            }
        }
    }
    // A lone partner in a crowd is refused.
    if (eligible == 1 && seen > 4)
        return nullptr;
    return best;
}

// Needs a crowd of creatures nearby and no other object too close, then picks a near cell in the
// middle of plain ground. x and y are written only on success.
bool World::FindStableSite(int* x, int* y, int cellX, int cellY, int mask)
{
    int crowd = 0;
    for (MapActor* object : items) {
        if (crowd >= kSiteCrowd)
            break;
        // Half-width in cells of the square each kind of object is checked in: creatures count
        // from far off, buildings block within 18 cells and other items within 2.
        float r = object->kind == kEntityCreature ? 24.0f : (object->kind == kEntityBuilding ? 18.0f : 2.0f);
        float ox = object->centre.x / kCellSize, oy = object->centre.y / kCellSize;
        if (!(std::fabs(ox - float(cellX)) <= r && std::fabs(oy - float(cellY)) <= r))
            continue;
        if (object->kind != kEntityCreature)
            return false;
        crowd += 1;
    }
    if (crowd < kSiteCrowd)
        return false;
    NearestCell nearest;
    for (int i = 0; i != -1; i = SpiralNext(i, cellX, cellY, kStableSiteRadius, mask)) {
        int cx = cellX + SpiralTable[i].dx, cy = cellY + SpiralTable[i].dy;
        // The margin keeps the three by three check below inside the map, so CellAt needs no test
        // of its own.
        if (cx < 4 || cx > width - 5 || cy < 4 || cy > height - 5)
            continue;
        bool plain = true;
        for (int dy = -1; dy <= 1 && plain; dy++)
            for (int dx = -1; dx <= 1 && plain; dx++)
                plain = CellAt(cx + dx, cy + dy)->kind == kTerrainPlain;
        if (!plain)
            continue;
        nearest.Offer(SpiralTable[i].ring, cx, cy);
    }
    if (!nearest.Found())
        return false;
    *x = nearest.x;
    *y = nearest.y;
    if (Settings::logWorld)
        Log("Found site at %d,%d", nearest.x, nearest.y);
    return true;
}

// Makes the living creatures in a circle of cells flee from the point x, y. A non-zero direction
// moves the circle ahead of that point.
void World::ScareAround(float x, float y, int dirX, int dirY, int radiusCells, float strength)
{
    // Shifts the centre by three quarters of the radius: radius 4 with dirX 1 moves it 3 cells.
    // Creatures still flee from the original point, which is what Flee receives.
    int cx = int(std::trunc(x / kCellSize)) + dirX * radiusCells * 3 / 4;
    int cy = int(std::trunc(y / kCellSize)) + dirY * radiusCells * 3 / 4;
    // Gather first: a flight changes no cell list, but keep the walk simple.
    for (int i = 0; i != -1; i = SpiralNext(i, cx, cy, radiusCells, 0)) {
        int sx = cx + SpiralTable[i].dx, sy = cy + SpiralTable[i].dy;
        if (!InMap(sx, sy))
            continue;
        for (MapActor* object = CellAt(sx, sy)->firstEntity; object; object = object->nextInCell)
            if (object->kind == kEntityCreature && !object->dead)
                static_cast<WildAI*>(object)->Flee(x, y, strength);
    }
}

// Puts a speech bubble over a smart creature that has a diet and is in or near the view. Every
// refusal happens before the bubble is touched, so the current one stays.
void World::SayOverCreature(WildAI* speaker, int speechEvent, bool force)
{
    if (!effectsOn || !speaker || !speaker->creature)
        return;
    Horse* creature = speaker->creature;
    if (!creature->IsSmart() || !creature->HasDiet())
        return;
    // The view: the virtual screen and its margins, in map units, grown by 32.
    float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    float left = camera.x + float(App::viewLeft) / scale - 32, top = camera.y + float(App::viewTop) / scale - 32;
    float right = camera.x + float(App::viewRight) / scale + 32;
    float bottom = camera.y + float(App::viewBottom) / scale + 32;
    b2Vec2 at = speaker->centre;
    if (at.x < left || at.x > right || at.y < top || at.y > bottom)
        return;
    // A bubble starts at 300, so another can replace it only once the count has fallen to 180,
    // unless forced.
    if (!force && speechTimeLeft > 180)
        return;
    std::string line = PickSpeechLine(creature->voiceProfile, speechEvent);
    if (line.empty())
        return;
    Font* font = IslandSpeechFont();
    // With no font the text is empty, but the timer, point and speaker are still set.
    if (font)
        islandBubble = font->WrapText(120, 0xFF000000, line.c_str());
    else
        islandBubble = TextBlock();
    islandBubbleTail = speaker->facing;
    speechTimeLeft = 300;
    b2Vec2 mouth = creature->GetMouthPoint();
    // The mouth point is in the creature's own units, eight map units each, so bodyOffset is taken
    // off before scaling.
    speechPoint = b2Vec2(mouth.x * 8, (mouth.y - speaker->bodyOffset) * 8);
    speechActor = speaker;
}

// Flood-fills the water from the given cell, stopping at fences and land, and turns a pond of at
// most four cells into plain ground. Returns false, with nothing changed, only when the pond is
// larger; no water at the cell counts as true.
bool World::ClearSmallEnclosures(int cellX, int cellY)
{
    if (!InMap(cellX, cellY) || CellAt(cellX, cellY)->kind != kTerrainWater)
        return true;
    std::vector<bool> visited(size_t(width * height), false);
    std::vector<int> found;
    std::vector<int> pending{cellX + cellY * width};
    int lastRow = (height - 1) * width;
    while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        // Drops steps above the top row, whose index is negative, and the whole bottom row, so the
        // read of index + width below stays in bounds. A cell may be pending twice; visited
        // catches the repeat.
        if (index <= 0 || index >= lastRow || visited[size_t(index)])
            continue;
        visited[size_t(index)] = true;
        const Cell& cell = cells[index];
        if (cell.kind != kTerrainWater)
            continue;
        found.push_back(index);
        // Cells are only collected so far, so giving up here leaves the map as it was.
        if (int(found.size()) > kMaxPondCells)
            return false;
        int x = index % width;
        if (x > 0 && !cell.fenceLeft)
            pending.push_back(index - 1);
        // A cell stores only its top and left fences, so the right and lower sides are read from
        // the neighbours.
        if (x < width - 1 && !cells[index + 1].fenceLeft)
            pending.push_back(index + 1);
        if (!cell.fenceTop)
            pending.push_back(index - width);
        if (!cells[index + width].fenceTop)
            pending.push_back(index + width);
    }
    int plain = TextureIndex("Plain");
    for (int index : found) {
        Cell& cell = cells[index];
        cell.kind = kTerrainPlain;
        cell.sprite = plain;
        int x = index % width;
        // Removes fences that stood between this cell and water; those against land stay. Between
        // two cells of the pond, the fence goes when the first is cleared, while the other is
        // still water.
        if (x > 0 && cells[index - 1].kind == kTerrainWater)
            cell.fenceLeft = false;
        if (x < width - 1 && cells[index + 1].kind == kTerrainWater)
            cells[index + 1].fenceLeft = false;
        if (index - width >= 0 && cells[index - width].kind == kTerrainWater)
            cell.fenceTop = false;
        if (index + width < width * height && cells[index + width].kind == kTerrainWater)
            cells[index + width].fenceTop = false;
    }
    return true;
}

/*
 * Sets up and tears down a creature, merges allele changes into its genome, and carries letters
 * between a genome and the letter limbs of a chromosome model. Both letter directions go through
 * WalkHelixSlots, so a limb is read back into the genome byte it was written from as long as limbs
 * and counts stay the same. The walk is limited by three shared counts that SetHelixCounts derives
 * from a row: ReadHelixLetters sets them itself, WriteHelixLetters uses them as they stand.
 */
#include "creatures/Horse.h"

#include "creatures/GeneTable.h"
#include "engine/Particles.h"
#include "engine/Random.h"

int32_t LiveHorseCount = 0;
void (*HorseDeletedHook)(const Horse* creature) = nullptr;
int32_t HelixLetterCount = 12;
int32_t HelixShortCount = 4;
int32_t HelixLongCount = 8;
std::vector<int32_t> SavedLimbLetters;
std::vector<int32_t> ShedItemList;

namespace {

constexpr uint32_t kDefaultBodyColour = 0xFF99A7FF;
constexpr uint32_t kDefaultColour15 = 0xFFA230DB;
constexpr int kMaxHelixLetters = 16;

int HelixRowLength(int chromoRow)
{
    // A row ends at its first -1 or, when full, after 16 entries.
    int n = 0;
    while (n < kMaxHelixLetters && chromoMap[chromoRow][n] != -1)
        ++n;
    return n;
}

// Visits the letter limbs of a chromosome model in the order its chromosome's
// loci lie on them: copy A on the tail then the arm chain, copy B on the neck
// then the leg chain. visit(limb, genome byte index) is called for each slot.
template <typename Visit> void WalkHelixSlots(std::vector<Limb>& limbs, int chromoRow, Visit visit)
{
    const int32_t* row = chromoMap[chromoRow];
    // The counts come from the row; a stale count must not run past its end.
    auto locus = [&](int k) { return k < kMaxHelixLetters ? row[k] : -1; };
    for (int copy = 0; copy < 2; ++copy) {
        const int offset = copy == 0 ? 0 : kLocusCount;
        const int shortKind = copy == 0 ? kLimbTail : kLimbNeck;
        const int longKind = copy == 0 ? kLimbArm : kLimbLeg;
        int k = 0;
        int placed = 0;
        // The short run is matched from the end of the limb list backwards, the long run below
        // from the front.
        for (int i = int(limbs.size()) - 1; i >= 0; --i) {
            if (limbs[size_t(i)].kind != shortKind)
                continue;
            if (placed >= HelixShortCount || placed >= HelixLetterCount || locus(k) < 0)
                break;
            visit(limbs[size_t(i)], offset + locus(k++));
            ++placed;
        }
        // k carries on from the short run: with 12 letters and 4 tail limbs, the tail takes row
        // entries 0 to 3 and the arms 4 to 11.
        int longPlaced = 0;
        for (Limb& limb : limbs) {
            if (limb.kind != longKind)
                continue;
            if (longPlaced >= HelixLongCount || placed + longPlaced >= HelixLetterCount ||
                locus(k) < 0)
                break;
            visit(limb, offset + locus(k++));
            ++longPlaced;
        }
    }
}

} // namespace

void Horse::ClearRestMesh()
{
    restMesh.vertices.clear();
}

void SetHelixCounts(int chromoRow)
{
    int n = chromoRow >= 0 && chromoRow < kChromosomeCount ? HelixRowLength(chromoRow) : 12;
    HelixLetterCount = n;
    // A third, rounded down, goes to the short run and the rest to the long one: 8 letters split
    // into 2 and 6.
    HelixShortCount = n / 3;
    HelixLongCount = n - n / 3;
}

Horse::Horse()
{
    // The colours and worn items have no initialisers in the class, so they are filled here; -1
    // marks an empty wear slot.
    for (uint32_t& c : colours)
        c = kDefaultBodyColour;
    colours[15] = kDefaultColour15;
    for (int32_t& slot : wornItems)
        slot = -1;
    voiceProfile = RandomInt(8);
    ++LiveHorseCount;
}

Horse::~Horse()
{
    // Runs before anything is freed, so the hook still sees a whole creature.
    if (HorseDeletedHook)
        HorseDeletedHook(this);
    --LiveHorseCount;
    delete particles;
    DestroyOwnedParts();
}

bool Horse::SetGenome(const Genome* src)
{
    bool changed = false;
    for (int i = 0; i < kGenomeBytes; ++i) {
        uint8_t b = src->alleles[i];
        // Only the genome bytes change here; the body keeps its old form until it is rebuilt.
        if (b != kKeepAllele && b != genome.alleles[i]) {
            genome.alleles[i] = b;
            changed = true;
        }
    }
    return changed;
}

void Horse::WriteHelixLetters(const Genome* g)
{
    if (chromoRow < 0 || chromoRow >= kChromosomeCount)
        return;
    WalkHelixSlots(limbs, chromoRow, [&](Limb& limb, int byte) {
        int locus = byte % kLocusCount;
        limb.letter = AlleleToLetter(locus, ReduceAllele(g->alleles[byte]));
    });
}

void Horse::ReadHelixLetters(Genome* out)
{
    if (chromoRow < 0 || chromoRow >= kChromosomeCount)
        return;
    SetHelixCounts(chromoRow);
    WalkHelixSlots(limbs, chromoRow, [&](Limb& limb, int byte) {
        // A slot with a negative letter leaves its byte in out as the caller had it.
        if (limb.letter >= 0)
            out->alleles[byte] = uint8_t(LetterToAllele(byte % kLocusCount, limb.letter));
    });
}

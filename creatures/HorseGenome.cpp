/*
 * Gives a horse its genome, from a population or from two parents, and turns that genome into a
 * body through ExpressAndBuild. Rebuild does the same for a horse that already exists, carrying
 * its position, letters, state and worn items across the new limb list. Mutate changes the genome
 * alone, so the body follows at the next Rebuild.
 */
#include "creatures/Horse.h"

#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/Random.h"

namespace {

// A creature kept in the special state leaves it on a rebuild once this locus
// holds allele 3 on both copies.
constexpr int kSpecialStateLocus = 216;

} // namespace

void Horse::InitFromPopulation(const std::string& popName, int newAge, int row)
{
    chromoRow = row;
    SetHelixCounts(chromoRow);
    // Read before the genome is drawn, so it holds the generator state from which that drawing
    // starts.
    seed = GetRandomState();
    GenomeFromPopulation(&genome, popName);
    ExpressAndBuild();
    age = newAge;
}

void Horse::InitFromParents(const Horse* a, const Horse* b)
{
    Meiosis(&a->genome, &b->genome, &genome);
    ExpressAndBuild();
}

void Horse::ExpressAndBuild()
{
    Phenotype p{};
    ExpressPhenotype(&p, &genome);
    BuildBody(&p);
}

void Horse::Mutate(int n)
{
    ++mutations;
    MutateGenome(&genome, n);
}

void Horse::Rebuild()
{
    const bool model = chromoRow >= 0 && chromoRow < kChromosomeCount;
    Genome scratch;
    if (model) {
        for (uint8_t& allele : scratch.alleles)
            allele = uint8_t(RandomInt(4));
        ReadHelixLetters(&scratch);
    }
    // The old letters are kept by limb index while the list is cleared and built anew, then
    // dropped at the end.
    SavedLimbLetters.assign(limbs.size(), 0);
    for (size_t i = 0; i < limbs.size(); ++i)
        SavedLimbLetters[i] = limbs[i].letter;

    if (!limbs.empty() && limbs[0].body) {
        b2World* world = limbs[0].body->GetWorld();
        DestroyPhysics();
        // Read after DestroyPhysics, which writes the body's position back into the pose.
        LimbPose at = limbs[0].pose;
        limbs.clear();
        ExpressAndBuild();
        limbs[0].pose.x = at.x;
        limbs[0].pose.y = at.y;
        CreatePhysics(world);
    } else {
        limbs.clear();
        ExpressAndBuild();
    }

    if (model)
        WriteHelixLetters(&scratch);

    int s = state;
    if (s == kHorseSpecial && AlleleA(&genome, kSpecialStateLocus) == 3 &&
        AlleleB(&genome, kSpecialStateLocus) == 3)
        s = kHorseNormal;
    // Set to normal first, so that SetState enters s from normal even if the horse was already in
    // s.
    state = kHorseNormal;
    physicsBroken = false;
    SetState(s);

    for (int slot = 0; slot < kWearSlotCount; ++slot) {
        if (wornItems[slot] != -1 && !AccessorySlotMask.test(size_t(slot))) {
            ShedItemList.push_back(wornItems[slot]);
            wornItems[slot] = -1;
        }
    }
    SavedLimbLetters.clear();
}

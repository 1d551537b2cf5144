/*
 * Writes a vial's genome into the given creatures one by one, and brings each one's body, record
 * and physics into line with its new genes before going on to the next.
 */
#include "places/GeneLabDrive.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "scenes/Item.h"
#include "scenes/Location.h"

const char* const kNamesakeName = "Wendimer De Fetlox";

namespace {

void MarkModified(Horse* creature)
{
    // A creature without a valid record gets neither the mark nor the achievement.
    if (!RecordBook::Valid(creature->recordIndex))
        return;
    RecordBook::Get(creature->recordIndex)->modified = true;
    UnlockAchievement("gmo");
}

// An unnamed record would deal a name over this one at its first reading.
void GiveNamesakeName(Horse* creature)
{
    if (RecordBook::Valid(creature->recordIndex))
        RecordBook::Get(creature->recordIndex)->unnamed = false;
    SetCreatureName(creature, kNamesakeName);
}

} // namespace

bool RunGeneDrive(Location& lab, Item& vial, bool namesakeDna, const std::vector<Horse*>& creatures)
{
    vial.MakeGenome();
    const Genome* source = vial.GetGenome();
    if (!source)
        return false;
    // The place in the list sets the damage: the first creature gets no mutations, the third gets
    // 10.
    for (size_t i = 0; i < creatures.size(); i++) {
        Horse* creature = creatures[i];
        creature->SetGenome(source);
        MutateGenome(&creature->genome, kGeneDriveMutationsPerPlace * static_cast<int>(i));
        creature->Rebuild();
        MarkModified(creature);
        if (lab.physicsWorld) {
            // The rebuilt body needs new physics, and the old must go first or the creature would
            // have both.
            creature->DestroyPhysics();
            lab.AddCreaturePhysics(creature);
        }
        if (namesakeDna && creature->IsSmart()) {
            GiveNamesakeName(creature);
            creature->voiceProfile = kVoiceColonist;
        } else {
            creature->MakeTired();
        }
    }
    return true;
}

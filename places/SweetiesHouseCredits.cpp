// The ending: the cure moment, the thanks, the doctor's farewell and the credits
// roll that the house's characters speak in turns. Speakers are compared by
// pedigree record, since a creature of an earlier roll may be long gone.
#include "places/SweetiesHouse.h"

#include "places/CreditsTable.h"
#include "places/HouseText.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/Files.h"
#include "engine/Sound.h"

namespace {
constexpr int kGreetingFrame = 60;
constexpr int kWhinnyStep = 3;
constexpr int kFirstSoundStep = 8;
// Row r of the sound table is spoken at step kFirstSoundStep + r, so row 0 falls on step 8 and the
// last row on this step.
constexpr int kLastSoundStep = kFirstSoundStep + kSoundCreditRows - 1;
constexpr int kWhinnyAnnounceRow = 154;
constexpr float kWideBubble = 200;
const char* const kThanksName = "Thx For Playing";
} // namespace

// -1 means no speaker yet, or one without a record. Being static, the value carries over from one
// visit to the next.
int32_t SweetiesHouse::lastCreditSpeaker = -1;

// Odd steps go to the doctor and even ones to the patient, each standing in when the other cannot
// speak; step 3 goes to another creature if there is one. With everyone present, steps 0 to 4 give
// Patient, Doctor, Patient, Other, Patient. With both flags false it still names one of the two,
// so the caller has to rule that case out first.
CreditSpeaker CreditSpeakerFor(int step, bool hasOthers, bool doctorOk, bool patientOk)
{
    if (step == kWhinnyStep && hasOthers)
        return CreditSpeaker::Other;
    if (step == kWhinnyStep || step % 2 == 1)
        return doctorOk ? CreditSpeaker::Doctor : CreditSpeaker::Patient;
    return patientOk ? CreditSpeaker::Patient : CreditSpeaker::Doctor;
}

// StepWaiting calls this once the patient has left kHorseSpecial, so patient must not be null.
// Moving on to kHouseCured keeps StepWaiting from calling it again.
void SweetiesHouse::CureMoment()
{
    // The cure rebuilt her from her genome: she talks again as on Enter.
    patient->traits |= kTraitSmart;
    patient->voiceName.clear();
    SayLine(patient, "I'm cured!", false);
    PlaySound("UseSilver", 100, 0, 1.0f, false);
    patient->PlaceAt(8.25f, 5);
    AddCreaturePhysics(patient);
    cureReady = false;
    UnlockAchievement("cure");
    houseState = kHouseCured;
}

void SweetiesHouse::StepThanked()
{
    // The equality test lets the greeting come once. creditsStep serves here as a flag that it was
    // said; without it the second branch would fire in the silent frames before frame 60.
    if (frameCount == kGreetingFrame) {
        SayLine(patient, "You cured me! I'm so happy!", false);
        creditsStep = 1;
    } else if (creditsStep == 1 && speechTimeLeft == 0) {
        SayLine(npc, "My work here is done", false);
        houseState = kHouseFarewell;
        frameCount = 0;
    }
}

void SweetiesHouse::StepFarewell()
{
    if (speechTimeLeft != 0)
        return;
    if (npc)
        SetCreatureName(npc, "Tobin Yarrow");
    if (patient)
        SayLine(npc, std::string("Show the credits, ") + CreatureDisplayName(patient), false);
    houseState = kHouseCredits;
    // StepThanked may have left its flag value 1 in creditsStep, and the roll has to begin at step
    // 0.
    creditsStep = 0;
    frameCount = 0;
}

// Runs every frame of the roll but does nothing while a speech lasts, so each step starts when the
// previous one has been spoken. The state is left either here, when neither main speaker remains,
// or in SpeakCreditStep at the last step.
void SweetiesHouse::StepCredits()
{
    const bool doctorOk = npc && npc->HasDiet();
    const bool patientOk = patient && patient->HasDiet();
    if (!doctorOk && !patientOk) {
        houseState = kHouseDone;
        Log("house: the roll is over");
        RestoreRenamedSpeaker();
        return;
    }
    if (speechTimeLeft != 0)
        return;
    std::vector<Horse*> others;
    for (Horse* c : creatures)
        if (c != patient && c != npc)
            others.push_back(c);
    Horse* who = nullptr;
    switch (CreditSpeakerFor(creditsStep, !others.empty(), doctorOk, patientOk)) {
    case CreditSpeaker::Other: who = others.front(); break;
    case CreditSpeaker::Doctor: who = npc; break;
    case CreditSpeaker::Patient: who = patient; break;
    }
    // Step 3 repeats for every whinny row, so this runs many times for the same creature.
    if (creditsStep == kWhinnyStep && who != npc && who != patient)
        NameThanksSpeaker(who);
    // A missing speaker or one without a record counts as different, because there is nothing to
    // compare.
    const bool differs = !who || who->recordIndex < 0 || who->recordIndex != lastCreditSpeaker;
    SpeakCreditStep(who, differs, others.empty() ? nullptr : others.front());
    lastCreditSpeaker = who ? who->recordIndex : -1;
    // SpeakWhinnyCredit may already have taken one off, in which case this brings the roll back to
    // the same step.
    creditsStep += 1;
}

void SweetiesHouse::NameThanksSpeaker(Horse* who)
{
    // The old name is saved on the first call alone. On later calls the record already holds
    // kThanksName, and saving again would lose the player's own name.
    if (who->playerOwned && renamedRecord < 0 && RecordBook::Valid(who->recordIndex)) {
        const HorseRecord* r = RecordBook::Get(who->recordIndex);
        renamedRecord = who->recordIndex;
        renamedName = r->name;
        renamedDisplay = r->displayName;
        renamedUnnamed = r->unnamed;
    }
    SetCreatureName(who, kThanksName);
    // A creature right of x = 10 that faces right is turned round. Its physics is taken down
    // before the flip and built again after it, to suit the new direction.
    if (!who->facingLeft && who->GetTorsoBase().x > 10) {
        who->DestroyPhysics();
        who->facingLeft = true;
        AddCreaturePhysics(who);
    }
}

// The player's creature keeps the name it had before the roll.
void SweetiesHouse::RestoreRenamedSpeaker()
{
    // A negative index means nothing is saved. The roll's two endings and the exit button all come
    // here, so a second call must change nothing.
    if (renamedRecord < 0)
        return;
    if (RecordBook::Valid(renamedRecord)) {
        HorseRecord* r = RecordBook::Get(renamedRecord);
        r->name = renamedName;
        r->displayName = renamedDisplay;
        r->unnamed = renamedUnnamed;
    }
    renamedRecord = -1;
}

// Speaks one whinny row per call. The index starts at -1 for the announcement, then runs from 0 to
// kWhinnyCreditRows - 1. While rows remain, creditsStep drops from 3 to 2 and StepCredits raises
// it to 3 again; after the last row it is left alone and the roll reaches step 4.
void SweetiesHouse::SpeakWhinnyCredit(Horse* who)
{
    if (who) {
        who->traits |= kTraitSmart;
        who->voiceName = "-";
    }
    if (creditsNameIndex < 0) {
        SayLine(who, "Horse whinnies by...", false);
    } else if (creditsNameIndex < kWhinnyCreditRows) {
        const WhinnyCredit& row = WhinnyCredits[size_t(creditsNameIndex)];
        PlaySoundVariant(row.sound, row.variant, 100, 0, 1.0f, false);
        SayLine(who, row.name, false);
    }
    // The "-" voice is meant for this one line, so it is removed as soon as the line has been
    // handed over.
    if (who)
        who->voiceName.clear();
    creditsNameIndex += 1;
    if (creditsNameIndex < kWhinnyCreditRows)
        creditsStep -= 1;
}

void SweetiesHouse::SpeakCreditStep(Horse* who, bool differs, Horse* firstOther)
{
    const int step = creditsStep;
    bool first = true;
    // The first line of a step is spoken at once and later ones queue behind it, which is why the
    // flag is shared by reference across calls.
    auto line = [&](const std::string& text, float width) {
        SayLine(who, text, !first, width);
        first = false;
    };
    auto soundCredit = [&](int row) {
        const SoundCredit& s = SoundCreditTable[size_t(row)];
        line(Coloured(kTextCyan, s.sound) + " by " + ColourOn(kTextOrange) + s.handle, kWideBubble);
    };
    if (step == 0) {
        PlaySound("Drumroll", 100, 0, 1.0f, false);
        line("Game credits...", 120);
        line("Sound and Music by\n" + ColourOn(kTextBlue) + "Ansel Corvo", 120);
    } else if (step == 1) {
        // The praise answers the credit before it, so it is left out when the same creature spoke
        // that one too.
        if (differs) {
            line("Amazing!", 120);
            PlaySound("Clapping", 100, 0, 1.0f, false);
        }
        line("Fonts by\n" + ColourOn(kTextPurple) + Credits.fontAuthor, 120);
    } else if (step == 2) {
        if (differs) {
            line("Deserves some credit!", 120);
            PlaySound("Clapping", 100, 0, 1.0f, false);
        }
        line(std::string("Playtesting thanks to\n") + Credits.playtesters, 120);
        line("and many people at\n" + ColourOn(kTextGreen) + "Maple Play Circle", kWideBubble);
        // Makes the coming step 3 open with its announcement instead of a row.
        creditsNameIndex = -1;
    } else if (step == kWhinnyStep) {
        SpeakWhinnyCredit(who);
    } else if (step == 4) {
        line("Big list of thanks coming up...", 120);
        line(Credits.thanksFirst, 120);
    } else if (step == 5) {
        line(Credits.thanksSecond, 120);
    } else if (step == 6) {
        line(Credits.thanksStudio, 120);
    } else if (step == 7) {
        line("and on the technical side...", 120);
        line(Credits.technicalFirst, 120);
        line(Credits.technicalSecond, 120);
        line("and everyone who contributed horse names.", 120);
    } else if (step == kFirstSoundStep) {
        if (differs) {
            line(Credits.soundLibrary, 120);
            PlaySound("Clapping", 100, 0, 1.0f, false);
        }
        soundCredit(0);
    } else if (step <= kLastSoundStep) {
        // Step 8 was handled above, so k is at least 1 and the remark on row k - 1 exists.
        // Clapping comes at k = 5, 9, 13 and so on, if the speaker changed.
        const int k = step - kFirstSoundStep;
        if (differs) {
            line(SoundCreditTable[size_t(k - 1)].comment, 120);
            if (k > 4 && k % 4 == 1)
                PlaySound("Clapping", 100, 0, 1.0f, false);
            if (k == kWhinnyAnnounceRow && firstOther) {
                firstOther->voiceName.clear();
                firstOther->Vocalize();
            }
        }
        soundCredit(k);
    } else if (step == kLastSoundStep + 1) {
        line("That's it\nThanks everyone", 120);
    } else if (step == kLastCreditsStep) {
        line("You can keep playing if you want", 120);
        line("What if there's stuff you missed?!", 120);
        // Leaving kHouseCredits stops StepCredits from being called again, even though it still
        // adds one to creditsStep after this returns.
        houseState = kHouseDone;
        frameCount = 0;
        RestoreRenamedSpeaker();
        Log("house: the roll is over");
    }
}

// The Horse Master's entry rules and his talk: what a horse dropped in the race
// corral, the Champion ring or elsewhere does to its entry and the money.
#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/GlyphMap.h"
#include "races/Paddock.h"
#include "races/RaceStats.h"
#include "world/Trailer.h"
#include "world/World.h"

namespace {
// Turns a drop into an entry, a refund or a refusal. OnCreatureDropped finds the horse's element
// in entryZones, which records the fee now paid for it: the corral spot, the Champion spot or -1
// for none. The drop methods take that element by reference and must change it together with the
// money, or a later move would refund the wrong sum. championEntryTaken has to follow the Champion
// zone in the same way. A false result refuses the drop, while true lets the horse stay, even
// where no entry was made.
constexpr float kSpeechWidth = 120;
constexpr int kLassoColour = 15;
constexpr int kHomeSlot = 0;

bool Pay(int amount)
{
    // Without a world nothing can be paid, so the entry is refused.
    return World::instance && World::instance->SpendMoney(amount, false, false);
}

void Refund(int amount)
{
    if (World::instance)
        World::instance->GainMoney(amount, false);
}

bool TrailerEverHeldCreature()
{
    return Trailer::instance && Trailer::instance->hadCreature;
}
} // namespace

void Paddock::SayLine(const std::string& line)
{
    Say(npc, line, false, kSpeechWidth);
}

// Returns true when the horse is refused. The first reason that fits is the one spoken, and
// neither the zone nor the money is touched, so an entry already paid for stands.
bool Paddock::RefuseUnfit(Horse* c)
{
    // The index is checked first, because Get's result is used at once.
    if (RecordBook::Valid(c->recordIndex) && RecordBook::Get(c->recordIndex)->champion) {
        SayF(npc, "%s is already a Champion horse!", CreatureDisplayName(c));
        return true;
    }
    if (c->IsTooOld()) {
        SayLine("That horse is too old to race");
        return true;
    }
    if (c->hungry) {
        SayLine("Your horse is hungry! Feed it first");
        if (!FedAtHome && World::instance)
            World::instance->targetLocation = kHomeSlot;
        return true;
    }
    if (c->tired) {
        SayLine("Go home and rest your horse first");
        return true;
    }
    return false;
}

bool Paddock::DropInCorral(int index, int& zone)
{
    Horse* c = creatures[size_t(index)];
    if (zone == kSpotCorral)
        return true;
    // The Champion fee comes back before the corral fee is asked, so it can pay for the move: a
    // player with $0 left goes to $250 and then to $225.
    if (zone == kSpotChampion) {
        Refund(kPaddockChampionFee);
        championEntryTaken = false;
    }
    if (!Pay(kPaddockCorralFee)) {
        SayLine("Not enough money");
        // A Champion entry has already been refunded by now, so the zone is cleared to keep it
        // from being refunded a second time.
        zone = -1;
        return false;
    }
    if (!entryHintGiven) {
        entryHintGiven = true;
        SayF(npc, "Now go to the track to watch %s race", CreatureDisplayName(c));
        if (std::string(CreatureName(c)) == "Horse")
            SayF(npc, "Hay, why not give %s a new name", CreatureDisplayName(c));
    } else {
        SayLine("Good luck!");
    }
    QueueSpeechEvent(index, kSpeechHopeIWin);
    zone = kSpotCorral;
    return true;
}

// Knows only the corral fee. DropInChampionRing calls it after returning early for a horse already
// in the ring, so the zone is the corral or -1 here.
void Paddock::CancelEntry(int& zone)
{
    if (zone == kSpotCorral)
        Refund(kPaddockCorralFee);
    zone = -1;
}

// Where the ring takes no entries at all, a corral entry is cancelled and the horse may stay,
// unentered. Where only this horse or its fee is turned down, the result is false and the zone
// stays, so a corral entry remains valid.
bool Paddock::DropInChampionRing(int index, int& zone)
{
    Horse* c = creatures[size_t(index)];
    if (zone == kSpotChampion)
        return true;
    if (prizeState != 0) {
        CancelEntry(zone);
        return true;
    }
    if (!championRingOpen) {
        CancelEntry(zone);
        SayLine("The corral is inside the fence please");
        return true;
    }
    if (championEntryTaken) {
        SayLine("Only one Champion entry at a time please");
        return false;
    }
    if (!championRaceReady) {
        CancelEntry(zone);
        SayLine("Try again later");
        SayLine("There aren't enough winning horses is the world to compete against");
        SayLine("Maybe watch some more races");
        return true;
    }
    // In this state the Horse Master skips the check for wins; the fee is still due.
    const bool drunk = npc && npc->state == kHorseDrunk;
    if (drunk) {
        if (!Pay(kPaddockChampionFee)) {
            SayLine("More monneeey!");
            return false;
        }
    } else {
        if (!IsRaceEligible(c, kRaceChamp)) {
            SayLine("Your horse needs to win 2 races");
            SayLine("Before it can enter the Champion race");
            return false;
        }
        if (!Pay(kPaddockChampionFee)) {
            SayLine("Not enough money");
            return false;
        }
    }
    // The corral fee is returned only once the Champion fee is paid, so the full $250 must be in
    // hand. With $260 and a corral entry the player ends at 260 - 250 + 25 = $35.
    if (zone == kSpotCorral)
        Refund(kPaddockCorralFee);
    zone = kSpotChampion;
    championEntryTaken = true;
    SayF(npc, drunk ? "%s is a shure fire winner!" : "%s is a sure fire winner!", CreatureDisplayName(c));
    if (!drunk && c->IsCooperative())
        QueueSpeechEvent(index, kSpeechHopeIWin);
    return true;
}

bool Paddock::OnCreatureDropped(int index, int spot)
{
    if (state != kPaddockOpen || !npc || index < 0 || index >= int(creatures.size()))
        return true;
    // The list must grow before the reference below is taken, since a resize can move its
    // elements. New horses start at -1, without an entry.
    if (entryZones.size() < creatures.size())
        entryZones.resize(creatures.size(), -1);
    int& zone = entryZones[size_t(index)];
    if (spot == kSpotCorral || spot == kSpotChampion) {
        if (RefuseUnfit(creatures[size_t(index)]))
            return false;
        return spot == kSpotCorral ? DropInCorral(index, zone) : DropInChampionRing(index, zone);
    }
    // A drop outside both rings ends the entry and gives back the fee that its zone stands for.
    if (zone == kSpotCorral) {
        Refund(kPaddockCorralFee);
    } else if (zone == kSpotChampion) {
        Refund(kPaddockChampionFee);
        championEntryTaken = false;
    }
    zone = -1;
    return true;
}

void Paddock::OnCreatureGrabbed(int index)
{
    // Only the Horse Master himself answers, and not before the frame of his greeting has passed.
    if (!HasAwakeNpc() || index < 0 || index >= int(creatures.size()) || creatures[size_t(index)] != npc ||
        stateFrames <= 60)
        return;
    npc->Vocalize();
    const bool alone = creatures.size() == 1;
    if (state == kPaddockOpen && !alone) {
        SayLine("If you wanna compete in a race, drag your horse to this here corral");
    } else if (state == kPaddockOpen && TrailerEverHeldCreature()) {
        SayLine("Bring your horses");
    } else if (state == kPaddockOpen) {
        speechTimeLeft = 0;
        if (PaddockHintToggle == 0)
            SayLine("I hear \u211BBob\u214F sells horses at a fair price");
        else
            SayF(npc, "If you had a %slasso%s you could catch a horse", ColorCode(kLassoColour), ColorResetCode());
        // The toggle is flipped after its use, so two grabs in a row bring the two different
        // hints.
        PaddockHintToggle = (PaddockHintToggle + 1) % 2;
    } else if (state == kPaddockDungScooping) {
        SayLine("I say it looks like you could use some cash");
        SayF(npc, "Scoop this dung into the cart and I'll pay you $%d", kPaddockDungPay);
    } else if (state == kPaddockDungDone) {
        SayLine("Good luck, pardner");
    } else if (state == kPaddockReveal) {
        SayLine("Now what");
    }
}

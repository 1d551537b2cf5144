/*
 * Turns one Horse into bytes in the save stream and back, and counts the limbs a stored creature
 * will have. WriteHorse and ReadHorse store no field names or lengths, so their calls must match
 * in order and width. The limbs themselves are not saved: the reader rebuilds them from the genome
 * and the plain fields, then lays the saved letters and the first limb's position over the result.
 */
#include "creatures/GenomePack.h"
#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "world/SaveLayout.h"
#include "world/SaveNumbers.h"
#include "world/SaveRecords.h"

#include <string>

namespace {

// These bits belong to the file format, so a changed value would misread existing saves. The flags
// add up: a creature that only faces left and is tired is stored as 1 + 8 = 9.
constexpr uint8_t kFacingLeftBit = 1;
constexpr uint8_t kPlayerBit = kPlayerCreatureFlag;
constexpr uint8_t kHungryBit = 4;
constexpr uint8_t kTiredBit = 8;
constexpr uint8_t kResidentBit = 16;
constexpr uint8_t kLooseJointsBit = 32;
constexpr uint8_t kSoloImpulseBit = 64;
constexpr int kOldLetterSkip = 100;

uint8_t CreatureFlags(const Horse* h)
{
    return uint8_t((h->facingLeft ? kFacingLeftBit : 0) | (h->playerOwned ? kPlayerBit : 0) |
                   (h->hungry ? kHungryBit : 0) | (h->tired ? kTiredBit : 0) |
                   (h->isNpc ? kResidentBit : 0) | (h->jointsFree ? kLooseJointsBit : 0) |
                   (h->noRecoil ? kSoloImpulseBit : 0));
}

bool AnyLimbHasLetter(const Horse* h)
{
    for (const Limb& limb : h->limbs)
        if (limb.letter != -1)
            return true;
    return false;
}

void WriteLetters(const Horse* h)
{
    // Without letters a single zero stands for the whole list. Otherwise every limb gets an entry,
    // -1 included, because the position of an entry is the limb's index: a letter on the middle
    // one of three limbs gives 3, -1, letter, -1.
    if (!AnyLimbHasLetter(h)) {
        ByteStream::WriteInt(0);
        return;
    }
    ByteStream::WriteInt(int32_t(h->limbs.size()));
    for (const Limb& limb : h->limbs)
        ByteStream::WriteInt(limb.letter);
}

void SetLetter(Horse* h, size_t limb, int32_t letter)
{
    if (limb < h->limbs.size())
        h->limbs[limb].letter = letter;
}

// Before version 8: a flag, then per limb a value taken only while it is a
// letter (anything else belongs to what follows), then up to 100 values -1.
void ReadOldLetters(Horse* h)
{
    if (!ByteStream::ReadBool())
        return;
    for (size_t i = 0; i < h->limbs.size(); ++i) {
        int32_t letter = 0;
        int before = ByteStream::Size();
        ByteStream::PeekSmallInt(&letter);
        // A peek that leaves the cursor where it was did not take the value, which is how the end
        // of the letters is found.
        if (ByteStream::Size() == before)
            break;
        h->limbs[i].letter = letter;
    }
    for (int i = 0; i < kOldLetterSkip && ByteStream::ReadEndMarker(); ++i) {
    }
}

void ReadLetters(Horse* h)
{
    if (SaveVersion <= kLastSaveVersionWithOldLetters) {
        ReadOldLetters(h);
        return;
    }
    int32_t count = ByteStream::ReadInt();
    // Letters beyond the last limb are still read, though SetLetter drops them, so that the cursor
    // reaches the root position that follows. The four-byte test ends the loop when the count
    // promises more than the data holds.
    for (int32_t i = 0; i < count && ByteStream::BufferSize() - ByteStream::Size() >= 4; ++i)
        SetLetter(h, size_t(i), ByteStream::ReadInt());
}

} // namespace

void WriteHorse(const Horse* h)
{
    PackGenome(&h->genome);
    ByteStream::WriteInt64(h->genomeHash);
    ByteStream::WriteInt(h->recordIndex);
    ByteStream::WriteInt16(SaturatedInt16(h->priced ? h->ridePrice : h->raceRating));
    ByteStream::WriteInt8(SaturatedInt8(h->state));
    ByteStream::WriteInt8(SaturatedInt8(h->age));
    ByteStream::WriteInt8(SaturatedInt8(h->raceBails));
    ByteStream::WriteInt8(SaturatedInt8(h->voiceProfile));
    ByteStream::WriteInt8(SaturatedInt8(h->raceRest));
    ByteStream::WriteInt8(SaturatedInt8(h->chromoRow));
    ByteStream::WriteInt8(SaturatedInt8(h->fatness));
    ByteStream::WriteInt8(SaturatedInt8(h->drawLayer));
    ByteStream::WriteByte(CreatureFlags(h));
    ByteStream::WriteVec2(h->restPoint);
    ByteStream::WriteString(h->voiceName);
    ByteStream::WriteColor(h->avoidColour);
    // The count precedes the pairs in the stream, so the slots are gone through twice. Items in
    // slots 0 and 3 alone give 2, 0, kind, 3, kind.
    int worn = 0;
    for (int slot = 0; slot < kWearSlotCount; ++slot)
        worn += h->wornItems[slot] != -1 ? 1 : 0;
    ByteStream::WriteInt(worn);
    for (int slot = 0; slot < kWearSlotCount; ++slot) {
        if (h->wornItems[slot] == -1)
            continue;
        ByteStream::WriteInt(slot);
        ByteStream::WriteInt(h->wornItems[slot]);
    }
    WriteLetters(h);
    // Written even without limbs, as zeros, because ReadHorse reads it in any case.
    b2Vec2 root(0.0f, 0.0f);
    if (!h->limbs.empty())
        root = b2Vec2(h->limbs[0].pose.x, h->limbs[0].pose.y);
    ByteStream::WriteVec2(root);
}

void ReadHorse(Horse* h)
{
    UnpackGenome(&h->genome);
    h->genomeHash = ByteStream::ReadInt64();
    h->recordIndex = ByteStream::ReadInt();
    h->raceRating = ByteStream::ReadInt16();
    h->state = ByteStream::ReadInt8();
    h->age = ByteStream::ReadInt8();
    h->raceBails = ByteStream::ReadInt8();
    h->voiceProfile = ByteStream::ReadInt8();
    h->raceRest = ByteStream::ReadInt8();
    h->chromoRow = ByteStream::ReadInt8();
    h->fatness = ByteStream::ReadInt8();
    h->drawLayer = ByteStream::ReadInt8();
    uint8_t flags = ByteStream::ReadByte();
    h->facingLeft = flags & kFacingLeftBit;
    h->playerOwned = flags & kPlayerBit;
    h->hungry = flags & kHungryBit;
    h->tired = flags & kTiredBit;
    h->isNpc = flags & kResidentBit;
    h->jointsFree = flags & kLooseJointsBit;
    h->noRecoil = flags & kSoloImpulseBit;
    h->restPoint = ByteStream::ReadVec2();
    std::string scratch;
    h->voiceName = ByteStream::ReadString(scratch);
    h->avoidColour = ByteStream::ReadColor();
    // The file lists occupied slots alone, so the others must be emptied here.
    for (int32_t& kind : h->wornItems)
        kind = -1;
    int32_t worn = ByteStream::ReadInt();
    for (int32_t i = 0; i < worn && i < kWearSlotCount; ++i) {
        int32_t slot = ByteStream::ReadInt();
        int32_t kind = ByteStream::ReadInt();
        if (slot >= 0 && slot < kWearSlotCount)
            h->wornItems[slot] = kind;
    }
    // Rebuild makes the limbs from the fields read so far. The letters and the root position are
    // put on those limbs and so must come after it.
    h->Rebuild();
    ReadLetters(h);
    b2Vec2 root = ByteStream::ReadVec2();
    if (!h->limbs.empty()) {
        h->limbs[0].pose.x = root.x;
        h->limbs[0].pose.y = root.y;
    }
}

// Builds a throwaway creature to learn its limb count. The random generator and the length of
// ShedItemList are put back afterwards, so the trial shifts neither the game's random sequence nor
// the shed items.
int LimbCountOfRecord(const CreatureBuild& build)
{
    Rng generator = gRng;
    size_t shed = ShedItemList.size();
    int count = 0;
    {
        // The inner block ends this creature's life before the list is cut back, so anything its
        // destructor adds there goes too.
        Horse h;
        h.genome = build.genome;
        h.genomeHash = build.hash;
        h.state = build.state;
        h.chromoRow = build.chromoRow;
        h.fatness = build.fatness;
        h.facingLeft = build.facingLeft;
        h.jointsFree = build.jointsFree;
        for (int slot = 0; slot < kWearSlotCount; ++slot)
            h.wornItems[slot] = build.worn[slot];
        h.Rebuild();
        count = int(h.limbs.size());
    }
    ShedItemList.resize(shed);
    gRng = generator;
    return count;
}

/*
 * Writes creatures with WriteHorse, looks at single bytes of the record and reads it back with
 * ReadHorse, for the current save version and for the form used before version 8. Written and
 * ReadBack wrap the two calls and share the global ByteStream, while ReadBack also sets the global
 * SaveVersion that the reader goes by. OldForm makes an old record by cutting up a current one.
 * The last test puts such records into a whole file and gives it to CheckSaveFile.
 */
#include "../creatures/GameContentTest.h"
#include "HandMadeSave.h"

#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "world/SaveCheck.h"
#include "world/SaveRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const Horse& h)
{
    ByteStream::Reset(-1);
    WriteHorse(&h);
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

std::unique_ptr<Horse> ReadBack(const Bytes& bytes, int version)
{
    // The version must be set before the read, and it is put back afterwards so that later tests
    // do not run under an old one. The stream is left as the read left it, because callers look at
    // its size.
    SaveVersion = version;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    auto h = std::make_unique<Horse>();
    ReadHorse(h.get());
    SaveVersion = kCurrentSaveVersion;
    return h;
}

// Copies the bytes because ints in a record need not be aligned; the voice length, for one, starts
// at 271. The caller keeps at + 4 within the record.
int32_t IntAt(const Bytes& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// Offsets inside a creature record.
constexpr size_t kHashAt = 240, kRecordAt = 248, kRatingAt = 252, kBytesAt = 254, kFlagsAt = 262;
// Two floats fill 263 to 270. After the voice name the offsets depend on its length, so tests work
// them out themselves.
constexpr size_t kRestAt = 263, kVoiceAt = 271;

class SaveCreature : public GameContentTest {};

TEST_F(SaveCreature, FieldsSitWhereTheLayoutPutsThem)
{
    Horse h;
    h.InitFromPopulation("horse", 3, -1);
    // Alleles are stored plus one, copy A in the low three bits and copy B in the next three: (2 +
    // 1) + (0 + 1) * 8 = 11, the 0x0B expected below.
    h.genome.alleles[0] = 2;                // copy A of locus 0
    h.genome.alleles[kLocusCount + 0] = 0;  // copy B
    // Empties every slot, so that exactly the two items set next are worn.
    for (int32_t& kind : h.wornItems)
        kind = -1;
    h.wornItems[3] = kItemJetEngine;
    h.wornItems[7] = kItemTopHat;
    h.recordIndex = 4;
    h.raceRating = 41;
    h.facingLeft = true;
    h.playerOwned = true;
    h.tired = true;
    h.noRecoil = true;
    h.restPoint = b2Vec2(1.5f, -2.0f);
    h.voiceName = "Moo";
    h.avoidColour = 0x11223344;
    Bytes b = Written(h);

    EXPECT_EQ(b[0], 0x0B);
    EXPECT_EQ(IntAt(b, kRecordAt), 4);
    EXPECT_EQ(b[kRatingAt], 41);
    EXPECT_EQ(b[kBytesAt + 1], 3);  // age
    EXPECT_EQ(b[kBytesAt + 5], 0xFF);  // chromoMap row -1
    EXPECT_EQ(b[kFlagsAt], 1 | 2 | 8 | 64);
    float rest[2];
    std::memcpy(rest, &b[kRestAt], 8);
    EXPECT_EQ(rest[0], 1.5f);
    EXPECT_EQ(rest[1], -2.0f);
    EXPECT_EQ(IntAt(b, kVoiceAt), 3);
    EXPECT_EQ(std::string(b.begin() + kVoiceAt + 4, b.begin() + kVoiceAt + 7), "Moo");
    size_t colour = kVoiceAt + 7;
    EXPECT_EQ((Bytes{b[colour], b[colour + 1], b[colour + 2], b[colour + 3]}), (Bytes{0x44, 0x33, 0x22, 0x11}));
    // With a three-letter name the colour is at 278 and the worn list at 282: a count, then pairs
    // of slot and kind in slot order.
    size_t worn = colour + 4;
    EXPECT_EQ(IntAt(b, worn), 2);
    EXPECT_EQ(IntAt(b, worn + 4), 3);
    EXPECT_EQ(IntAt(b, worn + 8), kItemJetEngine);
    EXPECT_EQ(IntAt(b, worn + 12), 7);
    EXPECT_EQ(IntAt(b, worn + 16), kItemTopHat);
    EXPECT_EQ(IntAt(b, worn + 20), 0);  // an animal has no letters
    // The last eight bytes are the first limb's position, after the letter count.
    EXPECT_EQ(b.size(), worn + 24 + 8);
}

TEST_F(SaveCreature, NarrowFieldsAreHeldAtTheirLimits)
{
    Horse h;
    h.InitFromPopulation("pony", 2, -1);
    h.raceRating = 40000;
    // Held at 127; plain narrowing to a byte would give 300 - 256 = 44. Fatness 128 is the first
    // value over the limit, while voice profile 9 and draw layer -1 fit and must stay unchanged.
    h.age = 300;
    h.raceBails = -500;
    h.voiceProfile = 9;
    h.fatness = 128;
    h.drawLayer = -1;
    Bytes b = Written(h);
    EXPECT_EQ(int16_t(b[kRatingAt] | (b[kRatingAt + 1] << 8)), 32767);
    EXPECT_EQ(int8_t(b[kBytesAt + 1]), 127);
    EXPECT_EQ(int8_t(b[kBytesAt + 2]), -128);
    EXPECT_EQ(int8_t(b[kBytesAt + 3]), 9);
    EXPECT_EQ(int8_t(b[kBytesAt + 6]), 127);
    EXPECT_EQ(int8_t(b[kBytesAt + 7]), -1);
    h.raceRating = -40000;
    EXPECT_EQ(int16_t(Written(h)[kRatingAt] | (Written(h)[kRatingAt + 1] << 8)), -32768);
}

TEST_F(SaveCreature, ReadingRebuildsTheSameCreature)
{
    Horse h;
    h.InitFromPopulation("crazy horse", 4, -1);
    h.Wear(kItemTopHat);
    h.recordIndex = 2;
    h.raceRating = 77;
    h.raceBails = 3;
    h.fatness = 2;
    h.hungry = true;
    h.isNpc = true;
    h.jointsFree = true;
    h.voiceName = "Bark";
    // Both values are exact in binary, so they can be compared for equality after the trip.
    h.limbs[0].pose.x = 12.25f;
    h.limbs[0].pose.y = -3.5f;
    Bytes first = Written(h);
    std::unique_ptr<Horse> back = ReadBack(first, kCurrentSaveVersion);
    EXPECT_EQ(ByteStream::Size(), int(first.size()));
    EXPECT_EQ(std::memcmp(back->genome.alleles, h.genome.alleles, kGenomeBytes), 0);
    // The record has no limb list for this animal, so reading has to build the limbs again.
    EXPECT_EQ(back->limbs.size(), h.limbs.size());
    EXPECT_EQ(back->wornItems[kSlotHat], kItemTopHat);
    EXPECT_EQ(back->age, 4);
    EXPECT_TRUE(back->hungry && back->isNpc && back->jointsFree);
    EXPECT_FALSE(back->tired || back->playerOwned || back->facingLeft);
    EXPECT_EQ(back->limbs[0].pose.x, 12.25f);
    // Writing the copy once more also covers the fields not compared one by one.
    EXPECT_EQ(Written(*back), first);
}

TEST_F(SaveCreature, ChromosomeModelsKeepOneLetterPerLimb)
{
    Horse model;
    model.InitFromPopulation("helix", 0, 3);
    ASSERT_GT(model.limbs.size(), 1u);
    int letters = 0;
    for (Limb& limb : model.limbs)
        letters += limb.letter != -1;
    // Without a single real letter the comparisons below would prove little.
    ASSERT_GT(letters, 0);
    Bytes b = Written(model);
    // Counted from the end: eight bytes of position, four per limb, four for the count. With five
    // limbs that is 32 bytes before the end.
    size_t count = b.size() - 8 - 4 * model.limbs.size() - 4;
    EXPECT_EQ(IntAt(b, count), int(model.limbs.size()));
    for (size_t i = 0; i < model.limbs.size(); ++i)
        EXPECT_EQ(IntAt(b, count + 4 + 4 * i), model.limbs[i].letter) << i;
    std::unique_ptr<Horse> back = ReadBack(b, kCurrentSaveVersion);
    for (size_t i = 0; i < model.limbs.size(); ++i)
        EXPECT_EQ(back->limbs[i].letter, model.limbs[i].letter) << i;
}

// The same model in the form of files before version 8: a flag, one value per
// limb, then values -1 to skip.
Bytes OldForm(const Horse& model, int trailingEnds, bool withLetters)
{
    Bytes b = Written(model);
    size_t letters = b.size() - 8 - 4 * model.limbs.size() - 4;
    // Saved before the resize below cuts it off.
    Bytes root(b.end() - 8, b.end());
    b.resize(letters);
    ByteStream::Reset(-1);
    ByteStream::WriteBool(withLetters);
    // The old form has no count, so the reader must know the number of limbs from the body. A limb
    // without a letter is also -1 and looks just like an end marker.
    if (withLetters)
        for (const Limb& limb : model.limbs)
            ByteStream::WriteInt(limb.letter);
    for (int i = 0; i < trailingEnds; ++i)
        ByteStream::WriteInt(-1);
    b.insert(b.end(), ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    b.insert(b.end(), root.begin(), root.end());
    return b;
}

TEST_F(SaveCreature, OldLetterFormReadsLettersThenSkipsEndMarkers)
{
    Horse model;
    model.InitFromPopulation("helix", 0, 5);
    model.limbs[0].pose.x = 5.0f;  // bits outside -1..3: never taken for a letter
    model.limbs[0].pose.y = 7.0f;
    for (int ends : {0, 3, 100}) {
        Bytes b = OldForm(model, ends, true);
        // Version 7 is the last one with the old form.
        std::unique_ptr<Horse> back = ReadBack(b, 7);
        // A marker left unread would shift the position that follows, so the size and the position
        // are both compared.
        EXPECT_EQ(ByteStream::Size(), int(b.size())) << ends;
        for (size_t i = 0; i < model.limbs.size(); ++i)
            EXPECT_EQ(back->limbs[i].letter, model.limbs[i].letter) << i;
        EXPECT_EQ(back->limbs[0].pose.x, 5.0f);
        EXPECT_EQ(back->limbs[0].pose.y, 7.0f);
    }
    // Without the flag nothing but the flag is read before the position.
    Bytes bare = OldForm(model, 0, false);
    std::unique_ptr<Horse> back = ReadBack(bare, 7);
    EXPECT_EQ(ByteStream::Size(), int(bare.size()));
    EXPECT_EQ(back->limbs[0].pose.x, 5.0f);
}

TEST_F(SaveCreature, CheckOfOldFilesCountsTheLimbsOfTheBody)
{
    Horse model;
    model.InitFromPopulation("helix", 0, 2);
    model.limbs[0].pose.x = 5.0f;
    for (int ends : {0, 2, 100, 101}) {
        HandMadeSave save;
        save.version = 7;
        // Built before save.Bytes() runs. OldForm resets the shared stream, so calling it inside
        // the writer would wipe the part of the file already written.
        Bytes record = OldForm(model, ends, true);
        save.worldCreatures = [record] {
            ByteStream::WriteUInt32(1);
            ByteStream::WriteBytes(record.data(), int(record.size()));
        };
        Bytes file = save.Bytes();
        std::string reason = CheckSaveFile(file.data(), int(file.size()));
        // Only 100 end markers are skipped; a 101st is left in the stream.
        EXPECT_EQ(reason.empty(), ends <= 100) << ends << ": " << reason;
    }
}

} // namespace

#pragma once
// The whole save file checked before any of it is loaded: a known version, every
// count within the bytes left, indices inside what they index, structural flags 0
// or 1, place kinds that have a class, exactly one truck, and the last record
// ending where the file ends; counters within what the game keeps them to and
// positions finite and on the map. Nothing is built and no state changes.
#include "world/SaveLayout.h"

#include <cstdint>
#include <string>

// A few facts the check reads on its way, for tools and tests.
struct SaveSummary {
    int32_t version = 0;
    int32_t tickCount = 0;
    int32_t money = 0;
    int32_t records = 0; // in the pedigree book
    float truckX = 0, truckY = 0;
    int32_t trailerCreatures = 0;
    int32_t playerCreatures = 0;  // in the creature lists of the island, the places and the trailer
    int32_t foundedStables = 0;
    int32_t houseState = -1; // Sweetie's house's state, -1 without the house
};

// Empty when the file may be loaded; otherwise the first problem found.
std::string CheckSaveFile(const uint8_t* data, int size, SaveSummary* summary = nullptr);

// A bounded reader over the file's bytes. After the first problem every read
// gives 0 and the reason stays.
class SaveCursor {
public:
    SaveCursor(const uint8_t* data, int size) : data(data), size(size) {}

    int Left() const { return failed ? 0 : size - at; }
    int Offset() const { return at; }
    bool Ok() const { return !failed; }
    const std::string& Reason() const { return reason; }
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool Skip(int n);
    uint8_t Byte();
    int Int8();
    int Int16();
    int32_t Int();
    int64_t Int64();
    float Float();
    // A flag that decides what follows: only 0 or 1 is accepted.
    bool Flag(const char* what);
    // An int32 in lo..hi.
    int32_t IntIn(int32_t lo, int32_t hi, const char* what);
    // A float in lo..hi; not a number fails.
    float FloatIn(float lo, float hi, const char* what);
    // A count whose entries take at least entryBytes each.
    int Count(int entryBytes, const char* what);
    // A string: int32 length and the bytes.
    bool SkipString(const char* what);

private:
    bool Need(int n);

    const uint8_t* data;
    int size;
    int at = 0;
    bool failed = false;
    std::string reason;
};

// What a record's check needs of the file around it.
struct SaveBounds {
    int version = kCurrentSaveVersion;
    int records = 0; // pedigree records in the book
};

// Records that places keep besides their location record.
bool CheckPackedGenome(SaveCursor& in);
bool CheckCreatureRecord(SaveCursor& in, const SaveBounds& bounds);

// The own record of a place after its location record: the fields that
// place's Save writes and its Load reads (the race track's bets, the saloon's
// visits, the stables' barns), laid out by each place. A kind that no place
// has fails. Places add their record here.
bool PlaceKindHasClass(int kind);
// The first save version that holds the own record of a place of this kind;
// older files hold only its location record.
int FirstVersionWithOwnRecord(int kind);
bool CheckPlaceOwnRecord(SaveCursor& in, int kind, const SaveBounds& bounds = SaveBounds());
bool CheckTrailerOwnRecord(SaveCursor& in);

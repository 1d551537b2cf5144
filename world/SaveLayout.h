#pragma once
// The save file's versions and the fixed sizes of its sections.
#include <cstdint>

constexpr int32_t kCurrentSaveVersion = 13;
constexpr int32_t kOldestSaveVersion = 1;
// Up to this version a creature's letters had the old form.
constexpr int32_t kLastSaveVersionWithOldLetters = 7;
// Up to this version a map object kept its two sprite indices.
constexpr int32_t kLastSaveVersionWithSprites = 8;
// Up to this version the file held 38 place entries.
constexpr int32_t kLastVersionWith38Places = 10;
// From this version every place keeps a record of its own after its location
// record; version 11 wrote one for the stables only.
constexpr int32_t kFirstVersionWithPlaceRecords = 12;
// From this version the shop and the car lot keep records of their own.
constexpr int32_t kFirstVersionWithTownRecords = kFirstVersionWithPlaceRecords;
// From this version the gene lab, the neighbour's garage and the circus keep
// records of their own.
constexpr int32_t kFirstVersionWithGeneLabRecord = 13;
constexpr int32_t kFirstVersionWithGarageRecord = 13;
constexpr int32_t kFirstVersionWithCircusRecord = 13;

constexpr int kLocationSlotCount = 48;
constexpr int kOldLocationSlotCount = 38;
constexpr int kWorldScalarBytes = 64;
constexpr int kToolBytes = 6 * 12;
constexpr int kStandingBytes = 13 * 8;
constexpr int kCensusRecordBytes = 6;
constexpr int kMinGridSide = 3;

// The version of the file being read; the record readers consult it.
extern int32_t SaveVersion;

inline int PlaceEntryCount(int32_t version)
{
    return version <= kLastVersionWith38Places ? kOldLocationSlotCount : kLocationSlotCount;
}

#pragma once
// The save check of the neighbour's garage's own record.
class SaveCursor;
struct SaveBounds;

// From this save version the record keeps whether the RAM stick is installed.
constexpr int kFirstSaveVersionWithGarageRam = 7;

bool CheckBiohackerGarageRecord(SaveCursor& in, const SaveBounds& bounds);

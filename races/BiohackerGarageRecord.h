#pragma once
// The save check of the neighbour's garage's own record.
class SaveCursor;
struct SaveBounds;

bool CheckBiohackerGarageRecord(SaveCursor& in, const SaveBounds& bounds);

#pragma once
// The save check of the saloon's own record.
class SaveCursor;

constexpr int kSaloonPlaceKind = 26;

bool CheckSaloonRecord(SaveCursor& in);

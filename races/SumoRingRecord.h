#pragma once
// The save check of the sumo ring's own record.
class SaveCursor;


bool CheckSumoRingRecord(SaveCursor& in);

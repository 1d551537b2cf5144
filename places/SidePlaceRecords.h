#pragma once
// The save check's walk over the own records of the side places: the power
// plant, the hermit's cave, the retirement farm, the rabbit hutch and the
// zoologist's tent. Each checks what its Load will trust.
class SaveCursor;
struct SaveBounds;

bool CheckPowerPlantRecord(SaveCursor& in);
bool CheckHermitCaveRecord(SaveCursor& in);
bool CheckYonderAcresRecord(SaveCursor& in);
bool CheckBubbersHutchRecord(SaveCursor& in, const SaveBounds& bounds);
bool CheckZoologistTentRecord(SaveCursor& in);

#include "races/Paddock.h"

#include "world/World.h"

const int PaddockPrizeLadder[kPaddockLadderLength] = {5, 11, 7, 10, 6, 12};
int PaddockHintToggle = 0;
int PaddockTestPrize = 15;

Paddock::Paddock()
{
    locationId = kPlacePaddock;
    title = "Paddock";
    shortName = "Paddock";
    AddExitButton();
}

Paddock::~Paddock()
{
    lastLoser = nullptr;
    entries.clear();
}

void Paddock::Populate() {}
bool Paddock::Enter() { return true; }
void Paddock::Update()
{
    UpdateButtons();
}
void Paddock::Draw() {}
void Paddock::OnCreatureGrabbed(int) {}
bool Paddock::OnCreatureDropped(int, int) { return true; }
void Paddock::Leave() {}
void Paddock::Save() {}
void Paddock::Load() {}
void Paddock::SettleRace(bool) { entries.clear(); }
void Paddock::DrawPrizeBox(float, float, int, bool) {}

int NextChampionPrize(const ChampionPrizeFacts&, bool&, int32_t&) { return 14; }
int NextDungCount(int dungCount, int, int&, int) { return dungCount; }

Paddock* PaddockAt(int slot)
{
    if (!World::instance)
        return nullptr;
    return dynamic_cast<Paddock*>(World::instance->PlaceAt(slot));
}

#pragma once
// What the race track reads and writes of the paddock next door: its entries (the
// player's horses, run one per race), its state on the player's return, its
// champion purse and its prize box. Every call takes a null paddock as "none".
class Horse;
class Paddock;
class Location;

// The paddock in the World slot after the given one, or null.
Paddock* PaddockAfter(int locationId);
Location* PaddockPlace(Paddock* paddock);

int PaddockEntryCount(const Paddock* paddock);
// Null for an index outside the entries.
Horse* PaddockEntryHorse(const Paddock* paddock, int index);
bool PaddockEntryIsChampion(const Paddock* paddock, int index);
bool PaddockEntryWon(const Paddock* paddock, int index);
void SetPaddockEntryRaced(Paddock* paddock, int index, bool raced);
void SetPaddockEntryWon(Paddock* paddock, int index);
void ClearPaddockEntries(Paddock* paddock);
// The paddock's settling of its entries (refunds, trophies, prizes).
void SettlePaddockRace(Paddock* paddock, bool returnHorses);
void SetPaddockState(Paddock* paddock, int state);
int PaddockChampionPurse(const Paddock* paddock);
bool PaddockVisited(const Paddock* paddock);
void DrawPaddockPrizeBox(Paddock* paddock, int payout, bool present, float x, float y);

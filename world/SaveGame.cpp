/*
 * Saves and loads the whole game as one run of sections, from the version number and the record
 * book to the places and the trailer. SaveGame first settles the place the player is in, then
 * fills the shared byte stream and hands it to the file code. LoadGame changes the World only
 * after a file has passed its check, and then decides whether play resumes on the map or in the
 * gene lab. The sections are not marked in the stream, so ReadGame must consume exactly what
 * WriteGameTo produced.
 */
#include "world/SaveGame.h"

#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/SceneHost.h"
#include "world/PlaceCatalog.h"
#include "world/SaveCells.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveNotice.h"
#include "world/SaveNumbers.h"
#include "world/SaveRecords.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/World.h"
#include "world/PlaceKinds.h"

#include <vector>

// ReadGame sets this from the file, and it keeps that value after the load. WriteGameTo writes
// kCurrentSaveVersion instead, so an old game is saved again in the current form.
int32_t SaveVersion = kCurrentSaveVersion;

namespace {

constexpr int kStreamRoom = 250000;
constexpr int kOldTrackCellX = 132, kOldTrackCellY = 125;
const b2Vec2 kGeneLabTruckOffset(6.0f, 22.0f);

// The place of the previous save in this run of the program; a new World keeps it.
int gPreviousSavePlace = -1;
// Set while a load that found its main file damaged saves at its end: that save
// must not move the damaged file over the backup it was loaded from.
bool gKeepBackup = false;

TerrainSprites SaveSprites()
{
    TerrainSprites s;
    s.water = TextureIndex("Water");
    s.plain = TextureIndex("Plain");
    s.pond = TextureIndex("Pond");
    return s;
}

// Ten four-byte numbers, a vector of eight bytes and four booleans of four bytes make 40 + 8 + 16
// = 64, the kWorldScalarBytes of the layout. A field added here changes that sum and needs a new
// version.
void WriteScalars(const World* w)
{
    ByteStream::WriteInt(w->tickCount);
    ByteStream::WriteInt(w->year);
    ByteStream::WriteInt(w->viewMode);
    ByteStream::WriteFloat(w->pixelsPerUnit);
    ByteStream::WriteInt(w->nights);
    ByteStream::WriteInt(w->money);
    ByteStream::WriteInt(w->targetLocation);
    ByteStream::WriteBool(w->ghostRewardGiven);
    ByteStream::WriteBool(w->lassoHint);
    ByteStream::WriteInt(w->digCount);
    // ReadScalars discards this value, but its bytes must stay or the fields after it would shift.
    ByteStream::WriteBool(false);
    ByteStream::WriteInt(w->beerCount);
    ByteStream::WriteBool(w->vialWorldVisited);
    ByteStream::WriteVec2(w->vialSite);
    ByteStream::WriteInt(w->stableRequest);
}

void ReadScalars(World* w)
{
    w->tickCount = ByteStream::ReadInt();
    w->year = ByteStream::ReadInt();
    w->viewMode = ByteStream::ReadInt();
    w->pixelsPerUnit = ByteStream::ReadFloat();
    w->nights = ByteStream::ReadInt();
    w->money = ByteStream::ReadInt();
    w->targetLocation = ByteStream::ReadInt();
    w->ghostRewardGiven = ByteStream::ReadBool();
    w->lassoHint = ByteStream::ReadBool();
    w->digCount = ByteStream::ReadInt();
    ByteStream::ReadBool();
    w->beerCount = ByteStream::ReadInt();
    w->vialWorldVisited = ByteStream::ReadBool();
    w->vialSite = ByteStream::ReadVec2();
    w->stableRequest = ByteStream::ReadInt();
}

// Neither array's length is written, so both belong to the format: kToolBytes stands for 6 tools
// of 12 bytes, kStandingBytes for 13 stables of 8.
void WriteToolsAndStandings(const World* w)
{
    for (const ToolSlot& tool : w->tools) {
        ByteStream::WriteBool(tool.shown);
        ByteStream::WriteInt(tool.count);
        ByteStream::WriteBool(tool.infinite);
    }
    for (int i = 0; i < kStableSlots; ++i) {
        ByteStream::WriteInt(w->stableWins[i]);
        ByteStream::WriteInt(w->stableChampionships[i]);
    }
}

void ReadToolsAndStandings(World* w)
{
    for (ToolSlot& tool : w->tools) {
        tool.shown = ByteStream::ReadBool();
        tool.count = ByteStream::ReadInt();
        tool.infinite = ByteStream::ReadBool();
    }
    for (int i = 0; i < kStableSlots; ++i) {
        w->stableWins[i] = ByteStream::ReadInt();
        w->stableChampionships[i] = ByteStream::ReadInt();
    }
}

void WriteCensus(const World* w)
{
    ByteStream::WriteUInt32(uint32_t(w->ecoHistory.size()));
    for (const EcoRecord& r : w->ecoHistory) {
        ByteStream::WriteInt16(SaturatedInt16(r.herbivores));
        ByteStream::WriteInt16(SaturatedInt16(r.carnivores));
        ByteStream::WriteInt16(SaturatedInt16(r.geneDiversity));
    }
}

void ReadCensus(World* w)
{
    // The old history is replaced as a whole, so a count of zero leaves it empty.
    w->ecoHistory.assign(ByteStream::ReadUInt32(), EcoRecord());
    for (EcoRecord& r : w->ecoHistory) {
        r.herbivores = ByteStream::ReadInt16();
        r.carnivores = ByteStream::ReadInt16();
        r.geneDiversity = ByteStream::ReadInt16();
    }
}

void WriteGrid(const World* w)
{
    ByteStream::WriteInt(w->width);
    ByteStream::WriteInt(w->height);
    // Both sides are widened before multiplying, so the product is not formed in int. Codes and
    // cells share one index, here and in ReadGrid.
    std::vector<CellCode> codes(size_t(w->width) * size_t(w->height));
    for (size_t i = 0; i < codes.size(); ++i) {
        const Cell& c = w->cells[i];
        codes[i] = CellCode{c.kind, c.sprite, c.food, c.fenceTop, c.fenceLeft};
    }
    WriteCells(codes, SaveSprites());
}

void ReadGrid(World* w)
{
    w->width = ByteStream::ReadInt();
    w->height = ByteStream::ReadInt();
    std::vector<CellCode> codes(size_t(w->width) * size_t(w->height));
    ReadCells(codes, SaveSprites());
    // The loaded map may differ in size from the present one, so the cell array is made anew; 200
    // by 150 gives 30000 cells.
    delete[] w->cells;
    w->cells = new Cell[codes.size()];
    for (size_t i = 0; i < codes.size(); ++i) {
        Cell& c = w->cells[i];
        c.kind = codes[i].kind;
        c.sprite = codes[i].sprite;
        c.food = codes[i].food;
        c.fenceTop = codes[i].fenceTop;
        c.fenceLeft = codes[i].fenceLeft;
    }
    w->InitGrass(true);
}

void WriteBuried(const World* w)
{
    ByteStream::WriteUInt32(uint32_t(w->buriedItems.size()));
    for (const BuriedItem& b : w->buriedItems) {
        ByteStream::WriteInt(b.cell);
        ByteStream::WriteInt(b.itemKind);
    }
}

void ReadBuried(World* w)
{
    w->buriedItems.assign(ByteStream::ReadUInt32(), BuriedItem());
    for (BuriedItem& b : w->buriedItems) {
        b.cell = ByteStream::ReadInt();
        b.itemKind = ByteStream::ReadInt();
    }
}

void WritePlaces(const World* w)
{
    // An empty slot still writes its flag, because no slot number is stored and a place is known
    // by its position in the sequence.
    for (int slot = 0; slot < kLocationSlotCount; ++slot) {
        Location* place = w->locations[slot];
        ByteStream::WriteBool(place != nullptr);
        if (place) {
            WriteLocation(place);
            place->Save();
        }
    }
}

// The World owns its places: the one already in the slot is deleted, and the caller gives up the
// new one. Deleting a null slot does nothing.
void SetPlace(World* w, int slot, Location* place)
{
    delete w->locations[slot];
    w->locations[slot] = place;
}

// A file older than a place's own record holds only its location record: the
// place starts as in a new game, beside whatever of the player's it holds.
void StartWithoutOwnRecord(Location* place)
{
    // One creature that is not the player's is enough to leave the place as it was read. With no
    // creatures, or only the player's, Populate runs.
    for (const Horse* creature : place->creatures)
        if (!creature->playerOwned)
            return;
    place->Populate();
}

void ReadPlaces(World* w)
{
    // A version 10 file has 38 entries and a version 11 file 48. Slots beyond the last entry are
    // not touched here.
    for (int slot = 0; slot < PlaceEntryCount(SaveVersion); ++slot) {
        if (!ByteStream::ReadBool()) {
            SetPlace(w, slot, nullptr);
            continue;
        }
        Location* place = CreateLocation(w, slot);
        ReadLocation(place);
        if (SaveVersion >= FirstVersionWithOwnRecord(slot))
            place->Load();
        else
            StartWithoutOwnRecord(place);
        // The place goes into its slot only after its records are read, so until then the slot
        // keeps what it held.
        SetPlace(w, slot, place);
    }
}

// Files before version 11 came from a map without the old track. On a map too
// small for its cell the building stands clamped inside, as the map loader
// places it, and the truck comes out beside it.
void AddOldTrack(World* w)
{
    // The grid and the World's own location record must be loaded by now: the first gives the size
    // to clamp to, and reading the second would delete a building placed earlier.
    Location* track = CreateLocation(w, kPlaceOldTrack);
    if (!track)
        return;
    // On a map 100 cells wide the column becomes 98, one cell inside the edge; on one 200 wide it
    // stays 132.
    int cellX = ClampI(kOldTrackCellX, 1, w->width - 2);
    int cellY = ClampI(kOldTrackCellY, 1, w->height - 2);
    track->mapPosition = CellCentre(cellX, cellY);
    SetPlace(w, kPlaceOldTrack, track);
    MapActor* building = new MapActor(kEntityBuilding);
    building->subKind = kPlaceOldTrack;
    w->PlaceEntity(building, cellX, cellY);
}

// The truck is saved among the map objects, so the World's pointer to it has to be found again
// after loading. Null when there is none.
Truck* LastTruck(World* w)
{
    Truck* truck = nullptr;
    for (MapActor* object : w->items)
        if (object->kind == kEntityTruck)
            truck = static_cast<Truck*>(object);
    return truck;
}

// A game saved in the vial world reopens in the gene lab when the lab lets the truck in.
bool ReopenInGeneLab(World* w)
{
    Location* lab = w->locations[kPlaceGeneLab];
    if (!w->truck || !w->truck->inVialWorld || !lab)
        return false;
    // Set before Enter because the position also serves when Enter returns false: the truck then
    // stands there on the map. A lab at (100, 50) gives (106, 72).
    w->savedTruckPos = lab->mapPosition + kGeneLabTruckOffset;
    if (lab->Enter()) {
        w->currentLocation = kPlaceGeneLab;
        if (TheSceneHost())
            TheSceneHost()->GoTo(lab);
        return true;
    }
    w->truck->centre = w->savedTruckPos;
    w->truck->inVialWorld = false;
    return false;
}

// The checked file into the World.
void ReadGame(World* w, const std::vector<uint8_t>& bytes)
{
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    // Comes before the other sections because their readers choose the form to read by this
    // version.
    SaveVersion = ByteStream::ReadInt();
    RecordBook::Load();
    // The name order is rebuilt from its seed; what follows must not replay the
    // future the saved game would have had.
    SeedRandomFromClock();
    ReadScalars(w);
    ReadToolsAndStandings(w);
    ReadCensus(w);
    ReadGrid(w);
    ReadBuried(w);
    ReadLocation(w);
    w->truck = LastTruck(w);
    ReadPlaces(w);
    if (SaveVersion <= kLastVersionWith38Places)
        AddOldTrack(w);
    ReadLocation(Trailer::instance);
    Trailer::instance->Load();
    w->speedIndex = 1;
    w->UpdateToolBar();
}

} // namespace

// The stream is not reset here; SaveGame does that first. A change in the order or width of the
// sections needs the same change in ReadGame, and a version test there if older files are still to
// load.
void WriteGameTo(const World* w)
{
    ByteStream::WriteInt(kCurrentSaveVersion);
    RecordBook::Save();
    WriteScalars(w);
    WriteToolsAndStandings(w);
    WriteCensus(w);
    WriteGrid(w);
    WriteBuried(w);
    WriteLocation(w);
    WritePlaces(w);
    WriteLocation(Trailer::instance);
    Trailer::instance->Save();
}

void SaveGame(World* w, int slot)
{
    if (!w)
        return;
    int here = w->currentLocation;
    Location* place = here >= 0 && here < kLocationSlotCount ? w->locations[here] : nullptr;
    // Nothing is saved while the house plays a new game's opening.
    if (here == kPlaceSweetie && Places().HouseInOpening(place))
        return;
    // In the vial world the current place is not prepared for saving; ReopenInGeneLab takes up
    // that case when the game is loaded.
    bool inVialWorld = w->truck && w->truck->inVialWorld;
    if (place && !inVialWorld && here != kPlaceRaceTrack) {
        SetSoundSuspended(true);
        place->PrepareSave();
        SetSoundSuspended(false);
    } else if (place && here == kPlaceRaceTrack) {
        // At the track the paddock's entries are settled, as after the races.
        Places().SettleTrackEntries();
    }
    // In a fresh run a save in place 5 makes a backup, a second one there does not, and the next
    // on the island, where here is -1, does. Until that last one the backup holds the game from
    // before the stay in place 5.
    bool backup = (here == -1 || here != gPreviousSavePlace) && !gKeepBackup;
    gPreviousSavePlace = here;
    ByteStream::Reset(kStreamRoom);
    WriteGameTo(w);
    if (!WriteSaveFile(SaveFilePath(slot), ByteStream::Data(), ByteStream::Size(), backup))
        PostSaveNotice(kNoticeNotSaved);
}

void ResetPreviousSavePlace()
{
    gPreviousSavePlace = -1;
}

bool LoadGame(World* w, int slot)
{
    CheckedSave save = ReadCheckedSave(SaveFilePath(slot), [](const uint8_t* data, int size) {
        return CheckSaveFile(data, size);
    });
    // A slot with no files sets none of these flags, so the function returns false without a
    // notice.
    if (save.mainUnreadable)
        PostSaveNotice(kNoticeUnreadable);
    else if (save.mainFailed || save.backupFailed)
        PostSaveNotice(save.source == SaveSource::Backup ? kNoticeBackupLoaded : kNoticeNewGame);
    if (save.source == SaveSource::None)
        return false;
    ReadGame(w, save.bytes);
    if (ReopenInGeneLab(w))
        return true;
    gKeepBackup = save.mainFailed;
    w->ReturnToWorld();
    // Cleared at once, or later saves in this run would make no backups.
    gKeepBackup = false;
    if (TheSceneHost())
        TheSceneHost()->GoTo(w);
    return true;
}

#pragma once
// What the island needs of its places without knowing them: the game registers
// one catalogue that builds every kind of place and answers for them. Without
// one (a tool that only walks the island) the island has no places.
class Horse;
class Location;
class SaveCursor;
class World;
struct SaveBounds;

class PlaceCatalog {
public:
    // The place object of a kind; nullptr for kinds no place has.
    virtual Location* Create(World* world, int kind) const = 0;
    // Walks a place's own save record; false when it is damaged.
    virtual bool CheckOwnRecord(SaveCursor& in, int kind, const SaveBounds& bounds) const = 0;

    // Questions about one place; each gets nullptr when the island lacks it.
    virtual bool PowerOn(const Location* plant) const = 0;
    virtual bool ZoologistOnSecondGoal(const Location* tent) const = 0;
    virtual bool SimulatorHasRun(const Location* garage) const = 0;
    // Nothing is saved while the house plays a new game's opening.
    virtual bool HouseInOpening(const Location* house) const = 0;

    // The circus's freak and the sumo ring's belt holder may race; each is
    // let go by its place first.
    virtual Horse* CircusFreak(Location* circus) const = 0;
    virtual void ReleaseFreak(Location* circus) const = 0;
    virtual Horse* SumoChampion(Location* ring) const = 0;
    virtual bool ReleaseChampion(Location* ring) const = 0;
    // The circus gives back a creature borrowed for a show.
    virtual void ReturnShowHelper(Location* circus) const = 0;
    // Settles the race track's paddock entries, as after the races.
    virtual void SettleTrackEntries() const = 0;
    // Races run on the island so far.
    virtual int RacesRun() const = 0;

protected:
    ~PlaceCatalog() = default;
};

void RegisterPlaceCatalog(const PlaceCatalog* catalog);
// The registered catalogue, or the empty one.
const PlaceCatalog& Places();

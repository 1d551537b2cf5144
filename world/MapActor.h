#pragma once
// Base class of every object on the island map (wild creatures, the truck,
// buildings, holes) and of the items that lie on the island or in a place.
#include <box2d/box2d.h>

#include <cstdint>

struct Cell;

enum EntityKind {
    kEntityCreature = 0,
    kEntityTruck = 1,
    kEntityBuilding = 2,
    kEntityItem = 3,
    kEntityHole = 4,
};

class MapActor {
public:
    explicit MapActor(int kind);
    // Sized to the sprite (holes).
    MapActor(int kind, int sprite);
    virtual ~MapActor();

    // Slots in this order.
    virtual void PlayGrabSound(bool panned) {}
    virtual void Reserved2() {}
    virtual bool ContainsPoint(float x, float y);
    virtual bool ContainsOnMap(float x, float y);
    virtual void Update(bool decay) {}
    virtual void Draw(float scale);
    virtual void DrawIcon();
    virtual uint32_t MinimapColour();
    virtual void Save();
    virtual void Load();

    // Aims a straight walk at (x, y), each coordinate first jittered by up to
    // +-jitter; returns the number of steps it takes.
    int WalkTo(float x, float y, float speed, float jitter);
    // One walk step without collision; true once the walk is over.
    bool StepFree();
    void StopWalking() { stepsLeft = 0; }
    // One walk step with collision; true when it could not move.
    bool Step();
    // Starts a walk without jitter and takes its first step with collision.
    bool StepToward(float x, float y, float speed);
    // Axis by axis against the World's grid; true when neither axis moved.
    bool MoveWithCollision(float dx, float dy);

    // Centres the box on cell (cellX, cellY).
    bool PlaceOnCell(int cellX, int cellY);
    // The boxes overlap with this one grown by margin on every side.
    bool Overlaps(const MapActor& other, float margin) const;
    // The World's cell under the centre.
    Cell* CellUnder() const;
    // A building: its lit or blinking second look.
    void DrawBlinking(bool selected, bool alt);

    // MapActors alive in the process.
    static int liveCount;

    int kind;
    int subKind = 0;
    bool owned = true; // an Item's owned flag; false marks unpaid shop stock
    bool dead = false;
    int ageTimer = 0;
    b2Vec2 stepVector{0.0f, 0.0f};
    int stepsLeft = 0;
    b2Vec2 centre{0.0f, 0.0f};
    b2Vec2 size{32.0f, 32.0f};
    int facing = 1;
    int sprite = -1;
    int altSprite = -1;
    int amount = 0;
    int moveMask = 23;
    MapActor* partner = nullptr;
    MapActor* nextInCell = nullptr;
    int cell = -1;
    int targetCell = -1;
    // The World's bookkeeping of its cell lists: whether the object is linked in
    // cell's list, its place in the object list when last linked, and what it
    // adds to its cell's counters.
    bool listed = false;
    int listOrder = -1;
    int countedGrazing = 0;
    int countedPlant = 0;
    int countedMeat = 0;
    b2Vec2 walkTarget{0.0f, 0.0f};
};

#pragma once
// One loose object: food, drink, a genetic letter, a vial of DNA, a wearable, a
// trophy. The same object lies on the island map and in place scenes and travels
// in the trailer and in a creature's mouth. Its type is a row of the item-kind
// table; MapActor's fields hold the rest (subKind the type, owned the shop flag,
// amount the charge, ageTimer the count of updates, altSprite the plutonium's
// blink frame or the vial's genome hash).
#include "creatures/Genome.h"
#include "engine/Transform.h"
#include "world/MapActor.h"

class Item : public MapActor {
public:
    Item(int type, float x, float y);
    // Kind 3 with no type, origin 0 and no genome, for the save reader to fill.
    static Item* ItemBare();
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    int Type() const { return subKind; }
    int Charge() const { return amount; }
    // The kind's food kind; 0 (not food) for a type outside the table.
    int FoodKind() const;
    void ResetCharge();
    // Sprite, second sprite and size from the type (after loading or a type change).
    void Refresh();

    // "Grab" + the kind's sound key, panned by the item's x when asked.
    void PlayGrabSound(bool panned) override;
    // The island's hit test: the world-unit box scaled to island units.
    bool ContainsOnMap(float x, float y) override;
    // decay is on for items lying on the island: carcasses rot there only.
    void Update(bool decay) override;
    void Draw(float scale) override;
    void DrawIcon() override;
    // The item at its position, turned by angle (radians).
    void Render(float scale, float angle, bool asIcon);
    // origin, genome flag, packed genome, then MapActor's record.
    void Save() override;
    // A type read outside the table is refused: the item comes back dead as a plain
    // hay so that its list drops it and nothing indexes the table with the bad type.
    void Load() override;

    // Gives a genome-less item the genome its type implies (random for fossils and
    // vials); most types get none.
    void MakeGenome();
    // Copies all 480 bytes (allocating the genome when absent); a vial rehashes.
    void SetGenome(const Genome& src);
    void RehashVial();
    const Genome* GetGenome() const { return genome; }
    Genome* GetGenome() { return genome; }

    int origin = 0; // marker bits carried into vials made from this item

private:
    Item();
    Genome* genome = nullptr;
};

// True for a type that has a row in the item-kind table.
bool IsItemType(int type);

// The genetic letter tile (allele 0..3 = G, A, T, C): a six-cornered tile in the
// letter's colour with the letter sprite turned by angle (radians) on top.
void DrawNucleotideTile(int allele, float x, float y, float angle, float scale);
// The same added to a mesh, under the mesh's current transform.
void MeshNucleotideTile(Mesh& mesh, int allele, float x, float y, float angle);

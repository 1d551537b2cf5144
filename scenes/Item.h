#pragma once
// One loose object: food, drink, a genetic letter, a vial of DNA, a wearable, a
// trophy. The same object lies on the island map and in place scenes and travels
// in the trailer and in a creature's mouth. Its type is a row of the item-kind
// table; MapActor's fields hold the rest (subKind the type, amount the charge,
// ageTimer the count of updates).
#include "creatures/Genome.h"
#include "engine/Transform.h"
#include "world/MapActor.h"

class Item : public MapActor {
public:
    Item(int type, float x, float y);
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    int Type() const { return subKind; }
    int Charge() const { return amount; }
    // The kind's food kind; 0 (not food) for a type outside the table.
    int FoodKind() const;
    void ResetCharge();

    void Update(bool decay) override;
    void Draw(float scale) override;
    // The item's sprite at its position, turned by angle (radians).
    void Render(float scale, float angle, bool asIcon);

    // Copies all 480 bytes (allocating the genome when absent); a vial rehashes.
    void SetGenome(const Genome& src);
    void RehashVial();
    const Genome* GetGenome() const { return genome; }

    int origin = 0; // marker bits carried into vials made from this item

private:
    Genome* genome = nullptr;
};

// The genetic letter tile (allele 0..3 = G, A, T, C): a six-cornered tile in the
// letter's colour with the letter sprite turned by angle (radians) on top.
void DrawNucleotideTile(int allele, float x, float y, float angle, float scale);
// The same added to a mesh, under the mesh's current transform.
void MeshNucleotideTile(Mesh& mesh, int allele, float x, float y, float angle);

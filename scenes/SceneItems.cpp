/*
 * Adds, finds and removes the scene's items, which are kept by pointer in one list and referred to
 * by index. Because hoveredItem and heldItem are such indices, RemoveDeadItems remaps both after
 * closing the gaps. SpawnShedItems turns the item types waiting in ShedItemList into items at a
 * creature's feet and empties the list, so the next creature does not drop them again.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "scenes/Item.h"
#include "world/MapActor.h"

namespace {
constexpr float kShedSpacing = 0.5f;

// An index field after the items were compacted; old -> new, -1 when removed.
void RemapIndex(int& field, const std::vector<int>& newIndex)
{
    if (field < 0 || field >= int(newIndex.size()))
        return;
    field = newIndex[size_t(field)];
}
} // namespace

Item* Location::ItemAt(int index) const
{
    if (index < 0 || index >= int(items.size()) || items[size_t(index)]->kind != kEntityItem)
        return nullptr;
    return static_cast<Item*>(items[size_t(index)]);
}

Item* Location::SpawnItem(int type, float x, float y)
{
    Item* item = new Item(type, x, y);
    items.push_back(item);
    return item;
}

void Location::SpawnShedItems(Horse* creature)
{
    if (ShedItemList.empty() || !creature)
        return;
    const int n = int(ShedItemList.size());
    const b2Vec2 base(creature->GetTorsoBase().x, creature->GetBottomY());
    // The row is centred on the torso base at half-unit steps: three items lie at -0.5, 0 and 0.5
    // from it.
    for (int i = 0; i < n; ++i)
        SpawnItem(ShedItemList[size_t(i)], base.x - 0.25f * float(n - 1) + kShedSpacing * float(i), base.y);
    ShedItemList.clear();
}

void Location::RemoveDeadItems()
{
    if (locationId == -1)
        return;
    // With the second of three items dead this becomes 0, -1, 1, so a heldItem of 2 turns into 1.
    std::vector<int> newIndex(items.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->dead) {
            delete items[i];
            continue;
        }
        newIndex[i] = int(kept);
        items[kept++] = items[i];
    }
    items.resize(kept);
    RemapIndex(hoveredItem, newIndex);
    RemapIndex(heldItem, newIndex);
}

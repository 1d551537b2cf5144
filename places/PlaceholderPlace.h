#pragma once
// A place whose own scene is not built yet: it shows its title and an exit
// button that takes the truck back to the island, so every building on the map
// can be entered.
#include "scenes/Location.h"

class PlaceholderPlace : public Location {
public:
    PlaceholderPlace(int kind, const char* title, const char* shortName, uint32_t background);

    void Update() override;
    void Draw() override;
};

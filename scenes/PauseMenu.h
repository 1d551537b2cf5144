#pragma once
// The menu drawn over the frozen scene while the game is paused.
#include "scenes/Location.h"

class PauseMenu : public Location {
public:
    PauseMenu();
    bool Enter() override;
    void Update() override {}
    void Draw() override;

    int frameCounter = 0;
};

#pragma once
// The full-screen card about one creature; while open the Game steps and draws it
// instead of the current scene.
#include "scenes/Location.h"

class HorsePanel : public Location {
public:
    HorsePanel();
    void Open(Horse* shown);
    void Close();
    bool IsOpen() const;
    void Update() override;
    void Draw() override;

    Horse* creature = nullptr; // not owned: it belongs to a scene of the World
    int openSteps = 0;
    bool showHelix = false;
    int chromosome = 0;
};

#pragma once
// GifLand, a developer stage for filming one creature: a plain green backdrop
// at twice the usual zoom, no truck and no buttons drawn. Space puts a fresh
// crazy horse on the stage, G starts it walking, and the carrying hand hides.
#include "scenes/Location.h"
#include "world/PlaceKinds.h"

class GifLand : public Location {
public:
    GifLand();

    void Populate() override {}
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureLifted(int creature, int spot) override {}
    bool OnCreatureDropped(int creature, int spot) override { return true; }

    static constexpr float kFloorY = 4;
    static constexpr float kStagePixelsPerUnit = 32;

    int frames = 0;

private:
    void PutNewCreatureOnStage();
};

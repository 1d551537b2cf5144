#pragma once
// The hermit's cave: Vudi Duzozudu tells his story of hot sauce and racing at
// every visit. Three bottles of hot sauce lie beside him and three fossils on
// shuffled spots; one fossil holds the DNA of the island's namesake.
#include "scenes/Location.h"

constexpr int kHermitStoryLines = 17;
extern const char* const kHermitStory[kHermitStoryLines];

class HermitCave : public Location {
public:
    HermitCave();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    void Save() override;
    void Load() override;

    static constexpr int kItemFossil = 6;

    int frames = 0;
    bool storyTold = false;
};

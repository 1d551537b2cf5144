#pragma once
// The full-screen card about one creature: name (renamable), honours, age, races,
// height and weight, parents and offspring, a large portrait and a turning double
// helix of one chromosome. While open the Game steps and draws it instead of the
// current scene, so the scene behind it stands still.
#include "creatures/Genome.h"
#include "scenes/Location.h"

class Font;

class HorsePanel : public Location {
public:
    // Buttons of its own besides the base ones.
    static constexpr int kCloseButton = 3;
    static constexpr int kChromosomeButton = 7;
    static constexpr int kNameButton = 8;

    HorsePanel();
    ~HorsePanel() override;

    void Open(Horse* shown);
    void Close();
    bool IsOpen() const;
    void Update() override;
    void Draw() override;

    // Not owned: it belongs to a scene of the World. The panel closes itself when
    // that creature is deleted, so it never reads a freed one.
    Horse* creature = nullptr;
    int openSteps = 0;
    bool showHelix = false;
    int chromosome = 0;

private:
    void Rename();
    void ChooseCustomVoice();
    void WriteDemonstrationRecords();
    void DrawName();
    void DrawHonours();
    void DrawAge();
    void DrawMeasures();
    // Returns the y where the offspring list starts.
    float DrawParents();
    void DrawOffspring(float y);
    void DrawPortrait();
    void DrawChromosomeButton();
};

// What the card shows after "Age:": the "StatusFoal" frame offset (6 dead, 0 foal,
// 1 old), or -1 when the age is written as a number.
int AgeStatusIcon(const Horse& creature);
// Where "/lifespan" goes after an age written at x 39 in font: right after its
// digits; without the font, after one or two digit widths.
float LifespanTextX(const Font* font, int age);

// The helix of chromosome c (0..19) of a genome, around the current origin: the two
// strands with one rung per locus in the colours of its two alleles, turning one
// degree every 4 steps of t. Nothing for c outside 0..19.
void DrawHelix(const Genome* genome, int c, int t);

#pragma once
// Bubber's hutch: Bubber keeps three rabbits and pays $2000, once, for a race
// winner that descends from one of them (or from Bubber himself), judged by the
// names in the pedigree book.
#include "scenes/Location.h"

#include <string>

constexpr int kHutchFounders = 4; // Bubber, then his three rabbits
constexpr int kHutchReward = 2000;

// Whether any ancestor of the record (not the record itself) bears one of the
// founders' names. Each record is visited once and every parent index is
// checked against the book, so an inbred pedigree or a damaged one (a loop, an
// index outside the book) ends the search instead of hanging or crashing.
bool DescendsFromFounders(int recordIndex, const std::string (&founderNames)[kHutchFounders]);

class BubbersHutch : public Location {
public:
    BubbersHutch();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    void OnCreatureLifted(int creature, int spot) override {}
    bool OnCreatureDropped(int creature, int spot) override;
    void Save() override;
    void Load() override;

    static constexpr int kRun = 3;

    int frameCount = 0;
    std::string founderNames[kHutchFounders];
    std::string founderList;
    bool questDone = false;
    std::string winnerName;
    int winnerRecord = -1;
    bool talking = false;
    bool introduced = false;

private:
    void Talk(bool clicked);
    bool IsFounderName(const char* name) const;
    void JudgeCandidate(Horse* candidate);
};

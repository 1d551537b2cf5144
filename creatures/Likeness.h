#pragma once
// The species likeness word: what a creature looks like ("Horse", "Dog", ...),
// scored from its phenotype and built body. It names the voice sound too.
#include "creatures/Phenotype.h"

#include <cstdint>
#include <string>

constexpr int kLikenessCandidates = 17;
// Below this best score a creature is a "Horse".
constexpr int kLikenessThreshold = 74;
extern const char* const kLikenessWords[kLikenessCandidates];

// What the scores read besides the phenotype.
struct LikenessBody {
    float area = 0; // Horse::totalArea
    int diet = 0;   // 2 meat
    uint32_t traits = 0;
    uint32_t coatColour = 0; // body colour at the phenotype's coat swap slot
};

void LikenessScores(const Phenotype& p, const LikenessBody& body, int scores[kLikenessCandidates]);
// The best candidate (ties to the earlier one), "Horse" below the threshold, the
// three renames, then the "Smart" prefix.
std::string LikenessFromScores(const int scores[kLikenessCandidates], bool smart);
std::string ChooseLikeness(const Phenotype& p, const LikenessBody& body);

#pragma once
// The four lines of the simulator's screen: heat, generation, variety against
// generation 0, and the last generation's mean time.
#include <string>

class RaceSimulator;

std::string HeatReadout(const RaceSimulator& sim);
std::string GenerationReadout(const RaceSimulator& sim);
// "V:---" when generation 0 had no variety to compare with.
std::string VarietyReadout(const RaceSimulator& sim);
// "T:---" until a generation has a mean time.
std::string TimeReadout(const RaceSimulator& sim);

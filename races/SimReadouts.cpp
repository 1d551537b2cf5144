#include "races/SimReadouts.h"

#include "engine/StringUtil.h"
#include "races/RaceSimulator.h"

std::string HeatReadout(const RaceSimulator& sim)
{
    return StrFormat("R:%d/%d", sim.heatIndex + 1, sim.populationSize / kSimLaneCount);
}

std::string GenerationReadout(const RaceSimulator& sim)
{
    return StrFormat("G:%d/%d", sim.generation + 1, sim.generations);
}

std::string VarietyReadout(const RaceSimulator& sim)
{
    if (sim.initialVariety == 0)
        return "V:---";
    return StrFormat("V:%d%%", sim.variety * 100 / sim.initialVariety);
}

std::string TimeReadout(const RaceSimulator& sim)
{
    if (sim.averageTime < 1)
        return "T:---";
    return StrFormat("T:%.1f", double(sim.averageTime) / 60.0);
}

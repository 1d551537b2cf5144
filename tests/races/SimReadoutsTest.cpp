/*
 * Sets a simulator's counters by hand, without running it, and checks the short texts made from
 * them.
 */
#include "races/RaceSimulator.h"
#include "races/SimReadouts.h"

#include <gtest/gtest.h>

TEST(SimReadouts, ScreenLines)
{
    RaceSimulator sim;
    // Indices count from 0 but are shown from 1.
    sim.heatIndex = 2;
    sim.generation = 0;
    sim.variety = 180;
    sim.initialVariety = 240;
    sim.averageTime = 0;
    EXPECT_EQ(HeatReadout(sim), "R:3/5");
    EXPECT_EQ(GenerationReadout(sim), "G:1/8");
    EXPECT_EQ(VarietyReadout(sim), "V:75%");
    EXPECT_EQ(TimeReadout(sim), "T:---") << "no generation has finished";
    // Times are in frames, 60 to the second: 1920 gives 32.0, and 100 gives 1.67, shown as 1.7.
    sim.averageTime = 1920;
    EXPECT_EQ(TimeReadout(sim), "T:32.0");
    sim.averageTime = 100;
    EXPECT_EQ(TimeReadout(sim), "T:1.7");
    // 40 creatures in lanes of four make 10 heats.
    sim.populationSize = 40;
    sim.generations = 16;
    sim.generation = 15;
    EXPECT_EQ(HeatReadout(sim), "R:3/10");
    EXPECT_EQ(GenerationReadout(sim), "G:16/16");
}

TEST(SimReadouts, NoVarietyInTheFirstGenerationShowsDashesInsteadOfDividingByZero)
{
    RaceSimulator sim;
    sim.initialVariety = 0;
    sim.variety = 0;
    EXPECT_EQ(VarietyReadout(sim), "V:---");
    sim.variety = 12; // children of a one-base pool cannot vary, but a damaged count must not crash
    EXPECT_EQ(VarietyReadout(sim), "V:---");
}

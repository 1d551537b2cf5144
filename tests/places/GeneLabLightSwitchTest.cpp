// The dark lab's lamp: seven quick clicks turn the lights on.
#include "places/GeneLabLightSwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames between clicks (the first click after gaps[0] frames); returns the
// click at which the lights came on, 0 for never.
int ClickAfterGaps(const std::vector<int>& gaps, bool developerMode = false)
{
    HiddenLightSwitch lightSwitch;
    for (size_t click = 0; click < gaps.size(); ++click) {
        for (int frame = 0; frame < gaps[click]; ++frame)
            TickLightSwitch(lightSwitch);
        if (ClickLightSwitch(lightSwitch, developerMode))
            return int(click) + 1;
    }
    return 0;
}

TEST(GeneLabLightSwitch, SevenClicksEachWithin29FramesTurnTheLightsOn)
{
    struct Case {
        const char* name;
        std::vector<int> gaps;
        int lightsOnAt;
    };
    const std::vector<Case> cases = {
        {"seven clicks a frame apart", {1, 1, 1, 1, 1, 1, 1}, 7},
        {"each click 29 frames after the last", {5, 29, 29, 29, 29, 29, 29}, 7},
        {"six clicks are not enough", {1, 1, 1, 1, 1, 1}, 0},
        {"a 30-frame pause starts the count again", {1, 1, 1, 30, 1, 1, 1, 1, 1, 1}, 10},
        {"the last click too late", {1, 1, 1, 1, 1, 1, 30}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClickAfterGaps(c.gaps), c.lightsOnAt) << c.name;
}

TEST(GeneLabLightSwitch, DeveloperModeNeedsOneClick)
{
    EXPECT_EQ(ClickAfterGaps({100}, true), 1);
}

} // namespace

// A building's label on the island: over its roof, and whole inside the view
// when the building or its label reaches into the view by one of its edges.
#include "world/LabelPlace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
struct LabelCase {
    std::string name;
    MapRect view;
    float width, centreX, roof, bob, bobRange;
    float x, y; // where the text starts
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

const MapRect kView = {100, 200, 420, 380};        // 320 x 180, camera at (100, 200)
const MapRect kLetterbox = {100, 180, 420, 400};   // 20 more rows above and below
const MapRect kNarrow = {100, 200, 140, 380};      // narrower than the label

// A building drawn 46 wide and 34 high under its roof, as the shop is.
MapRect Picture(float centreX, float roof)
{
    return {centreX - 23, roof, centreX + 23, roof + 34};
}

class BuildingLabel : public ::testing::TestWithParam<LabelCase> {};
} // namespace

TEST_P(BuildingLabel, SitsOverTheRoofAndShowsWholeOrNotAtAll)
{
    const LabelCase& c = GetParam();
    b2Vec2 at = BuildingLabelAt(c.width, c.centreX, Picture(c.centreX, c.roof), c.bob, c.bobRange, c.view);
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, c.y);
    MapRect box = LabelBox(c.width, at);
    EXPECT_FLOAT_EQ(box.right - box.left, c.width + 2);
    EXPECT_FLOAT_EQ(box.bottom - box.top, 9);
    if (!Overlaps(box, c.view))
        return;
    if (c.view.right - c.view.left >= c.width + 2) {
        EXPECT_GE(box.left, c.view.left);
        EXPECT_LE(box.right, c.view.right);
    }
    EXPECT_GE(box.top, c.view.top);
    EXPECT_LE(box.bottom, c.view.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingLabel,
    ::testing::Values(
        // Away from the edges: centred, its text line 2 over the roof.
        LabelCase{"Middle", kView, 60, 260, 290, 0, 0, 230, 288},
        LabelCase{"MiddleBobbing", kView, 60, 260, 290, 1, 1, 230, 287},
        // The box's top row exactly on the view's top: left where it is.
        LabelCase{"TopRowOnTheEdge", kView, 60, 260, 210, 0, 0, 230, 208},
        // A roof near the top edge or above it: the box comes down to the edge.
        LabelCase{"RoofNearTheTop", kView, 60, 260, 205, 0, 0, 230, 208},
        LabelCase{"RoofAboveTheTop", kView, 60, 260, 180, 0, 0, 230, 208},
        // The bobbing label is held one lower, so that it still bobs whole.
        LabelCase{"BobbingNearTheTopDown", kView, 60, 260, 205, 0, 1, 230, 209},
        LabelCase{"BobbingNearTheTopUp", kView, 60, 260, 205, 1, 1, 230, 208},
        // The letterbox rows are part of the view.
        LabelCase{"RoofInTheLetterbox", kLetterbox, 60, 260, 205, 0, 0, 230, 203},
        LabelCase{"RoofAboveTheLetterbox", kLetterbox, 60, 260, 170, 0, 0, 230, 188},
        // By the side edges the box slides in; the height stays the roof's.
        LabelCase{"LeftEdge", kView, 60, 110, 290, 0, 0, 101, 288},
        LabelCase{"RightEdge", kView, 60, 410, 290, 0, 0, 359, 288},
        LabelCase{"BuildingPastTheRightEdge", kView, 60, 440, 290, 0, 0, 359, 288},
        LabelCase{"TopLeftCorner", kView, 60, 105, 190, 0, 0, 101, 208},
        LabelCase{"TopRightCorner", kView, 60, 415, 190, 1, 1, 359, 208},
        // The building out of sight and its label reaching in: the label comes in whole.
        LabelCase{"LabelOverTheBottomEdge", kView, 60, 260, 385, 0, 0, 230, 379},
        LabelCase{"LabelPastTheLeftEdge", kView, 60, 75, 290, 0, 0, 101, 288},
        // Neither in sight: the label stays over its roof, out of sight too.
        LabelCase{"OutOfSightBelow", kView, 60, 260, 395, 0, 0, 230, 393},
        LabelCase{"OutOfSightLeft", kView, 60, 40, 290, 0, 0, 10, 288},
        LabelCase{"OutOfSightAbove", kView, 60, 260, 150, 1, 1, 230, 147},
        // A view narrower than the label keeps the label's start in it.
        LabelCase{"NarrowView", kNarrow, 60, 120, 290, 0, 0, 101, 288}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(BuildingLabelView, APictureShowsWhenAnyOfItIsInside)
{
    struct Case {
        MapRect picture;
        bool shows;
    } cases[] = {
        {{200, 250, 260, 300}, true},   // inside
        {{80, 180, 120, 220}, true},    // over the top-left corner
        {{400, 150, 480, 210}, true},   // one row and column inside at the top right
        {{40, 250, 100, 300}, false},   // touching the left edge from outside
        {{420, 250, 480, 300}, false},  // touching the right edge
        {{200, 130, 260, 200}, false},  // touching the top
        {{200, 380, 260, 420}, false},  // touching the bottom
        {{500, 500, 560, 560}, false},  // far away
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlaps(c.picture, kView), c.shows)
            << c.picture.left << "," << c.picture.top << " " << c.picture.right << "," << c.picture.bottom;
}

// Tags shown together move apart only as far as they must, and only while the
// screen has room.
#include "scenes/TagLayout.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TagLayout, TagsMoveApartWhileTheScreenHasRoom)
{
    // Twelve tags over one spot: ten fit one above or below another on the
    // 180-pixel screen (17 pixels each with their edges); the last two have
    // nowhere to go and keep their own place.
    std::vector<TagBox> tags(12, TagBox{100, 90, 60, 15});
    SpreadTags(tags);
    for (size_t i = 0; i < tags.size(); ++i) {
        if (i < 10) {
            EXPECT_GE(tags[i].top, 1.0f) << i;
            EXPECT_LE(tags[i].top + 16, 180.0f) << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(TagsOverlap(tags[i], tags[j])) << j << " and " << i;
        } else {
            EXPECT_EQ(tags[i].top, 90.0f) << i;
        }
    }
    // The second goes just above the first, the nearest free place.
    EXPECT_EQ(tags[1].top, 90.0f - 17);
}

TEST(TagLayout, TagsApartStayWhereTheyAre)
{
    const std::vector<TagBox> apart = {{10, 50, 60, 15}, {72, 52, 60, 15}, {20, 69, 60, 15}};
    std::vector<TagBox> tags = apart;
    SpreadTags(tags);
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(tags[i].left, apart[i].left) << i;
        EXPECT_EQ(tags[i].top, apart[i].top) << i;
    }
}

TEST(TagLayout, ATagOffTheScreenIsBroughtOnto)
{
    struct Case {
        TagBox box;
        float left, top;
    };
    const Case cases[] = {
        {{-30, -40, 60, 15}, 1, 1},     {{300, 170, 60, 15}, 259, 164},
        {{100, -3, 60, 14}, 100, 1},    {{100, 50, 60, 15}, 100, 50},
    };
    for (const Case& c : cases) {
        const TagBox on = KeepTagOnScreen(c.box);
        EXPECT_EQ(on.left, c.left) << c.box.left << "," << c.box.top;
        EXPECT_EQ(on.top, c.top) << c.box.left << "," << c.box.top;
    }
}

/*
 * Finds places for name tags on the virtual screen. SpreadTags is greedy: each tag tries a few
 * heights against the tags settled before it, and those do not move again, so the order of the
 * list decides who gives way. It changes only top, so the sideways place has to be settled
 * beforehand, which KeepTagOnScreen can do.
 */
#include "scenes/TagLayout.h"

#include "engine/App.h"

#include <algorithm>
#include <cmath>

namespace {
// The grey edge drawn around the white face.
constexpr float kEdge = 1;

float Clamp(float v, float lo, float hi)
{
    return std::max(lo, std::min(v, hi));
}

bool OnScreenVertically(float top, float height)
{
    return top >= kEdge && top + height + kEdge <= float(kVirtualHeight);
}

bool SideBySide(const TagBox& a, const TagBox& b)
{
    return a.left - kEdge < b.left + b.width + kEdge && b.left - kEdge < a.left + a.width + kEdge;
}

bool FreeOf(const TagBox& box, const std::vector<TagBox>& placed)
{
    for (const TagBox& other : placed)
        if (TagsOverlap(box, other))
            return false;
    return true;
}
} // namespace

TagBox KeepTagOnScreen(TagBox box)
{
    const float highestLeft = float(kVirtualWidth) - kEdge - box.width;
    box.left = Clamp(box.left, kEdge, std::max(kEdge, highestLeft));
    const float highestTop = float(kVirtualHeight) - kEdge - box.height;
    box.top = Clamp(box.top, kEdge, std::max(kEdge, highestTop));
    return box;
}

bool TagsOverlap(const TagBox& a, const TagBox& b)
{
    return SideBySide(a, b) && a.top - kEdge < b.top + b.height + kEdge && b.top - kEdge < a.top + a.height + kEdge;
}

void SpreadTags(std::vector<TagBox>& tags)
{
    std::vector<TagBox> placed;
    for (TagBox& tag : tags) {
        // Its own place first, then just above or just below each tag it meets.
        std::vector<float> tops{tag.top};
        for (const TagBox& other : placed)
            if (SideBySide(tag, other)) {
                // The two edges then just touch, which the strict comparisons count as free: above
                // a tag at top 50, one 10 high goes to 50 - 10 - 2 = 38.
                tops.push_back(other.top - tag.height - 2 * kEdge);
                tops.push_back(other.top + other.height + 2 * kEdge);
            }
        float best = tag.top, bestDistance = -1;
        for (float top : tops) {
            TagBox moved = tag;
            moved.top = top;
            if (!OnScreenVertically(top, tag.height) || !FreeOf(moved, placed))
                continue;
            const float distance = std::fabs(top - tag.top);
            // A bestDistance of -1 means no place found yet. On a tie the earlier candidate stays,
            // so above wins over below the same tag.
            if (bestDistance < 0 || distance < bestDistance) {
                best = top;
                bestDistance = distance;
            }
        }
        tag.top = best;
        placed.push_back(tag);
    }
}

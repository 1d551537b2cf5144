/*
 * Turns a creature's phenotype and built body into one word through a points contest.
 * ChooseLikeness has LikenessScores fill an array, after Measure has reduced the raw numbers to
 * yes/no features, and LikenessFromScores then picks the winner. The enum, the word table and the
 * scores share one order, so a candidate added or moved in one must change in the others, along
 * with the count in the header. Nothing is kept between calls.
 */
#include "creatures/Likeness.h"

#include <cstring>

const char* const kLikenessWords[kLikenessCandidates] = {
    "Moose", "Alligator", "Giraffe", "Impala", "Tiger", "Rabbit", "Human", "Leprechaun", "Centaur",
    "Dino",  "Bear",      "Cow",     "Insect", "Car",   "Dog",    "Duck",  "Fish"};

namespace {

enum Candidate {
    kMoose,
    kAlligator,
    kGiraffe,
    kImpala,
    kTiger,
    kRabbit,
    kHuman,
    kLeprechaun,
    kCentaur,
    kDino,
    kBear,
    kCow,
    kInsect,
    kCar,
    kDog,
    kDuck,
    kFish
};

struct Features {
    bool isLong, veryLong, upright, small, medium, large, huge, meat, thinLegs, longHead;
    bool smallOrnament, slidingLimbs, floppyLimbs, longNeck, shortNeck, longEars, longFeet;
    bool wheels, lowTail, headColour3, green, blue, red, yellow, white, dark;
};

Features Measure(const Phenotype& p, const LikenessBody& body)
{
    Features f{};
    const HeadSpec& head = p.head;
    f.isLong = p.torsoLength > p.torsoHeight;
    f.veryLong = p.torsoLength / p.torsoHeight > 1.9f;
    // A torso no longer than it is high counts as upright by itself; a longer one needs an upper
    // box with some length or height.
    f.upright = !f.isLong || p.upperLength > 0 || p.upperHeight > 0;
    // Small, medium and large split the area without overlap, while huge lies inside large: an
    // area of 3.3 sets both.
    f.small = body.area < 1.8f;
    f.medium = body.area >= 1.8f && body.area < 2.5f;
    f.large = body.area >= 2.5f;
    f.huge = body.area >= 3.2f;
    f.meat = body.diet == 2;
    f.thinLegs = p.legPart.length / p.legPart.width > 5 && p.legPart.length > 1;
    f.longHead = head.length / head.height > 2.25f;
    // The test above 0 keeps a creature without this ornament from counting as one with a small
    // ornament.
    f.smallOrnament = p.ornamentA.size > 0 && p.ornamentA.size < 0.4f;
    f.slidingLimbs = p.legJoint.jointKind == 2 && p.armJoint.jointKind == 2;
    f.floppyLimbs = p.legJoint.jointKind == 1 && p.armJoint.jointKind == 1;
    f.longNeck = p.neckPart.length > 1.5f;
    f.shortNeck = p.neckPart.length < 0.4f;
    // The last test matters when both compared values are 0, because 0 >= 0 would otherwise pass.
    f.longEars = head.headParam123 >= head.headParam122 * 2.5f && head.headParam125 > 0;
    f.longFeet = p.legFoot.length / p.legFoot.height > 4;
    f.wheels = p.legPart.variant == 4 || p.legFoot.kind == 4;
    // y grows downwards, so a larger y is a lower anchor.
    f.lowTail = p.tailJoint.y > p.torsoHeight * 0.5f;
    f.headColour3 = head.colour == 3;
    // Red sits in the lowest byte: 0xFF32D228 gives r = 40, g = 210, b = 50, which is green.
    unsigned r = body.coatColour & 0xFF, g = (body.coatColour >> 8) & 0xFF;
    unsigned b = (body.coatColour >> 16) & 0xFF;
    // The ranges are disjoint, so at most one of the six colour flags is set. Colours in the gaps,
    // such as one with r = 180, set none.
    f.green = g >= 201 && r <= 179 && b <= 179;
    f.blue = !f.green && b >= 181 && r <= 149 && r < g;
    f.red = r >= 201 && g <= 139 && b <= 179;
    f.yellow = r >= 181 && g >= 141 && b <= 119;
    f.white = r >= 181 && g >= 181 && b >= 181;
    f.dark = r <= 149 && g <= 99 && b <= 74;
    return f;
}

int Points(bool condition, int points)
{
    return condition ? points : 0;
}

} // namespace

// The positive points of each candidate add up to 100, which makes the scores comparable with each
// other and with the one threshold; keep that sum when changing a weight. Every entry is written,
// so the caller's array needs no initial values.
void LikenessScores(const Phenotype& p, const LikenessBody& body, int scores[kLikenessCandidates])
{
    Features f = Measure(p, body);
    bool notMeat = !f.meat;
    bool neckAtTop = p.neckJoint.y == 0;
    scores[kMoose] = Points(f.thinLegs, 10) + Points(f.dark, 15) + Points(f.isLong, 10) +
                     Points(f.longHead, 15) + Points(f.large, 15) + Points(f.smallOrnament, 15) +
                     Points(notMeat, 20);
    scores[kAlligator] = Points(f.green, 20) + Points(f.floppyLimbs, 25) + Points(f.meat, 20) +
                         Points(f.veryLong, 25) + Points(f.isLong, 10);
    scores[kGiraffe] = Points(f.yellow, 20) + Points(f.longNeck, 35) + Points(f.isLong, 10) +
                       Points(p.coatPattern.stripeY > 0.8f, 15) + Points(notMeat, 20);
    scores[kImpala] = Points(f.slidingLimbs, 40) + Points(f.medium, 20) + Points(f.isLong, 10) +
                      Points(f.smallOrnament, 10) + Points(notMeat, 20);
    scores[kTiger] = Points(f.red || f.yellow, 25) + Points(p.tailPart.segments > 0, 20) +
                     Points(!f.large, 10) + Points(f.meat, 20) +
                     Points(p.coatPattern.stripeX > 0.8f, 15) + Points(f.isLong, 10);
    scores[kRabbit] =
        Points(f.longEars, 40) + Points(f.longFeet, 25) + Points(notMeat, 20) + Points(f.small, 15);
    // A torso that is not long earns 20 twice, as it is also upright, and headColour3 lifts that
    // to 85. Without headColour3 the most is 55, below the threshold.
    scores[kHuman] = Points(!f.isLong, 20) + Points(notMeat, 5) + Points(neckAtTop, 10) +
                     Points(f.upright, 20) + Points(f.headColour3, 45);
    scores[kLeprechaun] = Points(f.green, 25) + Points(!f.isLong, 20) + Points(f.small, 20) +
                          Points(notMeat, 5) + Points(neckAtTop, 10) + Points(f.upright, 20);
    // A long torso with no upper box gets at most 20 + 5 + 45 = 70 and misses the threshold; the
    // box adds the other 30.
    scores[kCentaur] = Points(f.upright && f.isLong, 10) + Points(f.isLong, 20) +
                       Points(notMeat, 5) + Points(f.upright, 20) + Points(f.headColour3, 45);
    scores[kDino] = Points(f.huge, 30) + Points(f.meat, 20) + Points(p.crestKind > 0, 30) +
                    Points(f.upright, 20);
    // The only deduction in the table: a very long torso can reach 90 at best.
    scores[kBear] = Points(f.shortNeck, 15) + Points(f.dark, 20) + Points(f.isLong, 15) +
                    Points(f.meat, 30) + Points(f.huge, 20) - Points(f.veryLong, 10);
    scores[kCow] = Points(f.white, 20) + Points(f.large, 20) + Points(f.isLong, 10) +
                   Points(p.bellyKind != 0, 25) + Points(f.shortNeck, 5) + Points(notMeat, 20);
    scores[kInsect] = Points(f.veryLong, 25) + Points(p.legPairs > 4, 40) +
                      Points(f.green || f.yellow, 15) + Points(f.isLong, 20);
    scores[kCar] = Points(f.wheels, 50) + Points(p.head.headFlag109 != 0, 25) +
                   Points(f.isLong, 10) + Points(f.lowTail, 15);
    scores[kDog] = Points(p.head.headKind118 == 2, 20) + Points(f.meat, 20) + Points(f.isLong, 15) +
                   Points((body.traits & kTraitTailWag) != 0, 10) +
                   Points(p.head.tongueLength > 0, 20) + Points(f.small, 15);
    scores[kDuck] = Points(f.longFeet, 20) + Points(f.green, 20) + Points(f.small, 20) +
                    Points(notMeat, 20) + Points(f.headColour3, 10) + Points(f.isLong, 10);
    scores[kFish] = Points(f.blue, 30) + Points(p.crestKind > 0, 15) + Points(f.isLong, 10) +
                    Points(p.armFoot.present != 0, 15) + Points(f.headColour3, 30);
}

std::string LikenessFromScores(const int scores[kLikenessCandidates], bool smart)
{
    int best = 0;
    for (int i = 1; i < kLikenessCandidates; ++i)
        if (scores[i] > scores[best])
            best = i;
    // A best score of 74 keeps its word, while 73 becomes "Horse".
    std::string word = scores[best] < kLikenessThreshold ? "Horse" : kLikenessWords[best];
    // The renames act on the winner alone, after the threshold: Bear at 80 gives "Dino" even if
    // Dino itself scored 40. They compare text, so a word changed in the table must change here
    // too.
    if (word == "Impala")
        word = "Horse";
    else if (word == "Bear")
        word = "Dino";
    else if (word == "Centaur")
        word = "Human";
    // Joined without a space, as in "SmartHorse".
    return smart ? "Smart" + word : word;
}

std::string ChooseLikeness(const Phenotype& p, const LikenessBody& body)
{
    int scores[kLikenessCandidates];
    LikenessScores(p, body, scores);
    return LikenessFromScores(scores, (body.traits & kTraitSmart) != 0);
}

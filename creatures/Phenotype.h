#pragma once
// The record of numbers a genome expresses into: the body builder turns it into
// limbs, joints, colours and traits, then discards it. Expression reads only the
// genome and the gene table and draws no random numbers, so the same genome
// always gives the same record.
#include "creatures/Genome.h"

#include <cstdint>

constexpr int kBodyColourCount = 20;
constexpr int kSignalColumns = 5;

// Part kinds a joint can carry (other values build nothing of their own).
constexpr int kPartLeg = 1;
constexpr int kPartArm = 2;
constexpr int kPartTail = 3;
constexpr int kPartNeck = 4;

// Joint kinds.
constexpr int kJointLimited = 0;
constexpr int kJointFree = 1;
constexpr int kJointSliding = 2;

// What sits at a part's free end.
constexpr int kEndNothing = 0;
constexpr int kEndFoot = 5;
constexpr int kEndHand = 6;
constexpr int kEndHead = 7;

// Trait flags (Phenotype::traits); the body builder adds kTraitNoHead.
constexpr uint32_t kTraitSmart = 0x1;
constexpr uint32_t kTraitKickerA = 0x4;
constexpr uint32_t kTraitKickerB = 0x8;
constexpr uint32_t kTraitNoHead = 0x10;
constexpr uint32_t kTraitLimp = 0x20;
constexpr uint32_t kTraitFallsApart = 0x40;
constexpr uint32_t kTraitSleeper = 0x80;
constexpr uint32_t kTraitFalseStart = 0x100;
constexpr uint32_t kTraitSlowStarter = 0x1000;
constexpr uint32_t kTraitQuitter = 0x2000;
constexpr uint32_t kTraitLazy = 0x4000;
constexpr uint32_t kTraitCatchUp = 0x8000;
constexpr uint32_t kTraitEasesInLead = 0x10000;
constexpr uint32_t kTraitLateStarter = 0x20000;
constexpr uint32_t kTraitFastStarter = 0x40000;
constexpr uint32_t kTraitCloser = 0x80000;
constexpr uint32_t kTraitErratic = 0x200000;
constexpr uint32_t kTraitTurnsAround = 0x400000;
constexpr uint32_t kTraitBigTeeth = 0x800000;
constexpr uint32_t kTraitTailWag = 0x1000000;

// One attachment of a part to the torso.
struct JointSpec {
    uint8_t enabled;
    float x, y;            // anchor on the torso
    float angle;           // rest angle of the part, degrees
    float partScale;       // size factor for the leg builder (part kind 1)
    int32_t partKind;      // 1 leg, 2 arm, 3 tail, 4 neck; others as the genes give
    int32_t signalRow;     // gait grid row this part reports into
    int32_t reactRow[2];   // grid row read for a reversal out of direction 0 / 1
    int32_t reactColumn[2];
    int32_t jointKind;     // 0 limited revolute, 1 free revolute, 2 sliding
    uint8_t noLimit;
    float lowerLimit, upperLimit; // degrees (sliding: distance)
    float breakForce;      // 0 never breaks
    uint8_t neckFlag;
    float swingRange;      // 180 on tail, leg and arm joints, 0 on the neck
};

// What sits at a part's free end.
struct EndSpec {
    uint8_t present;
    uint8_t headFollowsNeck; // neck only: the head is not turned back by angle
    uint8_t jointedFoot;     // legs only: the foot is a limb on a joint of its own
    float angle;             // neck only: the head's counter-rotation
    int32_t endKind;         // 5 foot, 6 hand, 7 head, 0 nothing
};

// Shape and motor of one part kind.
struct PartSpec {
    int32_t shapeKind; // 0 no part
    float width, length;
    float bend;        // slant of the lower end
    int32_t variant;   // leg: 4 one-piece (wheel) leg; tail: 1 segmented
    int32_t segments;  // tail segments beyond the first
    int32_t reserved[2];
    float motorTorque[2]; // direction 0, direction 1
    float motorSpeed[2];
    float stripeFraction;
    int32_t tipColour; // colour slots (indices into Phenotype::colours)
    int32_t colour;
    int32_t stripeColour;
    float kneeLower, kneeUpper; // both 0: no knee
    EndSpec end;
};

// Feet of the legs and hands of the arms.
struct FootSpec {
    uint8_t present;
    uint8_t reversed;  // points the other way
    int32_t kind;      // 4 a ball (wheel) foot
    float width;       // top
    float length;      // sole
    float height;
    uint8_t flush;     // aligned with the limb's back edge instead of centred
    float step;        // non-zero makes a two-step foot
    float stepScale;
    int32_t colour;    // colour slot
    uint8_t whiteTip;  // the lower piece takes colour slot 19
};

// The head: 41 four-byte values, in the order the head builder reads them.
struct HeadSpec {
    float length;
    float height;
    uint8_t headFlag103;
    int32_t colour;
    int32_t headKind197;
    int32_t faceColour;
    int32_t colourVariant;
    uint8_t headFlag109;
    int32_t headKind108;
    float eyeX;
    float eyeY;
    float eyeSize;
    float eyeRadius;
    float pupilRadius;
    float headParam116;
    float headParam117;
    int32_t headKind118;
    int32_t headKind119;
    float headParam120;
    float headParam121;
    float reserved20;
    float headParam122;
    float headParam123;
    float headParam124;
    float headParam125;
    int32_t teethKind;
    float jawLength;
    float jawDepth;
    float mouthLevel;
    uint8_t upperTeeth, lowerTeeth;
    float jawReach;
    float tongueLength;
    int32_t tongueSegments;
    int32_t reserved33;
    int32_t headKind135;
    uint8_t headFlag136;
    float headParam138;
    float headParam137;
    float headParam139;
    int32_t ornamentPlacement;
    float ornamentOffset;
};

// One branching head ornament (antlers, horns, crests): 22 values in the order
// the branch builder reads them.
struct OrnamentSpec {
    float size;            // 0
    float length;          // 1
    float taper;           // 2
    float tip;             // 3
    float spread;          // 4
    int32_t mode;          // 5
    float density;         // 6
    int32_t colour;        // 7, colour slot
    int32_t tipColour;     // 8, colour slot
    int32_t depthLimitA;   // 9
    int32_t depthLimitB;   // 10
    uint8_t mirror;        // 11
    float angleA;          // 12
    float angleB;          // 13
    float angleJitter;     // 14
    float widthFactorA;    // 15
    float widthFactorB;    // 16
    float lengthFactorA;   // 17
    float lengthFactorB;   // 18
    float branchHeightA;   // 19
    float branchHeightB;   // 20
    int32_t sideMask;      // 21
};

// Parameters of GeneratePattern for the torso's coat grid.
struct CoatPatternSpec {
    float rampX;
    float bandEdge;
    uint8_t bandInLayerB;
    float stripeX;
    float stripeY;
    int32_t stripeOn;
    int32_t stripeOff;
    float noiseA;
    float noiseB;
    int32_t cellSize;
};

struct Phenotype {
    float torsoLength;
    float torsoHeight;
    float upperLength, upperHeight; // upright fore-body box; 0 unless loci 9 and 10 both set
    float bellySize;
    float cornerCut;
    int32_t bellyKind;
    int32_t crestKind;   // 0 none
    float crestSize;
    uint8_t crestAltColour;
    float humpSize;
    float reserved0;
    float footExtent;
    JointSpec tailJoint;
    int32_t legPairs;
    JointSpec legJoint;
    int32_t reserved1;
    JointSpec armJoint;
    JointSpec extraJointA, extraJointB;
    JointSpec neckJoint;
    PartSpec legPart, armPart, tailPart, neckPart;
    FootSpec legFoot, armFoot;
    HeadSpec head;
    OrnamentSpec ornamentA, ornamentB;
    int32_t coatSwapColour; // slot the coat grid exchanges with slot 0 (0 none)
    uint32_t colours[kBodyColourCount]; // packed, red in the low byte, alpha 255
    CoatPatternSpec coatPattern;
    int32_t coatGridWidth, coatGridHeight;  // each at most kMaxCoatGridSide
    uint8_t signalAnd[kSignalColumns];
    uint32_t traits;
    uint8_t omnivore;
    int32_t traitExtra;
    float staminaMax;
    int32_t lifespan; // years
    int32_t genomeHash;

    // 2 arm, 3 tail, 4 neck, anything else the leg.
    PartSpec* PartSpecFor(int partKind);
    const PartSpec* PartSpecFor(int partKind) const;
};

// A gene table with a zero or huge torso gene would ask for a coat grid of billions
// of cells; no real body comes near this many cells a side.
constexpr int kMaxCoatGridSide = 128;

// out must be zero-filled by the caller (Phenotype{} does it).
void ExpressPhenotype(Phenotype* out, const Genome* genome);

// The head builder's colour-slot choice for a head colour slot and variant.
int VariantColourIndex(int slot, int variant);

#!/usr/bin/env python3
"""Writes the genome content: source/GeneEnum.h, data/genes.xml and data/pop.xml.

Every locus has four allele values. Allele 0 is the base horse; the other three
are variants that populations, mutation and breeding bring in. Every value of
every locus is safe on its own and with any allele of any other locus: sizes stay
positive, integers stay in their ranges, joint limits never invert and the gait
signals always point at a row a limb writes and a column that gets set.

Run from the repository root:  python3 tools/genome_content.py
"""
import os

# (name, [allele 0, 1, 2, 3]) in locus order. Comments say what the locus feeds.
LOCI = [
    # Torso: size, shape, belly, crest (the mane) and hump.
    ("TorsoSize", [1.0, 0.8, 1.2, 0.6]),
    ("TorsoAspectA", [0.75, 0.5, 1.0, 0.35]),
    ("TorsoAspectB", [1.0, 0.8, 2.3, 0.6]),     # 2: the horse's barrel on an upright-ratio torso
    ("BodyScaleA", [0, 0.05, 0.15, -0.3]),
    ("BodyScaleB", [0, 0.05, 0.2, -0.3]),
    ("TorsoDepth", [1.0, 1.2, 0.8, 0.7]),
    ("TorsoBulk", [1.0, 1.1, 0.9, 1.2]),      # code 3 also cuts the front corner
    ("TorsoMass", [1.0, 1.15, 0.85, 1.3]),
    ("Muscle", [0.4, 0.48, 0.32, 0.6]),        # motor torque: stronger legs flip the torso
    ("UprightA", [0, 0, 1, 1]),
    ("UprightB", [0, 0, 0, 1]),
    ("LimbAngle", [0, 5, -5, 10]),
    ("LimbInset", [0.05, 0.1, 0.25, 0.05]),    # legs near the ends: a wide stance
    ("LimbInsetExtra", [0.05, 0.1, 0, 0.05]),  # code 3 moves the hind leg in
    ("BellySize", [0, 0.1, 0.2, 0.3]),
    ("BellyKind", [0, 2, 1, 0]),               # 1 udder, 2 round belly
    ("CrestKind", [1, 0, 2, 1]),               # the mane along the back
    ("CrestSize", [0.15, 0.1, 0.25, 0.4]),     # 3 on both copies: one round dome
    ("HumpSize", [0, 0, 0.15, 0.2]),
    ("Pace", [0.3, 0.4, 0.25, 0.5]),           # motor speed and stamina
    ("JointStrength", [0, 0, 0, 0]),           # break force: joints never break
    # Tail.
    ("TailJointPart", [3, 3, 3, 3]),
    ("TailShape", [1, 1, 2, 1]),               # 2 a second tail
    ("TailBase", [1.0, 0.8, 1.3, 0.5]),
    ("TailLength", [1.0, 0.7, 1.4, 0.4]),
    ("TailWidth", [0.15, 0.25, 0.1, 0.4]),
    ("TailAngle", [35, 25, 50, 15]),
    ("TailJointKind", [0, 0, 0, 1]),
    ("TailLimitSwitch", [1, 1, 1, 0]),
    ("TailSpeed", [1.0, 0.5, 2.0, 1.5]),
    ("TailSwing", [30, 20, 45, 25]),
    ("TailVariant", [1, 5, 2, 6]),             # 5 stub, 2 triangle, 6 letter chain (no mutation reaches code 3)
    ("TailOnTop", [0, 0, 1, 0]),
    ("TailSegments", [2, 1, 3, 6]),
    # Hind legs.
    ("LegJointPart", [1, 1, 1, 3]),
    ("LegShape", [1, 1, 2, 1]),                # 2 a short square leg
    ("LegLength", [1.2, 1.0, 1.5, 0.5]),
    ("LimbLengthA", [0.1, 0.2, 0, 0.3]),
    ("LimbLengthB", [0.05, 0.15, 0, -0.2]),
    ("LegThickness", [1.5, 1.8, 1.2, 2.5]),
    ("LegFootSwitch", [1, 1, 1, 0]),
    ("LegJointKind", [0, 0, 2, 1]),            # 2 sliding, 1 free
    ("LegSwing", [20, 25, 30, 15]),
    ("LegSwingCentre", [5, 0, -5, 10]),
    ("LegSwingMode", [0, 0, 0, 2]),            # 2 splayed
    ("LegWheel", [0, 0, 0, 1]),
    ("LegPairs", [1, 1, 2, 6]),
    ("LegBend", [0, 0.1, -0.1, 0.2]),
    ("LegWidthOverride", [0, 0, 0, 0.3]),
    ("LimbFree", [0, 0, 0, 0]),
    ("LegKnee", [0, 0, 1, 0]),
    ("LegKneeLower", [-30, -20, -45, -3]),
    ("LegKneeUpper", [10, 20, 0, 30]),
    # Front limbs: legs on a horse (part 1), arms on people (part 2).
    ("ArmJointPart", [1, 2, 2, 3]),
    ("ArmShape", [1, 1, 2, 1]),
    ("ArmLength", [1.0, 0.8, 1.2, 0.6]),
    ("Unused56", [0, 0, 0, 0]),
    ("Unused57", [0, 0, 0, 0]),
    ("ArmThickness", [1.5, 1.2, 1.0, 2.0]),
    ("ArmHandSwitch", [1, 1, 0, 1]),
    ("ArmJointKind", [0, 0, 2, 1]),
    ("ArmSwing", [15, 25, 20, 30]),
    ("ArmSwingCentre", [25, 5, -5, 0]),        # front legs reach forward under the chest and head
    ("ArmAngle", [0, 5, -5, 10]),
    ("ArmBend", [0, 0.1, -0.1, 0.2]),
    ("ArmScale", [1.0, 1.0, 0.9, 1.1]),
    ("ArmKnee", [0, 0, 1, 0]),
    ("ArmKneeRange", [30, 20, 45, 60]),
    # Two extra attachments (arms of upright bodies).
    ("ExtraPart", [0, 0, 2, 2]),
    ("ExtraHeight", [0.3, 0.2, 0.4, 0.5]),
    ("ExtraAngle", [90, 70, 110, 45]),
    ("ExtraMode", [0, 1, 3, 2]),
    # Neck.
    ("NeckJointPart", [4, 4, 4, 3]),
    ("NeckShape", [1, 1, 2, 1]),               # 2 no neck
    ("NeckLength", [0.4, 0.25, 0.8, 0.1]),
    ("NeckBase", [0.6, 0.4, 0.9, 0.2]),
    ("NeckWidth", [1.4, 1.0, 1.8, 0.8]),
    ("NeckAngleA", [30, 20, 45, 0]),
    ("NeckAngleB", [15, 10, 0, 30]),
    ("NeckJointKind", [0, 0, 0, 1]),
    ("NeckSwing", [15, 10, 25, 5]),
    ("NeckSwingCentre", [0, 5, -5, 10]),
    ("NeckHeight", [0.15, 0.3, 0, 0.5]),
    ("NeckFront", [0, 0, 0.5, 0.9]),
    ("NeckLimitSwitch", [1, 1, 1, 0]),
    ("NeckSpeed", [0.5, 1.0, 0.3, 1.5]),
    # Feet of the legs, hands of the arms.
    ("FootSwitch", [1, 1, 0, 1]),
    ("FootToe", [0, 0.1, 0.3, 0.05]),
    ("FootToeExtra", [0, 0.1, 0.2, 0]),
    ("FootHeight", [0.15, 0.1, 0.2, 0.08]),
    ("FootExtent", [0, 1.3, 2, 5]),            # 1: a hoof's toe, which keeps a runner on its feet
    ("FootWheel", [0, 0, 0, 1]),
    ("FootReversed", [0, 0, 1, 0]),
    ("HandSwitch", [0, 0, 1, 1]),
    ("HandWidth", [0.05, 0.1, 0, 0.15]),
    ("HandHeight", [0.15, 0.1, 0.2, 0.25]),
    ("HandStep", [0, 0, 0.5, 1.0]),
    # Head.
    ("HeadSizeA", [0.55, 0.45, 0.7, 0.35]),
    ("HeadSizeB", [0.55, 0.45, 0.7, 0.35]),
    ("HeadLength", [0, 0.1, 0.2, -0.2]),
    ("HeadHeight", [0, 0.1, 0.2, -0.2]),
    ("HeadAspectAlt", [2, 1, 3, 1.5]),
    ("HeadAspect", [2.0, 1.0, 3.0, 0]),
    ("HeadEyeFill", [0, 0, 1, 0]),
    ("HeadScaleA", [1, 1.1, 0.8, 1.3]),
    ("HeadScaleB", [1, 1.1, 0.9, 0.7]),
    ("HeadLoose", [0, 0, 1, 0]),
    ("BreedSwitch", [0, 0, 0, 0]),             # codes only: 1 on both copies
    ("EyeRound", [1, 1, 0, 1]),
    ("EyeForm", [0, 0, 1, 2]),                 # 2 headlights
    ("EyeX", [0.65, 0.5, 0.8, 0.3]),
    ("EyeY", [0.1, 0.05, 0.15, 0.2]),
    ("EyeSize", [0.14, 0.12, 0.2, 0.3]),
    ("EyeRadius", [0.7, 0.6, 0.8, 1.0]),
    ("PupilSize", [0.5, 0.4, 0.6, 0.7]),
    ("PupilSwitch", [1, 1, 0, 1]),
    ("BrowSize", [0, 0, 1.2, 1.5]),
    ("BrowAngle", [0, 10, -10, 20]),
    ("EarForm", [1, 1, 2, 1]),                 # 2 drooping
    ("EarKind", [2, 2, 1, 0]),                 # 2 pointed, 1 rounded, 0 none
    ("EarSwing", [0, 0, 30, 200]),
    ("EarInset", [0.3, 0.2, 0.5, 0]),
    ("EarWidth", [0.18, 0.2, 0.25, 0.3]),
    ("EarHeight", [1.5, 1.2, 3.0, 0.8]),
    ("EarTip", [0.5, 0.3, 0.7, 1.0]),
    ("EarInner", [0, 0.04, 0.05, 0.03]),
    ("TeethKind", [0, 1, 2, 3]),               # 3 meat eater
    ("JawSwitch", [1, 1, 0, 1]),
    ("MouthLevel", [0.55, 0.5, 0.7, 0.4]),
    ("JawSize", [0.25, 0.2, 0.35, 0.07]),      # 3: a mouth closed at rest
    ("JawReach", [0, 0, 0.03, 0.08]),
    ("UpperTeethA", [0, 0, 1, 1]),
    ("UpperTeethB", [0, 1, 0, 1]),
    ("TongueLength", [0, 0, 0.5, 0.8]),
    ("TongueSegments", [0, 0, 1, 2]),
    ("NoseKind", [1, 1, 3, 2]),
    ("NoseBack", [0, 0, 1, 0]),
    ("NoseDrop", [0.3, 0.2, 0.5, 0]),
    ("NoseSize", [0.12, 0.1, 0.14, 0.2]),
    ("NostrilSize", [0.5, 0.4, 0.8, 0]),
    # Head ornaments: antlers (A) and horns (B).
    ("OrnamentSwitch", [0, 0, 1, 1]),
    ("OrnamentPlacement", [0, 0, 1, 2]),
    ("OrnamentSize", [0.3, 0.15, 0.5, 0.2]),
    ("OrnamentLength", [0.6, 0.4, 1.0, 0.3]),
    ("OrnamentTaper", [0.5, 0.3, 0.8, 0.2]),
    ("OrnamentTip", [0, 0, 0.5, 1]),
    ("OrnamentColour", [2, 1, 4, 3]),          # also the mane's colour slot
    ("OrnamentTipColour", [1, 3, 5, 9]),
    ("OrnamentTipSwitch", [0, 0, 1, 1]),
    ("OrnamentDepthA", [0, 1, 2, 3]),
    ("OrnamentDepthB", [0, 1, 2, 3]),
    ("OrnamentMirror", [0, 1, 0, 1]),
    ("OrnamentSides", [3, 1, 2, 3]),
    ("OrnamentLengthFactor", [0.6, 0.5, 0.7, 0.8]),
    ("OrnamentWidthFactor", [0.6, 0.5, 0.7, 0.8]),
    ("OrnamentAngleA", [30, 45, 20, 60]),
    ("OrnamentAngleB", [-30, -45, -20, -60]),
    ("OrnamentJitter", [0, 5, 10, 0]),
    ("OrnamentBranchA", [0.5, 0.4, 0.6, 0.7]),
    ("OrnamentBranchB", [0.7, 0.6, 0.8, 0.5]),
    ("HornSwitch", [0, 0, 1, 1]),
    ("HornSize", [0.2, 0.15, 0.3, 0.6]),
    ("OrnamentOffset", [0, 0.2, -0.2, 0.5]),
    ("HornLength", [2, 1.5, 3, 1]),
    ("HornTaper", [0.6, 0.5, 0.8, 0.3]),
    ("HornTip", [0, 0, 0.5, 1]),
    ("HornAlt", [0, 0, 0, 0]),
    ("HornSpread", [0, 1, 2, 0.5]),
    ("HornLengthA", [0.5, 0.4, 0.6, 0.7]),
    ("HornLengthB", [0.5, 0.4, 0.6, 0.7]),
    ("HornAngleA", [20, 30, 45, 10]),
    ("HornAngleB", [-20, -30, -45, -10]),
    ("HornJitter", [0, 5, 10, 0]),
    ("HornMirror", [0, 1, 1, 0]),
    ("HornBranch", [0.5, 0.4, 0.6, 0.7]),
    # Colours, colour slots and coat pattern.
    ("CoatBase", [0, 1, 2, 3]),
    ("CoatPaint", [0, 0, 1, 0]),
    ("CoatKind", [0, 1, 2, 3]),
    ("CoatShade", [0, 1, 2, 3]),
    ("CoatTint", [0, 1, 1, 0]),
    ("CoatPick", [0.2, 0.5, 0.8, 0.4]),
    ("MarkColour", [0, 0, 1, 2]),
    ("MarkYellow", [0, 1, 0, 0]),
    ("ShadeA", [0, 0, 0, 0]),                  # codes only
    ("ShadeB", [0, 0, 0, 0]),                  # codes only
    ("SwapBodyMark", [0, 0, 1, 0]),
    ("SwapMarks", [0, 1, 0, 0]),
    ("Grey", [0, 0, 1, 0]),
    ("GreyAll", [0, 0, 1, 0]),
    ("Hue", [30, 0, 120, 198]),
    ("Spot", [0, 2, 3, 1]),
    ("HoofColour", [0, 2, 1, 3]),
    ("Stripes", [0, 0, 1, 1]),
    ("LimbColour", [0, 0, 1, 2]),
    ("FaceColour", [0, 0, 1, 2]),
    ("Points", [0, 0, 1, 2]),
    ("HoofPaint", [1, 1, 0, 1]),
    ("HeadKind", [0, 0, 2, 1]),
    ("HeadColourVariant", [0, 1, 2, 0]),
    ("TailColour", [2, 2, 1, 0]),
    ("CoatRamp", [0, 0.3, 0.6, 1.0]),
    ("CoatBand", [0.35, 2.0, 0.45, 0.8]),      # also where the tail sits (1: no band)
    ("CoatStripeX", [0, 0, 1.0, 0.5]),
    ("CoatStripeY", [0, 0, 1.0, 0.5]),
    ("CoatNoiseA", [0, 0.5, 1.0, 0.3]),
    ("CoatNoiseB", [0, 0.05, 0.5, 0.3]),
    ("CoatCell", [2, 3, 1, 4]),
    # Traits, diet and lifespan.
    ("BigTeeth", [0, 0, 1, 0]),
    ("Gallop", [0, 1, 2, 0]),                  # 1 false starts, 2 doubled stride
    ("Kick", [0, 0, 0, 0]),                    # codes only
    ("Smart", [0, 0, 1, 0]),
    ("Omnivore", [0, 0, 1, 1]),
    ("TraitExtra", [0, 1, 2, 3]),              # the build: the island weighs a body as 1 + this times its mass
    ("Lifespan", [16, 12, 20, 8]),
    ("Limp", [0, 0, 1, 2]),
    ("Sleeper", [0, 0, 1, 0]),
    ("Cure", [0, 0, 0, 0]),                    # codes only
    ("TailWag", [0, 0, 1, 0]),
    ("JointLimitScale", [0, 0, 1.2, 0.8]),
    # Gait signals. The hind leg reverses at its own ends (or after a pause);
    # front limbs follow the hind leg, in step (a bound) or half a stride behind; the tail
    # swings on its own; the neck nods only with its variant alleles.
    ("LegSignalRow", [1, 1, 1, 1]),
    ("LegReactRowA", [1, 1, 1, 1]),
    ("LegReactColumnA", [1, 4, 1, 4]),
    ("LegReactRowB", [1, 1, 1, 1]),
    ("LegReactColumnB", [2, 4, 2, 4]),
    ("ArmSignalRow", [2, 2, 2, 2]),
    ("ArmReactRowA", [1, 1, 1, 1]),
    ("ArmReactColumnA", [1, 2, 1, 2]),
    ("ArmReactRowB", [1, 1, 1, 1]),
    ("ArmReactColumnB", [2, 1, 2, 1]),
    ("TailSignalRow", [3, 3, 3, 3]),
    ("TailReactRowA", [3, 3, 3, 3]),
    ("TailReactColumnA", [1, 4, 1, 4]),
    ("TailReactRowB", [3, 3, 3, 3]),
    ("TailReactColumnB", [2, 4, 2, 4]),
    ("NeckSignalRow", [4, 4, 4, 4]),
    ("NeckReactRowA", [0, 4, 0, 4]),
    ("NeckReactColumnA", [1, 1, 1, 1]),
    ("NeckReactRowB", [0, 4, 0, 4]),
    ("NeckReactColumnB", [2, 2, 2, 2]),
    ("SignalCoupling", [0, 0, 0, 0]),
]
assert len(LOCI) == 240, len(LOCI)
INDEX = {name: i for i, (name, _) in enumerate(LOCI)}
assert len(INDEX) == 240
# Spot checks that the list keeps its loci where the expression reads them.
for name, locus in [("Muscle", 8), ("Pace", 19), ("TailVariant", 31), ("LegPairs", 46),
                    ("ArmKneeRange", 67), ("NeckSpeed", 85), ("HandStep", 96), ("HeadLength", 99),
                    ("BreedSwitch", 107), ("TeethKind", 126), ("NostrilSize", 139), ("OrnamentOffset", 162),
                    ("HornBranch", 174), ("Hue", 189), ("CoatCell", 206), ("Lifespan", 213),
                    ("JointLimitScale", 218), ("LegSignalRow", 219), ("NeckSignalRow", 234)]:
    assert INDEX[name] == locus, (name, INDEX[name], locus)

LETTERS = "GATC"
PERMS = ["GATC", "ATCG", "TCGA", "CGAT", "GTAC", "ACTG", "TGCA", "CAGT", "GCTA", "AGCT", "TAGC", "CTGA"]


def letters_for(locus):
    return PERMS[(locus * 7 + locus // 12) % len(PERMS)]


def scaled(values):
    if all(float(v).is_integer() for v in values):
        return 1, [int(v) for v in values]
    return 1000, [int(round(v * 1000)) for v in values]


def gene_enum():
    lines = ["// Gene names in locus order: the game rebuilds genes.dat from this file",
             "enum GeneEnum {"]
    lines += ["G_%s," % name for name, _ in LOCI]
    lines += ["};", ""]
    return "\r\n".join(lines)


def genes_xml():
    out = ["<exp>"]
    for i, (name, values) in enumerate(LOCI):
        s, stored = scaled(values)
        out.append('    <gene name="%s" m="100" s="%d" g0="%d" g1="%d" g2="%d" g3="%d" n="%s" />'
                   % (name, s, stored[0], stored[1], stored[2], stored[3], letters_for(i)))
    out.append("</exp>")
    return "\n".join(out) + "\n"


# Populations. Each maps a locus name to {allele: weight code}; code 1 is the most
# likely (weight 20), code 20 the least (weight 1). Loci not named are inherited.
def fix(allele):
    return {allele: 1}


# Horse coats: one colour for head, neck, body and legs. Base 1 and 2 give
# chestnuts and dark bays, base 0 duns, palominos and creams; a painted coat
# with leg stripes gives bay points (black cannons, tail and muzzle); grey and
# pinto patches come on top of any of them.
HORSE_COLOURS = {
    "CoatKind": fix(0), "CoatShade": fix(0), "CoatTint": fix(0),
    "CoatBase": {0: 16, 1: 11, 2: 1},    # the lower code shows: golden and cream are the rarer
    "CoatPick": {0: 1, 1: 10, 2: 12},
    "CoatPaint": {0: 5, 2: 1},           # bay points
    "Stripes": fix(2),
    "MarkColour": fix(0), "MarkYellow": fix(0),
    "FaceColour": fix(0), "Points": fix(0), "LimbColour": fix(0),
    "SwapBodyMark": fix(0), "SwapMarks": fix(0),
    "Grey": {0: 1, 2: 10},
    "GreyAll": fix(0),
    "Spot": fix(2),                      # the nose in the coat's colour: no dog's nose
    "HoofColour": fix(1),                # black hooves, dark even under a dark brown coat
    "ShadeA": {1: 1, 2: 6},
    "ShadeB": fix(0),
    "Hue": {0: 1, 1: 4},
    "CoatBand": fix(2),                  # a pale belly; the band's height also sets the tail on the rump
    "CoatRamp": fix(0), "CoatNoiseB": fix(0), "CoatStripeX": fix(0), "CoatStripeY": fix(0),
    "CoatNoiseA": {0: 1, 2: 8},          # pinto patches
    "CoatCell": {0: 1, 1: 4},
    "TailColour": {3: 1, 2: 18},         # the coat's own tail (black on bays), now and then a flaxen one
}

# The horse's shape: a deep barrel on legs with a joint part-way down, a neck
# rising forward from the top of the chest, a long head with the mouth shut and
# a thick tail hanging from the rump. The barrel's length comes the way every
# other four-footed kind's does (UprightA 0, whose body flips a short aspect
# into a long one), not from the upright kinds' rule: the island mates horses
# with cows, moose and ducks, and a foal that took its upright gene from one
# parent and its aspect from the other stood on a short, tall barrel and fell.
HORSE_SHAPE = {
    "UprightA": fix(0),
    "TorsoAspectB": fix(3),
    "CrestKind": fix(1),                 # no crest: a mane along the back reads as a dinosaur
    "LegKnee": fix(0), "LegKneeLower": fix(3), "LegKneeUpper": fix(2),  # straight legs: a knee buckles at the race step
    "BellySize": fix(1), "HumpSize": fix(2),  # a rounded belly and rump
    "NeckAngleA": fix(2),
    "HeadSizeB": fix(2), "HeadLength": fix(1), "HeadHeight": fix(1),
    "JawSize": fix(3), "TeethKind": fix(0),
    "NoseBack": fix(2), "NoseDrop": fix(3),  # the nose square sits inside the muzzle
    "TailWidth": fix(1), "TailAngle": fix(1),
}

# The build carries the gait, so the frame is fixed: a barrel drawn small (the
# body scales) on short, thick legs, so that a horse stands about 2.25 units
# tall and its number cloth tops out under 1.5 above its hooves, inside a
# five-lane band at the race track; a heavy neck holds the forehand down
# (without it a runner rears over in the power plant's wheel). The island weighs
# the small body by its build (TraitExtra 3), so a horse is as strong as a big
# animal and has one foal at a time. A short thick tail: with a long or a thin
# one two runners seldom bring the plant's power within a minute.
HORSE_BUILDS = {
    "TorsoSize": fix(2),
    "TorsoDepth": fix(2),
    "TorsoBulk": fix(1),
    "TorsoMass": fix(1),
    "LegLength": fix(3),
    "LegThickness": fix(2),
    "BodyScaleB": fix(3),
    "TraitExtra": fix(3),
    "NeckLength": {0: 1, 1: 6},
    "NeckBase": fix(1),
    "TailLength": fix(0),
    "TailSegments": {0: 1, 1: 8, 2: 8},
    "CrestSize": {0: 1, 1: 6, 2: 8},
    "EarWidth": {0: 1, 1: 8},
}

# The island's horses run with their front legs turning on the ends of the hind
# leg's swing, opposite it (ArmReactColumnA and B 1 or 3), a wider hind swing
# centred under the hip set at the rump's end (LegSwing 1, LegSwingCentre 0,
# LimbInsetExtra 2), legs canted forward, strong legs on a quicker motor
# (Muscle 3, Pace 1: short legs need the faster stride), and front legs with a
# free knee, set forward, on hooves with a toe. Searched with tools/dev/gait_run
# against the race track's race world, the power plant's wheel and a place's
# floor: they walk in every place, run a 25-unit race at about 1.2 units a
# second without a fall, and two of them dropped into the wheel one after the
# other bring the plant's power within a minute.
HORSE_GAIT = {
    "ArmReactColumnA": {1: 1, 3: 1},
    "ArmReactColumnB": {1: 1, 3: 1},
    "LegSwing": fix(1),
    "LegSwingCentre": fix(0),
    "LimbLengthA": fix(1), "LimbLengthB": fix(2),
    "Muscle": fix(3),
    "Pace": fix(1),
    "BodyScaleA": fix(3),
    "LimbAngle": fix(1), "LimbInsetExtra": fix(2),
    "ArmAngle": fix(3), "ArmKnee": fix(1), "ArmKneeRange": fix(2),
    "FootExtent": fix(1), "FootHeight": fix(2), "FootToe": fix(1),
}

# The island horses' leg timing and firmer muscle carries other long-legged
# four-footed kinds down the race track too (a crawler holds a race for minutes):
# measured with tools/dev/gait_run, cows, giraffes, moose and tigers run a
# 25-unit race at 0.7 to 1.6 units a second with it and stay on their feet.
FOUR_FOOTED_GAIT = {
    "ArmReactColumnA": {1: 1, 3: 1},
    "ArmReactColumnB": {1: 1, 3: 1},
    "LegSwing": fix(0),
    "LegSwingCentre": fix(3),
    "Muscle": fix(3),
    "ArmAngle": fix(1), "ArmKnee": fix(1), "ArmKneeRange": fix(2),
}

# Racers are the island's horses bred for the track: the plain horses' own
# frame and gait, so that a racer crossed with a caught horse (the stables
# breed from what they capture, and the island mates them) walks as both
# parents do; on a frame of its own a racer's foals mix legs, barrels and leg
# motors that were never searched together, and half of them stall. What makes
# a racer is its race traits. Kickers and false starters are rare. No bay
# points: the painted coat makes a fast starter, whose legs take their full
# stride at the gate without a run-up. A barrel a size smaller than the plain
# horses' keeps a kicker's number cloth inside a five-lane band as it bucks, on
# the plain horses' short thick tail, whose weight behind steadies it. The
# island weighs a racer by its drawn body alone (no build), as it did the
# racer's lighter frame.
RACER = {
    "TorsoSize": fix(1),
    "TraitExtra": fix(0),
    "CoatPaint": fix(0),
    "Gallop": {0: 1, 1: 14, 2: 18},
    "Kick": {0: 1, 1: 18, 2: 18},
    "Sleeper": {0: 1, 2: 18},
    "Limp": {0: 1, 2: 18},
    "Lifespan": {0: 1, 1: 6, 2: 6},
}

# Odd horses: every shape and colour varies, but the body stays a horse's.
CRAZY = {
    "TorsoAspectA": {0: 1, 1: 6, 2: 4},
    "BodyScaleA": {0: 1, 1: 4, 3: 8},
    "TorsoBulk": {0: 1, 3: 6},
    "HumpSize": {0: 1, 2: 4, 3: 6},
    "LegShape": {0: 1, 2: 10},
    "LegBend": {0: 1, 1: 4, 2: 4, 3: 6},
    "LegKnee": {0: 1, 2: 4},
    "LegSwing": {0: 1, 1: 3, 2: 3, 3: 3},
    "LegSwingMode": {0: 1, 3: 8},
    "ArmScale": {0: 1, 2: 4, 3: 4},
    "ArmKnee": {0: 1, 2: 6},
    "TailShape": {0: 1, 2: 6},
    "TailVariant": {0: 1, 1: 5, 2: 6},
    "TailWidth": {0: 1, 1: 3, 2: 3, 3: 6},
    "NeckAngleA": {0: 1, 1: 3, 2: 4, 3: 6},
    "NeckWidth": {0: 1, 1: 4, 2: 4, 3: 4},
    "HeadLength": {0: 1, 3: 4},          # longer heads would read as moose
    "HeadHeight": {0: 1, 1: 3, 2: 6},
    "HeadScaleA": {0: 1, 1: 3, 2: 4},
    "EyeSize": {0: 1, 1: 4, 2: 4},
    "EyeForm": {0: 1, 1: 8},
    "BrowSize": {0: 1, 2: 6, 3: 8},
    "EarKind": {0: 1, 2: 6, 3: 10},
    "EarHeight": {0: 1, 1: 4, 3: 6},
    "NoseKind": {0: 1, 2: 6, 3: 6},
    "TeethKind": {0: 1, 1: 4, 2: 6},
    "UpperTeethA": {0: 1, 2: 4},
    "CoatPaint": {0: 1, 2: 8},
    "Stripes": {0: 1, 2: 6},
    "CoatStripeY": {0: 1, 3: 8},
    "CoatNoiseB": {0: 1, 1: 6},
    "LimbColour": {0: 1, 1: 4, 2: 8},
    "SwapMarks": {0: 1, 1: 8},
    "SwapBodyMark": {0: 1, 2: 10},
}

# Crazy horses on the island keep the plain horses' small frame and hind
# swing, a slim barrel a size smaller than theirs and straight, slightly bent
# legs: odd frames and swings fall or stall on the race track and stand their
# number cloths out of the lane, and the odd neck and tail a crazy horse draws
# can tip its barrel up past a five-lane band.
CRAZY_FRAME = {
    "LegSwing": fix(1), "TorsoSize": fix(0), "BodyScaleA": fix(3), "TorsoAspectA": fix(0), "TorsoBulk": fix(3),
    "TorsoMass": fix(0),
    "LegShape": fix(0), "LegKnee": fix(0), "LegBend": fix(1), "ArmScale": fix(0),
}


def merged(*parts):
    out = {}
    for part in parts:
        out.update(part)
    return out


HUMAN = {
    "UprightA": fix(2),              # upright torso, head on top
    "TorsoAspectA": fix(3), "TorsoAspectB": fix(3), "TorsoSize": fix(1),
    "TorsoDepth": fix(0),
    "BodyScaleA": fix(3), "BodyScaleB": fix(0),
    "CrestKind": fix(1), "TailShape": fix(0), "TailJointPart": fix(0),
    "LegLength": fix(0), "LegThickness": fix(2), "LegFootSwitch": fix(0), "LimbInset": fix(3),
    "LimbInsetExtra": fix(2),
    "FootToe": fix(1), "FootHeight": fix(1), "FootExtent": fix(0), "HoofPaint": fix(2),
    "ExtraPart": fix(2), "ExtraMode": fix(1), "ExtraHeight": fix(1), "ExtraAngle": fix(0),
    "ArmJointPart": fix(0),          # the second leg
    "HandSwitch": fix(2),
    "NeckShape": fix(2), "NeckFront": fix(2),
    "HeadAspect": fix(1), "HeadSizeA": fix(1), "HeadSizeB": fix(1),
    "EarKind": fix(1), "EarForm": fix(0), "EarWidth": fix(1), "EarHeight": fix(1),
    "NoseKind": fix(2), "NoseSize": fix(1),
    "FaceColour": fix(2),            # skin on the face
    "ShadeA": {0: 1, 1: 1, 2: 1, 3: 2}, "ShadeB": fix(0),
    "CoatKind": {1: 1, 2: 1, 3: 1}, "CoatTint": fix(1),
    "CoatBase": {0: 1, 1: 1, 2: 1},
    "MarkColour": {0: 1, 2: 1, 3: 1},
    "BrowSize": fix(2),
    "Smart": fix(2), "Omnivore": fix(2), "TeethKind": fix(1), "UpperTeethA": fix(2), "UpperTeethB": fix(1),
    "Lifespan": fix(2),
}

# People walk on two legs set wide apart on a square torso, the legs a little
# bent and splayed out from the hips (a narrow upright body on legs under it
# topples at every step), the second leg turning at the first one's ends,
# opposite it. Searched with tools/dev/gait_run and gait_genes: about 0.65
# units a second over a 25-unit race, none of 30 over, and they walk in every
# place. The light torso lets the patient's tip put her over into her bed. The
# jockeys nested here and the leprechauns keep HUMAN's own frame.
HUMAN_GAIT = {
    "TorsoAspectA": fix(0), "TorsoAspectB": fix(0), "TorsoBulk": fix(1), "TorsoMass": fix(0),
    "LegThickness": fix(0), "LegKnee": fix(0), "LegBend": fix(1),
    "LegSwingMode": fix(3), "LimbAngle": fix(3), "LimbInsetExtra": fix(2),
    "LegSwing": fix(0), "LegSwingCentre": fix(1),
    "ArmReactColumnA": fix(0), "ArmReactColumnB": fix(1),
    "FootExtent": fix(1), "FootHeight": fix(2), "FootToe": fix(1),
}

# A person's own frame for the loci their gait replaces (an unset locus is allele 0).
HUMAN_FRAME = {gene: HUMAN.get(gene, fix(0)) for gene in HUMAN_GAIT}

POPULATIONS = [
    ("horse", merged(HORSE_COLOURS, HORSE_BUILDS, HORSE_SHAPE, HORSE_GAIT), [
        ("fest horse", RACER, []),
        ("wild horse", {"TraitExtra": fix(2), "CoatBase": {0: 1, 1: 1, 2: 1}}, []),
        ("pony", {"TraitExtra": fix(2), "Muscle": fix(1), "NeckBase": fix(1), "CrestSize": fix(2)}, []),
        ("crazy horse", merged(CRAZY, CRAZY_FRAME), []),
    ]),
    ("human", merged(HUMAN, HUMAN_GAIT), [
        # Jockeys ride and never run: they keep the upright frame they sit in the saddle with.
        ("jockey", merged(HUMAN_FRAME, {"TorsoSize": fix(3), "BodyScaleB": fix(3), "LegLength": fix(3),
                                        "CoatKind": {1: 1, 2: 1}, "CoatTint": fix(1)}), []),
    ]),
    ("moose", merged(FOUR_FOOTED_GAIT, {"HeadAspect": fix(2), "OrnamentSwitch": fix(2), "OrnamentSize": fix(0),
               "OrnamentDepthA": fix(2), "OrnamentDepthB": fix(2), "OrnamentMirror": fix(1),
               "OrnamentColour": fix(1), "CoatBase": fix(2), "TorsoSize": fix(2),
               "CrestKind": fix(1), "MarkColour": fix(0), "TailLength": fix(3)}), []),
    ("impala", {"LegJointKind": fix(2), "ArmJointKind": fix(2), "TorsoSize": fix(1),
                "BodyScaleA": fix(0), "LegThickness": fix(2), "OrnamentSwitch": fix(2),
                "OrnamentSize": fix(1), "OrnamentLength": fix(2), "OrnamentTaper": fix(2),
                "OrnamentDepthA": fix(1), "OrnamentDepthB": fix(0), "OrnamentColour": fix(1),
                "OrnamentBranchA": fix(3), "OrnamentAngleA": fix(1),  # horns that curve back at the top
                "CrestKind": fix(1), "CoatBase": fix(1), "CoatPick": fix(1)}, []),
    ("cow", merged(FOUR_FOOTED_GAIT, {"BellyKind": fix(2), "BellySize": fix(3), "CoatPick": fix(2), "CoatBase": fix(0),
             "TorsoSize": fix(2), "TorsoDepth": fix(1), "LegLength": fix(1), "LegThickness": fix(3),
             "NeckBase": fix(3), "NeckLength": fix(3), "CrestKind": fix(1),
             "CoatNoiseA": fix(2), "CoatCell": fix(3), "HornSwitch": fix(2), "OrnamentSwitch": fix(2),
             "HornSize": fix(1), "OrnamentSize": fix(1), "HornLength": fix(1), "HornMirror": fix(1),
             "OrnamentColour": fix(0), "EarKind": fix(2), "TailSegments": fix(1)}), []),
    ("rabbit", {"EarHeight": fix(2), "EarInner": fix(1), "EarWidth": fix(0), "FootExtent": fix(3),
                "FootHeight": fix(3), "TorsoSize": fix(3), "BodyScaleA": fix(3), "TorsoAspectA": fix(1),
                "LegLength": fix(3), "LegThickness": fix(2), "ArmLength": fix(3), "TailVariant": fix(1),
                "TailWidth": fix(1), "TailAngle": fix(1), "CrestKind": fix(1), "NeckShape": fix(2),
                "CoatPick": {0: 1, 1: 1, 2: 1}, "CoatBase": {0: 1, 1: 1}, "HoofPaint": fix(2),
                "HeadAspect": fix(1), "Gallop": {0: 1, 2: 6}, "TeethKind": fix(1),
                # a longer, lower body on soft legs that reach well forward and
                # back, front paws opposite the hind: it lopes to the line instead
                # of tipping over backwards on its long feet
                "Muscle": fix(2), "LegSwingCentre": fix(2), "ArmSwingCentre": fix(3),
                "ArmReactColumnA": {1: 1, 3: 1}}, []),
    ("car", {"LegWheel": fix(3), "LegFootSwitch": fix(3), "LegJointKind": fix(3), "ArmJointKind": fix(3),
             "LegLength": fix(1), "LegThickness": fix(3), "EyeForm": fix(3), "CoatBand": fix(3),
             "CrestKind": fix(1), "TailLength": fix(3), "TailWidth": fix(1), "TailVariant": fix(1),
             "NeckShape": fix(2), "TorsoAspectA": fix(1), "TorsoDepth": fix(2), "EarKind": fix(3),
             "CoatKind": {1: 1, 2: 1, 3: 1}, "CoatTint": fix(1), "JawSwitch": fix(2), "Pace": fix(3)}, []),
    ("tiger", merged(FOUR_FOOTED_GAIT, {"CoatShade": fix(1), "CoatKind": fix(2), "CoatTint": fix(0), "CoatPick": fix(0),
               "CoatStripeX": fix(2), "CoatNoiseA": fix(1), "TeethKind": fix(3), "UpperTeethA": fix(2),
               "TailSegments": fix(2), "TailWidth": fix(0), "CrestKind": fix(1), "NeckBase": fix(1),
               "NeckLength": fix(1), "EarKind": fix(2), "EarHeight": fix(3), "HeadAspect": fix(1),
               "LegLength": fix(1), "TorsoSize": fix(0), "HoofPaint": fix(2), "FootToe": fix(1)}), []),
    # light for its size: a bear that needs less gets full enough to breed
    # on the four-footed gait with middling legs and front legs set forward: a
    # bear on short legs cannot lift its bulk down the race track
    ("bear", merged(FOUR_FOOTED_GAIT, {"CoatBase": fix(2), "CoatPick": fix(0), "TeethKind": fix(3), "TorsoSize": fix(0),
              "TorsoMass": fix(2), "TorsoAspectA": fix(2), "NeckBase": fix(3), "NeckLength": fix(3),
              "CrestKind": fix(1), "TailVariant": fix(1), "LegThickness": fix(3), "LegLength": fix(1),
              "LimbLengthA": fix(1), "ArmAngle": fix(3),
              "CrestSize": fix(3), "HumpSize": fix(3), "BellySize": fix(2),  # round back, rump and belly
              "CoatBand": fix(1),
              "EarKind": fix(2), "HeadAspect": fix(1), "HoofPaint": fix(2),
              "Lifespan": fix(2)}), []),  # few and slow to breed: they live long
    ("dino", {"TorsoSize": fix(2), "TorsoMass": fix(3), "TorsoBulk": fix(3), "TeethKind": fix(3),
              "UpperTeethA": fix(2), "CrestKind": fix(2), "CrestSize": fix(2), "CoatShade": fix(3),
              "CoatTint": fix(0), "TailLength": fix(2), "TailSegments": fix(2), "LegThickness": fix(3),
              "HeadAspect": fix(2), "EarKind": fix(3), "NeckBase": fix(2)}, []),
    ("giraffe", merged(FOUR_FOOTED_GAIT, {"NeckBase": fix(2), "NeckLength": fix(2), "NeckAngleA": fix(2),
                 # dark brown patches on a tan coat: the coat and its marks swapped
                 "CoatNoiseA": fix(2), "CoatBase": fix(2), "CoatPick": fix(0), "SwapBodyMark": fix(2),
                 # the long body as the other four-footed kinds build theirs, so a
                 # foal of a giraffe and a horse keeps a long barrel
                 "UprightA": fix(0), "TorsoAspectB": fix(3),
                 "CoatBand": fix(1),  # no band: patches all over
                 "LegLength": fix(2),
                 "HornSwitch": fix(2), "OrnamentSwitch": fix(2), "HornSize": fix(1), "OrnamentSize": fix(3),
                 "OrnamentColour": fix(1), "HornTip": fix(3), "CrestKind": fix(1)}), []),
    # a little more leg and the quickest leg motor: a crawl would hold races for minutes
    ("alligator", merged(FOUR_FOOTED_GAIT, {"CoatShade": fix(2), "CoatKind": fix(0), "CoatTint": fix(0), "CoatPick": fix(0),
                   "TorsoAspectA": fix(1), "LegLength": fix(3), "ArmLength": fix(3), "TeethKind": fix(3),
                   "UpperTeethA": fix(2), "HeadAspect": fix(2), "TailLength": fix(2), "TailWidth": fix(1),
                   "TailSegments": fix(2), "NeckShape": fix(2), "CrestKind": fix(1), "EarKind": fix(3),
                   "LimbAngle": fix(3), "HoofPaint": fix(2), "Lifespan": fix(2),
                   "Pace": fix(3), "LimbLengthA": fix(3), "LimbLengthB": fix(1)}), []),
    ("centipede", {"LegPairs": fix(3), "TorsoAspectA": fix(1), "TorsoAspectB": fix(1), "TorsoSize": fix(2),
                   "LegLength": fix(3), "LegThickness": fix(2), "CoatShade": fix(1), "CoatTint": fix(0),
                   "CoatPick": fix(1), "NeckShape": fix(2), "CrestKind": fix(1), "TailShape": fix(0),
                   "EarKind": fix(3), "OrnamentSwitch": fix(2), "OrnamentSize": fix(1),
                   "OrnamentLength": fix(2), "HoofPaint": fix(2)}, []),
    # short legs, but long enough to carry the long body down the track
    ("dachshund", merged(FOUR_FOOTED_GAIT, {"EarForm": fix(2), "EarKind": fix(2), "TeethKind": fix(3), "TongueLength": fix(2),
                   "TailWag": fix(2), "TorsoSize": fix(0), "BodyScaleA": fix(3), "TorsoAspectA": fix(1),
                   "LegLength": fix(1), "LimbLengthA": fix(2), "LimbLengthB": fix(3), "LegThickness": fix(0), "NeckShape": fix(2), "CoatBase": fix(1),
                   "CrestKind": fix(1), "TailSegments": fix(1), "HoofPaint": fix(2), "Omnivore": fix(2),
                   "Pace": fix(3), "LegSwingCentre": fix(0)}), []),
    ("duck", {"FootExtent": fix(2), "FootHeight": fix(1), "FootToe": fix(2), "CoatShade": fix(2),
              "CoatKind": fix(1), "CoatTint": fix(0), "CoatPick": fix(0), 
              "TorsoSize": fix(3), "BodyScaleA": fix(3), "LegLength": fix(3), "LegThickness": fix(2),
              "NeckShape": fix(2), "EarKind": fix(3), "HeadAspect": fix(1), "JawSize": fix(3),
              "TailVariant": fix(2), "CrestKind": fix(1), "HoofPaint": fix(2),
              "LimbInset": fix(2), "LimbInsetExtra": fix(1),  # both legs under the middle: two legs
              "NoseSize": fix(3), "NoseDrop": fix(2), "Spot": fix(3),  # an orange bill
              "ShadeA": fix(3), "ShadeB": fix(1),
              # legs that step opposite each other, firm and a touch bent, on a
              # slightly quicker motor: a waddle that reaches the line upright
              "ArmReactColumnA": {1: 1, 3: 1}, "ArmReactColumnB": {1: 1, 3: 1}, "Muscle": fix(3),
              "LegBend": fix(1), "Pace": fix(1)}, []),
    ("leprechaun", merged(HUMAN, {"Smart": fix(0), "FaceColour": fix(0), "CoatShade": fix(2), "CoatKind": fix(1),
                                  "CoatTint": fix(0), "CoatPick": fix(0), "TorsoSize": fix(3),
                                  "BodyScaleB": fix(3), "HornSwitch": fix(2), "HornSize": fix(1)}), []),
    ("fish", {"FaceColour": fix(3), "ShadeA": fix(3), "ShadeB": fix(3), "HandSwitch": fix(3),
              "CrestKind": fix(0), "CrestSize": fix(3), "TorsoAspectA": fix(0), "LegLength": fix(3),
              "LegJointPart": fix(3), "ArmJointPart": fix(3),  # fins, not legs,
              "LimbAngle": fix(3), "LegSwingMode": fix(3), "Points": fix(3),  # splayed, in the body's colour
              "LegShape": fix(2), "ArmShape": fix(2), "NeckShape": fix(2),
              "EarKind": fix(3), "TailVariant": fix(2), "TailWidth": fix(3), "TailAngle": fix(2),
              "HoofPaint": fix(2), "LegFootSwitch": fix(3), "TorsoSize": fix(1)}, []),
    ("freak", merged(CRAZY, {"ExtraPart": {0: 1, 2: 4}, "ExtraMode": {0: 1, 1: 2, 2: 2, 3: 2},
                             "LegPairs": {0: 1, 2: 4, 3: 8}, "TailShape": {0: 1, 2: 3},
                             "OrnamentSwitch": {0: 1, 2: 3}, "HornSwitch": {0: 1, 2: 3},
                             "HeadAspect": {0: 1, 1: 3, 2: 3}, "NeckShape": {0: 1, 2: 4},
                             "CoatShade": {0: 1, 1: 4, 2: 4, 3: 4}, "CoatKind": {0: 1, 1: 3, 2: 3, 3: 3},
                             "BellyKind": {0: 1, 1: 6, 2: 6}, "HeadScaleB": {0: 1, 3: 4},
                             "LegJointKind": {0: 1, 2: 10}, "TeethKind": {0: 1, 2: 4, 3: 3}}), []),
    ("helix", {"TailVariant": fix(3), "LegJointPart": fix(3), "ArmJointPart": fix(3), "NeckJointPart": fix(3),
               "TailShape": fix(0), "TailWidth": fix(0), "TailLimitSwitch": fix(0),
               "CrestKind": fix(1), "TorsoSize": fix(3), "BodyScaleA": fix(3)}, []),
    ("hay", {"CoatShade": fix(1), "CoatKind": fix(0), "CoatTint": fix(0), "CoatPick": fix(1),
             "TorsoAspectA": fix(1), "TorsoSize": fix(3), "LegLength": fix(3), "LegShape": fix(2),
             "CrestKind": fix(3), "CrestSize": fix(2), "NeckShape": fix(2), "EarKind": fix(3),
             "TailVariant": fix(2), "JawSwitch": fix(2), "EyeRound": fix(2)}, []),
    ("appletree", {"UprightA": fix(2), "TorsoAspectA": fix(3), "TorsoAspectB": fix(3), "CoatBase": fix(1),
                   "NeckShape": fix(2), "NeckFront": fix(2), "OrnamentSwitch": fix(2), "OrnamentSize": fix(2),
                   "OrnamentLength": fix(2), "OrnamentDepthA": fix(3), "OrnamentDepthB": fix(3),
                   "OrnamentColour": fix(3), "OrnamentTipSwitch": fix(2), "OrnamentTipColour": fix(3),
                   "OrnamentTip": fix(2), "TailShape": fix(0), "EarKind": fix(3), "JawSwitch": fix(2),
                   "LegShape": fix(2), "ArmJointPart": fix(0), "HoofPaint": fix(2), "CrestKind": fix(1)}, []),
    ("yeast", {"TorsoSize": fix(3), "BodyScaleA": fix(3), "BodyScaleB": fix(3), "TorsoAspectA": fix(2),
               "CoatShade": fix(1), "CoatTint": fix(0), "CoatPick": fix(2), "LegLength": fix(3),
               "LegShape": fix(2), "NeckShape": fix(2), "EarKind": fix(3), "CrestKind": fix(1),
               "TailVariant": fix(1), "EyeSize": fix(3), "JawSwitch": fix(2), "HoofPaint": fix(2)}, []),
    ("pepper", {"CoatKind": fix(1), "CoatTint": fix(1), "CoatPick": fix(0), "UprightA": fix(2),
                "TorsoAspectA": fix(3), "TorsoSize": fix(1), "NeckShape": fix(2), "NeckFront": fix(2),
                "HornSwitch": fix(2), "OrnamentSwitch": fix(2), "OrnamentColour": fix(3), "CoatShade": fix(0),
                "EarKind": fix(3), "TailShape": fix(0), "LegLength": fix(3), "LegShape": fix(2),
                "ArmJointPart": fix(0), "JawSwitch": fix(2), "HoofPaint": fix(2)}, []),
    ("scratch", merged(HORSE_COLOURS, HORSE_BUILDS, HORSE_SHAPE, HORSE_GAIT), []),  # a horse until rewritten
]


def pop_xml():
    out = ["<pops>"]

    def write(name, genes, children, depth):
        pad = "    " * depth
        out.append('%s<pop name="%s">' % (pad, name))
        for gene in sorted(genes, key=lambda g: INDEX[g]):
            weights = genes[gene]
            attrs = "".join(' p%d="%d"' % (k, weights[k]) for k in range(4) if weights.get(k, 0) > 0)
            out.append('%s    <gene name="%s"%s />' % (pad, gene, attrs))
        for child in children:
            write(child[0], child[1], child[2], depth + 1)
        out.append("%s</pop>" % pad)

    for pop in POPULATIONS:
        for gene in pop[1]:
            assert gene in INDEX, gene
        write(pop[0], pop[1], pop[2], 1)
    out.append("</pops>")
    return "\n".join(out) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "source", "GeneEnum.h"), "w", newline="") as f:
        f.write(gene_enum())
    with open(os.path.join(root, "data", "genes.xml"), "w") as f:
        f.write(genes_xml())
    with open(os.path.join(root, "data", "pop.xml"), "w") as f:
        f.write(pop_xml())


if __name__ == "__main__":
    main()

/*
 * Builds the table of named sound effects, each entry a name with its ready-made variants.
 * AllEffects makes an EffectList and hands it to the Add functions in turn; these describe sounds
 * as patches, clips or loops and append them through One, for a single fixed design, or Many, for
 * several takes on one idea. Many seeds its random generator from the effect's name, so a take
 * depends on that name and on the draws before it, not on its neighbours in the list. Names aren't
 * checked: adding one twice leaves two entries.
 */
#pragma once
// The design of every effect name the game plays.
#include "tools/sounds/EffectTable.h"

namespace sounds {

// Keeps effects in the order they are added. Entries are appended, not looked up or replaced, so a
// later group can't override a name from an earlier one; the second entry would stand beside the
// first.
class EffectList {
public:
    // Takes a variant the caller has already built and wraps it in a list of one. No random
    // numbers are drawn here; a design that needs them brings its own generator with a fixed seed.
    void One(const std::string& name, Variant v) { effects.push_back({name, {std::move(v)}}); }
    // Calls make once for each variant, with one generator running through the whole series and an
    // index counting from 0. Raising count keeps the earlier variants as they were and adds new
    // ones after them, while an extra random draw inside make shifts the variants that follow. A
    // count of 0 adds a name with no variants.
    void Many(const std::string& name, int count, const std::function<Variant(ToolRandom&, int)>& make)
    {
        Effect e{name, {}};
        // The seed comes from the name, so renaming an effect also changes how its random variants
        // sound.
        ToolRandom r(NameSeed(name));
        for (int i = 0; i < count; i++)
            e.variants.push_back(make(r, i));
        effects.push_back(std::move(e));
    }
    std::vector<Effect> effects;
};

// In a Sequence the number after each sound is its start time: two sounds with the same time begin
// together, and a small step lets them overlap. Notes in a Tune are written as pitch, start and
// length.
inline void AddInterfaceSounds(EffectList& list)
{
    list.One("AttachItem", FromClip(Sequence({{NoiseBurst(0.8f, 0.005f, 0.04f, 1.0f, 0.3f), 0.0f},
                                              {Blip(1400.0f, 0.02f), 0.03f}})));
    list.One("BetMax", FromPatch(Coin(1500.0f, 0.5f, 0.45f)));
    list.One("BetMore", FromPatch(Blip(1100.0f, 0.025f)));
    list.One("Check", FromPatch(Coin(1800.0f, 0.3f, 0.15f)));
    list.One("Uncheck", FromPatch(Slide(kSquare, 700.0f, 0.3f, 0.05f, 0.1f)));
    // Three takes that differ in a random pitch between 600 and 800; the index isn't used. The two
    // whole numbers after the patch set the effect's pitch range, here 90 to 110.
    list.Many("Dialog", 3, [](ToolRandom& r, int) { return FromPatch(Blip(r.Range(600.0f, 800.0f), 0.03f), 90, 110); });
    list.One("SelectInv", FromPatch(Blip(1200.0f, 0.02f)));
    list.One("TVButton", FromPatch(Knock(900.0f, 0.04f)));
    list.One("ShowStatsScreen", FromPatch(Whoosh(0.25f, 0.6f, 0.15f)));
    list.One("Sweep", FromPatch(Whoosh(0.3f, 0.4f)));
    list.One("ZoomTruck", FromPatch(Whoosh(0.4f, 0.8f, 0.1f)));
    list.One("UnzoomTruck", FromPatch(Whoosh(0.4f, -0.6f, 0.6f)));
    list.One("ComputerBeep", FromPatch(Blip(1000.0f, 0.12f)));
    // Copy and paste are a mirrored pair: this one goes from note 15 up to 22, the next from 22
    // down to 15, with the same timing. Change both together or they stop answering each other.
    list.One("ComputerCopy", FromClip(Tune({{15, 0, 0.04f}, {22, 0.08f, 0.06f}}, kSquare, 0.05f)));
    list.One("ComputerPaste", FromClip(Tune({{22, 0, 0.04f}, {15, 0.08f, 0.06f}}, kSquare, 0.05f)));
    list.One("ComputerMenu", FromClip(Tune({{12, 0, 0.03f}, {16, 0.06f, 0.03f}, {19, 0.12f, 0.05f}}, kSquare, 0.05f)));
    list.One("NotEnoughMoney", FromPatch(Buzz(110.0f, 0.3f)));
    list.One("DropHorseFail", FromPatch(Slide(kSquare, 220.0f, 0.3f, 0.1f, 0.15f)));
    list.One("LassoMiss", FromClip(Tune({{-2, 0, 0.08f}, {-7, 0.12f, 0.18f}}, kSquare, 0.1f)));
    list.One("WinArrowAppear", FromPatch(Blip(900.0f, 0.05f, kSine)));
    list.One("SimHorseFinished", FromPatch(Blip(1300.0f, 0.05f)));
    list.One("SimStartRace", FromPatch(Blip(800.0f, 0.15f)));
    list.One("SwitchToExtract", FromPatch(Knock(500.0f, 0.06f)));
    list.One("SwitchToGeneDrive", FromPatch(Knock(380.0f, 0.06f)));
    list.One("JustSwitch", FromClip(Sequence({{Knock(160.0f, 0.1f), 0.0f}, {NoiseBurst(0.5f, 0.01f, 0.08f), 0.0f}})));
    list.One("ChamberContentsUpdated", FromClip(Tune({{12, 0, 0.08f}, {19, 0.12f, 0.2f}}, kSine, 0.3f)));
    list.One("HelixAttach", FromPatch(Coin(900.0f, 0.35f, 0.12f)));
    list.One("HelixPluck", FromPatch(Slide(kSaw, 700.0f, 0.4f, 0.02f, 0.12f)));
    // The lambda is called on the spot, which lets a patch be adjusted field by field and still be
    // passed as one argument. The closing () matters: without it FromPatch would be given the
    // lambda instead of the patch. The same form is used for the other adjusted patches, clips and
    // loops.
    list.One("Mutate", FromPatch([] {
                 SfxrParams p = Patch(kSaw, 300.0f, 0.05f, 0.4f, 0.4f);
                 p.vibratoDepth = 0.5f;
                 p.vibratoSpeed = 0.6f;
                 p.freqSlide = -0.1f;
                 p.phaserOffset = 0.3f;
                 p.phaserSlide = 0.2f;
                 return p;
             }()));
    // Four rising notes, 0.07 apart and 0.06 long, so they hardly leave a gap; the last is held
    // for 0.3 and lets the run ring out.
    list.One("UseSilver", FromClip(Tune({{19, 0, 0.06f}, {24, 0.07f, 0.06f}, {28, 0.14f, 0.06f}, {31, 0.21f, 0.3f}},
                                        kSine, 0.4f, 0.35f, 0.05f)));
    list.One("PrizeAppear", FromClip(Sequence({{Sparkle(1400.0f), 0.0f}, {Sparkle(1900.0f), 0.1f}, {Sparkle(2500.0f), 0.2f}})));
    list.One("OpenPrize", FromClip(Sequence({{NoiseBurst(0.7f, 0.01f, 0.15f), 0.0f}, {Sparkle(1600.0f), 0.05f},
                                             {Sparkle(2100.0f), 0.15f}})));
    // The notes fall from 12 to 0, one each 0.18, and the last is five times as long as the
    // others, so the line comes to rest.
    list.One("HorsesAge", FromClip(Tune({{12, 0, 0.1f}, {7, 0.18f, 0.1f}, {4, 0.36f, 0.1f}, {0, 0.54f, 0.5f}},
                                        kSine, 0.5f, 0.35f, 0.1f)));
    // One two-note call played twice: the second pair is the first moved by 0.7, from 0 and 0.25
    // to 0.7 and 0.95. Move both notes of a pair together to keep the rhythm of the call.
    list.One("Cuckoo", FromClip(Tune({{7, 0, 0.12f}, {3, 0.25f, 0.2f}, {7, 0.7f, 0.12f}, {3, 0.95f, 0.2f}}, kSine, 0.1f)));
}

inline void AddMoneySounds(EffectList& list)
{
    // The second, higher coin starts 0.08 after the first, soon enough to be heard as one rising
    // gesture.
    list.One("GainMoney", FromClip(Sequence({{Coin(1000.0f, 0.45f), 0.0f}, {Coin(1300.0f, 0.4f), 0.08f}})));
    // The second argument is negative here and positive in the coins of GainMoney, which sets the
    // loss apart from the gain.
    list.One("LoseMoney", FromPatch(Coin(900.0f, -0.15f, 0.25f)));
    // The knock and the noise lead in, then two coins share the start time 0.1, so 1300 and 2000
    // sound together as a chord and not as a run.
    list.One("BuyItem", FromClip(Sequence({{Knock(300.0f, 0.05f), 0.0f}, {NoiseBurst(0.6f, 0.02f, 0.06f), 0.02f},
                                           {Coin(1300.0f, 0.35f, 0.5f), 0.1f}, {Coin(2000.0f, 0.0f, 0.5f), 0.1f}})));
}

inline void AddBalloonAndTruckSounds(EffectList& list)
{
    // The balloon sounds step their pitch through their range.
    list.One("BalloonUp", FromPatch(Whoosh(0.6f, 0.3f, 0.2f), 70, 140));
    // Uses the same range as BalloonUp, 70 to 140, so stepping up and stepping down cover the same
    // span.
    list.One("BalloonDown", FromPatch(Slide(kSine, 500.0f, 0.15f, 0.15f, 0.3f), 70, 140));
    // Faster and slower are told apart by the sign of the slide, -0.25 here and 0.25 in the next
    // effect, and by their starting pitches of 500 and 700. The range of 80 to 160 is shared.
    list.One("BalloonSimFaster", FromPatch(Slide(kSquare, 500.0f, -0.25f, 0.06f, 0.08f), 80, 160));
    list.One("BalloonSimSlower", FromPatch(Slide(kSquare, 700.0f, 0.25f, 0.06f, 0.08f), 80, 160));
    list.One("BalloonDisabled", FromClip(Tune({{3, 0, 0.08f}, {-4, 0.12f, 0.2f}}, kSine, 0.2f)));
    list.One("BalloonBoop", FromPatch([] {
                 SfxrParams p = Slide(kSine, 350.0f, -0.2f, 0.05f, 0.15f);
                 p.vibratoDepth = 0.2f;
                 p.vibratoSpeed = 0.7f;
                 return p;
             }()));
    // Two square tones, 350 and 440, both start at 0 and form the chord of the horn. Normalize
    // comes after the loop because it has to act on their sum; adding a tone after it would leave
    // the level unsettled.
    list.One("Honk", FromClip([] {
                 Clip c;
                 for (float hz : {350.0f, 440.0f}) {
                     SfxrParams p = Patch(kSquare, hz, 0.02f, 0.35f, 0.08f, 0.3f);
                     p.lowPassCutoff = 0.4f;
                     p.duty = 0.3f;
                     c.Add(p, 0.0f);
                 }
                 c.Normalize(0.55f);
                 return c;
             }()));
    // A loop patch is given 0, 1, 0 as its three stage times: no attack and no decay, because a
    // fade would be heard again on each pass. SeamlessLoop then renders it at the length given as
    // its last argument.
    list.One("TruckMotor", FromLoop([] {
                 SfxrParams p = Patch(kSquare, 55.0f, 0, 1, 0, 0.45f);
                 p.vibratoDepth = 0.1f;
                 p.vibratoSpeed = 0.9f;
                 p.lowPassCutoff = 0.3f;
                 return SeamlessLoop(p, 1.0f);
             }()));
    // Built like the truck's motor, but from a saw wave at 90 with deeper vibrato and a phaser
    // offset, so the two engines can be told apart.
    list.One("Cas9Motor", FromLoop([] {
                 SfxrParams p = Patch(kSaw, 90.0f, 0, 1, 0, 0.4f);
                 p.vibratoDepth = 0.2f;
                 p.vibratoSpeed = 0.7f;
                 p.lowPassCutoff = 0.35f;
                 p.phaserOffset = 0.2f;
                 return SeamlessLoop(p, 1.0f);
             }()));
    // The high slide waits until 0.7, just after the 0.6 given to the Machine patch, so it follows
    // the engine instead of covering it.
    list.One("TruckEnterLocation", FromClip(Sequence({{Machine(70.0f, 0.6f, 0.05f, 0.0f), 0.0f},
                                                      {Slide(kSaw, 1800.0f, 0.05f, 0.25f, 0.2f), 0.7f}})));
    list.One("TruckLeaveLocation", FromPatch(Machine(60.0f, 0.8f, -0.08f, 0.0f)));
    list.One("TruckPotholeIn", FromPatch(Thud(110.0f, 0.2f)));
    list.One("TruckPotholeOut", FromPatch(Thud(150.0f, 0.15f)));
    // Paired Machine sounds differ in the sign of the third argument: negative for starting,
    // positive for stopping. LiftOn and LiftOff use -0.06 and 0.06, ConveyorStart and ConveyorStop
    // -0.1 and 0.12, PowerOn and PowerOff -0.15 and 0.12. Keep to this when adding another pair.
    list.One("LiftOn", FromPatch(Machine(120.0f, 0.7f, -0.06f, 0.0f)));
    list.One("LiftOff", FromPatch(Machine(200.0f, 0.7f, 0.06f, 0.0f)));
    list.One("RamOn", FromClip(Sequence({{Knock(140.0f, 0.15f), 0.0f}, {Clink(1100.0f, 0.4f), 0.02f}})));
    list.One("StripesOn", FromPatch(NoiseBurst(0.95f, 0.4f, 0.2f, 1.0f, 0.4f)));
}

inline void AddToolSounds(EffectList& list)
{
    list.One("Lasso", FromPatch(Whoosh(0.15f, 0.5f, 0.3f)));
    // Both parts start at 0: the short noise gives the snap, the saw slide gives it a pitch.
    list.One("LassoCapture", FromClip(Sequence({{NoiseBurst(0.8f, 0.005f, 0.06f, 1.0f, 0.3f), 0.0f},
                                                {Slide(kSaw, 300.0f, 0.3f, 0.02f, 0.1f), 0.0f}})));
    list.One("LassoArriveWithHorse", FromClip(Sequence({{Thud(120.0f, 0.2f), 0.0f}, {Coin(1200.0f, 0.3f, 0.2f), 0.1f}})));
    // Noise has no pitch in hertz here, so Patch is given 0 and startFreq is set directly. That
    // has to come after the call, since Patch returns a complete set of parameters.
    list.One("LassoCastOutLoop", FromLoop([] {
                 SfxrParams p = Patch(kNoise, 0, 0, 1, 0, 0.3f);
                 p.startFreq = 0.5f;
                 p.lowPassCutoff = 0.3f;
                 p.lowPassResonance = 0.6f;
                 p.vibratoDepth = 0.6f;
                 p.vibratoSpeed = 0.6f;
                 return SeamlessLoop(p, 0.5f);
             }()));
    // Told apart from the cast-out loop by movement: in sfxr a repeat speed restarts the pitch
    // slide over and over, so freqSlide gives a string of swishes where it would otherwise be one
    // long slide.
    list.One("LassoReturnInLoop", FromLoop([] {
                 SfxrParams p = Patch(kNoise, 0, 0, 1, 0, 0.3f);
                 p.startFreq = 0.35f;
                 p.repeatSpeed = 0.8f;
                 p.freqSlide = 0.3f;
                 p.highPassCutoff = 0.1f;
                 return SeamlessLoop(p, 0.5f);
             }()));
    list.One("Dig", FromClip(Sequence({{NoiseBurst(0.4f, 0.01f, 0.15f, 0.6f), 0.0f}, {Clink(1500.0f, 0.1f), 0.0f}})));
    // Uses the repeated slide of the lasso's return, at a lower startFreq and over a loop of 1.5,
    // so the strokes have longer to pass before the loop comes round.
    list.One("DigLoop", FromLoop([] {
                 SfxrParams p = Patch(kNoise, 0, 0, 1, 0, 0.35f);
                 p.startFreq = 0.3f;
                 p.lowPassCutoff = 0.5f;
                 p.repeatSpeed = 0.7f;
                 p.freqSlide = 0.2f;
                 return SeamlessLoop(p, 1.5f);
             }()));
    list.One("DigFinish", FromClip(Sequence({{Thud(140.0f, 0.25f), 0.0f}, {Coin(700.0f, 0.4f, 0.15f), 0.1f}})));
    list.One("FillHole", FromPatch(Rustle(0.4f, 0.35f)));
    // Two knocks 0.18 apart; the second is slightly lower, 250 after 260, so it doesn't sound like
    // an exact copy of the first.
    list.One("FencePlace", FromClip(Sequence({{Knock(260.0f), 0.0f}, {Knock(250.0f), 0.18f}})));
    // The noise is the break itself. The three knocks at 0, 0.07 and 0.15 are unevenly spaced and
    // go up, then down in pitch, which reads as pieces falling and not as a beat.
    list.One("SmashFence", FromClip(Sequence({{NoiseBurst(0.35f, 0.05f, 0.5f), 0.0f}, {Knock(220.0f, 0.1f), 0.0f},
                                              {Knock(300.0f, 0.1f), 0.07f}, {Knock(180.0f, 0.1f), 0.15f}})));
    list.One("Gun", FromPatch(NoiseBurst(0.6f, 0.03f, 0.4f)));
    list.One("Shot", FromPatch(NoiseBurst(0.3f, 0.01f, 0.15f, 0.5f)));
}

inline void AddPlaceSounds(EffectList& list)
{
    // The thud and the knock come in at 0.28 and 0.3, so close together that they are heard as one
    // impact at the end of the whoosh.
    list.One("BarnDoorClose", FromClip(Sequence({{Whoosh(0.3f, 0.2f), 0.0f}, {Thud(90.0f, 0.3f), 0.28f},
                                                 {Knock(180.0f, 0.1f), 0.3f}})));
    list.One("BarnDoorOpen", FromPatch([] {
                 SfxrParams p = Patch(kSaw, 180.0f, 0.1f, 0.5f, 0.2f);
                 p.vibratoDepth = 0.3f;
                 p.vibratoSpeed = 0.2f;
                 p.freqSlide = -0.05f;
                 p.lowPassCutoff = 0.4f;
                 p.lowPassResonance = 0.8f;
                 return p;
             }()));
    // Thuds fall on a grid of 0.2 with up to 0.05 of random delay, so the eighth starts between
    // 1.4 and 1.45. Three slides go over them at 0.3, 0.8 and 1.3. The generator has its own fixed
    // seed, so this clip doesn't depend on other effects.
    list.One("BarnMating", FromClip([] {
                 Clip c;
                 ToolRandom r(7);
                 for (int i = 0; i < 8; i++)
                     c.Add(Thud(r.Range(80.0f, 130.0f), 0.15f), 0.2f * float(i) + r.Range(0.0f, 0.05f));
                 for (int i = 0; i < 3; i++)
                     c.Add(Slide(kSine, r.Range(700.0f, 900.0f), -0.1f, 0.05f, 0.1f), 0.3f + 0.5f * float(i), 0.4f);
                 // Comes after both loops so that the level is set for the thuds and slides
                 // together.
                 c.Normalize(0.5f);
                 return c;
             }()));
    list.One("BoothSlideIn", FromPatch(Whoosh(0.45f, 0.3f, 0.2f)));
    list.One("BriefcaseOpen", FromClip(Sequence({{Knock(700.0f, 0.03f), 0.0f}, {Knock(650.0f, 0.03f), 0.06f},
                                                 {Coin(900.0f, 0.3f, 0.2f), 0.15f}})));
    list.One("BushMove", FromPatch(Rustle(0.5f)));
    list.One("Cannon", FromClip(Sequence({{NoiseBurst(0.2f, 0.1f, 0.9f), 0.0f}, {Thud(60.0f, 0.5f), 0.0f}})));
    list.One("ChainRattle", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.9f, 0.1f, 0.12f, 1.0f, 0.3f);
                 p.repeatSpeed = 0.75f;
                 p.phaserOffset = 0.1f;
                 return p;
             }()));
    list.One("CloseNews", FromPatch(Rustle(0.2f, 0.8f)));
    list.One("OpenNews", FromPatch(Rustle(0.3f, 0.9f)));
    // Starts from nearly the same rustle as OpenNews and differs by the added slide, so a change
    // to Rustle alters this effect and both newspaper sounds.
    list.One("Tear", FromPatch([] {
                 SfxrParams p = Rustle(0.3f, 0.85f);
                 p.freqSlide = -0.2f;
                 return p;
             }()));
    // The steady part of a set of three: ConveyorStart and ConveyorStop are separate effects, so
    // this loop needs no beginning or end of its own.
    list.One("ConveyorLoop", FromLoop([] {
                 SfxrParams p = Patch(kSaw, 60.0f, 0, 1, 0, 0.4f);
                 p.lowPassCutoff = 0.25f;
                 p.vibratoDepth = 0.05f;
                 p.vibratoSpeed = 0.4f;
                 return SeamlessLoop(p, 1.0f);
             }()));
    list.One("ConveyorStart", FromClip(Sequence({{Knock(130.0f, 0.12f), 0.0f}, {Machine(50.0f, 0.5f, -0.1f, 0.0f), 0.05f}})));
    list.One("ConveyorStop", FromPatch(Machine(90.0f, 0.5f, 0.12f, 0.0f)));
    list.One("CurtainOpen", FromPatch(Whoosh(0.6f, 0.25f, 0.15f)));
    list.One("CurtainClose", FromPatch(Whoosh(0.6f, -0.25f, 0.5f)));
    list.One("Drain", FromPatch(Bubbles(200.0f, 1.0f, 0.75f)));
    list.One("VatBurble", FromPatch(Bubbles(300.0f, 0.8f, 0.8f)));
    list.One("DungInCart", FromPatch(Slide(kSine, 320.0f, 0.4f, 0.02f, 0.1f)));
    list.One("EnterTent", FromPatch(Whoosh(0.3f, 0.3f, 0.3f)));
    // Takes the Machine patch and turns it into noise. startFreq is overwritten as well, so the 80
    // passed to Machine no longer sets the pitch; the fields not touched here stay as Machine
    // filled them.
    list.One("GarageDoorOpen", FromPatch([] {
                 SfxrParams p = Machine(80.0f, 1.3f, -0.02f, 0.85f);
                 p.waveform = kNoise;
                 p.startFreq = 0.3f;
                 return p;
             }()));
    list.One("GongWood", FromPatch(Knock(300.0f, 0.12f)));
    list.One("GongWoodLight", FromPatch(Knock(520.0f, 0.06f)));
    list.One("HorseTouchingTurbine", FromPatch(Zap(900.0f, 0.5f)));
    list.One("InsertDisk", FromClip(Sequence({{Knock(600.0f, 0.03f), 0.0f}, {Knock(300.0f, 0.06f), 0.12f}})));
    list.One("InsertRam", FromClip(Sequence({{Knock(900.0f, 0.02f), 0.0f}, {Clink(2200.0f, 0.1f), 0.05f}})));
    list.One("LerpHorse", FromPatch(Slide(kSine, 400.0f, -0.25f, 0.4f, 0.2f)));
    list.One("LightsOn", FromClip(Sequence({{Knock(120.0f, 0.15f), 0.0f}, {Buzz(100.0f, 0.4f), 0.05f}})));
    list.One("LockBreak", FromClip(Sequence({{NoiseBurst(0.8f, 0.02f, 0.2f), 0.0f}, {Clink(1700.0f, 0.3f), 0.0f},
                                             {Clink(1100.0f, 0.3f), 0.06f}})));
    // The same idea as ChainRattle, a repeated noise burst, but with shorter stages of 0.03 and
    // 0.09 instead of 0.1 and 0.12, so it is over sooner.
    list.One("LockRattle", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.85f, 0.03f, 0.09f, 1.0f, 0.35f);
                 p.repeatSpeed = 0.8f;
                 return p;
             }()));
    list.One("PlaceOnScale", FromClip(Sequence({{Knock(200.0f, 0.1f), 0.0f}, {Clink(900.0f, 0.3f), 0.0f}})));
    list.One("RemoveFromScale", FromPatch(Clink(1200.0f, 0.2f)));
    list.One("PutOnShelf", FromPatch(Clink(2000.0f, 0.2f)));
    // The attack is replaced after the burst is built, so the pour swells in. Stage fields are set
    // through StageParam, as in Sauced below; a plain time doesn't belong in the field.
    list.One("Pour", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.4f, 0.8f, 0.3f, 0.35f);
                 p.vibratoDepth = 0.3f;
                 p.vibratoSpeed = 0.5f;
                 p.attack = StageParam(0.1f);
                 return p;
             }()));
    list.One("Glug", FromPatch(Bubbles(220.0f, 0.35f, 0.7f)));
    list.One("VialFill", FromPatch([] {
                 SfxrParams p = Slide(kSine, 300.0f, -0.15f, 0.4f, 0.15f);
                 p.vibratoDepth = 0.15f;
                 p.vibratoSpeed = 0.8f;
                 return p;
             }()));
    // Zooming in and out are opposites: the slide is 0.5 here and -0.5 in VialZoomOut, and
    // phaserSlide turns from 0.3 to -0.3 with it. A change to one needs the matching change in the
    // other.
    list.One("VialZoomIn", FromPatch([] {
                 SfxrParams p = Whoosh(0.7f, 0.5f, 0.15f);
                 p.phaserOffset = 0.3f;
                 p.phaserSlide = 0.3f;
                 return p;
             }()));
    list.One("VialZoomOut", FromPatch([] {
                 SfxrParams p = Whoosh(0.7f, -0.5f, 0.6f);
                 p.phaserOffset = 0.3f;
                 p.phaserSlide = -0.3f;
                 return p;
             }()));
    list.One("PowerOn", FromPatch(Machine(80.0f, 0.9f, -0.15f, 0.0f)));
    list.One("PowerOff", FromPatch(Machine(400.0f, 0.9f, 0.12f, 0.0f)));
    // Turned into noise in the same way as GarageDoorOpen: startFreq replaces the pitch that was
    // given to Machine.
    list.One("ProcessHorse", FromPatch([] {
                 SfxrParams p = Machine(70.0f, 1.4f, 0.0f, 0.8f);
                 p.waveform = kNoise;
                 p.startFreq = 0.25f;
                 return p;
             }()));
    list.One("SampleDNA", FromPatch(Bubbles(400.0f, 0.35f, 0.85f)));
    // A hum with stages of 0.05, 2.8 and 0.1, just under 3 seconds in all, lies beneath 40 knocks
    // placed at random between 0 and 3. Keep the two lengths in step: a longer scatter would leave
    // knocks sounding after the hum has ended.
    list.One("SimSavingToDisk", FromClip([] {
                 Clip c;
                 ToolRandom r(11);
                 SfxrParams hum = Patch(kSaw, 100.0f, 0.05f, 2.8f, 0.1f, 0.15f);
                 hum.lowPassCutoff = 0.3f;
                 c.Add(hum, 0.0f);
                 for (int i = 0; i < 40; i++)
                     c.Add(Knock(r.Range(700.0f, 1400.0f), 0.02f), r.Range(0.0f, 3.0f), 0.6f);
                 // The level is set last, when the hum and the pile of knocks are both in the
                 // clip; how many knocks coincide depends on the random times.
                 c.Normalize(0.45f);
                 return c;
             }()));
    list.One("SimSpawnDisk", FromClip(Sequence({{Knock(500.0f, 0.04f), 0.0f}, {Slide(kSquare, 300.0f, -0.2f, 0.05f, 0.1f), 0.05f}})));
    list.One("Splash", FromPatch(Whoosh(0.5f, -0.4f, 0.9f)));
    list.One("StartDNAExtract", FromPatch(Machine(110.0f, 0.8f, -0.12f, 0.0f)));
    list.One("StartGeneDrive", FromPatch(Machine(140.0f, 0.8f, -0.15f, 0.6f)));
    // The shortest of the machine loops at 0.6, so its vibrato pattern comes round sooner than in
    // the loops of 1.0.
    list.One("TurbineSpin", FromLoop([] {
                 SfxrParams p = Patch(kSaw, 180.0f, 0, 1, 0, 0.35f);
                 p.lowPassCutoff = 0.4f;
                 p.phaserOffset = 0.3f;
                 p.vibratoDepth = 0.1f;
                 p.vibratoSpeed = 0.8f;
                 return SeamlessLoop(p, 0.6f);
             }()));
    // A plain noise bed. It has no repeat, slide or vibrato, so nothing in it marks the moment
    // when the loop starts again.
    list.One("JetEngineLoop", FromLoop([] {
                 SfxrParams p = Patch(kNoise, 0, 0, 1, 0, 0.45f);
                 p.startFreq = 0.45f;
                 p.lowPassCutoff = 0.5f;
                 p.lowPassResonance = 0.3f;
                 return SeamlessLoop(p, 1.0f);
             }()));
}

inline void AddCreatureSounds(EffectList& list)
{
    // The takes differ in one random number, the first argument of the burst; length and pitch
    // range are the same for the three.
    list.Many("Chomp", 3, [](ToolRandom& r, int) {
        return FromPatch(NoiseBurst(r.Range(0.3f, 0.5f), 0.02f, 0.1f, 0.6f), 90, 110);
    });
    list.One("WildChompMeat", FromPatch(NoiseBurst(0.25f, 0.03f, 0.15f, 0.4f), 90, 110));
    list.One("WildChompVeg", FromPatch(NoiseBurst(0.5f, 0.02f, 0.08f, 0.7f), 90, 110));
    list.One("WildMating", FromClip(Tune({{5, 0, 0.06f}, {9, 0.1f, 0.06f}, {12, 0.2f, 0.15f}}, kSine, 0.1f, 0.35f, 0.1f)));
    list.One("GrabHorse", FromClip(Sequence({{NoiseBurst(0.4f, 0.02f, 0.08f, 0.5f), 0.0f}, {Blip(500.0f, 0.03f, kSine), 0.02f}})));
    // Feet: short dry clops that layer well; the game gives each creature one of them.
    list.Many("Hoof", 4, [](ToolRandom& r, int i) {
        Clip c;
        c.Add(Knock(380.0f + 60.0f * float(i), 0.05f), 0.0f);
        c.Add(NoiseBurst(r.Range(0.5f, 0.7f), 0.0f, 0.02f, 0.6f, 0.1f), 0.0f, 0.5f);
        // Sets the level of knock and click as one, so the four variants come out matched however
        // the random click turns out.
        c.Normalize(0.5f);
        return FromClip(c);
    });
    list.One("HoofRollerblades", FromPatch(Knock(1500.0f, 0.02f)));
    list.One("HoofSneakers", FromPatch(Slide(kSine, 1800.0f, -0.3f, 0.03f, 0.05f)));
    list.One("HoofStilts", FromPatch(Knock(800.0f, 0.03f)));
    list.Many("ImpactHard", 3, [](ToolRandom& r, int) { return FromPatch(NoiseBurst(r.Range(0.15f, 0.3f), 0.01f, 0.15f, 0.5f)); });
    // In sfxr a negative cutoff slide closes the low-pass filter while the sound runs, so the
    // burst grows duller as it fades and seems wet, not hard.
    list.One("ImpactSquish", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.3f, 0.05f, 0.15f, 0.3f);
                 p.lowPassCutoffSlide = -0.5f;
                 return p;
             }()));
    list.One("Bounce", FromPatch([] {
                 SfxrParams p = Slide(kSine, 160.0f, -0.15f, 0.1f, 0.3f);
                 p.vibratoDepth = 0.4f;
                 p.vibratoSpeed = 0.75f;
                 return p;
             }()));
    list.One("Drunk", FromPatch(Coin(450.0f, -0.3f, 0.12f)));
    list.One("Sauced", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.5f, 0.15f, 0.3f, 0.6f);
                 p.freqSlide = -0.1f;
                 p.attack = StageParam(0.05f);
                 return p;
             }()));
}

inline void AddCrowdAndShowSounds(EffectList& list)
{
    list.One("Aah", FromClip(Crowd(1, 0.45f, 1.4f, 0.0f)));
    list.One("Ooh", FromClip(Crowd(2, 0.25f, 1.2f, 0.0f)));
    list.One("Aww", FromClip(Crowd(3, 0.35f, 1.4f, 1.0f)));
    list.One("Clapping", FromClip(Applause(4, 2.5f, 160)));
    // Takes a single ClapPatch. That patch draws from a generator, so a fixed seed picks the clap;
    // another seed gives a different one.
    list.One("LoneClap", FromClip([] {
                 ToolRandom r(5);
                 Clip c;
                 c.Add(ClapPatch(r), 0.0f);
                 c.Normalize(0.5f);
                 return c;
             }()));
    list.One("Drumroll", FromClip(DrumRoll(2.4f)));
    list.One("Gong", FromClip(GongClip(130.0f)));
    // Climbs from -5 to 7, drops back to 4 and climbs again to 12. The last note starts at 2.1 and
    // lasts 0.6, so the call is written to end at about 2.7.
    list.One("OnYourMark", FromClip(Tune({{-5, 0.0f, 0.1f}, {0, 0.2f, 0.1f}, {4, 0.4f, 0.1f}, {7, 0.6f, 0.3f},
                                          {4, 1.0f, 0.1f}, {7, 1.2f, 0.5f}, {7, 1.9f, 0.1f}, {12, 2.1f, 0.6f}},
                                         kSaw, 0.15f, 0.35f)));
    // Three equal notes exactly one second apart. RaceGo, a separate effect, answers on note 12
    // with a noise burst, so the game sets the gap between them.
    list.One("RaceGetSet", FromClip(Tune({{0, 0.0f, 0.15f}, {0, 1.0f, 0.15f}, {0, 2.0f, 0.15f}}, kSquare, 0.1f)));
    list.One("RaceGo", FromClip(Sequence({{Patch(kSquare, NoteHz(12), 0.0f, 0.5f, 0.2f, 0.4f), 0.0f},
                                          {NoiseBurst(0.6f, 0.02f, 0.3f), 0.0f}})));
    list.One("CrossFinishLine", FromPatch(Clink(1250.0f, 0.8f)));
    list.One("StartNextRace", FromClip(Tune({{0, 0, 0.06f}, {7, 0.1f, 0.06f}, {12, 0.2f, 0.2f}}, kSquare, 0.15f)));
    // Three effects draw their notes from Fanfare: this one, WonRace and NewChallenger. They
    // differ in its two arguments, the wave and the note settings, so an edit to Fanfare is heard
    // in all three.
    list.One("TitleCard", FromClip(Tune(Fanfare(0.0f, false), kSaw, 0.25f, 0.35f)));
    list.One("WonRace", FromClip(Tune(Fanfare(3.0f, false), kSquare, 0.3f, 0.35f)));
    list.One("NewChallenger", FromClip(Tune(Fanfare(-2.0f, true), kSaw, 0.25f, 0.35f)));
    // Sinks by one from -5 to -8, a note each 0.4, with the last held for 0.8.
    list.One("LoseRace", FromClip(Tune({{-5, 0.0f, 0.25f}, {-6, 0.4f, 0.25f}, {-7, 0.8f, 0.25f}, {-8, 1.2f, 0.8f}},
                                       kSaw, 0.3f, 0.35f, 0.15f)));
}

// Adds one arrival sting for each row of the table. A new place needs only a new row; its name is
// put together in the loop.
inline void AddArrivalSounds(EffectList& list)
{
    // place is the ending of the effect's name, and wave and root are passed on to Sting, so rows
    // that share a wave are told apart by their root.
    struct Arrival { const char* place; Wave wave; float root; };
    const Arrival arrivals[] = {
        {"", kSquare, 0},        {"Abandoned", kSaw, -9},  {"Acres", kSine, 2},     {"Biohacker", kSaw, -5},
        {"CarLot", kSquare, 4},  {"Cave", kSine, -12},     {"Circus", kSquare, 7},  {"Club", kSine, 5},
        {"Glue", kSaw, -7},      {"Home", kSine, 0},       {"Hutch", kSquare, 12},  {"Junk", kSaw, -2},
        {"Lab", kSquare, 9},     {"Mart", kSine, 7},       {"Paddock", kSquare, 2}, {"PowerPlant", kSaw, -3},
        {"Saloon", kSquare, 5},  {"Splinx", kSine, 10},    {"Stable", kSine, -5},  {"Sumo", kSaw, -4},
        {"Sweetie", kSine, 4},   {"Tent", kSaw, 1},        {"Track", kSquare, 3},   {"Zoo", kSine, -1},
    };
    for (const Arrival& a : arrivals) {
        // The prefix is made a std::string first because two C strings can't be joined with +. The
        // row "Cave" becomes "EnterLocationCave". The full name also goes to Sting, so it is part
        // of the sound's recipe and not just a label.
        std::string name = std::string("EnterLocation") + a.place;
        list.One(name, FromClip(Sting(name, a.wave, a.root)));
    }
}

// Three small recipes cover most materials, and each leaves one number to choose. An item that
// fits none of them is written out in full.
inline void AddGrabSounds(EffectList& list)
{
    // Only the first argument of the burst varies: from 0.25 for the carcass to 0.8 for clothing.
    auto soft = [](float brightness) { return FromPatch(NoiseBurst(brightness, 0.03f, 0.12f, 0.6f, 0.05f), 90, 110); };
    // The pitch range is narrower than for soft things, 95 to 105 instead of 90 to 110, so the
    // ring stays near the pitch that identifies the item.
    auto glass = [](float hz) { return FromPatch(Clink(hz, 0.2f), 95, 105); };
    // A knock and a clink start together, the clink at four times the knock's pitch: the trophy at
    // 400 rings at 1600, the ball and chain at 160 rings at 640.
    auto metal = [](float hz) { return FromClip(Sequence({{Knock(hz, 0.06f), 0.0f}, {Clink(hz * 4.0f, 0.3f), 0.0f}})); };
    list.One("GrabApple", FromPatch(Thud(260.0f, 0.08f), 90, 110));
    list.One("GrabBale", soft(0.45f));
    list.One("GrabHay", soft(0.6f));
    list.One("GrabClothing", soft(0.8f));
    list.One("GrabFlowers", soft(0.7f));
    list.One("GrabDung", FromPatch(Slide(kSine, 250.0f, 0.4f, 0.02f, 0.1f)));
    list.One("GrabCarcass", soft(0.25f));
    list.One("GrabMeat", soft(0.3f));
    list.One("GrabCactus", FromClip(Sequence({{NoiseBurst(0.6f, 0.02f, 0.1f, 0.6f), 0.0f}, {Blip(1500.0f, 0.02f, kSine), 0.04f}})));
    list.One("GrabBeer", glass(1400.0f));
    list.One("GrabVial", glass(2300.0f));
    list.One("GrabHotSauce", glass(1800.0f));
    list.One("GrabGlasses", glass(2600.0f));
    list.One("GrabBallAndChain", metal(160.0f));
    list.One("GrabRamBar", metal(200.0f));
    list.One("GrabRocket", metal(260.0f));
    list.One("GrabSuspensionLift", metal(220.0f));
    list.One("GrabTrophy", metal(400.0f));
    list.One("GrabStilts", FromPatch(Knock(600.0f, 0.05f)));
    list.One("GrabFossil", FromPatch(Knock(350.0f, 0.05f)));
    list.One("GrabBriefcase", FromPatch(Knock(700.0f, 0.04f)));
    list.One("GrabCard", FromPatch(Rustle(0.08f, 0.9f)));
    list.One("GrabDisk", FromPatch(Knock(1000.0f, 0.03f)));
    list.One("GrabBalloon", FromPatch(Slide(kSine, 500.0f, -0.2f, 0.04f, 0.1f)));
    list.One("GrabClownNose", FromPatch(Buzz(600.0f, 0.12f)));
    list.One("GrabGATC", FromPatch(Coin(1100.0f, 0.2f, 0.1f)));
    list.One("GrabRacingStripes", FromPatch(Slide(kNoise, 0.0f, -0.3f, 0.1f, 0.05f)));
    list.One("GrabPlutonium", FromPatch([] {
                 SfxrParams p = NoiseBurst(0.9f, 0.25f, 0.1f, 1.0f, 0.5f);
                 p.repeatSpeed = 0.9f;
                 return p;
             }()));
}

// The call of one kind of creature; the smart form speaks in syllables.
struct VoiceStyle { const char* word; Wave wave; float hz; float slide; float vibrato; float cutoff; float length; };

// Makes one call by scattering the style's values around their centre. The draws come from the
// generator that Many shares across variants, so adding or removing one here changes the calls of
// the creatures in the table.
inline SfxrParams VoicePatch(const VoiceStyle& s, ToolRandom& r)
{
    // The rabbit at 1800 lands between 1530 and 2160. Its length of 0.08 gives a main stage
    // between 0.056 and 0.096, and the fade after it is scaled separately.
    SfxrParams p = Patch(s.wave, s.hz * r.Range(0.85f, 1.2f), r.Range(0.02f, 0.06f), s.length * r.Range(0.7f, 1.2f),
                         s.length * r.Range(0.5f, 0.8f), 0.45f);
    // The random factor multiplies the slide, so its sign is kept and a style with slide 0, such
    // as the giraffe, stays level. The vibrato below works the same way.
    p.freqSlide = s.slide * r.Range(0.6f, 1.4f);
    p.vibratoDepth = s.vibrato * r.Range(0.7f, 1.3f);
    p.vibratoSpeed = r.Range(0.45f, 0.7f);
    p.lowPassCutoff = s.cutoff;
    p.lowPassResonance = 0.6f;
    // Drawn for every wave, although in sfxr the duty only shapes a square. Drawing it for squares
    // alone would shift the random numbers of the other voices.
    p.duty = r.Range(0.1f, 0.5f);
    // A noise voice takes its pitch from startFreq, so hz is brought down to that scale: the
    // alligator's 150 becomes 0.15, then 0.1275 to 0.1725 after the random factor. The clamp keeps
    // the result between 0.05 and 1.
    if (s.wave == kNoise)
        p.startFreq = std::clamp(s.hz / 1000.0f * r.Range(0.85f, 1.15f), 0.05f, 1.0f);
    return p;
}

// Adds two effects for each creature: the plain call under its word, and the speaking form under
// "Smart" and the same word. The word also feeds the seeds, so renaming a creature gives it new
// voices.
inline void AddVoices(EffectList& list)
{
    const VoiceStyle styles[] = {
        {"Horse", kSaw, 900.0f, -0.12f, 0.5f, 0.6f, 0.35f},   {"Moose", kSaw, 120.0f, -0.03f, 0.1f, 0.3f, 0.5f},
        {"Alligator", kNoise, 150.0f, 0.0f, 0.3f, 0.25f, 0.4f}, {"Giraffe", kSine, 240.0f, 0.0f, 0.1f, 1.0f, 0.35f},
        {"Tiger", kNoise, 220.0f, 0.05f, 0.35f, 0.35f, 0.45f},  {"Rabbit", kSine, 1800.0f, -0.1f, 0.1f, 1.0f, 0.08f},
        {"Human", kSquare, 220.0f, 0.0f, 0.05f, 0.35f, 0.15f}, {"Leprechaun", kSquare, 520.0f, -0.05f, 0.2f, 0.5f, 0.12f},
        {"Dino", kNoise, 100.0f, 0.04f, 0.4f, 0.3f, 0.7f},     {"Cow", kSaw, 150.0f, 0.02f, 0.05f, 0.3f, 0.6f},
        {"Insect", kSquare, 2400.0f, 0.0f, 0.6f, 0.8f, 0.1f},  {"Car", kSquare, 400.0f, 0.0f, 0.0f, 0.5f, 0.25f},
        {"Dog", kNoise, 400.0f, 0.15f, 0.0f, 0.5f, 0.08f},     {"Duck", kSquare, 350.0f, 0.1f, 0.1f, 0.4f, 0.1f},
        {"Fish", kSine, 300.0f, -0.3f, 0.0f, 1.0f, 0.08f},
    };
    for (const VoiceStyle& s : styles) {
        const std::string word = s.word;
        // The credits play "Horse" variants up to 45 and "SmartHuman" variant 10.
        int plain = word == "Horse" ? 46 : word == "Human" ? 11 : 4;
        // Variants count from 0, so a highest variant of 10 needs a count of 11. Lowering the
        // counts for Human or Horse would take away numbers that are asked for by index.
        int smart = word == "Human" ? 11 : word == "Horse" ? 6 : 3;
        list.Many(word, plain, [s](ToolRandom& r, int) { return FromPatch(VoicePatch(s, r)); });
        list.Many("Smart" + word, smart, [s, word](ToolRandom& r, int i) {
            // Speech is built on a pitched wave, so the noise creatures, which are the alligator,
            // tiger, dino and dog, speak with a saw instead.
            Wave wave = s.wave == kNoise ? kSaw : s.wave;
            // Keeps the filter from closing too far for speech. Of the present styles only the
            // alligator is raised, from 0.25 to 0.3.
            float cutoff = std::max(s.cutoff, 0.3f);
            // Two sources of chance meet here: the word and index seed the babble itself, while r
            // moves the pitch by up to a tenth and picks the number of syllables. The vibrato is
            // half that of the plain call.
            return FromClip(Babble(NameSeed(word, i + 1), wave, s.hz * r.Range(0.9f, 1.1f), 2 + r.Int(3), cutoff,
                                   s.vibrato * 0.5f));
        });
    }
    // The generator goes unused: the three variants differ only through the index in their seed.
    list.Many("SweetieVoice", 3, [](ToolRandom&, int i) {
        return FromClip(Babble(NameSeed("SweetieVoice", i), kSquare, 300.0f, 3, 0.3f, 0.3f));
    });
}

// The order of the calls is the order of the finished list. It doesn't affect the sounds, because
// Many starts a new generator for each name, so groups can be moved or added freely.
inline std::vector<Effect> AllEffects()
{
    EffectList list;
    AddInterfaceSounds(list);
    AddMoneySounds(list);
    AddBalloonAndTruckSounds(list);
    AddToolSounds(list);
    AddPlaceSounds(list);
    AddCreatureSounds(list);
    AddCrowdAndShowSounds(list);
    AddArrivalSounds(list);
    AddGrabSounds(list);
    AddVoices(list);
    return list.effects;
}

} // namespace sounds

#pragma once
// The one creature class of the game: every horse, wild animal, person, the car
// and the gene lab's chromosome models. It holds the genome, the body built from
// it (a tree of limbs), the physics handles of that body while a scene has a
// world, its state, needs, age, voice, worn and carried items and its pedigree
// record. Creatures are made with new and owned by raw pointer by whoever holds
// them; the holder destroys the physics before deleting a creature.
#include "creatures/Genome.h"
#include "creatures/Limb.h"
#include "creatures/Phenotype.h"
#include "engine/Transform.h"

#include <box2d/box2d.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

class ParticleSystem;
class Item;

enum HorseState : int32_t {
    kHorseNormal = 0,
    kHorseExcited = 1,
    kHorseDrunk = 2,
    kHorseSpecial = 3,
    kHorseAsleep = 4,
    kHorseEyesClosed = 5,
    kHorseDead = 6,
    kHorseGhost = 9,
};

// Horse::motionMode
constexpr int kMotionIdle = 1;
constexpr int kMotionGait = 4;

constexpr int kWearSlotCount = 21;
constexpr int kBodyColours = 20;

// Wear slots and the item kinds the body builders know.
constexpr int kSlotBalloon = 0, kSlotLegChain = 1, kSlotJet = 3, kSlotNeck = 4, kSlotFeet = 5;
constexpr int kSlotHat = 7, kSlotGlasses = 9, kSlotNose = 12, kSlotFirstRibbon = 17;
constexpr int kItemSneakers = 26, kItemBowTie = 27, kItemCravat = 28, kItemTopHat = 29;
constexpr int kItemToque = 30, kItemGlasses = 31, kItemSunglasses = 32, kItemBallAndChain = 33;
constexpr int kItemJetEngine = 34, kItemBalloon = 35, kItemRollerblades = 36, kItemStilts = 37;
constexpr int kItemClownNose = 38, kItemFirstCowboyBoots = 39, kItemLastCowboyBoots = 42;
constexpr int kItemCrown = 49;

// Trait bits the build adds for worn items.
constexpr uint32_t kTraitSunglasses = 0x4000;
constexpr uint32_t kTraitGlasses = 0x8000;
constexpr uint32_t kTraitClownNose = 0x400000;

// A foal is drawn this much smaller in scenes (Horse::Draw) and on maps and
// posters (Horse::DrawAt).
constexpr float kFoalScale = 0.66f;
constexpr float kFoalMapScale = 0.667f;

// Called with every creature about to be deleted, when set; holders of plain
// pointers (the horse information panel) let go of it there.
class Horse;
extern void (*HorseDeletedHook)(const Horse* creature);

class Horse {
public:
    Horse();
    virtual ~Horse();
    Horse(const Horse&) = delete;
    Horse& operator=(const Horse&) = delete;

    // Creation paths and genome changes.
    void InitFromPopulation(const std::string& popName, int age, int chromoRow);
    void InitFromParents(const Horse* a, const Horse* b);
    // Copies every byte of src that is not 255; true when any allele changed.
    bool SetGenome(const Genome* src);
    // Re-expresses the genome and rebuilds the body in place.
    void Rebuild();
    // The caller rebuilds.
    void Mutate(int n);
    // Letters of a chromosome model's letter limbs to and from a genome.
    void WriteHelixLetters(const Genome* g);
    void ReadHelixLetters(Genome* out);

    // Body building (body build and part builders).
    void BuildBody(const Phenotype* p);
    Limb* AddLimb(int kind, int parentIndex, const JointSpec* spec, int signalRow, float x, float y,
                  float angleDeg, float breakForce);
    Limb* AddChildLimb(Limb* parent, float x, float y, float angleDeg);
    void PushBuildTransform(float x, float y, float angleDeg);
    void PopBuildTransform();
    void BuildTorso(Limb* root, const Phenotype* p);
    void AttachPart(int kind, const Phenotype* p, const JointSpec* spec);
    void BuildLeg(const Phenotype* p, Limb* limb, const PartSpec* ps, float scale);
    void BuildLegDefault(const Phenotype* p, Limb* limb, const PartSpec* ps);
    void BuildNeck(const Phenotype* p, Limb* limb, const PartSpec* ps);
    void BuildTail(const Phenotype* p, Limb* limb, const PartSpec* ps);
    void BuildPartEnd(const Phenotype* p, Limb* limb, const EndSpec* end, float halfWidth,
                      float lift);
    void BuildFoot(Limb* limb, const FootSpec* f, float halfWidth, bool isFoot);
    void BuildFootDefault(Limb* limb, const FootSpec* f, float halfWidth);
    void BuildHead(Limb* limb, const Phenotype* p, const HeadSpec* hs, float hw, float angle);
    void BuildBranch(Limb* limb, const OrnamentSpec* level, OrnamentSpec* child, float widthScale,
                     float lengthScale, int depth);

    // Physics bodies in a scene's world.
    void CreatePhysics(b2World* world);
    // Stores the root's position, ends a meal, destroys every body.
    void DestroyPhysics();
    bool HasPhysics() const;
    bool HasPhysicsIn(const b2World* world) const;
    // The root at p less the torso offset; rebuilds the physics when present.
    void SetPosition(b2Vec2 p);
    // The torso's front end at x, the rest pose's lowest point at y.
    void PlaceAt(float x, float y);
    void SlowDown();
    // One step of the pointer's drag toward target.
    void PullToward(b2Vec2 target);
    void ResetCollision();
    void SetCollisionLayer(int group, int layer);
    // Seats this creature on the mount's torso; null when either has no physics.
    b2Joint* MountOn(Horse* mount);
    float GetCollisionGroup() const;
    // The lowest point of the solid bodies (y down); -100 when there is none.
    float GetBottomY() const;

    // Reference points, hit tests and predicates.
    b2Vec2 GetTopPoint() const;
    b2Vec2 GetTorsoBase() const;
    b2Vec2 GetMouthPoint() const;
    std::vector<b2Vec2> GetHeadPoints(bool fallback) const;
    float GetLeadingEdgeX() const;
    bool HasDiet() const;
    bool HasEyebrows() const;
    bool MouthNear(b2Vec2 point, float radius, int* limb) const;
    void HeadHeightFlags(bool* low, bool* high) const;
    bool ContainsPoint(float x, float y, int* limb) const;
    bool TouchesPoint(float x, float y) const;
    bool IsAwake() const;
    bool IsFit(bool anyState, bool foalOk) const;
    bool IsTooOld() const;
    bool HasPureLocus216() const;
    // Locus 5 holds allele 3 on both copies (immune to the horse flu).
    bool HasPureLocus5() const;
    bool IsSmart() const;
    bool IsCooperative() const;
    int WeightValue() const;
    // A point given in a limb's body frame (x mirrored when facing left) in the world.
    b2Vec2 LimbPoint(const Limb& limb, b2Vec2 local) const;

    // State, feeding and items.
    void SetState(int s);
    void MakeTired();
    // 0: cannot eat it now; otherwise the lower the better.
    float FeedScore(int itemKind, b2Vec2 point, int* mouthLimb) const;
    bool PickMouthLimb(int itemKind, int* limb) const;
    // Takes ownership of the item.
    void TakeItem(Item* item, int mouthLimb);
    // The item's effect; the caller still owns and deletes it.
    void Consume(Item* item, bool silent);
    // False when the kind cannot be worn or the body has no room for it.
    bool Wear(int itemKind);
    int PluckLetter(int limb);
    bool AttachLetter(int limb, int letter);
    // The first body part in which the two look different; null when alike.
    const char* FindDifferentPart(const Horse& other) const;

    // The per-step update, the gait controller and their parts.
    void Update(bool silent);
    void SetMotionMode(int mode);
    void OnRelease();
    void Think(bool silent);

    // Gait start and stop, calls and twitches.
    void StartMoving(int delay);
    void StopMoving();
    void Vocalize();
    void WaveExtras();
    void ShakeHead(float speed, int ticks);
    void RandomTwitch();
    void EmitSweat();

    // Drawing: in a scene at the stored poses, on the map from the rest mesh.
    void Draw(float scale, bool showStatus);
    void DrawAt(b2Vec2 pos, float scale, bool sleeping, float anchorY);
    void DrawLimb(const Limb& limb);
    void DrawLimbMesh(int limbIndex);
    uint32_t GetMapColour() const;

    // Gait clock and facing.
    int32_t tick = 0;
    int32_t motionMode = 0;
    int32_t gaitTicks = 0;
    bool gaitJustStarted = false;
    bool signalAnd[kSignalColumns] = {};
    bool facingLeft = false;
    bool bodiesMirrored = false;
    // Condition of the creature and of its body.
    int32_t state = kHorseNormal;
    bool floppy = false;
    bool physicsBroken = false;
    bool jointsFree = false;
    bool noRecoil = false;
    // The body the genome built: limbs, colours, coat, worn items and measures.
    Mesh restMesh; // the body drawn in its rest pose; emptied by every build
    std::vector<Limb> limbs;
    uint32_t colours[kBodyColours];
    std::vector<int32_t> coatGrid;
    uint32_t avoidColour = 0;
    int32_t coatGridWidth = 0, coatGridHeight = 0;
    int32_t wornItems[kWearSlotCount];
    bool jetVertical = false;
    float torsoHalfLength = 0, torsoHeight = 0, torsoLength = 0;
    float bodyMaxY = 0, bodyMinY = 0;
    b2Vec2 mouthOffset{0, 0};
    b2Vec2 headPointOffset{0, 0};
    float mouthSize = 0;
    float eyeRadius = 0;
    float earSize = 0;
    bool hasHead = false;
    bool hasParts = false;
    float totalArea = 0;
    float mass = 0; // weight value is mass × 375
    // How the island treats it.
    bool isNpc = false;
    bool crossesWater = false; // the island's swimmer
    bool isFish = false;
    bool bigRoamer = false;    // breaks fences on the island
    bool tallHead = false;
    // Island traits, derived from the body a genome expresses.
    float strength = 0;   // hunt power and fullness; 1 a horse, 3 and up a big predator
    float biteTrait = 0;  // 0 harmless .. 1 a big biter
    float fearTrait = 0;  // 0 never flees
    bool hasLegs = false;
    int32_t litterSize = 0;
    // The rest pose: half length, height, root x offset, root y offset (body units).
    float placeOffset[4] = {0, 0, 0, 0};
    float saddleOffset = 0; // x of the saddle point from the root
    // Voice and the sounds of its body.
    std::string voiceName;
    std::string likeness;
    int32_t voiceVariant = 0;
    int32_t voiceSound = -1;
    int32_t voiceVolume = 0;
    float voicePitch = 1.0f;
    int32_t hoofSound = -1;
    int32_t loopSound = -1;
    int32_t contactSoundCooldown = 0;
    int32_t lastVocalTick = -60;
    // Its place in the current scene: drawing order, floor layer, the rest
    // point it glides back to.
    bool bodyChanged = false;
    int32_t drawLayer = 0;
    int32_t drawOrder = 0;
    b2Vec2 restPoint{0, 0};
    int32_t collisionGroup = 0;
    uint8_t collisionLayer = 0;
    bool gliding = false;
    b2Vec2 glideOffset{0, 0}; // drawn this far from its body, shrinking to nothing
    ParticleSystem* particles = nullptr;
    // Pedigree, owner, age and needs.
    int32_t recordIndex = -1;
    int32_t age = 0;
    int32_t lifespan = 0;
    bool playerOwned = false;
    bool hungry = false, tired = false;
    bool hidden = false;
    int32_t drinks = 0;
    int32_t mealsWhileFull = 0;
    int32_t fatness = 0; // the saved belly size
    int32_t agedOvernight = 0; // 1 when it aged in its stable's last night
    int32_t sceneMark = 0;     // free for scenes
    bool plainTag = false;     // its name tag shows no age or need icons
    int32_t raceRest = 0;      // races still to run tired
    std::string herd;
    // Races and the places that rate or price it.
    int32_t raceClass = 0;
    int32_t mutations = 0; // 999 marks a temporary race entrant
    int32_t raceBails = 0;
    int32_t fitness = 0; // the race simulator's score, lower is better
    int32_t raceRating = 30;
    // A car lot's asking price. The save keeps it in the rating's slot, which
    // the lot reads back; races never see it.
    bool priced = false;
    int32_t ridePrice = 0;
    int32_t raceNumber = 0;
    int32_t raceClothColour = 0;
    float raceClothSize = 0, raceClothX = 0;
    int32_t chromoRow = -1;
    // What it carries in its mouth, and what it eats.
    int32_t carryTicks = 0;
    int32_t carryLimb = 0;
    Item* carried = nullptr;
    float jawSpeed = 0.25f;
    int32_t diet = 0; // 0 none, 1 plants, 2 meat
    bool omnivore = false;
    // The third trait word: the body's build, by which the island weighs it
    // heavier than its drawn size (IslandTraits.cpp).
    int32_t traitExtra = 0;
    // Trait flags and the race speed and stamina they give.
    uint32_t traits = 0;
    float staminaMax = 0, stamina = 0;
    float speedFactorA = 1.0f, speedFactor = 1.0f, staminaFactor = 1.0f;
    int32_t startDelay = 0;
    // Counters of kicks, righting and head bobs.
    int32_t kickTimer = 0;
    int32_t uprightTicks = 0;
    int32_t headBobTicks = 0;
    int32_t headBobLimb = -1;
    // Identity: voice kind, population, genome and the seed of its last build.
    int32_t voiceProfile = 0;
    std::string populationName;
    int64_t genomeHash = 0;
    uint64_t seed = 0;
    Genome genome = {};

private:
    // Pieces of the step and the gait controller.
    void StepCarriedItem();
    void StepIdle();
    void StepDrunk();
    void StepExcited();
    void StepSpecial();
    void BreakOverloadedJoints();
    void StepPartEffects();
    void SyncPosesOrRecover();
    bool StepKicks();
    void StepJetEngine();
    bool StepSleep();
    void StepRighting();
    void StepHeadPush();
    void StepGait(float drive, float torqueFactor);
    void KickFreeLimb(Limb& limb, bool cellSet);
    void DriveMotor(Limb& limb, float drive, float torqueFactor);
    bool BreaksUnderLoad(const Limb& limb) const;
    void PlayContactSounds();
    void EmitFireBreath();
    void DrawTorsoMarks();
    bool SpliceLetter(int allele);
    void SpliceVial(const Genome& vial);

    void ExpressAndBuild();
    void DeriveIslandTraits(const Phenotype* p);
    void ClearRestMesh();
    void DestroyOwnedParts();
    // Steps of the body build.
    void AttachLegCopies(const Phenotype* p);
    void MeasureBody(const Phenotype* p);
    void PickSounds();
    // Pieces of the part builders.
    void BuildCrest(Limb* root, const Phenotype* p, float rearHeight);
    void BuildBalloon(Limb* root, const Phenotype* p);
    void BuildJetEngine(Limb* root, const Phenotype* p);
    void BuildRibbons(Limb* root, const Phenotype* p);
    void AttachSecondTail(int kind, const Phenotype* p, const JointSpec* spec, const PartSpec* ps,
                          float angle);
    void BuildBallAndChain(Limb* leg, float w, float reach);
    void BuildLetterChain(const Phenotype* p, Limb* limb);
    // False when the footwear replaces the foot.
    bool BuildFootwear(const Phenotype* p, Limb* limb, const EndSpec* end, float hw, float lift);
    void BuildJaw(Limb* head, const HeadSpec* hs, float xj, float ym, float hu, float angle);
    void BuildUpperTeeth(Limb* head, const HeadSpec* hs, float xj, float ym);
    void BuildNose(Limb* head, const HeadSpec* hs, float xf, float yn);
    void BuildEyeWear(Limb* head, const HeadSpec* hs, float cx, float cy);
    void BuildHatAndOrnament(Limb* head, const Phenotype* p, const HeadSpec* hs, float xb, float xf,
                             float yt, float xe, float ye, float es, float cx);
    void BuildEars(Limb* head, const HeadSpec* hs, float xb, float yt, float xe, float ye,
                   float es);
};

extern int32_t LiveHorseCount;

// Chromosome models: letters of the model's chromosome and its two runs.
extern int32_t HelixLetterCount;
extern int32_t HelixShortCount;
extern int32_t HelixLongCount;
// Letters of the limbs of a body being rebuilt, by limb index.
extern std::vector<int32_t> SavedLimbLetters;
// Item kinds that fell off creatures; the current scene turns them into items.
extern std::vector<int32_t> ShedItemList;
// Wear slots the body built last can carry.
extern std::bitset<kWearSlotCount> AccessorySlotMask;

// Voice pitch of a head whose shapes add up to the given area; never exactly 1.0.
float VoicePitchForHeadArea(float area);

// The shared particles of all scenes (bubbles, sparkles, fire breath); made
// with the first creature physics.
extern ParticleSystem* GlobalParticles;
// Cleared by the developer lab while its stress test runs.
extern bool ContactSoundsEnabled;

constexpr int kSignalGridSize = 5;

// Collision filter bits of a floor layer.
uint16_t CollisionCategoryForLayer(int layer);
uint16_t CollisionMaskForLayer(int layer);
// The gait's speed percentage for an age.
int AgeSpeedPercent(int age, int lifespan);

// Sets the three helix counts from a chromoMap row (12, 4, 8 outside 0..19).
void SetHelixCounts(int chromoRow);

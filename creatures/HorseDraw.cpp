/*
 * Paints a creature in two ways that share the same shape rules. Draw walks the limbs at their
 * current poses and calls DrawLimb on them, with separate mirrored geometry when the horse faces
 * left. DrawAt paints the rest pose from restMesh, which DrawLimbMesh fills while it is still
 * empty, and flips the finished mesh through a negative scale instead. Draw also moves state on:
 * it shortens the glide offset, updates the horse's particles and emits fire into GlobalParticles,
 * so the pace of these follows how often it is called. A change to how a shape looks has to go
 * into both DrawLimb and DrawLimbMesh.
 */
#include "creatures/Horse.h"

#include "creatures/Phys.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"

#include <cmath>

namespace {

// Row number colours of the chromosome models, by row mod 20.
constexpr uint32_t kCreatureColours20[20] = {
    PackColour(255, 255, 255), PackColour(48, 219, 190),  PackColour(162, 219, 48),  PackColour(232, 58, 87),
    PackColour(255, 175, 64),  PackColour(125, 255, 136), PackColour(255, 167, 153), PackColour(214, 166, 96),
    PackColour(216, 219, 48),  PackColour(219, 48, 162),  PackColour(48, 162, 219),  PackColour(177, 255, 125),
    PackColour(149, 201, 188), PackColour(130, 215, 255), PackColour(117, 66, 219),  PackColour(201, 60, 89),
    PackColour(255, 199, 104), PackColour(193, 66, 219),  PackColour(28, 87, 11),    PackColour(214, 124, 109),
};

// Race cloth colours.
constexpr uint32_t kCreaturePalette16[16] = {
    PackColour(255, 175, 64), PackColour(54, 227, 69),  PackColour(48, 219, 190), PackColour(232, 58, 87),
    PackColour(193, 66, 219), PackColour(70, 97, 232),  PackColour(255, 167, 153), PackColour(176, 162, 7),
    PackColour(28, 87, 11),   PackColour(214, 166, 96), PackColour(38, 173, 151), PackColour(214, 124, 109),
    PackColour(117, 66, 219), PackColour(34, 0, 185),   PackColour(143, 54, 54),  PackColour(122, 63, 0),
};

// The first two entries are equal, so an even pick among the four lands on that colour half the
// time.
constexpr uint32_t kFireColours[4] = {PackColour(232, 58, 87), PackColour(232, 58, 87), PackColour(253, 255, 125),
                                      PackColour(201, 60, 89)};
constexpr uint32_t kDeadEyeColour = PackColour(17, 11, 3);
constexpr uint32_t kRaceNumberColour = PackColour(255, 255, 255);
// A colour index with a special meaning for circles: they are drawn as a cross of two lines and
// the palette is not used.
constexpr int kDeadEye = 7;
constexpr float kCrossHalfWidth = 1.0f / 128;
constexpr float kMaxGlide = 20.0f;
// Taken off the glide length on each Draw, so the longest glide, 20, is over after 40 draws.
constexpr float kGlideStep = 0.5f;
constexpr float kSpriteScale = 1.0f / 16;

int SleepSprite()
{
    // A function-local static runs the lookup on the first call and keeps the index, so the name
    // is not searched for on each draw and nothing is looked up before main.
    static int index = TextureIndex("AnimSleep");
    return index;
}

int ThoughtSprite()
{
    static int index = TextureIndex("ThoughtTired");
    return index;
}

int SpritesTexture()
{
    static int index = TextureIndex("sprites");
    return index;
}

// Both painters ask this first. A shape that fails is left out together with the letter tile that
// would have sat on it.
bool Drawn(const PartShape& shape)
{
    return shape.enabled && shape.colourIndex != kColourClosedEye && shape.colourIndex != kColourUnderItem;
}

uint32_t ColourAt(const Horse& h, int index)
{
    // An index outside the palette, negative ones included, falls back to the first colour, so
    // shape and coat data can't read past the array.
    return index >= 0 && index < kBodyColours ? h.colours[index] : h.colours[0];
}

b2Vec2 Centroid(const b2PolygonShape& poly)
{
    // Needs at least one vertex to make sense; the callers leave polygons with a count below 1
    // before they get here.
    return PhysPolygonCentroidUnchecked(poly.m_vertices, poly.m_count);
}

// Letter tiles lie along legs and tails, across everything else.
float LetterAngle(const Limb& limb)
{
    return limb.kind == kLimbLeg || limb.kind == kLimbTail ? -kPi / 2 : kPi / 2;
}

bool CoatDrawable(const Horse& h)
{
    // The grid must hold width times height cells, because the painters index it by row and column
    // without another check. The factors are widened before the multiplication so that the product
    // can't overflow int.
    return h.coatGridWidth > 0 && h.coatGridHeight > 0 &&
           h.coatGrid.size() >= size_t(h.coatGridWidth) * size_t(h.coatGridHeight);
}

void DrawChromoRow(const Horse& h, float y)
{
    // The text is placed from vertex 2 of the torso's first polygon, hence the demand for three
    // vertices. Without a loaded font nothing is drawn.
    if (h.limbs.empty() || h.limbs[0].shapes.empty() || h.limbs[0].shapes[0].polygon.m_count < 3 || !Font::classified)
        return;
    b2Vec2 v = h.limbs[0].shapes[0].polygon.m_vertices[2];
    // Two-digit rows start a further 0.125 to the left to stay centred. With v.x = 2, row 7 starts
    // at 0.875 and row 12 at 0.75. The row must not be negative, since it also picks a colour by
    // remainder; both callers check that.
    float x = v.x / 2 - 0.125f - (h.chromoRow >= 10 ? 0.125f : 0.0f);
    Font::classified->DrawText(x, v.y * y, 0, 1.0f / 32, kCreatureColours20[h.chromoRow % 20],
                               StrFormat("%d", h.chromoRow).c_str());
}

// Shortens the glide offset by one step and ends the glide once no more than a step is left. The
// direction is kept, since the vector is only scaled.
void StepGlide(Horse& h)
{
    if (!h.gliding)
        return;
    float length = h.glideOffset.Length();
    // A NaN length would fail both comparisons below and the glide would never end. As zero it
    // takes the finishing branch, which also wipes the bad offset.
    if (length < kPhysFloatEpsilon || !std::isfinite(length))
        length = 0;
    if (length > kMaxGlide) {
        // A length of 50 is scaled by 0.4 to 20, and the step below then leaves 19.5.
        h.glideOffset *= kMaxGlide / length;
        length = kMaxGlide;
    }
    if (length <= kGlideStep) {
        h.glideOffset.SetZero();
        h.gliding = false;
        return;
    }
    h.glideOffset *= (length - kGlideStep) / length;
}

} // namespace

uint32_t Horse::GetMapColour() const
{
    return colours[0];
}

void Horse::Draw(float scale, bool showStatus)
{
    if (hidden)
        return;
    if (carried) {
        // The first argument falls from 1/16 at tick 0 to 1/32 at tick 180, by which time the
        // angle has reached 4 pi, two full turns. This happens before the transforms are pushed,
        // so the horse's own scale and glide do not apply to the item.
        float t = float(carryTicks);
        carried->Render((1 - t / 360) / 16, t / 180 * 4 * kPi, false);
    }
    StepGlide(*this);
    b2Vec2 base = GetTorsoBase();
    float s = scale * (age == 0 ? kFoalScale : 1.0f);
    PushTranslateV(base + glideOffset);
    // Together the two transforms scale about the torso base: a point p ends up at base +
    // glideOffset + s * (p - base). The base itself therefore stays put at any scale, and a foal
    // shrinks towards it.
    PushTransform(-s * base, 0, b2Vec2(s, s));
    // Layer -1 is finished before layer 0 begins, so its limbs lie behind. A limb with another
    // layer value is not drawn by this method.
    for (const Limb& limb : limbs)
        if (limb.drawLayer == -1)
            DrawLimb(limb);
    for (const Limb& limb : limbs)
        if (limb.drawLayer == 0)
            DrawLimb(limb);
    if (particles) {
        particles->Update();
        particles->Draw();
    }
    EmitFireBreath();
    if (state == kHorseAsleep || state == kHorseEyesClosed) {
        // The two sleep frames lie next to each other in the texture list and swap every 30 ticks.
        for (const b2Vec2& p : GetHeadPoints(true))
            DrawSpriteScaled(SleepSprite() + (tick / 30) % 2, p.x + 0.125f, p.y - 0.25f, kSpriteScale, kSpriteScale);
    } else if (showStatus && (tired || hungry)) {
        // Hunger wins over tiredness: frame 0 is shown when the horse is tired but not hungry,
        // frame 2 for a hungry horse of diet 2 and frame 1 for other hungry ones.
        int frame = !hungry ? 0 : diet == 2 ? 2 : 1;
        for (const b2Vec2& p : GetHeadPoints(true))
            DrawSpriteScaled(ThoughtSprite() + frame, p.x + 0.125f, p.y - 0.25f, kSpriteScale, kSpriteScale);
    }
    PopTransform();
    PopTransform();
    ResetColor();
}

void Horse::EmitFireBreath()
{
    // Emits on even ticks during the 30 ticks after lastVocalTick, so at most 15 times for one
    // cry. GlobalParticles stays null until some horse has had its physics created.
    if (state != kHorseExcited || tick - lastVocalTick >= 30 || tick % 2 != 0 || !GlobalParticles)
        return;
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead || !limb.body)
            continue;
        b2Vec2 p = LimbPoint(limb, mouthOffset);
        p.x -= 0.125f;
        float vy = RandomFloatRange(-0.5f, 0.5f);
        // The horizontal speed is drawn as if the horse faced right and is then negated for one
        // facing left, so the fire leads away from the face.
        float vx = RandomFloatRange(0.5f, 1.5f);
        if (facingLeft)
            vx = -vx;
        GlobalParticles->Emit(-1, p, b2Vec2(vx, vy), 0, 0, kFireColours[RandomInt(4)], 20, 0.075f);
    }
}

void Horse::DrawLimb(const Limb& limb)
{
    // Shapes are stored in limb coordinates, so the limb's pose goes on the transform stack once
    // for all of them, and for the torso marks too.
    PushTranslateRotate(b2Vec2(limb.pose.x, limb.pose.y), limb.pose.angle);
    for (size_t i = 0; i < limb.shapes.size(); ++i) {
        const PartShape& shape = limb.shapes[i];
        if (!Drawn(shape))
            continue;
        const uint32_t c = ColourAt(*this, shape.colourIndex);
        b2Vec2 centre;
        if (shape.radius > 0) {
            centre = shape.circleCentre;
            // Circles have no stored mirrored copy as polygons do, so the centre is flipped here.
            if (facingLeft)
                centre.x = -centre.x;
            float r = shape.radius;
            if (shape.colourIndex == kDeadEye) {
                DrawLine(centre - b2Vec2(r, 0), centre + b2Vec2(r, 0), kCrossHalfWidth, kDeadEyeColour);
                DrawLine(centre - b2Vec2(0, r), centre + b2Vec2(0, r), kCrossHalfWidth, kDeadEyeColour);
            } else {
                FillCircle(centre.x, centre.y, r, c);
            }
        } else {
            const b2PolygonShape& poly = facingLeft ? shape.mirrorPolygon : shape.polygon;
            const int n = poly.m_count;
            if (n < 1)
                continue;
            const b2Vec2* v = poly.m_vertices;
            centre = Centroid(poly);
            if (shape.colourIndex == kColourCoatGrid && n == 4 && CoatDrawable(*this)) {
                // The coat is laid between two opposite corners, and the mirrored polygon has them
                // at other indices. Cell sizes come from the difference of the corners: a coat
                // from x = 0 to x = 2 with a grid 4 wide has cells of 0.5. The grid is stored row
                // by row.
                b2Vec2 a = v[facingLeft ? 3 : 0], b = v[facingLeft ? 1 : 2];
                float cw = (b.x - a.x) / float(coatGridWidth), ch = (b.y - a.y) / float(coatGridHeight);
                for (int k = 0; k < coatGridHeight; ++k)
                    for (int l = 0; l < coatGridWidth; ++l)
                        FillRect(a.x + float(l) * cw, a.y + float(k) * ch, cw, ch,
                                 ColourAt(*this, coatGrid[size_t(k * coatGridWidth + l)]));
            } else if (shape.sprite >= 0 && n >= 3) {
                ResetColor();
                // The sprite is laid along one polygon edge and is as long as that edge. In the
                // mirrored polygon the edge starts at vertex 2, and the negated last size flips
                // the picture to match.
                b2Vec2 start = v[facingLeft ? 2 : 0];
                b2Vec2 edge = v[1] - start;
                float length = edge.Length();
                DrawSpriteRotated(shape.sprite, start.x, start.y, std::atan2(edge.y, edge.x), length,
                                  facingLeft ? -length : length);
            } else {
                // A fan from vertex 0 covers a convex polygon of n corners with n - 2 triangles: a
                // quad gives (0, 1, 2) and (0, 2, 3). One or two vertices give none.
                for (int k = 1; k + 1 < n; ++k)
                    FillTriangle(v[0].x, v[0].y, v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, c);
            }
        }
        // The tile belongs to the first shape and uses its centre. If that shape was skipped
        // above, the limb shows no letter.
        if (i == 0 && limb.letter >= 0 && limb.letter <= 3) {
            ResetColor();
            DrawNucleotideTile(limb.letter, centre.x, centre.y, LetterAngle(limb), 1.0f);
        }
    }
    // Comes after the torso's shapes so that the marks lie on top of them, and before the pop
    // because they use torso coordinates.
    if (limb.kind == kLimbTorso)
        DrawTorsoMarks();
    PopTransform();
}

void Horse::DrawTorsoMarks()
{
    if (raceNumber > 0) {
        // A torso facing left extends to negative x, so the cloth is moved back by the torso's
        // length.
        float x = raceClothX - (facingLeft ? torsoLength : 0.0f);
        float size = raceClothSize;
        // The mask keeps the index inside the 16 colours: 17 gives entry 1.
        FillRect(x, 0, size, size, kCreaturePalette16[raceClothColour & 15]);
        // Numbers of two digits and more are drawn whole.
        if (Font::classified)
            Font::classified->DrawText(x + size * 0.23f, size * 0.85f, 0, size / 16, kRaceNumberColour,
                                       StrFormat("%d", raceNumber).c_str());
    } else if (chromoRow >= 0) {
        DrawChromoRow(*this, 0.75f);
    }
}

// Adds one limb to restMesh under the mesh transform that DrawAt has set. Vertices are taken from
// the right-facing polygon whatever the facing, because DrawAt mirrors the mesh as a whole. An
// index outside the limb list adds nothing.
void Horse::DrawLimbMesh(int limbIndex)
{
    if (limbIndex < 0 || limbIndex >= int(limbs.size()))
        return;
    const Limb& limb = limbs[size_t(limbIndex)];
    Mesh& mesh = restMesh;
    for (size_t i = 0; i < limb.shapes.size(); ++i) {
        const PartShape& shape = limb.shapes[i];
        if (!Drawn(shape))
            continue;
        const uint32_t c = ColourAt(*this, shape.colourIndex);
        b2Vec2 centre;
        if (shape.radius > 0) {
            centre = shape.circleCentre;
            float r = shape.radius;
            if (shape.colourIndex == kDeadEye) {
                mesh.AddLine(centre - b2Vec2(r, 0), centre + b2Vec2(r, 0), kCrossHalfWidth, kDeadEyeColour);
                mesh.AddLine(centre - b2Vec2(0, r), centre + b2Vec2(0, r), kCrossHalfWidth, kDeadEyeColour);
            } else {
                mesh.AddCircle(centre.x, centre.y, r, c);
            }
        } else {
            const b2PolygonShape& poly = shape.polygon;
            const int n = poly.m_count;
            if (n < 1)
                continue;
            const b2Vec2* v = poly.m_vertices;
            centre = Centroid(facingLeft ? shape.mirrorPolygon : shape.polygon);
            if (shape.colourIndex == kColourCoatGrid && n == 4 && CoatDrawable(*this)) {
                b2Vec2 a = v[0], b = v[2];
                float cw = (b.x - a.x) / float(coatGridWidth), ch = (b.y - a.y) / float(coatGridHeight);
                for (int k = 0; k < coatGridHeight; ++k)
                    for (int l = 0; l < coatGridWidth; ++l)
                        mesh.AddRect(a.x + float(l) * cw, a.y + float(k) * ch, cw, ch,
                                     ColourAt(*this, coatGrid[size_t(k * coatGridWidth + l)]));
            } else if (shape.sprite >= 0 && n >= 3) {
                b2Vec2 edge = v[1] - v[0];
                float length = edge.Length();
                mesh.AddSprite(shape.sprite, v[0].x, v[0].y, std::atan2(edge.y, edge.x), length, length);
            } else {
                for (int k = 1; k + 1 < n; ++k)
                    mesh.AddTriangle(v[0].x, v[0].y, v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, c);
            }
        }
        if (i == 0 && limb.letter >= 0 && limb.letter <= 3)
            MeshNucleotideTile(mesh, limb.letter, centre.x, centre.y, LetterAngle(limb));
    }
}

void Horse::DrawAt(b2Vec2 pos, float scale, bool sleeping, float anchorY)
{
    if (hidden)
        return;
    // Chromosome models are exempt, so their row numbers are never turned over.
    bool upsideDown = chromoRow < 0 && (motionMode == 5 || motionMode == 7);
    float s = scale * (age == 0 ? kFoalMapScale : 1.0f);
    float g = facingLeft ? -1.0f : 1.0f;
    float v = upsideDown ? -1.0f : 1.0f;
    // Puts the middle of the torso on pos.x for either facing. With pos.x = 10, s = 0.5 and a half
    // length of 2, the origin is 9 facing right and 11 facing left, and the torso's middle lands
    // on 10 both times.
    b2Vec2 origin(pos.x - s * torsoHalfLength * g, pos.y - s * anchorY * v);
    PushTransform(origin, 0, b2Vec2(s * g, s * v));
    // Built only while the mesh has no vertices and reused by later calls, so a change to the body
    // shows here once the mesh has been emptied. The torso goes in without a transform of its own,
    // the other limbs at their rest poses.
    if (restMesh.vertices.empty()) {
        MeshResetTransform();
        DrawLimbMesh(0);
        for (size_t i = 1; i < limbs.size(); ++i) {
            const LimbPose& rest = limbs[i].restPose;
            MeshPushTransform(b2Vec2(rest.x, rest.y), DegToRad(rest.angle));
            DrawLimbMesh(int(i));
            MeshPopTransform();
        }
    }
    if (!restMesh.vertices.empty())
        restMesh.Draw(SpritesTexture());
    if (chromoRow >= 0)
        DrawChromoRow(*this, 0.85f);
    PopTransform();
    if (sleeping) {
        for (const Limb& limb : limbs) {
            if (limb.kind != kLimbHead)
                continue;
            // The transform is already popped, so the head point is turned by the rest angle,
            // moved to the limb's place and scaled by hand. The sign of the horizontal part then
            // follows the facing, as in the mesh.
            float a = DegToRad(limb.restPose.angle);
            float hx = headPointOffset.x, hy = headPointOffset.y;
            float h = s * (hx * std::cos(a) - hy * std::sin(a) + limb.restPose.x);
            if (facingLeft)
                h = -h;
            float y = origin.y + s * (hx * std::sin(a) + hy * std::cos(a) + limb.restPose.y) - 2;
            DrawSpriteScaled(SleepSprite() + (gaitTicks / 30) % 2, origin.x + h, y, 0.5f, 0.5f);
        }
    }
    ResetColor();
}

// The circus's picture: outside, the green with the six tents, their locks and
// the sign; inside the big top, the spotlights, the audience whose eyes follow
// the performer, the act's stage, the rope, the curtain and the cannons.
#include "races/Circus.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kDarkTent = PackColour(17, 11, 3);
constexpr uint32_t kBigTop = PackColour(44, 24, 82);
constexpr uint32_t kRingBand = PackColour(143, 54, 54);
constexpr uint32_t kGreen = PackColour(177, 255, 125);
constexpr uint32_t kEyeColour = PackColour(99, 38, 38);
constexpr uint32_t kStarTint = PackColour(54, 227, 69);
constexpr uint32_t kStageFill = PackColour(214, 166, 96);
constexpr uint32_t kStageLine = PackColour(71, 49, 15);
constexpr uint32_t kWaterColour = PackColour(48, 162, 219, 200);
constexpr uint32_t kRopeColour = PackColour(122, 63, 0);
const uint32_t kLockColours[kCircusLocks] = {PackColour(232, 58, 87), PackColour(216, 219, 48),
                                            PackColour(219, 120, 48), PackColour(28, 87, 11)};
// The scene has 16 pixels to a world unit, so at this scale one pixel of art covers one pixel of
// the scene.
constexpr float kWorldScale = 1.0f / 16;
constexpr float kLineHalfWidth = 1.0f / 32;
constexpr int kCircleSegments = 12;
// The splinters fly two frames before StepIdle opens the lock at frame 180, while DrawLocks still
// treats it as rattling.
constexpr int kBurstFrame = 178;

// A fixture's shape filled and edged.
void DrawFixtureOutline(const b2Fixture* f)
{
    if (!f)
        return;
    PhysDrawFixture(f, kStageFill);
    // Shapes are stored relative to their body, so each point goes through the body's transform
    // and the outline follows a prop that moves or turns.
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < poly->m_count; ++i) {
            const b2Vec2 a = b2Mul(xf, poly->m_vertices[i]);
            // The modulo joins the last vertex back to the first and closes the outline.
            const b2Vec2 b = b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]);
            DrawLine(a, b, kLineHalfWidth, kStageLine);
        }
    } else if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 c = b2Mul(xf, circle->m_p);
        // Twelve straight pieces of 30 degrees each stand in for the circle's edge.
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a0 = 2 * b2_pi * float(i) / kCircleSegments;
            const float a1 = 2 * b2_pi * float(i + 1) / kCircleSegments;
            DrawLine(c + circle->m_radius * b2Vec2(std::cos(a0), std::sin(a0)),
                     c + circle->m_radius * b2Vec2(std::cos(a1), std::sin(a1)), kLineHalfWidth, kStageLine);
        }
    }
}

void DrawWorldSprite(int sprite, float x, float y, float scale = kWorldScale)
{
    DrawSpriteScaled(sprite, x, y, scale, scale);
}

// This relies on the show states being numbered in the order they run. Entering and clearing fall
// outside the range, so they are drawn on the green.
bool Inside(int showState)
{
    return showState >= kShowLights && showState <= kShowFailure;
}
} // namespace

void Circus::DrawAudience()
{
    // The name is looked up on the first draw and the index kept, as with the other static sprites
    // here.
    static const int audience = TextureIndex("Audience");
    // Picture 0 is the watching crowd, 1 and 2 alternate every 10 frames for cheering, and 3 and 4
    // alternate every 30 frames for the lone clapper, who starts at frame 15.
    int frame = 0;
    if (showState == kShowSuccess)
        frame = 1 + (showFrame / 10) % 2;
    else if (showState == kShowFailure && loneClap && showFrame >= 15)
        frame = 3 + ((showFrame - 15) / 30) % 2;
    // The clap sounds at frames 45, 105, 165 and so on, exactly when picture 4 replaces picture 3.
    if (showState == kShowFailure && loneClap && showFrame >= 15 && (showFrame - 15) % 60 == 30)
        PlaySound("LoneClap", 100, 0, 1.0f);
    DrawSprite(audience + frame, 0, 0);
    // The same picture, mirrored from the right edge, makes the other half of the audience.
    DrawSpriteScaled(audience + frame, 320, 0, -1, 1);
    // Eyes are added to the watching picture alone, and they need a performer to look at.
    if (frame != 0 || !performer)
        return;
    const b2Vec2 base = performer->GetTorsoBase();
    // The seats are in screen pixels, so the performer's world position is scaled by 16 and
    // shifted by the camera's height before EyePoint compares them.
    const b2Vec2 target(16 * base.x, 16 * (base.y - camera.y));
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 34; ++i) {
            const b2Vec2 eye = EyePoint(SpectatorSeat(r, i), target);
            // The two one-pixel pupils are centred one pixel to the left and one to the right of
            // the eye point.
            FillRect(eye.x - 1.5f, eye.y - 0.5f, 1, 1, kEyeColour);
            FillRect(eye.x + 0.5f, eye.y - 0.5f, 1, 1, kEyeColour);
        }
    }
}

void Circus::DrawBigTop()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    // The tent stays dark until the lights state is over, and for the whole of the freak show.
    if (showState == kShowLights || event == kCircusFreakTent) {
        ClearScreen(kDarkTent);
    } else {
        ClearScreen(kBigTop);
        FillRect(-mx, 64, 320 + 2 * mx, 180 + my - 64, kRingBand);
    }
    static const int spotlight = TextureIndex("Spotlight");
    DrawSprite(spotlight, 10, 0);
    DrawSpriteScaled(spotlight, 310, 0, -1, 1);
    // The second spotlight picture is laid over at a quarter of full opacity. Without the reset
    // after it, the audience and signs would be drawn faint too.
    SetAlpha(64);
    DrawSprite(spotlight + 1, 10, 0);
    DrawSpriteScaled(spotlight + 1, 310, 0, -1, 1);
    ResetColor();
    // The events below kCircusLocks are the four acts that have a lock, so the freak tent gets
    // neither audience nor applause sign.
    if (event >= 0 && event < kCircusLocks) {
        DrawAudience();
        static const int applause = TextureIndex("Applause");
        // The sign is unlit until a success, then switches between its two lit pictures every 30
        // frames.
        DrawSprite(applause + (showState == kShowSuccess ? 1 + (showFrame / 30) % 2 : 0), 128, 3);
    }
    if (event == kCircusTrampoline && showState < kShowSuccess) {
        static const int lamp = TextureIndex("BounceLight");
        const float xs[4] = {133, 146, 159, 172};
        // A row of lamps under the applause sign.
        for (int n = 0; n < 4; ++n)
            DrawSprite(lamp + (n < BounceLampsLit(bounceCount) ? 1 : 0), xs[n], 20);
    }
    if (event == kCircusFreakTent)
        DrawSprite(TextureIndex("FreakGlow"), 160, 112);
}

void Circus::DrawOutside()
{
    ClearScreen(kGreen);
    // While a lock is about to break, Draw enlarges the tents threefold. The sign is in screen
    // pixels and would not grow with them, so it is left out.
    if (pendingLock >= 0)
        return;
    static const int sign = TextureIndex("CircusSign");
    DrawSprite(sign, 114, 8);
    // The lights move a step every five frames, with the right one three steps ahead of the left.
    const int n = showFrame / 5;
    DrawSprite(sign + 1, 115, SignLightY(n));
    DrawSprite(sign + 1, 201, SignLightY(n + 3));
}

void Circus::DrawStage()
{
    if (event != kCircusFreakTent)
        DrawFixtureOutline(floorFixture);
    switch (event) {
    case kCircusDive: {
        static const int board = TextureIndex("DivePlat");
        if (propFixtureA) {
            // The board's art is drawn at half the scene's scale: 5 units long.
            DrawWorldSprite(board, 4, -9.5f, 1.0f / 8);
            DrawWorldSprite(board + 1, 4, -9.5f, 1.0f / 8);
        }
        // The whole prop is walked through its fixture list, as its parts have no pointers of
        // their own here; propFixtureB is the one part left undrawn.
        if (stageProp)
            for (const b2Fixture* f = stageProp->GetFixtureList(); f; f = f->GetNext())
                if (f != propFixtureB)
                    DrawFixtureOutline(f);
        for (const b2Body* ball : water)
            FillCircleN(ball->GetPosition().x, ball->GetPosition().y, 0.06f, kWaterColour, 8);
        break;
    }
    case kCircusStrong: {
        DrawFixtureOutline(propFixtureA);
        DrawFixtureOutline(propFixtureB);
        static const int star = TextureIndex("WhiteStar");
        // The tint applies to whatever is drawn next, so it is reset after the three stars.
        SetColor(kStarTint);
        for (float x : {14.4375f, 16.4375f, 18.4375f})
            DrawWorldSprite(star, x, -2.375f, 1.0f / 32);
        ResetColor();
        break;
    }
    case kCircusTrampoline:
        DrawFixtureOutline(propFixtureA);
        DrawFixtureOutline(propFixtureB);
        DrawFixtureOutline(propFixtureC);
        DrawFixtureOutline(propFixtureD);
        // The netting follows the body it belongs to, raised by two pixels of its own art, which
        // is drawn at 12 pixels to the unit.
        if (stageProp)
            DrawWorldSprite(TextureIndex("Netting"), stageProp->GetPosition().x,
                            stageProp->GetPosition().y - 2.0f / 12, 1.0f / 12);
        break;
    case kCircusAcrobats:
        DrawSpriteScaled(TextureIndex("AcroFloor"), -4, -2, 28.0f / 128, 0.5f / 12);
        // The hoop turns with its body, so it needs the rotated draw where the floor does not.
        if (stageProp)
            DrawSpriteRotated(TextureIndex("AcroHoop"), stageProp->GetPosition().x, stageProp->GetPosition().y,
                              stageProp->GetAngle(), 1.0f / 64, 1.0f / 64);
        break;
    case kCircusFreakTent:
        DrawFixtureOutline(propFixtureA);
        DrawFixtureOutline(propFixtureB);
        break;
    default:
        break;
    }
}

void Circus::DrawTents()
{
    static const int tent = TextureIndex("TentOpen");
    // Of the tent pictures, entries from 2 on are the tents themselves in tent order. Entry 1
    // marks the tent under a held creature, and entry 0 is laid over a tent to open it.
    for (int i = 0; i < kCircusTents; ++i)
        DrawWorldSprite(tent + 2 + i, tents[i].x, tents[i].y);
    if (heldCreature >= 0 && heldCreature < int(creatures.size())) {
        // FirstTentAt is also what OnCreatureDropped asks, so on a seam the marked tent is the one
        // that would take the horse. The prize tent takes no horse and is never marked.
        const int under = FirstTentAt(creatures[size_t(heldCreature)]->GetTorsoBase());
        if (under >= 0 && under != kCircusPrizeTent)
            DrawWorldSprite(tent + 1, tents[under].x, tents[under].y);
    }
    // A prize that is waiting or opened shows the tent open and hides the locks. They return when
    // prizeState is 0 again, which StartShow sets once the prize is no longer waiting.
    if (prizeState != 0) {
        DrawWorldSprite(tent, tents[kCircusPrizeTent].x, tents[kCircusPrizeTent].y);
        return;
    }
    DrawLocks();
}

void Circus::DrawLocks()
{
    static const int lock = TextureIndex("TentLock");
    for (int n = 0; n < kCircusLocks; ++n) {
        b2Vec2 at = LockPosition(n);
        // An open lock uses the shared entry 0, drawn one pixel further left; closed ones use
        // entries 1 to 4 in their own colours.
        if (!locks[n]) {
            DrawWorldSprite(lock, at.x - kWorldScale, at.y);
            continue;
        }
        // From frame 60 to 179 the pending lock shakes, sitting one pixel left for five frames in
        // every ten. The rattle plays at 61, 71 and so on up to 171, and the burst comes at 178.
        if (n == pendingLock && showFrame >= 60 && showFrame < 180) {
            if (showFrame % 10 < 5)
                at.x -= kWorldScale;
            if (showFrame % 10 == 1)
                PlaySound("LockRattle", 100, 0, 1.0f);
            if (showFrame == kBurstFrame)
                BurstLock(n);
        }
        DrawWorldSprite(lock + n + 1, at.x, at.y);
    }
}

// Splinters fly straight out from the lock, in its ribbon's colour.
void Circus::BurstLock(int n)
{
    if (!confetti)
        return;
    // The splinters share the particle system of the confetti, which was made with gravity 40. The
    // zero stays in force until something sets it again.
    confetti->SetGravity(0);
    const b2Vec2 at = LockPosition(n);
    // Particles are in screen pixels. The 3 and 5 move from the lock's corner to its middle.
    const b2Vec2 centre(16 * at.x + 3, 16 * at.y + 5);
    for (int i = 0; i < 20; ++i) {
        const float a = RandomFloatRange(0, 2 * b2_pi);
        const b2Vec2 dir(std::cos(a), std::sin(a));
        // Each splinter starts three pixels out and flies on in the same direction at a random
        // speed, so the burst opens as a ring.
        confetti->Emit(-1, centre + 3 * dir, RandomFloatRange(5, 25) * dir, 0, 0, kLockColours[n], 45, 1);
    }
}

void Circus::DrawZoomingTent()
{
    if (event < 0 || event >= kCircusTents)
        return;
    static const int tent = TextureIndex("TentOpen");
    const float f = float(showFrame);
    // Growth follows the square of the frame, slow at first and then rushing: frame 30 gives 900 /
    // 180 = 5, a tent six times its size. When clearing, s is 0 and the tent has its normal size.
    const float s = showState == kShowEntering ? f * f / 180 : 0;
    const b2Vec2 corner = TentZoomCorner(tents[event], s);
    DrawWorldSprite(tent + 2 + event, corner.x, corner.y, (1 + s) * kWorldScale);
    // The opening is drawn with the same corner and scale as the tent beneath it, or the two would
    // drift apart as they grow.
    DrawWorldSprite(tent, corner.x, corner.y, (1 + s) * kWorldScale);
}

void Circus::DrawRope()
{
    if (!performer || performer->limbs.empty() || !performer->limbs[0].body)
        return;
    // The rope is the first distance joint found on the performer's first limb; other joints there
    // are passed over. Without such a joint nothing is drawn.
    for (b2JointEdge* e = performer->limbs[0].body->GetJointList(); e; e = e->next) {
        if (e->joint->GetType() != e_distanceJoint)
            continue;
        const b2Vec2 a = e->joint->GetAnchorA();
        const b2Vec2 b = e->joint->GetAnchorB();
        const std::vector<b2Vec2> points = RopePoints(a, b, ropeLength);
        for (size_t i = 1; i < points.size(); ++i)
            DrawLine(points[i - 1], points[i], kLineHalfWidth, kRopeColour);
        // The hook is turned along the last piece of rope, from its end back to the point before
        // it. This needs RopePoints to give at least two points.
        const b2Vec2 along = points[points.size() - 2] - b;
        DrawSpriteRotated(TextureIndex("StrongHook"), b.x, b.y, std::atan2(along.y, along.x), kWorldScale,
                          kWorldScale);
        return;
    }
}

void Circus::DrawCurtain()
{
    static const int curtain = TextureIndex("Curtain");
    // Both halves share one width, the right one mirrored, so they open and close evenly about x =
    // 160.
    const float w = CurtainWidth(showState, showFrame);
    DrawSpriteScaled(curtain, 96, 48, w, 1);
    DrawSpriteScaled(curtain, 224, 48, -w, 1);
    DrawSprite(curtain + 1, 93, 46);
}

void Circus::DrawCannons()
{
    static const int cannon = TextureIndex("Cannon");
    const float mx = float(App::marginX);
    // The cannons begin 28 pixels beyond the window's edges and slide in by a pixel a frame,
    // standing still from frame 28.
    const float out = showFrame < 28 ? float(28 - showFrame) : 0;
    DrawSprite(cannon, -mx - out, 160);
    DrawSpriteScaled(cannon, 320 + mx + out, 160, -1, 1);
}

void Circus::Draw()
{
    const bool inside = Inside(showState);
    if (inside)
        DrawBigTop();
    else
        DrawOutside();

    // The stage, tents, creatures and rope are in world units and belong inside this transform.
    // The curtain, cannons, confetti and buttons are in screen pixels and follow the matching pop.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    if (showState >= kShowPerforming && showState <= kShowFailure)
        DrawStage();
    const bool closeUp = pendingLock >= 0;
    // The close-up on the locks triples the size and shifts the result: a point at (15, 4) lands
    // at (45 - 35, 12 - 7) = (10, 5), near the middle of a view 20 units wide.
    if (closeUp)
        PushTransform(b2Vec2(-35, -7), 0, b2Vec2(3, 3));
    if (!inside) {
        DrawTents();
        DrawTrailer(true);
        if (showState == kShowEntering || showState == kShowClearing)
            DrawZoomingTent();
    }
    if (closeUp)
        PopTransform();
    // The creatures are hidden while the tent zooms in, before the lights are up and during the
    // close-up on the locks.
    if (showState != kShowEntering && showState != kShowLights && !closeUp)
        DrawScene(1);
    // Drawing the rope after the scene lays it over the horse and its load.
    if (event == kCircusStrong && showState >= kShowPerforming && showState <= kShowFailure)
        DrawRope();
    PopTransform();

    if (event == kCircusFreakTent && showState >= kShowPerforming && showState <= kShowFailure)
        DrawCurtain();
    if (showState == kShowSuccess)
        DrawCannons();
    if (confetti)
        confetti->Draw();
    if (showState == kShowFailure) {
        const float mx = float(App::marginX), my = float(App::marginY);
        // The failure darkens the picture by 16 steps of opacity a frame up to 160, reached at
        // frame 10, so the scene stays visible beneath. The rectangle covers the margins as well.
        FillRect(-mx, -my, 320 + 2 * mx, 180 + 2 * my, PackColour(0, 0, 0, uint32_t(std::min(16 * showFrame, 160))));
    }
    if ((showState == kShowIdle || showState == kShowClearing) && !closeUp)
        DrawButtons(true, true);
    else if (showState == kShowSuccess)
        DrawWorldHud();
}

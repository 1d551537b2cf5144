// The lab's drawing: the wall and the machine, the computer screen, the lamps,
// each state's animation, the scene, and the zoom into and out of the vial,
// inside which the island's vial world grows.
#include "places/GeneLab.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/SceneHost.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Cell.h"
#include "world/Truck.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {
const uint32_t kLabBackground = PackColour(117, 66, 219);
const uint32_t kWallColour = PackColour(48, 162, 219);
const uint32_t kGreenLight = PackColour(54, 227, 69);
const uint32_t kRedLight = PackColour(232, 58, 87);
const uint32_t kBarBlue = PackColour(34, 0, 185);
const uint32_t kMenuHover = PackColour(48, 219, 190);
// The last value is the alpha: 232 of 255 leaves the unlit lab faintly visible.
const uint32_t kDarkness = PackColour(44, 24, 82, 232);
const uint32_t kCableColour = PackColour(138, 138, 138);
const uint32_t kStreamColour = PackColour(193, 66, 219);
const uint32_t kBusyBright = PackColour(255, 255, 0, 64);
const uint32_t kBusyDim = PackColour(255, 255, 0, 48);
// The lab's four colours for the gene drive's sparkles.
const uint32_t kSparkleColours[4] = {PackColour(54, 227, 69), PackColour(216, 219, 48), PackColour(232, 58, 87),
                                     PackColour(70, 97, 232)};
constexpr float kPixelsPerUnit = 16;
constexpr int kChamberLights = 6;
constexpr int kHelixPeriod = 26;
// The zoom picture's rows at the top of its computer-sized frame.
constexpr float kZoomPictureRows = 8;
constexpr int kSparklesFull = 6000;
// The vial's glass around its hot spot, in sprite pixels: the island shows
// through this box as the zoom opens.
constexpr float kFlaskLeft = -7, kFlaskRight = 7, kFlaskTop = -1, kFlaskBottom = 8;
// The vial world's floor around the vial site, in cells either way.
constexpr int kVialWindowHalfW = 14, kVialWindowHalfH = 7;

float ViewWidth()
{
    return float(App::viewRight - App::viewLeft);
}
float ViewHeight()
{
    return float(App::viewBottom - App::viewTop);
}
} // namespace

// Layers go from back to front: wall and machine in screen pixels, then the scene under the
// camera's transform, then what must cover the scene, such as the draining vial, the scan bar and
// the zoom. In the vial world the island draws itself instead. Drawing also changes state: it runs
// vialSpinFrames down, and DrawZoom moves the receptacle's item.
void GeneLab::Draw()
{
    if (state == kLabVialWorld) {
        if (World::instance)
            World::instance->Draw();
        return;
    }
    // The wall and the darkness are measured from the view's edges, so they cover it at whatever
    // size; the furniture stands at fixed coordinates.
    const float left = float(App::viewLeft), top = float(App::viewTop);
    ClearScreen(kLabBackground);
    FillRect(left, top, ViewWidth(), 96 - top, kWallColour);
    DrawSprite(TextureIndex("SplinxSign"), 105, 29);
    if (dragHint && state != kLabPowerOut)
        DrawSprite(TextureIndex("DragHorseHere") + (stateFrames / 30) % 2, 21, 84);
    const int apparatus = TextureIndex("SplinxApparati");
    DrawSprite(apparatus, 16, 26);
    // One lamp for each creature, at x 14, 26 and so on up to 74; a seventh creature lights no
    // further lamp.
    const int lit = std::min(int(chamberCreatures.size()), kChamberLights);
    for (int k = 0; k < lit; ++k)
        FillRect(float(14 + 12 * k), 91, 4, 3, kGreenLight);
    if (leverDown)
        DrawSprite(apparatus + 1, 167, 64);
    // The mode is used as a sprite offset, picking frame 2 or 3 here and 4 or 5 below, so it must
    // stay 0 or 1.
    DrawSprite(apparatus + 2 + mode, 121, 78);
    DrawSprite(apparatus + 4 + mode, 97, 64);
    DrawComputer();
    // Green for a vial, red for another item that the gene drive will refuse, and no light when
    // the receptacle is empty.
    if (receptacle)
        FillRect(225, 90, 2, 3, receptacle->Type() == kItemVial ? kGreenLight : kRedLight);
    DrawMachineStates();
    // The darkness lies over the wall and machine but is drawn before the lamp and the scene,
    // which therefore keep their full brightness.
    if (state == kLabPowerOut)
        FillRect(left, top, ViewWidth(), ViewHeight(), kDarkness);

    FillRect(137, -64, 2, 66, kCableColour);
    FillRect(184, -64, 2, 66, kCableColour);
    DrawSprite(TextureIndex("ArgonLight") + (state == kLabPowerOut ? 0 : 1), 124, 0);

    // Scene positions are in world units. This transform scales them to pixels and shifts them by
    // the camera; it must be popped before the pixel drawing below.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();

    // The empty vial is drawn over the one StartFilling has put in the scene and loses a row from
    // below every six frames, so the full vial appears from the bottom up. At frame 30 m is 5: 16
    // rows of the empty vial are left and the stream is 17 pixels long.
    if (state == kLabFilling) {
        const int m = stateFrames * 10 / 60;
        const b2Vec2 at = kPixelsPerUnit * receptaclePos - b2Vec2(9, 11);
        DrawSpritePart(TextureIndex("VialEmpty"), at.x, at.y, 0, 0, 18, float(21 - m), 1);
        FillRect(215.5f, 61, 1, float(22 - m), kStreamColour);
    }
    if (state == kLabExtracting) {
        // The bar starts 55 pixels down, reaches the top at frame 56, rests there until frame 60
        // and then sinks again. Frame 30 gives 26, frame 90 gives 30, and from frame 115 the clamp
        // holds it at 55.
        const int t = std::clamp(stateFrames <= 60 ? 56 - stateFrames : stateFrames - 60, 0, 55);
        DrawSprite(apparatus + 6, 9, float(29 + t));
    }
    if (state == kLabGeneDrive)
        DrawSparkles();
    // The spin is counted in drawn frames, not updates, and runs down even when the vial has been
    // taken away meanwhile.
    if (vialSpinFrames > 0) {
        if (Item* vial = ReceptacleVial())
            vial->ageTimer += 3;
        vialSpinFrames -= 1;
    }
    if (state == kLabGeneDrive || state == kLabCopy || state == kLabPaste)
        FillRect(202, 58, 28, 28, stateFrames % 4 < 2 ? kBusyBright : kBusyDim);
    DrawButtons(true, true);
    if (state == kLabZoomIn || state == kLabZoomOut)
        DrawZoom();
}

void GeneLab::DrawComputer()
{
    const int pc = TextureIndex("PCSplinx");
    if (screen == kScreenZoom) {
        DrawSpriteScaled(pc, 264, 64, 0.5f, 0.5f);
        // A negative height scale mirrors the picture upwards from its y, so the flipped one
        // starts 8 rows x 0.5 = 4 pixels lower, at 77, to cover the same place.
        const bool flipped = gDrawFrame % 30 < 15;
        DrawSpriteScaled(pc + 1, 266, flipped ? 73 + kZoomPictureRows * 0.5f : 73, 0.5f, flipped ? -0.5f : 0.5f);
    } else if (screen == kScreenDiskBar) {
        DrawSpriteScaled(pc, 264, 64, 0.5f, 0.5f);
        // The blue bar is the part still to be read. Its right end stays at 285 while its left end
        // moves: at frame 35 p is 6, so it starts at 273 and is 12 wide. The 105 must match the
        // disk bar's length in the update code.
        const int p = stateFrames * 18 / 105;
        FillRect(266, 71, 20, 5, kWhite);
        FillRect(float(267 + p), 72, float(18 - p), 3, kBarBlue);
    } else {
        const int frame = screen == kScreenMessageA ? 2 : screen == kScreenMessageB ? 3 : 0;
        DrawSpriteScaled(pc + frame, 264, 64, 0.5f, 0.5f);
    }
    if (screen != kScreenMenu)
        return;
    const int menu = TextureIndex("PCMenu");
    // The menu picture is placed from the zoom row's button, so it moves along with that button;
    // without the button there is no menu to draw.
    const Button* first = FindButton(kLabMenuZoom);
    if (!first)
        return;
    DrawSprite(menu, first->x - 3, first->y - 3);
    for (int row : {kLabMenuZoom, kLabMenuCopy, kLabMenuPaste})
        if (const Button* b = FindButton(row); b && hoveredButton == row)
            FillRect(b->x, b->y, b->w, b->h, kMenuHover);
    // This picture goes over the hover colour, which would otherwise cover it.
    DrawSprite(menu + 1, first->x - 3, first->y - 3);
}

void GeneLab::DrawMachineStates()
{
    if (state == kLabExtracting || state == kLabGeneDrive) {
        // The strands move a pixel every two frames and start over after 52. The gene drive reads
        // the picture forwards and extraction backwards, so the two run in opposite directions: at
        // frame 10 the source starts at 5 or at 21.
        const int along = (stateFrames / 2) % kHelixPeriod;
        const float srcX = float(state == kLabGeneDrive ? along : kHelixPeriod - along);
        const int helix = TextureIndex("Helix");
        DrawSpriteRegion(helix, 96, 82, srcX, 0, 21, 8);
        DrawSpriteRegion(helix, 141, 82, srcX, 0, 21, 8);
    }
    if (state == kLabVialOut || state == kLabExtracting) {
        // The new vial grows from 8/21 of its size to full size in the state's 15 frames; frame 7
        // gives (6 + 8) / 21, two thirds.
        const float scale = state == kLabVialOut ? (float(stateFrames * 13 / 15) + 8) / 21 : 1.0f;
        const b2Vec2 at = kPixelsPerUnit * receptaclePos;
        DrawSpriteScaled(TextureIndex("VialEmpty"), at.x, at.y, scale, scale);
    }
}

void GeneLab::DrawSparkles()
{
    // The count climbs by 200 a frame to 6000 at frame 30, holds until frame 90 and falls to
    // nothing at frame 120; frame 105 has 3000.
    int n = kSparklesFull;
    if (stateFrames < 30)
        n = 200 * stateFrames;
    else if (stateFrames > 90)
        n = kSparklesFull * (120 - stateFrames) / 30;
    // Drawn under a seed of their own: how often the lab is drawn must not
    // change the game's random sequence.
    PushRandomSeed(uint64_t(gDrawFrame) + 1);
    // The four colours share the sparkles equally: with n at 3000, numbers 750 to 1499 take the
    // second colour.
    for (int k = 0; k < n; ++k) {
        const float x = float(9 + RandomInt(75));
        const float y = float(30 + RandomInt(58));
        FillRect(x, y, 1, 1, kSparkleColours[std::clamp(4 * k / n, 0, 3)]);
    }
    PopRandomSeed();
}

// The vial flies from its receptacle to the middle of the view while it grows
// 32-fold (2^(5u) / 16 world units a sprite pixel); from halfway the island's
// vial world opens inside its glass.
void GeneLab::DrawZoom()
{
    float u = std::clamp(float(stateFrames) / kLabZoomFrames, 0.0f, 1.0f);
    if (state == kLabZoomOut)
        u = 1 - u;
    // At u = 0 a sprite pixel is 1/16 of a world unit, at u = 1 it is 2 units.
    const float s = std::pow(2.0f, 5 * u) / 16;
    // The target lies 5 sprite pixels above the view's middle, because the glass hangs mostly
    // below the hot spot: 8 pixels down against 1 up.
    const b2Vec2 centre(camera.x + 160 / pixelsPerUnit, camera.y + 90 / pixelsPerUnit - 5 * s);
    const b2Vec2 at = receptaclePos + u * (centre - receptaclePos);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    const int vialSprite = TextureIndex("ItemVial");
    // This moves the item itself, not a copy. FinishZoomOut puts its centre back at receptaclePos.
    if (receptacle) {
        receptacle->centre = at;
        receptacle->Render(s, 0, false);
    }
    // The plain vial sprite fades in over the item and is opaque from u = 0.5, where the window
    // starts to open.
    SetAlpha(int(std::min(255.0f, 2 * u * 255)));
    DrawSpriteScaled(vialSprite, at.x, at.y, s, s);
    ResetColor();
    PopTransform();
    if (u <= 0.5f)
        return;
    // The window sets up a transform of its own, so it takes the vial's place in screen pixels.
    const b2Vec2 atPixels = pixelsPerUnit * (at - camera);
    DrawVialWorldWindow(s, atPixels);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    // The same sprite goes over the window and fades out, from opaque at u = 0.5 through 127 at
    // 0.75 to nothing at 1, so the island shows through the vial.
    SetAlpha(int(std::max(0.0f, 255 - (2 * u - 1) * 255)));
    DrawSpriteScaled(vialSprite, at.x, at.y, s, s);
    ResetColor();
    PopTransform();
}

// The vial world's floor and what stands on it, around the vial site, at s / 2
// pixels a map unit with the site in the middle of the flask; only what lies
// inside the glass is drawn. The truck comes last.
void GeneLab::DrawVialWorldWindow(float s, b2Vec2 at)
{
    World* world = World::instance;
    // A site x of zero or less counts as no vial site; ClickButton refuses the zoom on the same
    // test.
    if (!world || world->vialSite.x <= 0 || !world->cells)
        return;
    const float k = s / 2;
    const float flaskScale = s * pixelsPerUnit;
    const float glassLeft = at.x + kFlaskLeft * flaskScale, glassRight = at.x + kFlaskRight * flaskScale;
    const float glassTop = at.y + kFlaskTop * flaskScale, glassBottom = at.y + kFlaskBottom * flaskScale;
    const b2Vec2 middle(at.x, (glassTop + glassBottom) / 2);
    const b2Vec2 site = world->vialSite;
    // Tests a square around a map point, with halfSize in map units. A floor cell that would cross
    // the glass is dropped whole, not clipped; objects pass 0, so their centre alone decides.
    auto inGlass = [&](b2Vec2 map, float halfSize) {
        const b2Vec2 p = middle + k * (map - site);
        return p.x - halfSize * k >= glassLeft && p.x + halfSize * k <= glassRight && p.y - halfSize * k >= glassTop &&
               p.y + halfSize * k <= glassBottom;
    };
    const int siteX = int(site.x) / kCellSize, siteY = int(site.y) / kCellSize;
    // Puts the vial site at the middle of the glass, so everything below can draw in map
    // coordinates.
    PushTransform(middle - k * site, 0, b2Vec2(k, k));
    for (int y = siteY - kVialWindowHalfH; y <= siteY + kVialWindowHalfH; ++y) {
        for (int x = siteX - kVialWindowHalfW; x <= siteX + kVialWindowHalfW; ++x) {
            // InMap has to be asked first, as the window may reach past the map's edge.
            const Cell* cell = world->InMap(x, y) ? world->CellAt(x, y) : nullptr;
            if (!cell || cell->kind != kTerrainVialGround || cell->sprite <= 0)
                continue;
            const float cellLeft = float(x * kCellSize), cellTop = float(y * kCellSize);
            if (!inGlass(b2Vec2(cellLeft + kCellSize / 2.0f, cellTop + kCellSize / 2.0f), kCellSize / 2.0f))
                continue;
            DrawSpriteStretched(cell->sprite, cellLeft, cellTop, cellLeft + kCellSize, cellTop + kCellSize);
        }
    }
    // The objects' window covers the same 29 by 15 cells as the floor loop; the + 1 takes in the
    // full width of the last cell.
    const float windowLeft = float((siteX - kVialWindowHalfW) * kCellSize);
    const float windowRight = float((siteX + kVialWindowHalfW + 1) * kCellSize);
    const float windowTop = float((siteY - kVialWindowHalfH) * kCellSize);
    const float windowBottom = float((siteY + kVialWindowHalfH + 1) * kCellSize);
    for (MapActor* object : world->items) {
        const b2Vec2 p = object->centre;
        if (object == world->truck || p.x < windowLeft || p.x > windowRight || p.y < windowTop || p.y > windowBottom)
            continue;
        if (inGlass(p, 0))
            object->DrawIcon();
    }
    if (world->truck && inGlass(world->truck->centre, 0))
        world->truck->DrawIcon();
    PopTransform();
}

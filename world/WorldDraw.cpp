// The island scene's drawing: terrain, fences, map objects in depth order,
// power cables, labels, the running tool, particles and the screen-fixed bars.
#include "world/World.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "world/DrawOrder.h"
#include "world/LabelPlace.h"
#include "world/MapActor.h"
#include "world/SaveNotice.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Draws one frame of the island: it fixes the camera on the truck, then paints the map layers
// under a single map-to-screen transform and the bars on top in screen pixels. World::Draw settles
// the camera and the range of visible cells first, and the layer methods take both as given. Later
// layers cover earlier ones, so the order of calls is the depth order. Some methods also change
// state as they draw: the pickup, speech, money and horn timers count down here, and buttons get
// their positions here. Drawing a frame twice would therefore run those timers at double speed.
const uint32_t kSeaColour = HexColour(0x30A2DB);
const uint32_t kCableColour = HexColour(0x82D7FF);
const uint32_t kRopeBrown = HexColour(0x7A3F00);
const uint32_t kMoneyGreen = HexColour(0x36E345);
const uint32_t kLossColour = HexColour(0xFFA799);
const uint32_t kGainColour = HexColour(0xB1FF7D);
const uint32_t kMoneyLine = HexColour(0xFFC768);
const uint32_t kToolCountColour = HexColour(0x4661E8);
const uint32_t kEcoTextColour = HexColour(0x8A8A8A);
const uint32_t kPauseHover = HexColour(0x30DBBE);
const uint32_t kPauseFace = HexColour(0x95C9BC);
const uint32_t kPauseLine = HexColour(0x26AD97);
constexpr int kLabelViewModes = 3;
constexpr int kFencePreviewAlpha = 96;
constexpr float kCompassDistance = 1280.0f;
const uint32_t kBubbleBorder = kNamedColours[37];

struct IconOffset {
    int x, y;
};
// Both tables are indexed by tool number, not by button position, and give the icon's shift from
// its button's corner. Reordering the tools means reordering both rows.
constexpr IconOffset kPlainIconOffsets[kToolSlots] = {{3, 5}, {2, 2}, {3, 1}, {1, 4}, {1, 3}, {3, 2}};
constexpr IconOffset kSilverIconOffsets[kToolSlots] = {{3, 5}, {1, 3}, {5, 2}, {1, 4}, {1, 2}, {1, 1}};

int Trunc(float v)
{
    return int(std::trunc(v));
}
} // namespace

// Orders by the centre's y, so what stands lower on the map is painted later and covers what is
// behind it. Holes and buildings get a smaller key to lie under things near them: a building at y
// 300 sorts as 201, so a creature at 250 is still drawn over it. The one unit between 100 and 99
// puts a hole under a building at the same y.
bool CompareDrawOrder(const MapActor* a, const MapActor* b)
{
    auto key = [](const MapActor* o) {
        if (o->kind == kEntityHole)
            return o->centre.y - 100;
        if (o->kind == kEntityBuilding)
            return o->centre.y - 99;
        return o->centre.y;
    };
    return key(a) < key(b);
}

// The point is the left end of the text's baseline, so the box reaches 8 up and 1 down, with 1
// spare on both sides. BuildingLabelAt uses these same margins in its clamping; change them
// together.
MapRect LabelBox(float textWidth, b2Vec2 at)
{
    return {at.x - 1, at.y - 8, at.x + textWidth + 1, at.y + 1};
}

b2Vec2 BuildingLabelAt(float textWidth, float centreX, const MapRect& picture, float bob, float bobRange,
                       const MapRect& view)
{
    float x = centreX - textWidth / 2;
    float y = picture.top - 2;
    // With both the building and its label out of view, the label stays at its natural place
    // instead of being pulled to the screen's edge.
    if (!Overlaps(picture, view) && !Overlaps(LabelBox(textWidth, b2Vec2(x, y - bob)), view))
        return b2Vec2(x, y - bob);
    // The left limit is applied last, so a label wider than the view keeps its beginning readable
    // and runs off to the right.
    x = std::max(std::min(x, view.right - textWidth - 1), view.left + 1);
    // The top limit reserves the bob's full range, not its present value. With a range of 1 the
    // lowest allowed y is top + 9, and a bob of 1 brings the box exactly to the view's top edge;
    // without the reserve the label would stop bobbing or be cut off there.
    y = std::max(std::min(y, view.bottom - 1), view.top + 8 + bobRange);
    return b2Vec2(x, y - bob);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const MapRect& picture, const MapRect& view)
{
    return picture.left < view.right && picture.right > view.left && picture.top < view.bottom &&
           picture.bottom > view.top;
}

void World::Draw()
{
    // Cells that DrawTerrain skips keep this colour.
    ClearScreen(kSeaColour);
    float scale = pixelsPerUnit;
    b2Vec2 truckAt = truck ? truck->centre : b2Vec2(0, 0);
    // Half of the 320 by 180 screen, turned into map units, puts the truck in the middle. At scale
    // 2 the view spans 160 by 90 units and the camera lies 80 left of the truck and 45 above it.
    camera = truckAt - b2Vec2(160 / scale, 90 / scale);
    // Keeps the view inside the map. On a map smaller than the view the upper limit would be
    // negative, so it is raised to 0 and the map sits at the top left.
    camera.x = ClampF(camera.x, 0, std::max(0.0f, float(width * kCellSize) - 320 / scale));
    camera.y = ClampF(camera.y, 0, std::max(0.0f, float(height * kCellSize) - 180 / scale));
    SetSoundView(camera.x, camera.x + 320 / scale);
    PushTransform(b2Vec2(-scale * camera.x, -scale * camera.y), 0, b2Vec2(scale, scale));

    // The range covers the margins around the 320 by 180 area plus two spare cells, so pictures
    // reaching out of their cell do not pop in at the edge. Clamping to the map is what lets the
    // layer methods index cells without checks of their own.
    int x0 = std::max(0, Trunc((camera.x - float(App::marginX) / scale) / kCellSize) - 2);
    int x1 = std::min(width - 1, Trunc(((320 + float(App::marginX)) / scale + camera.x) / kCellSize) + 2);
    int y0 = std::max(0, Trunc((camera.y - float(App::marginY) / scale) / kCellSize) - 2);
    int y1 = std::min(height - 1, Trunc(((180 + float(App::marginY)) / scale + camera.y) / kCellSize) + 2);

    DrawTerrain(x0, y0, x1, y1);
    DrawFences(x0, y0, x1, y1);
    DrawObjects(x0, y0, x1, y1);
    DrawPowerCables();
    DrawPickupIcon();
    DrawBuildingLabels(x0, y0, x1, y1);
    DrawRunningTool();
    particles->Draw();
    DrawIslandBubble();
    PopTransform();

    // The balloon is drawn after the transform is popped, so its place is converted to screen
    // pixels by hand. Its size does not fall below 1 when zoomed out, and the lift follows suit:
    // 24 pixels at scale 2, 18 at scale 0.5. The sign of facing mirrors it.
    if (truck && truck->balloonUp) {
        float sx = (truck->centre.x - camera.x) * scale;
        float sy = (truck->centre.y - camera.y) * scale - 4 / std::min(scale, 1.0f) - 10 * std::max(scale, 1.0f);
        float s = std::max(scale, 1.0f);
        DrawSpriteScaled(TextureIndex("Balloon"), sx, sy, s * float(truck->facing), s);
        DrawEcoBar();
    }
    DrawMoneyCounter();
    DrawToolBar(true);
    if (!Settings::debugOverlay)
        DrawPauseButton();
    DrawSaveNotice();
}

void World::DrawTerrain(int x0, int y0, int x1, int y1)
{
    // Ground tiles are laid down without mixing. Blending has to come back on before returning,
    // since the layers that follow rely on it for see-through pixels.
    SetBlending(false);
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            const Cell& cell = cells[x + y * width];
            // Sprite -1 marks terrain without a picture: nothing is drawn.
            if (cell.sprite <= 0)
                continue;
            int maxFood = TerrainMaxFood(cell.kind);
            // Frame 0 is bare ground, and any food at all shows at least frame 1. With a maximum
            // of 10, food 1 gives 1, 5 gives 2, 7 gives 3 and 10 gives 4. The cap holds food above
            // the maximum at frame 4, and the test on maxFood prevents a division by zero.
            int frame = cell.food == 0 || maxFood <= 0 ? 0 : std::min(cell.food * 3 / maxFood + 1, 4);
            float left = float(x * kCellSize), top = float(y * kCellSize);
            DrawSpriteStretched(cell.sprite + frame, left, top, left + kCellSize, top + kCellSize);
        }
    }
    SetBlending(true);
}

void World::DrawFences(int x0, int y0, int x1, int y1)
{
    int fence = TextureIndex("Fence");
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            const Cell& cell = cells[x + y * width];
            if (!cell.fenceTop && !cell.fenceLeft)
                continue;
            // The water versions lie four sprites further on; in both sets the left edge follows
            // directly after the top edge.
            int sprite = fence + (cell.kind == kTerrainWater ? 4 : 0);
            float left = float(x * kCellSize), top = float(y * kCellSize);
            if (cell.fenceTop)
                DrawSprite(sprite, left, top);
            if (cell.fenceLeft)
                DrawSprite(sprite + 1, left, top);
        }
    }
}

void World::DrawObjects(int x0, int y0, int x1, int y1)
{
    float left = float(x0 * kCellSize), top = float(y0 * kCellSize);
    float right = float((x1 + 1) * kCellSize), bottom = float((y1 + 1) * kCellSize);
    std::vector<MapActor*> shown;
    // Objects are chosen by their centre alone, so a large one near the border relies on the spare
    // cells that Draw added to the range.
    for (MapActor* object : items)
        if (object->centre.x >= left && object->centre.x <= right && object->centre.y >= top &&
            object->centre.y <= bottom)
            shown.push_back(object);
    // The stable sort keeps objects with equal keys in the order of items. Otherwise two at the
    // same height could swap from frame to frame and flicker.
    std::stable_sort(shown.begin(), shown.end(), CompareDrawOrder);
    bool power = IsPowerOn();
    for (MapActor* object : shown) {
        if (object->kind == kEntityBuilding) {
            bool lit = object->subKind == kPlacePowerPlant || object->subKind == kPlaceGeneLab;
            object->DrawBlinking(lit, power);
        } else {
            object->DrawIcon();
        }
    }
}

// The cables appear only when both buildings exist, share exactly the same y and the lab stands on
// the left. The ends are set in from the two centres: a lab at x 200 and a plant at 300 give lines
// from 226 to 273.
void World::DrawPowerCables()
{
    Location* lab = locations[kPlaceGeneLab];
    Location* plant = locations[kPlacePowerPlant];
    if (!lab || !plant || lab->mapPosition.y != plant->mapPosition.y || lab->mapPosition.x >= plant->mapPosition.x)
        return;
    float y = lab->mapPosition.y;
    float from = lab->mapPosition.x + 26, to = plant->mapPosition.x - 27;
    DrawLine(b2Vec2(from, y - 11.5f), b2Vec2(to, y - 11.5f), 0.25f, kCableColour);
    DrawLine(b2Vec2(from, y - 7.5f), b2Vec2(to, y - 7.5f), 0.25f, kCableColour);
}

void World::DrawPickupIcon()
{
    if (pickupIconTimer <= 0 || !truck)
        return;
    // The fraction falls with the timer, drawing the icon in from its offset to a spot behind the
    // truck while it shrinks. At 20 it sits at the full offset with scale 1.05; at 1 it has almost
    // arrived, with scale about 0.24.
    float f = float(pickupIconTimer) / 20;
    b2Vec2 at = b2Vec2(truck->centre.x - float(truck->facing) * 6, truck->centre.y - 2) + f * pickupIconOffset;
    float s = f * 0.85f + 0.2f;
    DrawSpriteScaled(pickupIconSprite, at.x, at.y, s, s);
    pickupIconTimer -= 1;
}

void World::DrawBuildingLabels(int x0, int y0, int x1, int y1)
{
    if (viewMode >= kLabelViewModes || !Font::snuggle)
        return;
    int hovered = -1;
    // The index is checked against items before use, because it may be -1 or point past the end of
    // the list.
    if (hoveredItem >= 0 && hoveredItem < int(items.size()) && items[size_t(hoveredItem)]->kind == kEntityBuilding) {
        hovered = items[size_t(hoveredItem)]->subKind;
        // With the race track as target, a hovered paddock gets no label, leaving the track's
        // label alone.
        if (hovered == kPlacePaddock && targetLocation == kPlaceRaceTrack)
            hovered = -1;
    }
    float left = float(x0 * kCellSize), top = float(y0 * kCellSize);
    float right = float((x1 + 1) * kCellSize), bottom = float((y1 + 1) * kCellSize);
    float scale = pixelsPerUnit;
    MapRect view = {camera.x + float(App::viewLeft) / scale, camera.y + float(App::viewTop) / scale,
                    camera.x + float(App::viewRight) / scale, camera.y + float(App::viewBottom) / scale};
    for (MapActor* object : items) {
        if (object->kind != kEntityBuilding)
            continue;
        int kind = object->subKind;
        // Only the hovered and the target building get a label. Both values can be -1, so the
        // range check must come before locations is read.
        if ((kind != hovered && kind != targetLocation) || kind < 0 || kind >= kLocationSlots || !locations[kind])
            continue;
        if (object->centre.x < left || object->centre.x > right || object->centre.y < top ||
            object->centre.y > bottom)
            continue;
        // The building as drawn: its picture may rise above its box and reach past its sides.
        b2Vec2 corner = object->centre - 0.5f * object->size;
        MapRect picture = {corner.x, corner.y, corner.x + object->size.x, corner.y + object->size.y};
        if (IsTextureIndex(object->sprite)) {
            const TextureEntry& e = gTextures.entries[size_t(object->sprite)];
            picture = {std::min(picture.left, corner.x - e.hotX), std::min(picture.top, corner.y - e.hotY),
                       std::max(picture.right, corner.x - e.hotX + e.w),
                       std::max(picture.bottom, corner.y - e.hotY + e.h)};
        }
        Location* place = locations[kind];
        float w = float(Font::snuggle->TextWidth(place->title.c_str()));
        bool bobs = kind == targetLocation;
        // The target's label moves up by one unit for 30 island frames, then back for 30. A label
        // that is merely hovered stays still and reserves no room for the bob.
        float bob = bobs ? float((islandFrames / 30) % 2) : 0;
        b2Vec2 at = BuildingLabelAt(w, object->centre.x, picture, bob, bobs ? 1 : 0, view);
        MapRect box = LabelBox(w, at);
        FillRect(box.left, box.top, box.right - box.left, box.bottom - box.top, kWhite);
        Font::snuggle->DrawText(at.x, at.y, 0, 1.0f, place->backgroundColor, place->title.c_str());
    }
}

void World::DrawRunningTool()
{
    if (!truck)
        return;
    // The lasso is tested first and takes every toolState while it is selected, so the branches
    // below serve the other tools.
    if (selectedTool == kToolLasso) {
        // In state 3 the lasso is hidden while the timer is above 60, blinks from 60 down to 30
        // with three ticks hidden and three shown, and is steady below 30.
        if (toolState == 3 && (toolTimer > 60 || (toolTimer >= 30 && toolTimer % 6 < 3)))
            return;
        bool infinite = tools[kToolLasso].infinite;
        // While the state is 0 or 1 the picture changes every 15 island frames, and the sound
        // starts on the same beat.
        int frame = toolState <= 1 ? (islandFrames / 15) % 2 : 0;
        if (toolState <= 1 && islandFrames % 15 == 0)
            PlaySound("Lasso", 20, PanForX(toolPoint.x), 1.0f);
        DrawSprite(TextureIndex("Lasso") + (infinite ? 2 : 0) + frame, toolPoint.x, toolPoint.y + 7);
        DrawLine(b2Vec2(toolPoint.x, toolPoint.y + 7), b2Vec2(truck->centre.x, truck->centre.y - 5), 0.25f,
                 infinite ? kCableColour : kRopeBrown);
    } else if (toolState == 5) {
        DrawSpriteScaled(TextureIndex("GunProj"), toolPoint.x, toolPoint.y, toolVelocity.x < 0 ? -1.0f : 1.0f, 1);
    } else if (toolState == 6 && selectedTool == kToolShovel) {
        int sprite = TextureIndex("AnimShovel") + (tools[kToolShovel].infinite ? 1 : 0);
        // The shovel is raised by one unit for six of every twelve timer ticks, which makes it
        // jiggle.
        DrawSprite(sprite, toolPoint.x, toolPoint.y - (toolTimer % 12 > 5 ? 1.0f : 0.0f));
    } else if (selectedTool == kToolFence && toolState == 0 && toolStep != 0) {
        // The fence not yet placed is shown half transparent. The alpha stays in force for later
        // drawing until ResetColor.
        SetAlpha(kFencePreviewAlpha);
        DrawSprite(TextureIndex("Fence") + (toolStep == 1 ? 1 : 0), float(toolCell[0] * kCellSize),
                   float(toolCell[1] * kCellSize));
        ResetColor();
    }
}

// Gives the map position of the bubble's top left corner. With facing left, speechPoint.x 6 and a
// bubble 40 units wide on the map, the corner lies at -46 and the right edge at -6, the mirror of
// the mouth. Without a speaker the result is just the origin, so callers must check speechActor
// themselves.
b2Vec2 World::IslandBubbleAnchor() const
{
    if (!speechActor)
        return b2Vec2(0, 0);
    // Facing left the bubble ends at the mirrored mouth: its width on the map
    // is half its width in pixels.
    float x = speechActor->facing < 0 ? -speechPoint.x - islandBubble.width * kIslandBubbleScale : speechPoint.x;
    return speechActor->centre + b2Vec2(x, speechPoint.y);
}

void World::DrawIslandBubble()
{
    // The bubble's time runs while it is drawn, also after its speaker is gone.
    if (speechTimeLeft > 0)
        speechTimeLeft -= 1;
    Font* font = IslandSpeechFont();
    // The time was lowered before this test, so a remaining 1 becomes 0 and draws nothing.
    if (speechTimeLeft <= 0 || !speechActor || !font)
        return;
    float w = islandBubble.width, h = float(islandBubble.height);
    bool left = speechActor->facing < 0;
    PushTransform(IslandBubbleAnchor(), 0, b2Vec2(kIslandBubbleScale, kIslandBubbleScale));
    // The border rectangle reaches 4 pixels out and the white one painted over it 2, which leaves
    // a frame 2 pixels thick. The tail goes on the side facing the speaker: the right when it
    // faces left.
    FillRect(-4, -4, w + 8, h + 8, kBubbleBorder);
    if (left)
        FillTriangle(w + 9, -2, w + 2, -2, w + 2, 5, kBubbleBorder);
    else
        FillTriangle(-9, -2, -2, -2, -2, 5, kBubbleBorder);
    FillRect(-2, -2, w + 4, h + 4, kWhite);
    // The transform already places the bubble, so the text must start at 0, 0. Clearing the
    // position on a copy leaves islandBubble as it was.
    TextBlock text = islandBubble;
    text.x = text.y = 0;
    font->DrawLines(text);
    PopTransform();
}

void World::DrawEcoBar()
{
    float barX = float(App::viewLeft) + 22, barY = float(App::viewBottom) - 22;
    DrawSprite(TextureIndex("EcoBar"), barX, barY);
    // The button ids from zoom out to faster must stay consecutive: they drive the loop and the 14
    // pixel spacing, so the third button starts at barX + 30. Positions are set anew on each draw
    // to follow the view's edges.
    for (int id = kButtonZoomOut; id <= kButtonFaster; id++) {
        Button* b = FindButton(id);
        if (!b)
            continue;
        b->x = barX + 2 + 14 * float(id - kButtonZoomOut);
        b->y = barY;
        DrawSprite(b->sprite + (hoveredButton == id ? 1 : 0), b->x + 1, b->y + 1);
    }
    if (Font::softsquare)
        Font::softsquare->DrawText(barX + 59, barY + 10, 0, 1.0f, kEcoTextColour,
                                   StrFormat("x%d", StepsPerFrame[speedIndex]).c_str());
}

void World::DrawMoneyCounter()
{
    float y = float(App::viewTop) + 4;
    Font* font = Font::classified;
    if (!font)
        return;
    // Text and width are rebuilt only when the amount differs from the one last shown.
    if (money != moneyShown) {
        moneyShown = money;
        moneyText = StrFormat("$%d", money);
        moneyTextWidth = font->TextWidth(moneyText.c_str());
    }
    uint32_t colour = kMoneyGreen;
    float lift = 0;
    // The value from before the countdown is used below, so the last tick is still drawn.
    int timer = moneyFlashTimer;
    if (moneyFlashTimer > 0) {
        moneyFlashTimer -= 1;
        // For the ticks above 50 a loss tints the amount, while a gain lifts it by one pixel.
        if (timer > 50) {
            if (lastMoneyChange < 0)
                colour = kLossColour;
            else
                lift = 1;
        }
    }
    float left = float(App::viewLeft);
    float w = float(moneyTextWidth);
    FillRect(left, y, w + 8, 13, kWhite);
    FillRect(left, y + 13, w + 8, 1, kMoneyLine);
    font->DrawText(left + 4, y + 12 - lift, 0, 1.0f, colour, moneyText.c_str());
    if (timer > 0) {
        uint32_t change = lastMoneyChange < 0 ? kLossColour : kGainColour;
        // The change stays solid down to 45 ticks and then fades out evenly: 22 ticks give alpha
        // 124. The alpha replaces the colour's top byte.
        int alpha = std::min(timer * 255 / 45, 255);
        change = (change & 0x00FFFFFF) | (uint32_t(alpha) << 24);
        font->DrawText(left + w + 10, y + 7, 0, 0.5f, change, StrFormat("%+d", lastMoneyChange).c_str());
    }
}

void World::DrawToolBar(bool bobSelected)
{
    int tab = TextureIndex("InvTab");
    int plain = TextureIndex("InvTrumpet");
    int silver = TextureIndex("InvSTrumpet");
    bool balloonUp = truck && truck->balloonUp;
    for (int position = 0; position < kToolSlots; position++) {
        Button* b = FindButton(kButtonFirstTool + position);
        int tool = toolOnButton[position];
        if (!b || !b->visible || tool < 0 || tool >= kToolSlots)
            continue;
        float x = float(App::viewLeft);
        // The balloon has its own place at the bottom left; the other tools stack downwards, 22
        // pixels per position. The result is stored in the button as well as used for drawing.
        float y = tool == kToolBalloon ? float(App::viewBottom) - 25 : float(App::viewTop) + 23 + 22 * float(position);
        b->x = x;
        b->y = y;
        b->w = 20;
        int frame = 0;
        if (tool == kToolBalloon)
            frame = 2;
        else if (tool == kToolHorn && honkCooldown > 0)
            frame = 3;
        else if (tool == selectedTool && bobSelected)
            frame = 1;
        // The horn's cooldown runs here, so it passes only while the horn's button is drawn. The
        // frame was picked beforehand, so the last tick still shows the cooling picture.
        if (tool == kToolHorn && honkCooldown > 0)
            honkCooldown -= 1;
        float tabX = x;
        if (tool == kToolBalloon && balloonUp)
            tabX += 1;
        else if ((tool == selectedTool && bobSelected) || (tool == kToolLasso && lassoHint))
            tabX += float((islandFrames / 16) % 2);
        DrawSprite(tab + frame, tabX - 2, y);
        bool silverIcon = tools[tool].infinite || (tool == kToolBalloon && balloonUp);
        IconOffset offset = silverIcon ? kSilverIconOffsets[tool] : kPlainIconOffsets[tool];
        bool faded = tool == kToolShovel && tools[tool].infinite && shovelCooldown > 0;
        if (faded)
            SetAlpha(64);
        DrawSprite((silverIcon ? silver : plain) + tool, x + float(offset.x), y + float(offset.y));
        if (faded)
            ResetColor();
        if (tool != kToolHorn && tool != kToolBalloon && !tools[tool].infinite && Font::softsquare)
            Font::softsquare->DrawText(x + 17, y + 18, 1, 1.0f, kToolCountColour,
                                       StrFormat("%d", tools[tool].count).c_str());
    }
    DrawCompass();
}

void World::DrawCompass()
{
    Location* home = locations[kPlaceHome];
    if (!home || !truck || truck->inVialWorld || viewMode > 2)
        return;
    b2Vec2 d = home->mapPosition - truck->centre;
    // Each axis is tested separately, so the area around home without a compass is a square, not a
    // circle.
    if (std::fabs(d.x) <= kCompassDistance && std::fabs(d.y) <= kCompassDistance)
        return;
    // The last direction widens or narrows the straight sectors, so the needle does not flutter at
    // a border. For an offset of 60 right and 100 up, a needle that was straight stays up, as 60
    // is below 70; one that was diagonal stays diagonal, as 60 is not below 50.
    float h = (hintFlags & 1) ? 0.5f : 0.7f;
    int dir;
    if (d.y < 0 && std::fabs(d.x) < -d.y * h)
        dir = 0;
    else if (d.y > 0 && std::fabs(d.x) < h * d.y)
        dir = 4;
    else if (d.x < 0 && std::fabs(d.y) < -d.x * h)
        dir = 6;
    else if (d.x > 0 && std::fabs(d.y) < h * d.x)
        dir = 2;
    else if (d.y < 0)
        dir = d.x < 0 ? 7 : 1;
    else
        dir = d.x > 0 ? 3 : 5;
    // Directions run clockwise from 0 for up, so the diagonals are the odd numbers. The test of
    // the lowest bit above depends on this.
    hintFlags = dir;
    int c = TextureIndex("Compass");
    PushTranslate(152, 4);
    DrawSprite(c, 0, 0);
    struct Needle {
        int sprite;
        float x, y, sx, sy;
    };
    // Three pictures serve eight directions: 1 is the diagonal, 2 the sideways and 3 the upright
    // needle, mirrored by negative scales. The rows must stay in the clockwise order of dir.
    const Needle needles[8] = {
        {3, 4.5f, 2, 1, 1},  {1, 13, 2, -1, 1}, {2, 14, 3, -1, 1}, {1, 13, 11, -1, -1},
        {3, 4.5f, 11, 1, -1}, {1, 3, 11, 1, -1}, {2, 2, 3, 1, 1},   {1, 3, 2, 1, 1},
    };
    const Needle& n = needles[dir];
    DrawSpriteScaled(c + n.sprite, n.x, n.y, n.sx, n.sy);
    PopTransform();
}

void World::DrawPauseButton()
{
    Button* b = FindButton(kButtonPause);
    if (!b)
        return;
    // The place is worked out anew on each draw, so the button keeps to the right edge when the
    // view changes.
    b->x = float(App::viewRight) - 13;
    b->y = float(App::viewTop) + 4;
    FillRect(b->x, b->y, b->w + 1, b->h, hoveredButton == kButtonPause ? kPauseHover : kPauseFace);
    FillRect(b->x, b->y + b->h, b->w + 1, 1, kPauseLine);
    DrawSprite(b->sprite, b->x + 3, b->y + 3);
}

void World::DrawMinimapDots(int cellX0, int cellY0, int cellsW, int cellsH, float pixelsPerCell)
{
    SetBlending(false);
    for (MapActor* object : items) {
        if (object->kind != kEntityCreature || object->dead)
            continue;
        // Positions are kept as fractions of a cell, so dots move smoothly between cells. A
        // creature at 12.5 in a window starting at cell 10 with 4 pixels per cell lands at 10.
        // Dots are relative to the window's corner, so the caller must have set the transform.
        float x = object->centre.x / kCellSize, y = object->centre.y / kCellSize;
        if (x < float(cellX0) || x >= float(cellX0 + cellsW) || y < float(cellY0) || y >= float(cellY0 + cellsH))
            continue;
        FillRect((x - float(cellX0)) * pixelsPerCell, (y - float(cellY0)) * pixelsPerCell, 1, 1,
                 object->MinimapColour());
    }
    SetBlending(true);
}

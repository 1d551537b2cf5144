// The lab's drawing: the backdrop, the trailer, the editor in thirds of a
// virtual pixel, and the scene over everything.
#include "places/LabLocation.h"

#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <cmath>

namespace {
const uint32_t kBlack = PackColour(0, 0, 0);
const uint32_t kPlainBackdrop = PackColour(72, 88, 112);
constexpr float kFilmsetX = 100, kFilmsetY = 0, kFilmsetScale = 0.25f;

const uint32_t kText = PackColour(235, 235, 235);
const uint32_t kDimText = PackColour(150, 150, 160);
const uint32_t kCellFace = PackColour(40, 40, 52);
const uint32_t kEmptyCell = PackColour(22, 22, 28);
const uint32_t kWeakBar = PackColour(200, 60, 70);
const uint32_t kStrongBar = PackColour(70, 200, 90);
const uint32_t kCursorFrame = PackColour(253, 255, 125);
const uint32_t kPinnedFrame = PackColour(232, 58, 87);
const uint32_t kMatchFrame = PackColour(70, 160, 232);
const uint32_t kInheritedShade = PackColour(0, 0, 0, 110);
const uint32_t kTabFace = PackColour(60, 60, 80);
const uint32_t kTabCurrent = PackColour(48, 162, 219);
const uint32_t kProblemText = PackColour(255, 90, 90);

constexpr float kTextScale = 3;     // one virtual pixel per font pixel
constexpr float kSmallScale = 1.5f; // the chance list
constexpr float kChanceLine = 16;
constexpr float kFrame = 3;
constexpr int kMaxWeight = 20;

void FrameRect(float x, float y, float w, float h, uint32_t colour)
{
    // The four bars lie inside the rectangle, so the frame does not grow beyond the given size.
    FillRect(x, y, w, kFrame, colour);
    FillRect(x, y + h - kFrame, w, kFrame, colour);
    FillRect(x, y, kFrame, h, colour);
    FillRect(x + w - kFrame, y, kFrame, h, colour);
}

void Text(float x, float y, float scale, uint32_t colour, const std::string& text)
{
    // Without a debug font the text is simply left out.
    if (BitmapFont::debugFont)
        BitmapFont::debugFont->Draw(x, y, 0, scale, colour, text.c_str());
}
} // namespace

void LabLocation::Draw()
{
    ClearScreen(backdrop == 0 ? kBlack : kPlainBackdrop);
    if (backdrop == 2) {
        // The texture is looked up once, the first time this backdrop is drawn.
        static const int filmset = TextureIndex("filmset");
        DrawSpriteScaled(filmset, kFilmsetX, kFilmsetY, kFilmsetScale, kFilmsetScale);
    }
    // Moves the camera's corner to pixel 0: with camera.x = 2 and 16 pixels per unit, world x = 2
    // lands at 2 * 16 - 32 = 0.
    const b2Vec2 worldOffset(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit);
    const b2Vec2 worldScale(pixelsPerUnit, pixelsPerUnit);
    if (trailerUnloaded) {
        PushTransform(worldOffset, 0, worldScale);
        DrawTrailer(true);
        PopTransform();
    }
    if (editorShown) {
        // The inverse of the pointer's conversion in UpdatePointerEditing; the two must agree, or
        // clicks would miss the cells as drawn.
        PushTransform(b2Vec2(0, 0), 0, b2Vec2(1 / kLabUnitsPerPixel, 1 / kLabUnitsPerPixel));
        DrawEditor();
        PopTransform();
    }
    PushTransform(worldOffset, 0, worldScale);
    // Creatures come after the editor so that they stay visible over the grid.
    DrawScene(1);
    PopTransform();
}

void LabLocation::DrawEditor()
{
    // The open list takes the place of the grid, the tabs and the chances.
    if (chooserOpen) {
        DrawPopulationList();
    } else {
        DrawPopulationButton();
        DrawTabs();
        for (int r = 0; r < rowCount; r++)
            DrawGeneRow(r);
        DrawChances();
    }
    // Shown in either mode, until the next save attempt or visit clears it. The text starts at 540
    // - 2 * 3 * 11 = 474.
    if (!saveProblem.empty())
        Text(kLabCellX, 540 - 2 * kTextScale * 11, kTextScale, kProblemText, saveProblem + " (Esc: try again, U: leave)");
}

void LabLocation::DrawPopulationButton()
{
    FillRect(kLabListX, populationsY, kLabListW, kLabListRowH - kFrame, kTabFace);
    Text(kLabListX + 8, populationsY + 4, kTextScale, kText, PopulationNameNow());
}

void LabLocation::DrawPopulationList()
{
    for (int i = 0; i < PopulationCount(); i++) {
        // The list fills downwards: entry kLabListRows is the first of the second column.
        const float x = kLabListX + float(i / kLabListRows) * kLabListW;
        const float y = populationsY + float(i % kLabListRows) * kLabListRowH;
        FillRect(x, y, kLabListW - kFrame, kLabListRowH - kFrame, i == population ? kTabCurrent : kTabFace);
        Text(x + 8, y + 4, kTextScale, kText, PopulationName(i));
    }
}

void LabLocation::DrawTabs()
{
    for (int t = 0; t < kLabCategoryCount; t++) {
        const float x = kLabTabX + float(t) * kLabTabW;
        FillRect(x, tabsY, kLabTabW - kFrame, kLabTabBottom - kLabTabTop, t == category ? kTabCurrent : kTabFace);
        Text(x + 7, tabsY + 1, kTextScale, kText, std::string(1, LabCategories[t].label));
    }
}

void LabLocation::DrawGeneRow(int r)
{
    // The category is used unchecked, relying on SelectCategory to refuse any outside the table.
    const int gene = LabCategories[category].firstGene + r;
    // Rows past the last gene stay blank; both GeneTable and genes would be read beyond their end
    // otherwise.
    if (gene >= kLocusCount)
        return;
    for (int c = 0; c < kLabColumns; c++)
        DrawCell(r, c, gene);
    const float y = kLabCellY + float(r) * rowHeight;
    const GeneInfo& info = GeneTable[gene];
    // Each comparison adds 0 or 1, so a scale of 10 shows one star, 100 two, and 1000 or more
    // three.
    const int marks = (info.s >= 10) + (info.s >= 100) + (info.s >= 1000);
    const float nameX = kLabCellX + kLabColumns * kLabCellW + 8;
    Text(nameX, y + 4, kTextScale, kText, std::string(size_t(marks), '*') + genes[size_t(gene)].name);
}

void LabLocation::DrawCell(int r, int c, int gene)
{
    const float x = kLabCellX + float(c) * kLabCellW, y = kLabCellY + float(r) * rowHeight;
    const float w = kLabCellW - kFrame, h = rowHeight - kFrame;
    const GeneInfo& info = GeneTable[gene];
    const Population* p = HasPopulation() ? &Populations[size_t(population)] : nullptr;
    std::string text;
    if (c == kLabMixColumn) {
        FillRect(x, y, w, h, kCellFace);
        text = std::to_string(info.m);
    } else {
        // With no population each weight counts as 0, and the allele cells are drawn as empty.
        const int code = p ? p->weights[gene][c] : 0;
        const int weight = PopWeight(code);
        FillRect(x, y, w, h, weight == 0 ? kEmptyCell : kCellFace);
        if (weight > 0) {
            // The bar rises from the cell's foot. In a row 32 high h is 29, so weight 5 gives 29 *
            // 5 / 20 = 7.25. The colour runs from weak at weight 1 to strong at weight 20; weight
            // 5 is 4 / 19 of the way.
            const float bar = h * float(weight) / kMaxWeight;
            FillRect(x, y + h - bar, w, bar, LerpColor(kWeakBar, kStrongBar, float(weight - 1) / (kMaxWeight - 1)));
        }
        // Worked out as genes.xml is written, so the cell shows what the file will hold.
        const int v = int(std::trunc(float(info.s) * info.g[c]));
        text = LabCellText(genes[size_t(gene)].kind, v);
    }
    // The shade goes over the bar but under the text, which keeps its brightness.
    if (p && p->inherited[gene])
        FillRect(x, y, w, h, kInheritedShade);
    // The mix column is tested first because it has no weight to look up. An allele whose weight
    // code is 0 gets dim text.
    Text(x + 6, y + 4, kTextScale, c == kLabMixColumn || !p || p->weights[gene][c] ? kText : kDimText, text);
    if (matchShown && c < kAlleleCount && hoveredCreature >= 0 && hoveredCreature < int(creatures.size())) {
        const Genome& g = creatures[size_t(hoveredCreature)]->genome;
        // A creature carries two alleles per gene, so a row shows two match frames when they
        // differ and one when they are the same.
        if (ReduceAllele(AlleleA(&g, gene)) == c || ReduceAllele(AlleleB(&g, gene)) == c)
            FrameRect(x, y, w, h, kMatchFrame);
    }
    // Drawn around the cell instead of inside it, so a match frame stays visible. Its right edge
    // ends just where the next cell begins, and that cell does not paint over it.
    if (r == row && c == column)
        FrameRect(x - kFrame, y - kFrame, w + 2 * kFrame, h + 2 * kFrame, cellPinned ? kPinnedFrame : kCursorFrame);
}

void LabLocation::DrawChances()
{
    // The list needs an allele under the cursor; with no cell chosen, or on the mix column,
    // nothing is drawn.
    if (column < 0 || column >= kAlleleCount || row < 0 || row >= rowCount)
        return;
    const int gene = CursorGene();
    for (int i = 0; i < PopulationCount(); i++) {
        const float y = kLabCellY + float(i) * kChanceLine;
        // The same gene and allele are looked up in every population, so the effect of an edit can
        // be compared with the others.
        const float chance = LowerAlleleChance(Populations[size_t(i)].weights[gene], column);
        Text(kLabListX, y, kSmallScale, i == population ? kCursorFrame : kText, PopulationName(i));
        Text(kLabListX + 170, y, kSmallScale, kText, LabChanceText(chance));
    }
}

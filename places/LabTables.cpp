/*
 * Turns gene names, allele values, weight codes and chances into what an editor table shows, and
 * turns a point on that table back into an id. MakeLabGene settles a gene's kind, which
 * LabCellText then needs to word a value. The weight steps change codes that LowerAlleleChance
 * turns into a probability. No function keeps state between calls.
 */
#include "places/LabTables.h"

#include "creatures/Genome.h"
#include "creatures/Population.h"

#include <cstdio>

// The firstGene values must keep rising, because LabCategoryRows takes a category's size from the
// entry after it: the first holds 9 - 0 = 9 genes.
const LabCategory LabCategories[kLabCategoryCount] = {
    {'B', 0},    {'T', 9},    {'T', 21},   {'L', 27},   {'L', 34},   {'A', 42},   {'A', 53},
    {'N', 63},   {'N', 72},   {'F', 79},   {'H', 86},   {'E', 97},   {'E', 108},  {'M', 118},
    {'N', 126},  {'\\', 135}, {'\\', 140}, {'/', 149},  {'C', 160},  {'C', 175},  {'P', 181},
    {'P', 192},  {'B', 200},  {'L', 207},  {'L', 219},  {'-', 229},
};

namespace {
constexpr int kMaxWeightCode = 20;

const char* const kShapeNames[] = {"-", "rect", "tri", "teef", "circ", "sqr", "po4"};
const char* const kPartNames[] = {"-", "leg", "arm", "tail", "neck", "foot", "hand", "head", "x"};
const char* const kEventNames[] = {"-", "fore", "back", "tuch", "tim"};

template <size_t N>
std::string Named(const char* const (&names)[N], int v)
{
    return v >= 0 && v < int(N) ? names[v] : "err";
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

int Floor(float v)
{
    // The cast cuts towards zero, so -0.5 becomes 0 and needs the step down to -1. Without it a
    // point just outside an edge at 0 would count as inside.
    int i = int(v);
    return float(i) > v ? i - 1 : i;
}
} // namespace

int LabCategoryRows(int category)
{
    if (category < 0 || category >= kLabCategoryCount)
        return 0;
    const int end = category + 1 < kLabCategoryCount ? LabCategories[category + 1].firstGene : kLocusCount;
    return end - LabCategories[category].firstGene;
}

LabGene MakeLabGene(const std::string& geneName)
{
    LabGene gene;
    for (char ch : geneName) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
        else if (ch == '_')
            ch = ' ';
        gene.name += ch;
    }
    if (gene.name.compare(0, 2, "l ") == 0)
        gene.name.erase(0, 2);
    // The first match wins, so a name with both "shape" and "has " gets kind 2. A name that
    // matches nothing stays a plain number.
    if (Contains(gene.name, "shape"))
        gene.kind = 2;
    else if (Contains(gene.name, "has "))
        gene.kind = 1;
    else if (Contains(gene.name, " signal") || Contains(gene.name, " react") || Contains(gene.name, " tag"))
        gene.kind = 3;
    else if (Contains(gene.name, " event"))
        gene.kind = 4;
    return gene;
}

std::string LabCellText(int kind, int v)
{
    switch (kind) {
    case 0:
        return std::to_string(v);
    case 1:
        return v != 0 ? "yes" : "-";
    case 2:
        return Named(kShapeNames, v);
    case 3:
        return Named(kPartNames, v);
    case 4:
        return Named(kEventNames, v);
    default:
        return "err";
    }
}

int RaiseWeightCode(int code)
{
    if (code <= 0 || code > kMaxWeightCode)
        return kMaxWeightCode;
    return code > 1 ? code - 1 : 1;
}

int LowerWeightCode(int code)
{
    if (code <= 0)
        return 0;
    return code + 1 > kMaxWeightCode ? 0 : code + 1;
}

int LabHitId(float x, float y, const LabHitState& state)
{
    const int xi = Floor(x), yi = Floor(y);
    if (state.chooserOpen) {
        // The list fills downwards and then to the right: x 300, y 70 gives k 1 and j 2, so index
        // 9 and id 1009. A point past the last population falls through to the tabs.
        if (xi >= kLabListX && yi >= 0) {
            const int k = (xi - kLabListX) / kLabListW, j = yi / kLabListRowH;
            const int index = kLabListRows * k + j;
            if (j < kLabListRows && index < state.populationCount)
                return kLabFirstPopulationId + index;
        }
    } else if (xi >= kLabListX && xi < kLabListX + kLabListW && yi >= 0 && yi < kLabListRowH) {
        return kLabFirstPopulationId;
    }
    if (xi >= kLabTabX && yi >= kLabTabTop && yi < kLabTabBottom) {
        const int t = (xi - kLabTabX) / kLabTabW;
        if (t < kLabCategoryCount)
            return kLabFirstTabId + t;
    }
    // An open list blocks the cells. While it is closed, x 420, y 100 gives c 2 and r 1, so id 7.
    if (!state.chooserOpen && xi >= kLabCellX && yi >= kLabCellY) {
        const int c = (xi - kLabCellX) / kLabCellW, r = (yi - kLabCellY) / kLabRowH;
        if (c < kLabColumns && r < state.rowCount)
            return r * kLabColumns + c;
    }
    return -1;
}

float LowerAlleleChance(const int codes[4], int c)
{
    if (c < 0 || c >= kAlleleCount)
        return 0;
    int w[kAlleleCount], total = 0;
    for (int i = 0; i < kAlleleCount; i++) {
        w[i] = PopWeight(codes[i]);
        total += w[i];
    }
    // Without any weight every draw gives allele 0.
    if (total == 0)
        return c == 0 ? 1.0f : 0.0f;
    // The lower of two draws is c when both are at or above c but not both above it. That is
    // (atOrAbove² - above²) / total², factored here with w[c] as the difference. Weights 1, 1, 0,
    // 0 give allele 0 a chance of 1 x (2 + 1) / 4 = 0.75.
    int atOrAbove = 0, above = 0;
    for (int i = c; i < kAlleleCount; i++) {
        atOrAbove += w[i];
        if (i > c)
            above += w[i];
    }
    const float t = float(total);
    return (float(w[c]) / t) * float(atOrAbove + above) / t;
}

std::string LabChanceText(float chance)
{
    char text[16];
    const float percent = chance * 100;
    // 36.2 percent becomes 37.19 and is cut to 37%. Below one percent the figure is cut, not
    // rounded up: a chance of 0.00425 shows as .42.
    if (percent >= 1)
        std::snprintf(text, sizeof text, "%d%%", int(percent + 0.99f));
    else
        std::snprintf(text, sizeof text, ".%02d", int(chance * 10000));
    return text;
}

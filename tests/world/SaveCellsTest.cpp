/*
 * Turns map cells into the save file's byte codes with WriteCells and back with ReadCells, and
 * holds both against bytes written out by hand. Coded and Decoded wrap the two calls, and both go
 * through the one shared ByteStream, so each call starts by resetting or reloading it. Most
 * expected byte lists are literal, so a changed code shows up even when writer and reader change
 * together. The last test compares only a round trip, over a long row that mixes runs with single
 * cells.
 */
#include "engine/ByteStream.h"
#include "world/SaveCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TerrainSprites kSprites{7, 20, 30};

std::vector<uint8_t> Coded(const std::vector<CellCode>& cells)
{
    ByteStream::Reset(-1);
    WriteCells(cells, kSprites);
    return std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

// The codes carry no cell count, so the caller says how many cells to expect and the vector is
// sized before the read.
std::vector<CellCode> Decoded(const std::vector<uint8_t>& bytes, size_t count)
{
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    std::vector<CellCode> cells(count);
    ReadCells(cells, kSprites);
    return cells;
}

CellCode Water() { return CellCode{6, kSprites.water, 0, false, false}; }

TEST(SaveCells, ThreeHundredCellsOfOpenWater)
{
    std::vector<CellCode> sea(300, Water());
    // A run is 63 followed by a length of at most 255. The 256th water cell is written out in full
    // and a new run takes the rest: 255 + 1 + 44 = 300.
    std::vector<uint8_t> expected = {63, 255, 6, uint8_t(kSprites.water), 63, 44};
    EXPECT_EQ(Coded(sea), expected);
    std::vector<CellCode> back = Decoded(expected, 300);
    for (const CellCode& c : back)
        EXPECT_TRUE(c.kind == 6 && c.sprite == kSprites.water && !c.fenceTop && !c.fenceLeft);
}

TEST(SaveCells, SingleCellCodes)
{
    struct Case {
        const char* name;
        CellCode cell;
        std::vector<uint8_t> bytes;
    };
    // Unfenced plain ground takes one byte, 59 plus the sprite's offset. A fence adds 0x40 (top)
    // or 0x80 (left) to the kind and forces the longer form with a sprite byte, so 0xC1 is kind 1
    // with both.
    const Case cases[] = {
        {"second plain sprite", {0, kSprites.plain + 1, 0, false, false}, {60}},
        {"fourth plain sprite", {0, kSprites.plain + 3, 0, false, false}, {62}},
        {"plain with a fence on top", {0, kSprites.plain + 1, 0, true, false}, {0x40, uint8_t(kSprites.plain + 1)}},
        {"grass with food 17", {1, 40, 17, false, false}, {1, 40, 17}},
        {"grass fenced on both edges", {1, 40, 5, true, true}, {0xC1, 40, 5}},
        {"water with a fence on the left", {6, kSprites.water, 0, false, true}, {0x86, uint8_t(kSprites.water)}},
        {"water with another sprite", {6, 9, 0, false, false}, {6, 9}},
        {"rock", {15, 50, 0, false, false}, {15, 50}},
        {"food plant full", {9, 41, 180, false, false}, {9, 41, 180}},
        {"pond", {20, kSprites.pond, 0, false, false}, {20, uint8_t(kSprites.pond)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Coded({c.cell}), c.bytes) << c.name;
        // Reads the table's bytes, not Coded's output, so a reader fault cannot hide behind a
        // matching writer fault.
        CellCode back = Decoded(c.bytes, 1)[0];
        EXPECT_EQ(back.kind, c.cell.kind) << c.name;
        EXPECT_EQ(back.sprite, c.cell.sprite) << c.name;
        EXPECT_EQ(back.food, c.cell.food) << c.name;
        EXPECT_EQ(back.fenceTop, c.cell.fenceTop) << c.name;
        EXPECT_EQ(back.fenceLeft, c.cell.fenceLeft) << c.name;
    }
}

TEST(SaveCells, PondSpriteMakesAPondAndMissingSpritesArePlain)
{
    // Any cell drawn with the pond sprite reads back as a pond.
    EXPECT_EQ(Decoded({13, uint8_t(kSprites.pond)}, 1)[0].kind, kTerrainPond);
    // A cell without a sprite is drawn as nothing and saved as plain ground.
    EXPECT_EQ(Coded({CellCode{11, -1, 60, false, false}}), std::vector<uint8_t>{59});
    // The fence survives although sprite and food are dropped.
    EXPECT_EQ(Coded({CellCode{11, -1, 60, true, false}}), (std::vector<uint8_t>{0x40, uint8_t(kSprites.plain)}));
    // Food above a byte is kept at 255.
    EXPECT_EQ(Coded({CellCode{9, 41, 300, false, false}}), (std::vector<uint8_t>{9, 41, 255}));
}

TEST(SaveCells, MixedRowRoundTrips)
{
    std::vector<CellCode> row;
    for (int i = 0; i < 600; ++i) {
        if (i % 97 < 60)
            row.push_back(Water());
        else if (i % 5 == 0)
            row.push_back(CellCode{0, kSprites.plain + i % 4, 0, false, false});
        else
            row.push_back(CellCode{i % 3 == 0 ? 1 : 15, 40 + i % 7, i % 3 == 0 ? i % 21 : 0, i % 2 == 0, i % 7 == 0});
    }
    std::vector<uint8_t> bytes = Coded(row);
    std::vector<CellCode> back = Decoded(bytes, row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(back[i].kind, row[i].kind) << i;
        EXPECT_EQ(back[i].sprite, row[i].sprite) << i;
        EXPECT_EQ(back[i].food, row[i].food) << i;
        EXPECT_EQ(back[i].fenceTop, row[i].fenceTop) << i;
        EXPECT_EQ(back[i].fenceLeft, row[i].fenceLeft) << i;
    }
    EXPECT_EQ(ByteStream::Size(), int(bytes.size()));
}

} // namespace

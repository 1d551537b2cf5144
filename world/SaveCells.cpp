/*
 * Codes the island's cells as bytes, decodes them, and checks coded bytes without building
 * anything. WriteCells and ReadCells go through ByteStream, while CheckCells walks the same layout
 * on a SaveCursor. The three must agree on which codes are followed by a count, a sprite or a food
 * byte, because a difference shifts every later field of the file. The number of cells is not
 * coded here, so the reader and the checker must know it beforehand.
 */
#include "world/SaveCells.h"

#include "engine/ByteStream.h"
#include "world/SaveCheck.h"

#include <algorithm>

namespace {
// An ordinary cell without fences is written as its bare kind, so terrain kinds have to stay below
// 59 or they would be read as plain cells or a water run. Fenced cells cannot clash: their codes
// start at 64.
constexpr uint8_t kWaterRun = 63;
constexpr uint8_t kFirstPlainCode = 59;
constexpr int kPlainSprites = 4;
constexpr int kLongestRun = 255;
constexpr int kWaterKind = kTerrainWater;
constexpr int kPlainKind = kTerrainPlain;
constexpr uint8_t kFenceTopBit = 0x40;
constexpr uint8_t kFenceLeftBit = 0x80;
constexpr uint8_t kKindBits = 0x3F;

// A food byte is saved only for kinds that grow food.
bool HasFoodByte(int kind)
{
    return TerrainMaxFood(kind) > 0;
}

bool IsOpenWater(const CellCode& c, const TerrainSprites& s)
{
    return c.kind == kWaterKind && !c.fenceTop && !c.fenceLeft && c.sprite == s.water;
}

bool IsPlain(const CellCode& c, const TerrainSprites& s)
{
    return c.kind == kPlainKind && !c.fenceTop && !c.fenceLeft && c.sprite >= s.plain &&
           c.sprite < s.plain + kPlainSprites;
}

void WriteOrdinaryCell(const CellCode& c)
{
    uint8_t code = uint8_t(c.kind & kKindBits);
    if (c.fenceTop)
        code |= kFenceTopBit;
    if (c.fenceLeft)
        code |= kFenceLeftBit;
    ByteStream::WriteByte(code);
    ByteStream::WriteByte(uint8_t(c.sprite));
    if (HasFoodByte(c.kind))
        ByteStream::WriteByte(uint8_t(std::clamp(c.food, 0, 255)));
}

} // namespace

void WriteCells(const std::vector<CellCode>& cells, const TerrainSprites& sprites)
{
    size_t i = 0;
    while (i < cells.size()) {
        CellCode c = cells[i];
        // A tile without a sprite is drawn as nothing and kept as plain ground.
        if (c.sprite < 0) {
            // c is a copy, so the caller's list is unchanged. Left alone, the sprite -1 would be
            // written as byte 255.
            c.kind = kPlainKind;
            c.sprite = sprites.plain;
        }
        if (IsOpenWater(c, sprites)) {
            // For 300 open water cells in a row this writes a run of 255, one ordinary cell, then
            // a run of 44.
            int run = 1;
            while (i + run < cells.size() && run < kLongestRun && IsOpenWater(cells[i + run], sprites))
                run += 1;
            ByteStream::WriteByte(kWaterRun);
            ByteStream::WriteByte(uint8_t(run));
            i += size_t(run);
            // The cell that would make the run 256 long goes as an ordinary cell.
            if (run == kLongestRun && i < cells.size() && IsOpenWater(cells[i], sprites)) {
                WriteOrdinaryCell(cells[i]);
                i += 1;
            }
            continue;
        }
        if (IsPlain(c, sprites))
            ByteStream::WriteByte(uint8_t(kFirstPlainCode + (c.sprite - sprites.plain)));
        else
            WriteOrdinaryCell(c);
        i += 1;
    }
}

void ReadCells(std::vector<CellCode>& cells, const TerrainSprites& sprites)
{
    size_t i = 0;
    while (i < cells.size()) {
        uint8_t code = ByteStream::ReadByte();
        if (code == kWaterRun) {
            int run = ByteStream::ReadByte();
            for (int k = 0; k < run && i < cells.size(); ++k, ++i)
                cells[i] = CellCode{kWaterKind, sprites.water, 0, false, false};
            // A run of zero fills nothing; reading stops and the remaining cells keep what they
            // held. CheckCells refuses such a run.
            if (run == 0)
                break;
            continue;
        }
        CellCode& c = cells[i++];
        c = CellCode();
        if (code >= kFirstPlainCode && code < kWaterRun) {
            c.sprite = sprites.plain + (code - kFirstPlainCode);
            continue;
        }
        c.kind = code & kKindBits;
        c.fenceTop = (code & kFenceTopBit) != 0;
        c.fenceLeft = (code & kFenceLeftBit) != 0;
        c.sprite = ByteStream::ReadByte();
        // The food byte goes by the kind as stored, so this has to come before the pond sprite
        // changes the kind.
        if (HasFoodByte(c.kind))
            c.food = ByteStream::ReadByte();
        if (c.sprite == sprites.pond)
            c.kind = kTerrainPond;
    }
}

bool CheckCells(SaveCursor& in, int64_t count)
{
    int64_t done = 0;
    while (done < count && in.Ok()) {
        uint8_t code = in.Byte();
        if (!in.Ok())
            break;
        if (code == kWaterRun) {
            int run = in.Byte();
            if (in.Ok() && (run == 0 || done + run > count))
                return in.Fail("water run of %d at cell %lld", run, (long long)done);
            done += run;
            continue;
        }
        done += 1;
        // The whole code is compared, not its kind bits: 123 is kind 59 with a top fence and goes
        // on to the kind test.
        if (code >= kFirstPlainCode && code < kWaterRun)
            continue;
        int kind = code & kKindBits;
        if (kind >= kTerrainKinds)
            return in.Fail("terrain kind %d at cell %lld", kind, (long long)(done - 1));
        in.Skip(HasFoodByte(kind) ? 2 : 1);
    }
    return in.Ok();
}

/*
 * Packs values into one global buffer and unpacks them again, with a single cursor shared by both
 * directions. The single-value writers go through WriteLittleEndian, which enlarges the buffer as
 * needed, while the readers test Fits first and fall back to a default. Reset starts a write, and
 * LoadFile or LoadBytes starts a read; each puts the cursor at 0. The data carries no field marks,
 * so reads must repeat the order and sizes of the writes.
 */
#include "engine/ByteStream.h"

#include "engine/Files.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kDefaultCapacity = 4096;
constexpr int kGrowth = 4096;
// When this little room is left after a write, the buffer grows.
constexpr int kLowWater = 4;

std::vector<uint8_t> gBuffer;
int gCursor = 0;

int BufferLength()
{
    return int(gBuffer.size());
}

bool Fits(int n)
{
    // Added in 64 bits so that a large n cannot overflow past the test. A negative n does not fit.
    return n >= 0 && int64_t(gCursor) + n <= BufferLength();
}

// Before a write: room for the value.
void MakeRoom(int n)
{
    // Growing may move the storage, so a pointer obtained from Data must not be kept across a
    // write.
    if (!Fits(n))
        gBuffer.resize(size_t(gCursor) + size_t(n), 0);
}

// After a write: keep some room ahead of the cursor.
void GrowWhenLow()
{
    // After Reset(8) and one int, 4 bytes are left, so the buffer grows to 4104. The added zeros
    // lie past the cursor and are not saved.
    if (BufferLength() - gCursor <= kLowWater)
        gBuffer.resize(gBuffer.size() + kGrowth, 0);
}

void WriteLittleEndian(uint64_t value, int n)
{
    MakeRoom(n);
    // The lowest byte goes first whatever the machine's own order: 0x0102 written as two bytes is
    // 02 01.
    for (int i = 0; i < n; i++)
        gBuffer[size_t(gCursor) + i] = uint8_t(value >> (8 * i));
    gCursor += n;
    GrowWhenLow();
}

// False (cursor unmoved) when the n bytes are not all there.
bool ReadLittleEndian(uint64_t* value, int n)
{
    if (!Fits(n))
        return false;
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
        v |= uint64_t(gBuffer[size_t(gCursor) + i]) << (8 * i);
    gCursor += n;
    *value = v;
    return true;
}

uint32_t ReadBits32(uint32_t fallback)
{
    uint64_t v = 0;
    return ReadLittleEndian(&v, 4) ? uint32_t(v) : fallback;
}

// A length or count of n-byte elements. A file cut short leaves the last one running
// past the end, and its missing elements read as zeros. A negative one, or one far
// past the data (more than kMaxPaddedBytes beyond it), can only come from damage and
// is refused (read as 0), so that no reader builds a string or list of up to 8 GB.
int ReadLength(int elementSize)
{
    int32_t length = int32_t(ReadBits32(0));
    const int64_t remaining = int64_t(BufferLength()) - gCursor;
    // The product is taken in 64 bits because a large count times 4 would overflow an int. With
    // 100 bytes left the limit is 65636: 16000 ints (64000 bytes) pass, 20000 ints (80000 bytes)
    // are refused.
    if (length < 0 || int64_t(length) * elementSize > remaining + ByteStream::kMaxPaddedBytes)
        return 0;
    return length;
}

float FloatFromBits(uint32_t bits)
{
    float f;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

uint32_t BitsFromFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
} // namespace

namespace ByteStream {

void Reset(int capacity)
{
    if (capacity < 0)
        capacity = kDefaultCapacity;
    gBuffer.assign(size_t(capacity), 0);
    gCursor = 0;
}

bool SaveFile(const std::string& path)
{
    // Opening empties an existing file at once, so its old contents are gone even if a later step
    // fails.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Only bytes before the cursor go out, so saving straight after a load, with the cursor at 0,
    // produces an empty file.
    bool written = gCursor == 0 || std::fwrite(gBuffer.data(), 1, size_t(gCursor), file) == size_t(gCursor);
    // Flushing and closing run even after a failed write, so the handle is released in each case,
    // and errors that surface only then still count.
    bool flushed = std::fflush(file) == 0;
    bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

bool LoadFile(bool keepBuffer, const std::string& path)
{
    if (keepBuffer) {
        gCursor = 0;
        return true;
    }
    int size = 0;
    uint8_t* data = ReadWholeFile(path, &size);
    if (!data) {
        // Nothing stale may pass for the file's contents.
        gBuffer.clear();
        gCursor = 0;
        return false;
    }
    LoadBytes(data, size);
    // LoadBytes has copied the bytes, so the file's memory can go.
    FreeFileData(data);
    return true;
}

void LoadBytes(const void* data, int size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // A null pointer or a negative size gives an empty buffer, from which the readers return their
    // defaults.
    if (!bytes || size < 0)
        size = 0;
    gBuffer.assign(bytes, bytes + size);
    gCursor = 0;
}

int Size()
{
    return gCursor;
}

const uint8_t* Data()
{
    return gBuffer.data();
}

int BufferSize()
{
    return BufferLength();
}

// Casting to the unsigned type of the same width keeps the bits and stops sign extension into the
// 64-bit value: -1 as int16 is stored as FF FF.
void WriteInt(int32_t value) { WriteLittleEndian(uint32_t(value), 4); }
void WriteInt8(int8_t value) { WriteLittleEndian(uint8_t(value), 1); }
void WriteInt16(int16_t value) { WriteLittleEndian(uint16_t(value), 2); }
void WriteInt64(int64_t value) { WriteLittleEndian(uint64_t(value), 8); }
void WriteUInt8(uint8_t value) { WriteLittleEndian(value, 1); }
void WriteByte(uint8_t value) { WriteLittleEndian(value, 1); }
void WriteUInt32(uint32_t value) { WriteLittleEndian(value, 4); }
// Takes four bytes, matching ReadBool; a flag written with WriteByte takes one and must be read
// with ReadByte.
void WriteBool(bool value) { WriteLittleEndian(value ? 1 : 0, 4); }
void WriteFloat(float value) { WriteLittleEndian(BitsFromFloat(value), 4); }

void WriteVec2(const b2Vec2& value)
{
    WriteFloat(value.x);
    WriteFloat(value.y);
}

void WriteColor(uint32_t rgba)
{
    for (int i = 0; i < 4; i++)
        WriteLittleEndian(uint8_t(rgba >> (8 * i)), 1);
}

void WriteString(const std::string& text)
{
    WriteInt(int32_t(text.size()));
    for (char c : text)
        WriteLittleEndian(uint8_t(c), 1);
}

void WriteIntVector(const std::vector<int>& values)
{
    WriteInt(int32_t(values.size()));
    for (int v : values)
        WriteInt(v);
}

void WriteBytes(const void* data, int n)
{
    // No length is stored, not even for an empty write, so the reader must know n by other means.
    if (!data || n <= 0)
        return;
    // Must come before the address is taken, since growing can move the buffer.
    MakeRoom(n);
    std::memcpy(gBuffer.data() + gCursor, data, size_t(n));
    gCursor += n;
    GrowWhenLow();
}

int32_t ReadInt(int32_t* out)
{
    int32_t v = int32_t(ReadBits32(0));
    if (out)
        *out = v;
    return v;
}

int ReadInt8(int* out)
{
    uint64_t bits = 0;
    // The step through int8_t keeps the sign: byte FF reads as -1 here and as 255 in ReadUInt8.
    int v = ReadLittleEndian(&bits, 1) ? int(int8_t(bits)) : 0;
    if (out)
        *out = v;
    return v;
}

int ReadInt16(int* out)
{
    uint64_t bits = 0;
    int v = ReadLittleEndian(&bits, 2) ? int(int16_t(bits)) : 0;
    if (out)
        *out = v;
    return v;
}

uint16_t ReadUInt16(uint16_t* out)
{
    uint64_t bits = 0;
    uint16_t v = ReadLittleEndian(&bits, 2) ? uint16_t(bits) : 0;
    if (out)
        *out = v;
    return v;
}

int64_t ReadInt64(int64_t* out)
{
    uint64_t bits = 0;
    int64_t v = ReadLittleEndian(&bits, 8) ? int64_t(bits) : 0;
    if (out)
        *out = v;
    return v;
}

uint32_t ReadUInt32()
{
    return ReadBits32(0);
}

uint8_t ReadUInt8(uint8_t* out)
{
    uint64_t bits = 0;
    uint8_t v = ReadLittleEndian(&bits, 1) ? uint8_t(bits) : 0;
    if (out)
        *out = v;
    return v;
}

uint8_t ReadByte(uint8_t* out)
{
    return ReadUInt8(out);
}

bool ReadBool(bool* out)
{
    bool v = ReadBits32(0) == 1;
    if (out)
        *out = v;
    return v;
}

float ReadFloat(float* out)
{
    float v = FloatFromBits(ReadBits32(BitsFromFloat(0.0f)));
    if (out)
        *out = v;
    return v;
}

b2Vec2 ReadVec2(b2Vec2* out)
{
    b2Vec2 v;
    // With 6 bytes left, x is read, y becomes 0 and the last 2 bytes stay unread.
    v.x = ReadFloat();
    v.y = ReadFloat();
    if (out)
        *out = v;
    return v;
}

uint32_t ReadColor(uint8_t* out)
{
    uint32_t rgba = 0;
    for (int i = 0; i < 4; i++) {
        uint8_t channel = ReadUInt8();
        if (out)
            out[i] = channel;
        rgba |= uint32_t(channel) << (8 * i);
    }
    return rgba;
}

std::string ReadString(std::string& scratch)
{
    int length = ReadLength(1);
    // The part of the string that is really there. A length of 10 with 6 bytes left copies 6,
    // leaves 4 zeros and stops the cursor at the end of the data.
    int present = length < BufferLength() - gCursor ? length : BufferLength() - gCursor;
    scratch.assign(size_t(length), '\0');
    if (present > 0)
        std::memcpy(scratch.data(), gBuffer.data() + gCursor, size_t(present));
    gCursor += present;
    return scratch;
}

void ReadIntVector(std::vector<int>& out)
{
    int count = ReadLength(4);
    out.resize(size_t(count));
    for (int i = 0; i < count; i++)
        out[size_t(i)] = ReadInt();
}

void ReadBytes(void* out, int n)
{
    // A refused read reports nothing, so the caller should give out a sensible value beforehand.
    if (!out || !Fits(n) || n == 0)
        return;
    std::memcpy(out, gBuffer.data() + gCursor, size_t(n));
    gCursor += n;
}

int32_t PeekSmallInt(int32_t* out)
{
    int32_t v = 0;
    if (Fits(4)) {
        int start = gCursor;
        v = ReadInt();
        // A value outside the range is still returned, but the cursor goes back so the next read
        // sees it again: 7 is reported and left in place. A result of 0 can also mean that fewer
        // than four bytes remained.
        if (v < -1 || v > 3)
            gCursor = start;
    }
    if (out)
        *out = v;
    return v;
}

bool ReadEndMarker()
{
    if (!Fits(4))
        return false;
    int start = gCursor;
    if (ReadInt() == -1)
        return true;
    // Any other value is the start of the next item, so it is put back for the caller to read.
    gCursor = start;
    return false;
}

} // namespace ByteStream

#pragma once
// The one binary reader and writer: a single global growable buffer with a cursor.
// Values are little-endian with no padding, tags or checksums; a file's format is
// exactly the sequence of calls that wrote it. Game thread only; write or read one
// file completely before beginning another.
//
// A reader takes a value only when all of its bytes lie inside the buffer; otherwise
// it gives its default (0, false, empty) and leaves the cursor where it was, so a
// truncated file reads as zeros and the reader goes on.
#include <box2d/b2_math.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ByteStream {
// A string length or list count may run this many bytes past the data that remains
// (a file cut short: the missing part reads as zeros); beyond that it is refused.
constexpr int kMaxPaddedBytes = 65536;

// Ready for writing: capacity zero bytes (-1 means 4096), cursor 0.
void Reset(int capacity = -1);
// Writes the bytes before the cursor. True only when the file was created, every
// byte written and the file closed without error.
bool SaveFile(const std::string& path);
// keepBuffer false: the whole file becomes the buffer (false, and an empty buffer,
// when it cannot be opened or read in full). keepBuffer true: reads nothing and
// rewinds the cursor over the data already there.
bool LoadFile(bool keepBuffer, const std::string& path);
// The same as LoadFile for bytes already in memory.
void LoadBytes(const void* data, int size);
int Size();                  // the cursor: bytes written so far
const uint8_t* Data();       // the buffer from its start
int BufferSize();            // valid bytes for reading, room for writing

void WriteInt(int32_t value);
void WriteInt8(int8_t value);
void WriteInt16(int16_t value);
void WriteInt64(int64_t value);
void WriteUInt8(uint8_t value);
void WriteByte(uint8_t value);
void WriteUInt32(uint32_t value);
void WriteBool(bool value);          // int32 1 or 0
void WriteFloat(float value);
void WriteVec2(const b2Vec2& value);
void WriteColor(uint32_t rgba);      // red, green, blue, alpha bytes
void WriteString(const std::string& text);          // int32 length, bytes
void WriteIntVector(const std::vector<int>& values); // int32 count, int32 values
void WriteBytes(const void* data, int n);

// Each writes its result to out as well, when out is given.
int32_t ReadInt(int32_t* out = nullptr);
int ReadInt8(int* out = nullptr);
int ReadInt16(int* out = nullptr);
uint16_t ReadUInt16(uint16_t* out = nullptr);
int64_t ReadInt64(int64_t* out = nullptr);
uint32_t ReadUInt32();
uint8_t ReadUInt8(uint8_t* out = nullptr);
uint8_t ReadByte(uint8_t* out = nullptr);
bool ReadBool(bool* out = nullptr);  // true only for the int32 1
float ReadFloat(float* out = nullptr);
b2Vec2 ReadVec2(b2Vec2* out = nullptr);               // x and y each on their own
uint32_t ReadColor(uint8_t* out = nullptr);           // four bytes each on their own
// Missing bytes of a string or list read as zeros. A length or count that is
// negative or more than kMaxPaddedBytes past the remaining data can only come from
// a damaged file: it is consumed and read as 0.
std::string ReadString(std::string& scratch);
void ReadIntVector(std::vector<int>& out);
// All n bytes or none: out and the cursor stay when they are not all there.
void ReadBytes(void* out, int n);
// Reads an int32 but moves past it only when it is -1, 0, 1, 2 or 3.
int32_t PeekSmallInt(int32_t* out = nullptr);
// Consumes the next int32 only when it is the end marker -1.
bool ReadEndMarker();
} // namespace ByteStream

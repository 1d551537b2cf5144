// Gene names: parsed from the developer header GeneEnum.h when it is present
// (and written to genes.dat), else read from genes.dat.
#include "creatures/GeneNames.h"

#include "creatures/GeneTable.h"
#include "engine/Files.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kNamePrefix = 2; // "G_"
// Longest name accepted from genes.dat; anything longer is a damaged file.
constexpr int32_t kMaxNameBytes = 4096;

void AppendInt32(std::string& out, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool ReadInt32(const uint8_t* data, int size, int& cursor, int32_t& value)
{
    if (size - cursor < 4)
        return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; i++)
        v |= uint32_t(data[cursor + i]) << (8 * i);
    cursor += 4;
    value = static_cast<int32_t>(v);
    return true;
}

void IndexGeneNames()
{
    for (int i = 0; i < kLocusCount; i++)
        GeneNameIndex.emplace(GeneNames[i], i);
}

void WriteGenesDat()
{
    std::string bytes = GenesDatBytes(GeneNames, kLocusCount);
    FILE* file = std::fopen((DataFolder() + "genes.dat").c_str(), "wb");
    if (!file) {
        Log("genes.dat: cannot write");
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Log("genes.dat: short write");
    std::fclose(file);
}
} // namespace

std::vector<std::string> ParseGeneEnum(const char* text, int size)
{
    std::vector<std::string> names;
    int pos = 0;
    while (pos < size && static_cast<int>(names.size()) < kLocusCount) {
        // Lines end at LF, CR LF or CR, so the header may come from any system.
        int end = pos;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            end++;
        int next = end;
        if (next < size && text[next] == '\r')
            next++;
        if (next < size && text[next] == '\n')
            next++;
        int mark = pos;
        while (mark < end && text[mark] != ',' && text[mark] != ';')
            mark++;
        if (mark < end && text[mark] == ';')
            break; // the end of the enumeration
        // Only a line that starts with the prefix letter names a gene; other lines
        // with a comma (comments, indented text) are skipped rather than storing
        // the previous name again, which would shift every later locus.
        if (mark < end && text[pos] == 'G') {
            int start = pos + kNamePrefix;
            names.emplace_back(start < mark ? std::string(text + start, mark - start) : std::string());
        }
        pos = next;
    }
    return names;
}

std::string GenesDatBytes(const std::string* names, int count)
{
    std::string out;
    out.reserve(4096);
    AppendInt32(out, count);
    for (int i = 0; i < count; i++) {
        AppendInt32(out, static_cast<int32_t>(names[i].size()));
        out += names[i];
    }
    return out;
}

int ReadGenesDat(const uint8_t* data, int size, std::string* names)
{
    int cursor = 0;
    int32_t count = 0;
    if (!ReadInt32(data, size, cursor, count))
        return 0;
    // More names than loci: the surplus is ignored. A short file stops at the
    // last complete name.
    uint32_t wanted = static_cast<uint32_t>(count);
    int limit = wanted > uint32_t(kLocusCount) ? kLocusCount : static_cast<int>(wanted);
    int read = 0;
    for (; read < limit; read++) {
        int32_t length = 0;
        int start = cursor;
        if (!ReadInt32(data, size, cursor, length) || length < 0 || length > kMaxNameBytes ||
            size - cursor < length) {
            cursor = start;
            break;
        }
        names[read].assign(reinterpret_cast<const char*>(data + cursor), length);
        cursor += length;
    }
    return read;
}

void LoadGeneNames()
{
    for (std::string& name : GeneNames)
        name.clear();
    GeneNameIndex.clear();
    int size = 0;
    if (uint8_t* header = ReadSourceFile("GeneEnum.h", &size)) {
        std::vector<std::string> parsed = ParseGeneEnum(reinterpret_cast<const char*>(header), size);
        FreeFileData(header);
        for (size_t i = 0; i < parsed.size(); i++)
            GeneNames[i] = parsed[i];
        IndexGeneNames();
        WriteGenesDat();
        return;
    }
    uint8_t* data = ReadDataFile("genes.dat", &size);
    if (!data)
        return;
    int count = ReadGenesDat(data, size, GeneNames);
    FreeFileData(data);
    for (int i = 0; i < count; i++)
        GeneNameIndex.emplace(GeneNames[i], i);
}

// Gene names: parsed from the developer header GeneEnum.h when it is present
// (and written to genes.dat), else read from genes.dat.
#include "creatures/GeneNames.h"

#include "creatures/GeneTable.h"
#include "engine/ByteStream.h"
#include "engine/Files.h"


namespace {
constexpr int kNamePrefix = 2; // "G_"

void IndexGeneNames()
{
    for (int i = 0; i < kLocusCount; i++)
        GeneNameIndex.emplace(GeneNames[i], i);
}

void WriteGenesDat()
{
    GenesDatBytes(GeneNames, kLocusCount);
    if (!ByteStream::SaveFile(DataFolder() + "genes.dat"))
        Log("genes.dat: cannot write");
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
    ByteStream::Reset(4096);
    ByteStream::WriteInt(count);
    for (int i = 0; i < count; i++)
        ByteStream::WriteString(names[i]);
    return std::string(reinterpret_cast<const char*>(ByteStream::Data()), ByteStream::Size());
}

int ReadGenesDat(const uint8_t* data, int size, std::string* names)
{
    ByteStream::LoadBytes(data, size);
    if (size < 4)
        return 0;
    uint32_t count = ByteStream::ReadUInt32();
    // More names than loci: the surplus is ignored. A short file stops at the
    // last complete name instead of reading zeros.
    int limit = count > uint32_t(kLocusCount) ? kLocusCount : static_cast<int>(count);
    int read = 0;
    std::string scratch;
    for (; read < limit; read++) {
        int left = ByteStream::BufferSize() - ByteStream::Size();
        if (left < 4)
            break;
        const uint8_t* at = ByteStream::Data() + ByteStream::Size();
        int32_t length = static_cast<int32_t>(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24);
        if (length < 0 || length > left - 4)
            break;
        names[read] = ByteStream::ReadString(scratch);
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
        return; // no names: every named lookup fails
    int count = ReadGenesDat(data, size, GeneNames);
    FreeFileData(data);
    for (int i = 0; i < count; i++)
        GeneNameIndex.emplace(GeneNames[i], i);
}

/*
 * Splits the bytes of one full save into named sections, compares two such lists, and stores a
 * list in a file to be loaded again. SaveSections writes the world whole, then writes parts of it
 * again one by one for their sizes, and slices the whole in order. These writes share the one
 * ByteStream, so each result is copied out before the next write begins.
 */
#include "tests/support/SaveSections.h"

#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "scenes/Location.h"
#include "world/SaveGame.h"
#include "world/SaveRecords.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const std::function<void()>& write)
{
    ByteStream::Reset(-1);
    write();
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

} // namespace

// Each part is written on its own to learn its size, and the cut is made in the
// whole file.
std::vector<SaveSection> SaveSections(const World* w)
{
    const Bytes whole = Written([w] { WriteGameTo(w); });
    std::vector<SaveSection> tail;
    tail.push_back({"the island's location record", Written([w] { WriteLocation(w); })});
    for (int slot = 0; slot < kLocationSlotCount; ++slot) {
        Location* place = w->locations[slot];
        tail.push_back({"place " + std::to_string(slot), Written([place] {
                            // The flag comes first, so an empty slot still yields a section, made
                            // of the flag alone.
                            ByteStream::WriteBool(place != nullptr);
                            if (place) {
                                WriteLocation(place);
                                place->Save();
                            }
                        })});
    }
    tail.push_back({"the trailer", Written([] {
                        WriteLocation(Trailer::instance);
                        Trailer::instance->Save();
                    })});
    size_t tailBytes = 0;
    for (const SaveSection& s : tail)
        tailBytes += s.bytes.size();

    std::vector<SaveSection> sections;
    size_t at = 0;
    auto cut = [&](const std::string& name, size_t size) {
        // Clamping to what is left keeps at within whole: a size too large gives a short or empty
        // section, and the subtraction cannot wrap.
        size = std::min(size, whole.size() - at);
        sections.push_back({name, Bytes(whole.begin() + std::ptrdiff_t(at), whole.begin() + std::ptrdiff_t(at + size))});
        at += size;
    };
    cut("the version", 4);
    cut("the record book", Written(RecordBook::Save).size());
    cut("the scalars", kWorldScalarBytes);
    cut("the tools and standings", kToolBytes + kStandingBytes);
    cut("the census", 4 + kCensusRecordBytes * w->ecoHistory.size());
    // Not measured: it gets what lies between the census and the tail. With 1000 bytes in all, at
    // 300 and a tail of 200, it takes 500; the inner min makes it 0 when less than the tail is
    // left.
    cut("the grid and buried items", whole.size() - at - std::min(tailBytes, whole.size() - at));
    for (const SaveSection& s : tail)
        cut(s.name, s.bytes.size());
    return sections;
}

std::string SectionDifferences(const std::vector<SaveSection>& a, const std::vector<SaveSection>& b)
{
    std::string out;
    if (a.size() != b.size())
        out += std::to_string(a.size()) + " then " + std::to_string(b.size()) + " sections\n";
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].name == b[i].name && a[i].bytes == b[i].bytes)
            continue;
        // The search stops at the shorter end, so ten bytes against twelve with the same first ten
        // report 10.
        auto [first, ignored] = std::mismatch(a[i].bytes.begin(), a[i].bytes.end(), b[i].bytes.begin(), b[i].bytes.end());
        out += a[i].name + ": " + std::to_string(a[i].bytes.size()) + " then " + std::to_string(b[i].bytes.size()) +
               " bytes, first difference at " + std::to_string(first - a[i].bytes.begin()) + "\n";
    }
    return out;
}

size_t TotalBytes(const std::vector<SaveSection>& sections)
{
    size_t total = 0;
    for (const SaveSection& s : sections)
        total += s.bytes.size();
    return total;
}

// Each section: its name on a line, its size on a line, then its bytes.
bool WriteSaveSections(const std::string& path, const std::vector<SaveSection>& sections)
{
    std::ofstream out(path, std::ios::binary);
    for (const SaveSection& s : sections) {
        out << s.name << '\n' << s.bytes.size() << '\n';
        out.write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
    }
    return bool(out.flush());
}

bool ReadSaveSections(const std::string& path, std::vector<SaveSection>* sections)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    sections->clear();
    std::string name, size;
    while (std::getline(in, name)) {
        // Digits only, and nine at most, keep std::stoul below from throwing.
        if (!std::getline(in, size) || size.empty() || size.size() > 9 ||
            !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        SaveSection s{name, Bytes(std::stoul(size))};
        // The bytes are taken by count, so newlines among them do no harm, and the next name
        // follows with no separator.
        if (!in.read(reinterpret_cast<char*>(s.bytes.data()), std::streamsize(s.bytes.size())))
            return false;
        sections->push_back(std::move(s));
    }
    // The loop ends when no further name can be read; end of file at that point means the last
    // section was complete.
    return in.eof();
}

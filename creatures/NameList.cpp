#include "creatures/NameList.h"

#include "engine/Files.h"
#include "engine/Random.h"

namespace {

constexpr size_t kNameRoom = 5000;

std::vector<std::string> names;
std::vector<int> order;
int cursor = 0;
uint64_t seed = 0;

} // namespace

namespace NameList {

void Load()
{
    int size = 0;
    uint8_t* data = ReadDataFile("names.txt", &size);
    if (!data) {
        Log("names.txt missing");
        LoadFromBytes(nullptr, 0);
        return;
    }
    LoadFromBytes(data, size);
    FreeFileData(data);
}

void LoadFromBytes(const uint8_t* data, int size)
{
    names.clear();
    names.reserve(kNameRoom);
    int i = 0;
    // A file starting with 0xEF is taken to start with a UTF-8 byte-order mark.
    if (size > 0 && data[0] == 0xEF)
        i = size < 3 ? size : 3;
    while (i < size) {
        int start = i;
        while (i < size && data[i] != '\r' && data[i] != '\n')
            ++i;
        int end = i;
        if (end > start && data[end - 1] == ' ')
            --end;
        if (i > start)
            names.emplace_back(reinterpret_cast<const char*>(data + start), size_t(end - start));
        if (i < size && data[i] == '\r')
            ++i;
        if (i < size && data[i] == '\n')
            ++i;
    }
}

void Shuffle(uint64_t newSeed)
{
    if (newSeed != 0)
        SetRandomSeed(newSeed);
    seed = GetRandomState();
    order = ShuffledRange(int(names.size()));
}

std::string Next()
{
    if (order.empty())
        return std::string();
    // A cursor from a save may be anything: past the end (or before the start)
    // the order starts again, without stepping past INT_MAX.
    if (cursor < -1 || cursor >= int(order.size()) - 1)
        cursor = 0;
    else
        ++cursor;
    int index = order[size_t(cursor)];
    if (index < 0 || index >= int(names.size()))
        return std::string();
    return names[size_t(index)];
}

int Cursor()
{
    return cursor;
}

void SetCursor(int value)
{
    cursor = value;
}

uint64_t Seed()
{
    return seed;
}

const std::vector<std::string>& Names()
{
    return names;
}

const std::vector<int>& Order()
{
    return order;
}

} // namespace NameList

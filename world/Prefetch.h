#pragma once
// Asking the memory early for what a loop reaches a few rounds later: a crowded
// island's objects and cells do not fit the caches, and waiting for each in turn
// is most of the step. A prefetch reads nothing and changes no result.
#include <cstddef>
#include <vector>

class MapActor;

// Objects this many places ahead in the object list are fetched.
constexpr size_t kPrefetchAhead = 6;

// The first four cache lines of a map object: the fields the step reads.
inline void PrefetchObject(const void* object)
{
    const char* at = static_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
    __builtin_prefetch(at + 192);
}

inline void PrefetchAhead(const std::vector<MapActor*>& objects, size_t i)
{
    if (i + kPrefetchAhead < objects.size())
        PrefetchObject(objects[i + kPrefetchAhead]);
}

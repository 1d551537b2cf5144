#pragma once
// Numbers the save keeps in one or two bytes are held at the field's limits
// rather than wrapping: 130 wins are saved as 127, not as -126.
#include <algorithm>
#include <cstdint>

inline int8_t SaturatedInt8(int value)
{
    return int8_t(std::clamp(value, -128, 127));
}

inline int16_t SaturatedInt16(int value)
{
    return int16_t(std::clamp(value, -32768, 32767));
}

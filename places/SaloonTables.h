#pragma once
// The saloon's fixed tables and the pure rules of its newspaper and TV.
#include <box2d/b2_math.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSaloonNameCount = 30;
extern const char* const SaloonNames[kSaloonNameCount];

constexpr int kSaloonSeatCount = 3;
extern const b2Vec2 SaloonSeats[kSaloonSeatCount];

// Gossip lines by mood: 0 names no horse, 1 and 2 name one with %s.
constexpr int kSaloonMoods = 3;
extern const int SaloonChatterCount[kSaloonMoods];
const char* SaloonChatterLine(int mood, int topic);

// Race steps the TV runs per frame, by speed index (0 pauses).
constexpr int kSaloonTvSpeeds = 6;
extern const int SaloonTvSteps[kSaloonTvSpeeds];
// The speed after the "faster" button: from pause or normal to double, then up to the top.
int FasterTvSpeed(int speed);

// The standings' order of the stables: more championships first, then more race
// wins; equal stables keep their index order.
std::vector<int> StandingsOrder(const int32_t* championships, const int32_t* wins, int count);
// The gap between standings rows for n stables that exist.
int StandingsRowGap(int existing);

#pragma once
// What talking creatures say: twelve voice profiles, each a list of lines keyed
// by the event that prompts them. A profile without a line for an event asks its
// parent; an empty line means "say nothing" and stops the search.
#include <cstdint>
#include <string>

enum SpeechEvent : int32_t {
    kSpeechHello = 0,
    kSpeechWhereAmI = 1,
    kSpeechBorn = 2,
    kSpeechInCharge = 3,
    kSpeechLassoed = 4,
    kSpeechScram = 5,
    kSpeechShot = 6,
    kSpeechLikeThis = 7,
    kSpeechStylish = 8,
    kSpeechNiceTruck = 9,
    kSpeechFairPrice = 10,
    kSpeechWhatsInHere = 11,
    kSpeechVisitMe = 12,
    kSpeechOhWell = 13,
    kSpeechRisky = 14,
    kSpeechNotSafe = 15,
    kSpeechNewHorse = 16,
    kSpeechNiceToMeet = 17,
    kSpeechWrestler = 18,
    kSpeechDive = 19,
    kSpeechPullTruck = 20,
    kSpeechJump = 21,
    kSpeechStayStill = 22,
    kSpeechDidIt = 23,
    kSpeechHopeIWin = 24,
    kSpeechHereIGo = 25,
    kSpeechRacing = 26,
    kSpeechNotGood = 27,
    kSpeechIWon = 28,
    kSpeechRefuse = 29,
    kSpeechHungry = 30,
    kSpeechTired = 31,
    kSpeechMate = 32,
    kSpeechEatYou = 33,
    kSpeechRunAway = 34,
    kSpeechFree = 35,
    kSpeechNewStable = 36,
    kSpeechIdle = 37,
    kSpeechEnd = 38, // ends a profile's entry list
};

enum VoiceProfile : int32_t {
    kVoiceDefault = 0,
    kVoiceCheerful = 1,
    kVoiceGrumpy = 2,
    kVoiceScholar = 3,
    kVoiceBro = 4,
    kVoiceChild = 5,
    kVoiceSimple = 6,
    kVoicePosh = 7,
    kVoiceLeprechaun = 8,
    kVoiceColonist = 9,
    kVoiceCured = 10,
    kVoiceCar = 11,
};

constexpr int kVoiceProfileCount = 12;
constexpr int kSpeechEntriesMax = 40;

struct SpeechEntry {
    int32_t event;
    const char* line;
};

struct SpeechProfile {
    int32_t id;     // equals its index in the table
    int32_t parent; // -1 for none
    SpeechEntry entries[kSpeechEntriesMax + 1]; // up to the kSpeechEnd entry
};

extern const SpeechProfile SpeechTable[kVoiceProfileCount];

// A line for the event in the profile's voice, one random draw in the profile
// that answers; empty when nobody in the chain has a line (or for a profile or
// event outside the table).
std::string PickSpeechLine(int profile, int event);
// False for the grumpy and the posh voices.
bool IsVoiceAgreeable(int profile);
// False for the car only.
bool IsNonCarVoice(int profile);

#pragma once
// The rows of the credits roll: the people whose whinnies the horses use, and one
// row for every sound effect of the game with a cheer for the next speaker.
#include <array>

struct WhinnyCredit {
    const char* name;
    const char* sound;
    int variant;
};

struct SoundCredit {
    const char* handle;
    const char* sound;
    const char* comment;
};

constexpr int kWhinnyCreditRows = 11;
constexpr int kSoundCreditRows = 162;

extern const std::array<WhinnyCredit, kWhinnyCreditRows> WhinnyCredits;
extern const std::array<SoundCredit, kSoundCreditRows> SoundCreditTable;

// The names the fixed lines of the roll credit.
struct CreditNames {
    const char* fontAuthor;
    const char* playtesters;      // two names, one line each
    const char* thanksFirst;      // four people
    const char* thanksSecond;     // four more
    const char* thanksStudio;     // a studio and a showcase
    const char* technicalFirst;   // the tools the game stands on
    const char* technicalSecond;
    const char* soundLibrary;     // where the sound effects come from
};
extern const CreditNames Credits;

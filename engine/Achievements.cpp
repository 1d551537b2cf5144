/*
 * Holds the achievement table with one unlocked flag per row, and records unlocks.
 * UnlockAchievement finds the row of an id, sets its flag, has the file rewritten and, with the
 * store up, reports the id there. RefreshAchievements goes the other way and replaces the flags
 * with the store's answers.
 */
#include "engine/Achievements.h"

#include "engine/AchievementFile.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "platform/Store.h"

// The achievements file stores these ids, and reading rejects the whole file on an id not found
// here, so renaming or dropping one spoils files that hold it. Rows can change order, since the
// file is matched by id.
const AchievementRow kAchievementTable[kAchievementCount] = {
    {"acro", "Do some acrobatics"},
    {"balloon", "Acquire a hot air balloon"},
    {"beer", "Buy a pal a beer"},
    {"s_belt", "Win the sumo belt"},
    {"bet", "Win a bet"},
    {"boots", "Put on a pair of boots"},
    {"bubber", "Breed a winner for Bubber"},
    {"champ", "Win a championship race"},
    {"splinx", "SPLINX a gene"},
    {"cure", "Cure Sweetie's flu"},
    {"dive", "Dive into a small pool"},
    {"floppy", "Save a horse to a floppy"},
    {"fossil", "Dig up a fossil"},
    {"gmo", "Create a GMO horse"},
    {"s_god", "Win all 4 circus events, a race, and a sumo bout"},
    {"lasso", "Lasso a horse"},
    {"lost", "Return a lost horse"},
    {"mate", "Mate two horses"},
    {"name", "Own a horse named High Achiever"},
    {"race", "Win a race"},
    {"strong", "Pull a truck"},
    {"sumo", "Win a sumo bout"},
    {"thou", "Win $1000 on a bet"},
    {"tramp", "Perform on the trampoline"},
    {"truck", "Drive a sweet truck"},
    {"wps", "Win a win/place/show bet"},
};

bool gAchievementUnlocked[kAchievementCount] = {};

int AchievementIndex(const std::string& id)
{
    for (int i = 0; i < kAchievementCount; i++)
        if (id == kAchievementTable[i].id)
            return i;
    return -1;
}

void UnlockAchievement(const std::string& id)
{
    int index = AchievementIndex(id);
    if (index < 0) {
        Log("Cheevo %s not found!", id.c_str());
        return;
    }
    if (gAchievementUnlocked[index])
        return;
    // Must be set before WriteAchievementFile, which builds its text from the flags.
    gAchievementUnlocked[index] = true;
    Log("got cheevo: %s", id.c_str());
    WriteAchievementFile();
    if (!App::storeUp)
        return;
    StoreClient& store = CurrentStoreClient();
    store.SetAchievement(id);
    store.StoreStats();
}

void RefreshAchievements()
{
    if (!App::storeUp)
        return;
    StoreClient& store = CurrentStoreClient();
    for (int i = 0; i < kAchievementCount; i++) {
        bool achieved = false;
        // Cleared first, so a flag ends up clear when the store gives no answer for its id.
        gAchievementUnlocked[i] = false;
        if (store.GetAchievement(kAchievementTable[i].id, &achieved))
            gAchievementUnlocked[i] = achieved;
    }
}

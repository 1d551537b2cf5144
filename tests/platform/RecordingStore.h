#pragma once
// A store client for tests: starts or fails as told, answers as told and records
// every call in order. Install with SetStoreClient(&store); InstallRecordingStore
// does that and puts the built-in client and the App globals back afterwards.
#include "engine/App.h"
#include "platform/Store.h"

#include <set>
#include <string>
#include <vector>

class RecordingStore : public StoreClient {
public:
    bool initResult = true;
    bool handheld = false;
    bool beta = false;
    std::set<std::string> achievedInStore;
    // Delivered by the next RunCallbacks: -1 none, else the overlay's active flag.
    int pendingOverlay = -1;

    std::vector<std::string> calls;
    std::vector<std::string> achievementsSet;

    bool Init() override { calls.push_back("Init"); return initResult; }
    void Shutdown() override { calls.push_back("Shutdown"); }
    void RunCallbacks() override
    {
        calls.push_back("RunCallbacks");
        if (pendingOverlay >= 0)
            OnStoreOverlayActivated(pendingOverlay != 0);
        pendingOverlay = -1;
    }
    void SetNotificationPosition(int corner) override
    {
        calls.push_back("SetNotificationPosition " + std::to_string(corner));
    }
    bool IsHandheld() override { calls.push_back("IsHandheld"); return handheld; }
    bool GetBetaBranch(char*, int size) override
    {
        calls.push_back("GetBetaBranch " + std::to_string(size));
        return beta;
    }
    void ShowFloatingKeyboard(int x, int y, int w, int h) override
    {
        calls.push_back("ShowFloatingKeyboard " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(w) + " " + std::to_string(h));
    }
    void DismissFloatingKeyboard() override { calls.push_back("DismissFloatingKeyboard"); }
    void ManualDispatchInit() override { calls.push_back("ManualDispatchInit"); }
    void SetAchievement(const std::string& id) override
    {
        calls.push_back("SetAchievement " + id);
        achievementsSet.push_back(id);
    }
    void StoreStats() override { calls.push_back("StoreStats"); }
    bool GetAchievement(const std::string& id, bool* achieved) override
    {
        *achieved = achievedInStore.count(id) > 0;
        return true;
    }
};

// For the life of a test: the recording store installed and the App globals kept.
class InstallRecordingStore {
public:
    explicit InstallRecordingStore(RecordingStore& store)
        : storeUp(App::storeUp), overlayActive(App::overlayActive),
          notHandheld(App::notHandheld), betaBranch(App::betaBranch)
    {
        SetStoreClient(&store);
    }
    ~InstallRecordingStore()
    {
        SetStoreClient(nullptr);
        App::storeUp = storeUp;
        App::overlayActive = overlayActive;
        App::notHandheld = notHandheld;
        App::betaBranch = betaBranch;
    }

private:
    bool storeUp, overlayActive, notHandheld, betaBranch;
};

#pragma once
// Our layer over the store's client library. The library does not exist on this
// platform, so the built-in client's start-up fails and the game runs without
// store features (App::storeUp stays false). Tests install a client of their own.
#include <string>

class StoreClient {
public:
    virtual ~StoreClient() = default;
    // True when the client started.
    virtual bool Init() = 0;
    virtual void Shutdown() {}
    // Delivers pending callbacks, the overlay one through OnStoreOverlayActivated.
    virtual void RunCallbacks() {}
    virtual void SetNotificationPosition(int corner) {}
    virtual bool IsHandheld() { return false; }
    // Writes the branch name into name (size bytes); true on a beta branch.
    virtual bool GetBetaBranch(char* name, int size) { return false; }
    // Window pixels.
    virtual void ShowFloatingKeyboard(int x, int y, int w, int h) {}
    virtual void DismissFloatingKeyboard() {}
    virtual void ManualDispatchInit() {}
    virtual void SetAchievement(const std::string& id) {}
    virtual void StoreStats() {}
    // False when the store cannot tell.
    virtual bool GetAchievement(const std::string& id, bool* achieved) { return false; }
};

// Null puts the built-in client back.
void SetStoreClient(StoreClient* client);
StoreClient& CurrentStoreClient();

// Start-up: on success sets App::storeUp and asks the store's two questions
// (App::notHandheld, App::betaBranch); on failure leaves them at true and false.
bool StartStore();
// The calls below do nothing unless the store started.
void RunStoreCallbacks();
void StopStore();
// The floating gamepad keyboard over a rectangle of the virtual screen.
void ShowStoreKeyboard(int x, int y, int w, int h);
void HideStoreKeyboard();

// The overlay-activated callback: the game freezes while the overlay is shown.
void OnStoreOverlayActivated(bool active);

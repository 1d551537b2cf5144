/*
 * Routes store calls to one current client and keeps the results of start-up in App's flags.
 * StartStore sets App::storeUp, which the callback, stop and keyboard functions test before they
 * touch the client. StopStore clears it, so a second stop does nothing.
 */
#include "platform/Store.h"

#include "engine/App.h"

namespace {
// Notifications pop up in the bottom-right corner.
constexpr int kNotifyBottomRight = 3;
constexpr int kBranchNameSize = 255;

// No client library here: start-up always fails.
class NoStoreClient : public StoreClient {
public:
    bool Init() override { return false; }
};

NoStoreClient gNoStore;
// Never null, so the calls here need no check for it.
StoreClient* gClient = &gNoStore;
} // namespace

void SetStoreClient(StoreClient* client)
{
    // The pointer is only borrowed: a client must outlive its use here.
    gClient = client ? client : &gNoStore;
}

StoreClient& CurrentStoreClient()
{
    return *gClient;
}

bool StartStore()
{
    App::storeUp = gClient->Init();
    // Set before the early return, so a failed start leaves these defaults.
    App::notHandheld = true;
    App::betaBranch = false;
    if (!App::storeUp)
        return false;
    gClient->SetNotificationPosition(kNotifyBottomRight);
    App::notHandheld = !gClient->IsHandheld();
    char branch[kBranchNameSize] = {};
    App::betaBranch = gClient->GetBetaBranch(branch, kBranchNameSize);
    return true;
}

void RunStoreCallbacks()
{
    if (App::storeUp)
        gClient->RunCallbacks();
}

void StopStore()
{
    if (!App::storeUp)
        return;
    gClient->Shutdown();
    App::storeUp = false;
}

void ShowStoreKeyboard(int x, int y, int w, int h)
{
    if (!App::storeUp)
        return;
    // From virtual to drawn size: at twice the virtual width, x 100 becomes 200.
    gClient->ShowFloatingKeyboard(x * App::drawW / kVirtualWidth, y * App::drawH / kVirtualHeight,
                                  w * App::drawW / kVirtualWidth, h * App::drawH / kVirtualHeight);
    gClient->ManualDispatchInit();
}

void HideStoreKeyboard()
{
    if (App::storeUp)
        gClient->DismissFloatingKeyboard();
}

void OnStoreOverlayActivated(bool active)
{
    App::overlayActive = active;
}

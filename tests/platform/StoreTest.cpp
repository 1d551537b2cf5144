/*
 * Runs the store functions against a recording client and compares its list of calls, in order,
 * with what each step should cause. StartStore decides whether the client is used at all: after a
 * failed start the later functions must do nothing. The results land in the App globals, which the
 * installer object puts back when a test ends; the draw size is not among them and is restored by
 * hand.
 */
#include "platform/Store.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "tests/platform/RecordingStore.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;

TEST(Store, BuiltInClientFailsToStartAndEverythingIsSkipped)
{
    RecordingStore unused;
    // Installed only for its destructor, which puts the App globals back; the next line removes
    // the recording client again.
    InstallRecordingStore restore(unused);
    SetStoreClient(nullptr);
    // Each flag starts at the opposite of what a failed start must leave, so a flag left untouched
    // shows.
    App::storeUp = true;
    App::notHandheld = false;
    App::betaBranch = true;
    EXPECT_FALSE(StartStore());
    EXPECT_FALSE(App::storeUp);
    EXPECT_TRUE(App::notHandheld);
    EXPECT_FALSE(App::betaBranch);
    // Nothing to call, nothing to crash.
    RunStoreCallbacks();
    ShowStoreKeyboard(0, 0, 10, 10);
    HideStoreKeyboard();
    StopStore();
}

TEST(Store, FailedStartMakesNoFurtherCalls)
{
    RecordingStore store;
    store.initResult = false;
    // The client would answer "handheld", but after the failed Init it is not asked, so
    // notHandheld stays true.
    store.handheld = true;
    InstallRecordingStore restore(store);
    EXPECT_FALSE(StartStore());
    RunStoreCallbacks();
    ShowStoreKeyboard(0, 0, 10, 10);
    HideStoreKeyboard();
    StopStore();
    EXPECT_EQ(store.calls, Calls{"Init"});
    EXPECT_TRUE(App::notHandheld);
}

TEST(Store, StartUpAsksItsQuestionsInOrder)
{
    struct Case { bool handheld, beta; };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        RecordingStore store;
        store.handheld = c.handheld;
        store.beta = c.beta;
        InstallRecordingStore restore(store);
        EXPECT_TRUE(StartStore());
        EXPECT_TRUE(App::storeUp);
        EXPECT_EQ(App::notHandheld, !c.handheld);
        EXPECT_EQ(App::betaBranch, c.beta);
        EXPECT_EQ(store.calls, (Calls{"Init", "SetNotificationPosition 3", "IsHandheld", "GetBetaBranch 255"}));
        StopStore();
        EXPECT_FALSE(App::storeUp);
        EXPECT_EQ(store.calls.back(), "Shutdown");
    }
}

TEST(Store, OverlayCallbackArrivesThroughRunCallbacks)
{
    RecordingStore store;
    InstallRecordingStore restore(store);
    App::overlayActive = false;
    ASSERT_TRUE(StartStore());
    store.pendingOverlay = 1;
    // The recording client clears its pending value once delivered, so each change has to be set
    // before its own run of callbacks.
    RunStoreCallbacks();
    EXPECT_TRUE(App::overlayActive);
    store.pendingOverlay = 0;
    RunStoreCallbacks();
    EXPECT_FALSE(App::overlayActive);
}

TEST(Store, KeyboardRectangleIsScaledToWindowPixels)
{
    RecordingStore store;
    InstallRecordingStore restore(store);
    const int drawW = App::drawW, drawH = App::drawH;
    App::drawW = 1000;
    App::drawH = 500;
    ASSERT_TRUE(StartStore());
    // Drops the start-up calls, leaving only those of the keyboard.
    store.calls.clear();
    // 50 * 1000 / 320 = 156, 30 * 500 / 180 = 83, 100 * 1000 / 320 = 312, 20 * 500 / 180 = 55.
    ShowStoreKeyboard(50, 30, 100, 20);
    HideStoreKeyboard();
    // Each product is formed before the division, which drops the fraction; dividing 50 by 320
    // first would give 0.
    EXPECT_EQ(store.calls, (Calls{"ShowFloatingKeyboard 156 83 312 55", "ManualDispatchInit",
                                  "DismissFloatingKeyboard"}));
    App::drawW = drawW;
    App::drawH = drawH;
}

TEST(Store, TextEntryShowsAndHidesTheFloatingKeyboard)
{
    RecordingStore store;
    InstallRecordingStore restore(store);
    const int drawW = App::drawW, drawH = App::drawH;
    // A draw size of 320 by 180 makes the scale 1, so the rectangle passes through unchanged.
    App::drawW = 320;
    App::drawH = 180;
    ASSERT_TRUE(StartStore());
    store.calls.clear();
    StartTextInput("Dobbin", 10, 20, 100, 12);
    StopTextInput();
    StopTextInput();                            // no longer active: nothing to hide
    EXPECT_EQ(store.calls, (Calls{"ShowFloatingKeyboard 10 20 100 12", "ManualDispatchInit",
                                  "DismissFloatingKeyboard"}));
    App::drawW = drawW;
    App::drawH = drawH;
}

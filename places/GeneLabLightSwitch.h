#pragma once
// The dark lab's hidden light switch: the ceiling lamp clicked seven times, each
// click within 29 frames of the last, turns the lights on without power.

struct HiddenLightSwitch {
    int switchCountdown = 0; // frames left for the next click to count
    int switchClicks = 0;
};

constexpr int kLightSwitchClicks = 7;
constexpr int kLightSwitchWindow = 30;

// Once a frame while the lab is dark, before any click of that frame.
void TickLightSwitch(HiddenLightSwitch& lightSwitch);
// A click on the lamp; true when the lights come on (at once in developer mode).
bool ClickLightSwitch(HiddenLightSwitch& lightSwitch, bool developerMode);

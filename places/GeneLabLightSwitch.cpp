/*
 * Counts lamp clicks that follow closely on one another, and leaves turning on the lights to the
 * caller.
 */
#include "places/GeneLabLightSwitch.h"

void TickLightSwitch(HiddenLightSwitch& lightSwitch)
{
    if (lightSwitch.switchCountdown > 0)
        lightSwitch.switchCountdown--;
}

bool ClickLightSwitch(HiddenLightSwitch& lightSwitch, bool developerMode)
{
    // The time ran out, so this click starts a new count.
    if (lightSwitch.switchCountdown == 0)
        lightSwitch.switchClicks = 1;
    lightSwitch.switchCountdown = kLightSwitchWindow;
    if (lightSwitch.switchClicks == kLightSwitchClicks || developerMode)
        return true;
    lightSwitch.switchClicks++;
    return false;
}

#include "scenes/HorsePanel.h"

HorsePanel::HorsePanel() = default;

void HorsePanel::Open(Horse* shown)
{
    creature = shown;
    openSteps = 0;
    chromosome = 0;
    showHelix = true;
}

void HorsePanel::Close()
{
    creature = nullptr;
}

bool HorsePanel::IsOpen() const
{
    return creature != nullptr;
}

void HorsePanel::Update()
{
    openSteps += 1;
    cursorShape = 0;
}

void HorsePanel::Draw() {}

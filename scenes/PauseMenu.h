#pragma once
// The menu drawn over the frozen scene while the game is paused. Its widgets are
// immediate-mode: every frame Draw both draws them and handles the mouse on them.
#include "engine/MathUtil.h"
#include "scenes/Location.h"

#include <cstdint>

// Keys of the developer sequence typed so far; kept while the menu is closed.
extern int DevSequenceProgress;
constexpr int kDevSequenceLength = 5;
extern const char kDevSequence[kDevSequenceLength + 1];

class PauseMenu : public Location {
public:
    PauseMenu();
    bool Enter() override;
    void Update() override {}
    void Draw() override;

    // HitTest bits.
    static constexpr int kHover = 1;
    static constexpr int kPressed = 2;
    static constexpr int kClicked = 4;

    int HitTest(const Rect& r) const;
    bool ColorButton(const Rect& r, const char* text, uint32_t colour);
    bool TextButton(const Rect& r, const char* text);
    bool Toggle(const Rect& r, const char* text, bool on);
    bool Slider(const Rect& r, int& value, int max);

    // The panel's top and height: compact on handhelds.
    float Top() const;
    float Height() const;

    // frameCounter (Location's) counts the frames since the menu opened, and
    // buttonPressPoint holds the widgets' press point in menu coordinates.
    b2Vec2 menuMouse{0, 0};
    int screenChoice = -1;
    bool showInfo = false;
    bool closing = false;
    bool confirmReset = false;

private:
    void HandleOutsideClicks();
    // Each is true when the call must end at once (a new game started, or the
    // information page is up); the caller then pops the panel's transform.
    bool DrawPage();
    bool DrawInfoPage();
    bool DrawMainButtons();
    bool DrawDeveloperButtons();
    void DrawVolumes();
    void DrawWindowSizes();
    void TrackDevSequence();
    void DrawPausedLine();
};

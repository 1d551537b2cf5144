#pragma once
// A small hand-made font for the font tests: letters advance 4 (W 6), the space 2,
// the eight icons 7; lineHeight 6, lineStep 8; a little kerning.
#include "engine/Font.h"

#include <memory>

inline std::unique_ptr<Font> MakeTestFont()
{
    auto font = std::make_unique<Font>();
    font->lineHeight = 6;
    font->lineStep = 8;
    auto set = [&](int slot, int advance, int w, int h, int xoff, int yoff) {
        Glyph& g = font->glyphs[slot];
        g.advance = advance;
        g.w = int8_t(w);
        g.h = int8_t(h);
        g.xoff = int8_t(xoff);
        g.yoff = int8_t(yoff);
        g.u0 = slot / 256.0f;
        g.u1 = (slot + 1) / 256.0f;
        g.v0 = 0.25f;
        g.v1 = 0.5f;
    };
    for (int c = 'a'; c <= 'z'; ++c)
        set(c, 4, 3, 5, 0, -5);
    for (int c = 'A'; c <= 'Z'; ++c)
        set(c, 4, 3, 6, 0, -6);
    set('W', 6, 5, 6, 0, -6);
    set('g', 4, 3, 7, 1, -4);
    set(' ', 2, 0, 0, 0, 0);
    for (int icon = 18; icon <= 25; ++icon)
        set(icon, 7, 6, 6, 0, -6);
    font->glyphs['A'].kern['V'] = -1;
    font->glyphs['V'].kern['A'] = -1;
    font->glyphs['c'].kern[' '] = 3; // only wrapping kerns a space
    return font;
}

// The test font in one of the game's font slots for a scope, and the slot's own
// font back at its end, also when a failed assertion leaves the test early.
class TestFontIn {
public:
    explicit TestFontIn(Font*& slot) : slot(slot), saved(slot), font(MakeTestFont()) { slot = font.get(); }
    ~TestFontIn() { slot = saved; }
    TestFontIn(const TestFontIn&) = delete;
    TestFontIn& operator=(const TestFontIn&) = delete;

private:
    Font*& slot;
    Font* saved;
    std::unique_ptr<Font> font;
};

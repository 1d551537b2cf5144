/*
 * Keeps a single pending notice and draws it centred near the top of the view until its frames run
 * out. Posting replaces the text and restarts the count, so an older notice still waiting is lost.
 * Only drawing counts down, which lets a notice posted while nothing draws it wait with its full
 * time.
 */
#include "world/SaveNotice.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Transform.h"

const char* const kNoticeBackupLoaded = "Your last save was damaged, so the one before it was loaded.";
const char* const kNoticeNewGame = "Your save was damaged, so a new game has begun.";
const char* const kNoticeUnreadable = "Your save cannot be read. It is left as it is; this game will not be saved.";
const char* const kNoticeNotSaved = "The game could not be saved.";

namespace {
constexpr int kNoticeFrames = 360;
constexpr float kNoticeWidth = 200;
constexpr float kNoticeTop = 22;
const uint32_t kNoticeText = HexColour(0x8A2A1A);
const uint32_t kNoticeFrame = HexColour(0xE05A3A);

std::string gNotice;
int gFramesLeft = 0;
} // namespace

void PostSaveNotice(const std::string& text)
{
    gNotice = text;
    gFramesLeft = kNoticeFrames;
}

const std::string& PendingSaveNotice()
{
    return gNotice;
}

void ClearSaveNotice()
{
    gNotice.clear();
    gFramesLeft = 0;
}

void DrawSaveNotice()
{
    if (gNotice.empty())
        return;
    if (Font* font = Font::virtueNarrowBold) {
        TextBlock block = font->WrapText(kNoticeWidth, kNoticeText, gNotice.c_str());
        float left = float(App::viewLeft + App::viewRight) / 2 - block.width / 2;
        float top = float(App::viewTop) + kNoticeTop;
        // The coloured box reaches one unit further than the white one on each side, which leaves
        // a thin border.
        FillRect(left - 5, top - 4, block.width + 10, float(block.height) + 8, kNoticeFrame);
        FillRect(left - 4, top - 3, block.width + 8, float(block.height) + 6, kWhite);
        PushTransform(b2Vec2(left, top), 0, b2Vec2(1, 1));
        font->DrawLines(block);
        PopTransform();
    }
    // The count falls even when the font is null, so the notice still expires.
    if (--gFramesLeft <= 0)
        ClearSaveNotice();
}

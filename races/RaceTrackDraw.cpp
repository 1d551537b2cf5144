// The race track's drawing: ground, lanes, posts, stands, signs and rail, the
// runners with their names, odds and trophies, the places, the ticket tags and
// the ticket card, the booth with its bookie and stake, the winning tickets, the
// start caption, the title card, the race label and the wipes. Only the track and
// the runners are drawn on the saloon's television. Anything that changes the
// game (sounds, the ticket shake, lost tickets) runs in the update instead.
#include "races/RaceTrack.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "races/RaceOdds.h"
#include "races/RaceTrackPaddock.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kGrass = PackColour(177, 255, 125);
constexpr uint32_t kSky = PackColour(130, 215, 255);
constexpr uint32_t kLaneLine = PackColour(216, 219, 48);
constexpr uint32_t kRail = PackColour(214, 124, 109);
constexpr uint32_t kOddsGrey = PackColour(138, 138, 138);
constexpr uint32_t kWinBlue = PackColour(70, 97, 232);
constexpr uint32_t kPlaceRed = PackColour(232, 58, 87);
constexpr uint32_t kInk = PackColour(17, 11, 3);
constexpr uint32_t kTagHover = PackColour(195, 198, 201);
constexpr uint32_t kTagIdle = PackColour(173, 175, 179);
constexpr uint32_t kStakeYellow = PackColour(253, 255, 125);
constexpr uint32_t kHintGreen = PackColour(54, 227, 69);
constexpr float kTicketW = 80, kTicketH = 127;
constexpr float kPrizeBoxW = 32, kPrizeBoxH = 28;
constexpr uint32_t kClickOrange = PackColour(219, 120, 48);
constexpr uint32_t kLabelBar = PackColour(48, 162, 219);
constexpr uint32_t kRock = PackColour(120, 112, 104);

const uint32_t kPlaceColours[3] = {kWinBlue, kPlaceRed, kInk};
const char* const kPlaceNames[3] = {"1st", "2nd", "3rd"};
const char* const kTagOpen[3] = {"Win?", "Place?", "Show?"};
const char* const kTagPicked[3] = {"Win", "Place", "Show"};

bool DeveloperOverlay()
{
    return Settings::debugOverlay;
}

// Pixel height of one lane: the strip from y 32 to 152 shared equally, so four runners get 30
// each. The test for n < 2 also keeps a count of 0 from being a divisor.
float LaneBand(int n)
{
    return n < 2 ? 120.0f : 120.0f / float(n);
}
} // namespace

// Moves the buttons to the current screen edges, then paints back to front, so a later call covers
// an earlier one where they overlap.
void RaceTrack::Draw()
{
    // K is the screen x of the start line, world x 0, at 16 pixels per world unit: with camera.x
    // at 10 it is -160.
    const float K = -16.0f * camera.x;
    const float right = float(RightEdge()), left = float(LeftEdge()), bottom = float(BottomEdge());

    // Buttons follow the screen's edges.
    const float raceX = right - 60 + (pendingLine.empty() ? 0.0f : 1000.0f);
    if (Button* b = FindButton(kTrackRaiseButton))
        b->x = right - 60;
    // While a line of speech waits in pendingLine, the button is parked 1000 pixels further right,
    // outside the view.
    if (Button* b = FindButton(kTrackRaceButton))
        b->x = raceX;
    if (Button* b = FindButton(kTrackTearButton))
        b->y = bottom - 25;
    // DrawTicketTags takes its tags' x from these rows, so they have to be moved before it runs.
    for (int i = 0; i < kTrackMaxLanes; i++)
        if (Button* b = FindButton(kTrackFirstTicketRow + i))
            b->x = right - 132;
    if (Button* b = FindButton(kTrackLeaveButton))
        b->x = left + K - 156;

    FillRect(left, 32, right - left, bottom - 32, kGrass);
    DrawTopBand(kSky);
    DrawPostsAndStands();
    DrawRail();
    DrawRunners();
    if (tvMode)
        return;
    if (!DeveloperOverlay())
        DrawLaneLabels();
    if (Settings::test == "RaceAI" && state >= kTrackBetting && state <= kTrackRace)
        DrawRaceAiView();
    DrawPlaces();
    DrawTicketTags();
    DrawTicket();
    DrawBooth();
    DrawWinningTickets();
    DrawButtons(state >= kTrackBoothSlideIn && !demoMode, false);
    DrawCaption();
    trackParticles->Draw();
    DrawTitleCard();
    DrawRaceLabel();
    DrawWipes();
}

void RaceTrack::DrawPostsAndStands()
{
    const float K = -16.0f * camera.x;
    const float L = trackLength;
    PushTransform(b2Vec2(-camera.x * 16, -camera.y * 16), 0, b2Vec2(16, 16));
    // The points come in pairs. The bound k + 1 < size() skips an odd last point and holds for an
    // empty list, where size() - 1 would wrap round.
    for (size_t k = 0; k + 1 < laneSegments.size(); k += 2) {
        const b2Vec2 a = laneSegments[k], b = laneSegments[k + 1];
        FillQuad(a.x, a.y, b.x, b.y, b.x, b.y + 1.0f / 16, a.x, a.y + 1.0f / 16, kLaneLine);
    }
    PopTransform();

    ResetColor();
    FillRect(K, 32, 4, 120, kWhite);
    DrawSprite(TextureIndex("GrandStand"), K - 108, 32);
    static const int furlong = TextureIndex("Furlong8");
    if (RaceStats.racesRun >= 2 && !DeveloperOverlay()) {
        DrawSprite(furlong + (trackKind > 4 ? 0 : trackKind), K + 70, 32);
        if (trackKind == 2)
            DrawSprite(furlong + 5, K + 8 * L, 32);
    }
    if (state >= kTrackBoothSlideIn) {
        const float fx = 16 * L + K;
        FillRect(fx, 32, 4, 120, kWhite);
        DrawSprite(TextureIndex("FinishPost"), fx, 32);
        DrawSprite(TextureIndex("GrandStand"), fx - 108, 32);
        // Marker lines every 112 pixels, counted back from the finish and kept over 161 pixels
        // from the start. With L 30 and K 0 the finish is at 480 and the lines stand at 368 and
        // 256.
        for (float x = fx - 16 * 7; x > K + 161; x -= 16 * 7)
            FillRect(x, 32, 1, 120, kWhite);
    }
}

void RaceTrack::DrawRail()
{
    const float K = -16.0f * camera.x;
    const Button* leave = FindButton(kTrackLeaveButton);
    const bool leaveShown = leave && leave->visible;
    // The rail begins 116 pixels further right while the leave button shows, which leaves a gap
    // for it at the track's left end.
    const float x0 = K - (leaveShown ? 97.0f : 213.0f);
    const float right = float(RightEdge());
    FillRect(x0, 159, right - x0, 4, kRail);
    for (float x = x0; x < right; x += 58)
        FillRect(x, 159, 4, 20, kRail);
}

void RaceTrack::DrawRunners()
{
    const int n = entrantCount;
    const float F = LaneBand(n);
    PushTransform(b2Vec2(-camera.x * 16, -camera.y * 16), 0, b2Vec2(16, 16));
    for (int i = 0; i < n && i < int(creatures.size()); i++) {
        creatures[size_t(i)]->Draw(1.0f, false);
        if (i < int(riders.size()))
            riders[size_t(i)]->Draw(1.0f, false);
        // Rocks are drawn with the runner of their lane: over it, but under the runners of lower
        // lanes. The upper bound is excluded, so a rock on a border belongs to one lane only. With
        // four runners and camera.y 0, a rock at y 4.5 lies at 72, in lane 1 from 62 to 92.
        for (b2Body* rock : obstacles) {
            const b2Vec2 p = rock->GetPosition();
            const float sy = (p.y - camera.y) * 16;
            if (sy < 32 + float(i) * F || sy >= 32 + float(i + 1) * F)
                continue;
            FillRect(p.x - 0.2f, p.y - 0.2f, 0.4f, 0.4f, kRock);
            FillRect(p.x - 0.12f, p.y - 0.2f, 0.2f, 0.1f, PackColour(160, 152, 144));
        }
    }
    // The particles are stepped here as well as drawn, so a television draw leaves them as they
    // are.
    if (!tvMode) {
        if (particles) {
            particles->Update();
            particles->Draw();
        }
        if (GlobalParticles) {
            GlobalParticles->Update();
            GlobalParticles->Draw();
        }
        // When the first runner is someone other than the bookie, the bubble is left to DrawBooth,
        // which draws it over the booth and shifted with it.
        if (!bookie || creatures.empty() || creatures[0] == bookie)
            DrawSpeechBubble();
    }
    PopTransform();
}

void RaceTrack::DrawLaneLabels()
{
    const int n = entrantCount;
    const float F = LaneBand(n);
    // Up to the pan the names scroll with the track, reaching x 120 when camera.x is -10.5; later
    // they stay at 120. Alignment 1 ends the text at that x.
    const float nameX = state <= kTrackPanToStart ? 120 - 16 * (camera.x + 10.5f) : 120;
    const bool odds = RaceStats.racesRun >= 2 && state == kTrackBetting && picks < PickLimit();
    static const int trophy = TextureIndex("MiniTrophy");
    for (int i = 0; i < n && i < int(entries.size()); i++) {
        const RaceEntry& e = entries[size_t(i)];
        Horse* c = creatures[size_t(i)];
        const float top = 32 + float(i) * F;
        const float ground = top + F;
        // Text is placed by its baseline: centred in the band, 5 higher with a second line.
        float y = top + F / 2 + 4;
        if (!e.nameLine2.empty())
            y -= 5;
        const uint32_t colour = Palette16[c->raceClothColour & 15];
        if (Font::capyBold) {
            Font::capyBold->DrawText(nameX, y, 1, 1.0f, colour, e.nameLine1.c_str());
            if (!e.nameLine2.empty())
                Font::capyBold->DrawText(nameX, y + 10, 1, 1.0f, colour, e.nameLine2.c_str());
        }
        float oddsLeft = 120;
        if (odds && e.pickOrder < 0 && Font::picory) {
            std::string text = StrFormat("%d-%d", e.oddsNum, e.oddsDen);
            Font::picory->DrawText(120, ground - 1, 1, 0.5f, kOddsGrey, text.c_str());
            oddsLeft = 120 - float(Font::picory->TextWidth(text.c_str())) * 0.5f - 2;
        }
        if (RaceStats.racesRun >= 2 && (state == kTrackBetting || state == kTrackOwnEntry) &&
            RecordBook::Valid(c->recordIndex)) {
            ResetColor();
            const int wins = RecordBook::Get(c->recordIndex)->wins;
            // One trophy per win, set from right to left 5 pixels apart. Odds text 40 wide at half
            // size puts oddsLeft at 98, so the trophies stand at 93, 88 and so on. At most 40 are
            // drawn.
            for (int w = 0; w < wins && w < 40; w++)
                DrawSprite(trophy, oddsLeft - 5 * float(w + 1), ground - 7);
        }
    }
}

// The developers' view of the speed rules: per lane the stamina factor and the
// speed as bars, and a letter per race trait, bright while it acts this second.
void RaceTrack::DrawRaceAiView()
{
    // The letters have to differ from one another, as the loop below finds the bit again from the
    // letter.
    static const struct {
        uint32_t bit;
        char letter;
    } kTraits[] = {{kTraitFalseStart, 'F'}, {kTraitSlowStarter, 'S'}, {kTraitQuitter, 'Q'}, {kTraitLazy, 'L'},
                   {kTraitCatchUp, 'C'},    {kTraitEasesInLead, 'E'},     {kTraitLateStarter, 'O'}, {kTraitFastStarter, 'B'},
                   {kTraitCloser, 'X'},     {kTraitErratic, 'R'},     {kTraitTurnsAround, 'T'}};
    const float F = LaneBand(entrantCount);
    for (int i = 0; i < entrantCount && i < int(creatures.size()); i++) {
        const Horse* c = creatures[size_t(i)];
        const float y = 32 + float(i) * F + 2;
        FillRect(2, y, 20, 3, kInk);
        FillRect(2, y, 20 * ClampF(c->staminaFactor, 0, 1), 3, kHintGreen);
        FillRect(2, y + 4, 20, 3, kInk);
        // Halved, so a factor of 1 fills half the bar, 10 of 20 pixels, and 2 or more fills it.
        FillRect(2, y + 4, 20 * ClampF(c->speedFactor / 2, 0, 1), 3, kWinBlue);
        std::string letters;
        for (const auto& t : kTraits)
            if (c->traits & t.bit)
                letters += t.letter;
        float x = 24;
        for (char letter : letters) {
            uint32_t bit = 0;
            for (const auto& t : kTraits)
                if (t.letter == letter)
                    bit = t.bit;
            const bool active = (entries[size_t(i)].activeTraits & int(bit)) != 0;
            const char text[2] = {letter, 0};
            if (Font::picory)
                Font::picory->DrawText(x, y + 8, 0, 0.5f, active ? kWhite : kOddsGrey, text);
            x += 5;
        }
    }
}

void RaceTrack::DrawPlaces()
{
    if (!Font::classified)
        return;
    const float K = -16.0f * camera.x;
    const float F = LaneBand(entrantCount);
    for (int i = 0; i < entrantCount && i < int(entries.size()); i++) {
        const int place = entries[size_t(i)].finishPlace;
        if (place < 0 || place > 2)
            continue;
        // Repeats the baseline of DrawLaneLabels, so that the place stays level with the first
        // line of the name; change both together.
        float y = 32 + float(i) * F + F / 2 + 4 - (entries[size_t(i)].nameLine2.empty() ? 0 : 5);
        Font::classified->DrawText(16 * trackLength + K + 6, y + 2, 0, 1.0f, kPlaceColours[place],
                                   kPlaceNames[place]);
    }
}

void RaceTrack::DrawTicketTags()
{
    if (raceSkipped || DeveloperOverlay() || ownEntered)
        return;
    const int n = entrantCount;
    const float F = LaneBand(n);
    const float right = float(RightEdge());
    // Index of the newest tag: frame 60 gives 0, frame 75 gives 1. The floor matters earlier:
    // frame 50 gives -0.67, which must become -1 and not 0, or the first tag would show too soon.
    const int P = int(std::floor(float(stateFrames - 60) / 15.0f));
    const bool open = picks < PickLimit();
    const bool betting = state == kTrackBetting;
    const b2Vec2 m(Input::mouseX, Input::mouseY);
    for (int k = 0; k < n && k < int(entries.size()); k++) {
        const RaceEntry& e = entries[size_t(k)];
        const bool picked = e.pickOrder >= 0;
        if (betting && P < k)
            continue;
        if (!picked && !(open && (betting || state >= kTrackSweepOut)))
            continue;
        if (!picked && !open)
            continue;
        const Button* row = FindButton(kTrackFirstTicketRow + k);
        float x = (row ? row->x : right - 132) + 7;
        // The tags slide right by 4 pixels a frame and stop at right - 34, where the next states
        // hold them. From right - 125 that takes 23 frames.
        if (state == kTrackStart)
            x = std::min(x + 4.0f * float(stateFrames), right - 34);
        else if (state > kTrackStart && state < kTrackSweepOut)
            x = right - 34;
        const float y = 32 + float(k) * F + (F - 15) / 2 + 1;
        uint32_t fill;
        const char* label;
        if (picked) {
            // Picks after the third are shown like the third.
            int order = std::min(e.pickOrder, 2);
            fill = order == 0 ? kWinBlue : order == 1 ? kPlaceRed : kWhite;
            label = kTagPicked[order];
        } else {
            const bool hover = row && row->visible && row->Contains(m.x, m.y);
            fill = hover ? kTagHover : kTagIdle;
            // A ripple runs down the column: every tag but the one after the newest sits one pixel right.
            if (k != P + 1)
                x += 1;
            label = kTagOpen[std::min(picks, 2)];
        }
        FillRect(x, y, 36, 15, fill);
        FillTriangle(x, y, x, y + 15, x - 3, y + 7.5f, fill);
        if (Font::picory)
            Font::picory->DrawText(x + 18, y + 12, 2, 1.0f, fill == kWhite ? kInk : kWhite, label);
    }
}

void RaceTrack::DrawTicket()
{
    if (state > kTrackWinningTicket || raceSkipped || DeveloperOverlay() || state < kTrackBetting)
        return;
    const float right = float(RightEdge()), bottom = float(BottomEdge());
    const b2Vec2 shakeOffset = shake.offset;
    // With a horse of the player's own in the race, the prize box takes the ticket's place, first
    // beside the lane, then down at the bottom edge.
    if (ownEntered) {
        const float F = LaneBand(entrantCount);
        const float laneCentre = 32 + (float(ownSlot) + 0.5f) * F - 12;
        if (state == kTrackOwnEntry) {
            prizeBoxX = right - 40;
            prizeBoxY = laneCentre;
        } else if (state == kTrackStart) {
            const b2Vec2 goal(160, bottom - 25);
            // Moves the box by at most 4 pixels per draw from where the last draw left it. An
            // offset of (-30, 40) is 50 long and shrinks to (-2.4, 3.2). Within 4 pixels the whole
            // offset is taken, so the box lands exactly and a zero length is never a divisor.
            b2Vec2 d = goal - b2Vec2(prizeBoxX, prizeBoxY);
            float len = d.Length();
            if (len > 4)
                d *= 4 / len;
            prizeBoxX += d.x;
            prizeBoxY += d.y;
        } else {
            prizeBoxX = 160;
            prizeBoxY = bottom - 25 + TicketLift();
        }
        // A lost own race runs on until its stragglers cross or the player tears
        // it up: the box shows the torn ticket's signs, and a click on it ends the race.
        const float bx = prizeBoxX + shakeOffset.x, by = prizeBoxY + shakeOffset.y;
        if (TearHintBlinking())
            FillRect(bx - 2, by - 2, kPrizeBoxW + 4, kPrizeBoxH + 4, kHintGreen);
        DrawPaddockPrizeBox(paddock, payout, raceClass == kRaceChamp2, bx, by);
        // The marks are placed as for the 80-pixel ticket, so they start 24 pixels left of the
        // 32-pixel box to be centred on it.
        DrawTearMarks(bx + kPrizeBoxW / 2 - kTicketW / 2, by);
        return;
    }
    if (tutorialStage < 2 && picks == 0 && state == kTrackBetting)
        return;
    const float x = 120 + shakeOffset.x;
    // With ticketSlide at 0 only the top 25 of the ticket's 127 pixels stand above the bottom
    // edge, so the odds and prize are written within them.
    const float y = bottom - 25 + float(ticketSlide) + TicketLift() + shakeOffset.y;
    if (TearHintBlinking())
        FillRect(x - 2, y - 2, kTicketW + 4, kTicketH + 4, kHintGreen);
    FillRect(x, y, kTicketW, kTicketH, kWhite);
    if (picks > 0 && Font::softsquare) {
        const Odds odds{ticketOddsNum, ticketOddsDen};
        Font::softsquare->DrawText(x + 40, y + 11, 2, 1.0f, kInk,
                                   StrFormat("odds %d-%d", odds.num, odds.den).c_str());
        const int prize = TicketPrize(stake, odds);
        Font::softsquare->DrawText(x + 40, y + 22, 2, 1.0f, kInk, StrFormat("prize $%d", prize).c_str());
    }
    DrawTearMarks(x, y);
}

// Blinks only once a ticket has been lost for over 300 frames, and not after tearHintState has
// passed 1. The light changes every 15 frames: on for lostFrames 301 to 314, off for 315 to 329.
bool RaceTrack::TearHintBlinking() const
{
    return state == kTrackRace && ticketLost && lostFrames > 300 && tearHintState <= 1 && (lostFrames / 15) % 2 == 0;
}

void RaceTrack::DrawTearMarks(float x, float y)
{
    if (tearFrames <= 0)
        return;
    // Five steps of 15 frames give -1 to 3. The first step is blank, then sprites 0 to 3 follow,
    // and at tearFrames 75 the cycle starts again with the blank.
    const int frame = (tearFrames / 15) % 5 - 1;
    if (frame < 0)
        return;
    ResetColor();
    DrawSprite(TextureIndex("Tear") + frame, x, y);
}

// Vertical offset in pixels added to the ticket or the prize box; negative moves it up.
float RaceTrack::TicketLift() const
{
    const Button* tear = const_cast<RaceTrack*>(this)->FindButton(kTrackTearButton);
    const b2Vec2 m(Input::mouseX, Input::mouseY);
    if (state == kTrackWinningTicket) {
        static const int kBob[4] = {0, 1, 2, 1};
        // Rises and falls by up to 2 pixels in a cycle of 60 frames. From frame 600 a drop of 4
        // pixels a frame is added: at frame 610 the ticket is 40 lower.
        float lift = -float(kBob[(stateFrames / 15) % 4]);
        if (stateFrames >= 600)
            lift += 4.0f * float(stateFrames - 600);
        return lift;
    }
    if (state == kTrackRace && tear && tear->Contains(m.x, m.y))
        return -1;
    return 0;
}

void RaceTrack::DrawBooth()
{
    if (demoMode || ownEntered)
        return;
    if (!(state == kTrackBoothSlideIn || state == kTrackBetting || state == kTrackStart || state >= kTrackSweepOut))
        return;
    float m = 0;
    // m is how far the booth stands to the right of its place. It comes in at 2 pixels a frame,
    // from 80 to 0 in 40 frames, and leaves at 4 a frame, up to 120. With fewer than two races
    // run, the slide-in state does this, so betting keeps m at 0.
    if (state == kTrackBoothSlideIn || (state == kTrackBetting && RaceStats.racesRun >= 2))
        m = std::max(0.0f, 80.0f - 2.0f * float(stateFrames));
    else if (state == kTrackStart)
        m = std::min(120.0f, 4.0f * float(stateFrames));
    const float bx = float(RightEdge()) + m - 80;
    static const int booth = TextureIndex("Booth");
    ResetColor();
    // The booth has two layers per bet level: this back one, then the bookie, then the front one,
    // so the bookie appears inside.
    DrawSprite(booth + 2 * betLevel + 1, bx, 8);
    PushTransform(b2Vec2(m - camera.x * 16, -camera.y * 16), 0, b2Vec2(16, 16));
    if (bookie && (creatures.empty() || creatures[0] != bookie))
        bookie->Draw(1.0f, false);
    PopTransform();
    ResetColor();
    DrawSprite(booth + 2 * betLevel, bx, 8);

    PushTranslate(bx, 8);
    if (tutorialStage >= 1 && entrantCount > 0) {
        const int money = World::instance ? World::instance->money : 0;
        const char* label;
        uint32_t colour;
        // The order decides when several hold: a stake equal to both the money and the limit reads
        // All Money. The test for a stake above 0 keeps a player with nothing from getting that
        // label.
        if (stake > 0 && stake == money) {
            label = "All Money";
            colour = kPlaceRed;
        } else if (stake == maxBet) {
            label = "Max Bet";
            colour = kPlaceRed;
        } else if (betLevel == 3) {
            label = "Elite Bet";
            colour = kOddsGrey;
        } else {
            label = "Your Bet";
            colour = betLevel == 2 ? kRail : PackColour(122, 63, 0);
        }
        if (Font::quip)
            Font::quip->DrawText(11, 99, 0, 1.0f, colour, label);
        if (Font::classified)
            Font::classified->DrawText(40, 115, 2, 1.0f, kStakeYellow, StrFormat("$%d", stake).c_str());
    }
    PopTransform();

    if (state == kTrackBetting) {
        if (const Button* b = FindButton(kTrackRaiseButton); b && b->visible) {
            const int money = World::instance ? World::instance->money : 0;
            const bool stuck = stake >= maxBet || stake >= money || pressedButton == kTrackRaiseButton;
            const bool hover = hoveredButton == kTrackRaiseButton;
            const uint32_t colour = stuck ? kTagIdle : hover ? kWhite : kStakeYellow;
            FillRect(b->x, b->y, b->w, b->h, colour);
            FillTriangle(b->x, b->y, b->x, b->y + b->h, b->x - 4, b->y + b->h / 2, colour);
            FillTriangle(b->x + b->w, b->y, b->x + b->w + 4, b->y + b->h / 2, b->x + b->w, b->y + b->h, colour);
            ResetColor();
            const int frame = stuck ? 0 : (stateFrames / 15) % 2;
            DrawSpriteScaled(TextureIndex("RaiseBet") + frame, b->x + b->w / 2, b->y + b->h / 2, 1, 1);
        }
    }
    // Comes after the stake and the raise button so the bubble lies on top; the transform includes
    // m, so it slides with the booth.
    if (bookie && (creatures.empty() || creatures[0] != bookie)) {
        PushTransform(b2Vec2(m - camera.x * 16, -camera.y * 16), 0, b2Vec2(16, 16));
        // The next line waits in pendingLine, not in the queue: the arrow says to click.
        DrawSpeechBubble(!pendingLine.empty());
        PopTransform();
    }
}

void RaceTrack::DrawWinningTickets()
{
    if (state != kTrackWinningTicket)
        return;
    const float y = std::max(157.0f, 179.0f - 2.0f * float(stateFrames));
    const int frame = TextureIndex("WinningTicket") + (stateFrames / 15) % 2;
    ResetColor();
    DrawSprite(frame, 70, y);
    DrawSprite(frame, 250, y);
}

void RaceTrack::DrawCaption()
{
    if (captionFrames <= 0 || DeveloperOverlay() || !Font::classified)
        return;
    static const int kBounce[6] = {0, 1, 2, 3, 2, 1};
    const float K = -16.0f * camera.x;
    // The bounce moves from 0 to 3 pixels and back, 8 frames a step, 48 frames for the round.
    const float b = float(kBounce[(captionFrames / 8) % 6]);
    Font::classified->DrawText(K - 15, 14 + b, 0, 1.0f, kPlaceRed, caption.c_str());
}

void RaceTrack::DrawTitleCard()
{
    if (state != kTrackTitleCard && state != kTrackPanToStart)
        return;
    // Ties the card to the world, so it scrolls away with the camera; at camera.x 1.5 it stands at
    // the margin.
    const float N = 16.0f * (1.5f - camera.x) + float(App::marginX);
    int alpha = 255;
    // Full until frame 16, then an even fade over 119 frames to 0 at frame 135; frame 75 gives
    // 129.
    if (state == kTrackPanToStart)
        alpha = stateFrames <= 16 ? 255 : stateFrames >= 135 ? 0 : 255 - (stateFrames - 16) * 255 / 119;
    static const int logo = TextureIndex("LogoFetlox");
    ResetColor();
    SetAlpha(alpha);
    DrawSpriteScaled(logo, N + 88, 62, 1.0f / 12, 1.0f / 12);
    DrawSpriteScaled(logo + 1, N + 173, 62, 1.0f / 12, 1.0f / 12);
    DrawSprite(TextureIndex("Author"), N + 160, 80);
    ResetColor();

    // The jet flies at 4 pixels a frame. During the pan 2000 frames are added, which keeps it far
    // out on the right instead of bringing it back when stateFrames is low again.
    const float jetX = -600.0f + 4.0f * float(state == kTrackTitleCard ? stateFrames - 1 : stateFrames + 2000);
    static const int jet = TextureIndex("Jet");
    // The trail fades over the 255 pixels from 400 to 655, one level per pixel: at 500 it is 155.
    const int trailAlpha = jetX <= 400 ? 255 : jetX >= 655 ? 0 : int(255 * (655 - jetX) / 255);
    DrawSpriteScaled(jet, jetX + N, 6, 0.5f, 0.5f);
    SetAlpha(trailAlpha);
    DrawSpriteScaled(jet + 1, jetX + N - 1200, 6, 1200.0f / float(std::max(1, SpriteWidth(jet + 1))), 0.5f);
    ResetColor();

    if (state == kTrackTitleCard && stateFrames >= 120 && stateFrames % 30 < 18 && Font::capyBold)
        Font::capyBold->DrawText(160, 148, 2, 1.0f, kClickOrange, "< Click to Play >");
}

void RaceTrack::DrawRaceLabel()
{
    if (tvMode || state < kTrackBoothSlideIn || !Font::softsquare)
        return;
    // Demo races are numbered three lower than the counter, so racesRun 4 reads Race 1.
    const int number = RaceStats.racesRun - (demoMode ? 3 : 0);
    const std::string text = StrFormat("Race %d", number);
    const float y = demoMode ? 2 : 18;
    const float left = float(LeftEdge());
    FillRect(left, y, float(Font::softsquare->TextWidth(text.c_str())) + 3, 9, kLabelBar);
    Font::softsquare->DrawText(left + 1, y + 8, 0, 1.0f, kTagHover, text.c_str());
}

void RaceTrack::DrawWipes()
{
    if (stateFrames > 16 || stateFrames < 0)
        return;
    const float left = float(LeftEdge()), right = float(RightEdge());
    // Includes the vertical margin, so the ink also covers the strip above y 0.
    const float top = -float(App::marginY), bottom = float(BottomEdge());
    const float width = right - left;
    const float f = float(stateFrames) / 16.0f;
    // The ink grows from the left edge and fills the view at frame 16. The branch below starts
    // fully covered and clears from the left, so one after the other reads as a single sweep.
    if (state == kTrackSweepNext || state == kTrackSweepOut) {
        FillRect(left, top, width * f, bottom - top, kInk);
    } else if ((state == kTrackBetting && RaceStats.racesRun >= 2) || state == kTrackOwnEntry ||
               (demoMode && state == kTrackDemoWaiting)) {
        FillRect(left + width * f, top, width * (1 - f), bottom - top, kInk);
    }
}

/*
 * Runs the creature card: opening and closing it, its buttons and keys, renaming, custom voices
 * and the demonstration data. The creature pointer doubles as the open flag, so a null one means
 * closed and Update does nothing. Every panel registers itself in a shared list, and a hook on
 * creature deletion walks that list to close panels whose creature goes away. Renaming spans
 * several Update steps, with RenamePending carrying the fact that a name was being typed into the
 * first step after typing ends.
 */
#include "scenes/HorsePanel.h"

#include "creatures/Horse.h"
#include "creatures/NameList.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/World.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kChromosomes = 20;

// Every panel alive, so that a deleted creature can be let go of.
std::vector<HorsePanel*>& Panels()
{
    // A function's static is built on first use, so the list exists even for a panel constructed
    // before this file's other globals.
    static std::vector<HorsePanel*> panels;
    return panels;
}

void ForgetDeletedCreature(const Horse* deleted)
{
    // Close does not change the list, so closing panels inside this loop is fine.
    for (HorsePanel* panel : Panels())
        if (panel->creature == deleted)
            panel->Close();
}

HorseRecord* RecordOf(const Horse* creature)
{
    // Null stands for no creature as well as for a record index the book does not hold.
    return creature && RecordBook::Valid(creature->recordIndex) ? RecordBook::Get(creature->recordIndex) : nullptr;
}

bool HasAllRibbons(const HorseRecord& r)
{
    return std::all_of(std::begin(r.ribbons), std::end(r.ribbons), [](bool held) { return held; });
}

} // namespace

HorsePanel::HorsePanel()
{
    AddTextButton(kCloseButton, "Close", 271, 151, false, false, true);
    AddButton(kChromosomeButton, 166, 134, 17, 11, kButtonCustom);
    AddButton(kNameButton, 14, 14, 0, 8, kButtonCustom);
    Panels().push_back(this);
    // Each panel sets the same function, so the hook serves them all; the destructor takes it away
    // only with the last panel.
    HorseDeletedHook = ForgetDeletedCreature;
}

HorsePanel::~HorsePanel()
{
    auto& panels = Panels();
    panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
    if (panels.empty())
        HorseDeletedHook = nullptr;
}

// Needs a creature, not null: the log line at the end reads its owner flag. The view state is
// reset here, so each opening starts at chromosome 0 with the helix at its first angle.
void HorsePanel::Open(Horse* shown)
{
    creature = shown;
    openSteps = 0;
    chromosome = 0;
    showHelix = true;
    RenamePending = false;
    const bool vialWorldVisited = World::instance && World::instance->vialWorldVisited;
    ShowButton(kChromosomeButton, vialWorldVisited || Settings::debug);
    ShowButton(kNameButton, false);
    const HorseRecord* r = RecordOf(creature);
    // The achievement takes all three together: a sumo win, a race win and every ribbon.
    if (r && r->sumoWins >= 1 && r->wins >= 1 && HasAllRibbons(*r))
        UnlockAchievement("s_god");
    Log("horse panel: open for %s%s", LoggedName(creature), creature->playerOwned ? ", the player's" : "");
}

void HorsePanel::Close()
{
    if (creature)
        Log("horse panel: closed");
    creature = nullptr;
}

bool HorsePanel::IsOpen() const
{
    return creature != nullptr;
}

void HorsePanel::Update()
{
    if (!creature)
        return;
    openSteps += 1;
    // The button is as wide as the name drawn, and the name can change with each typed letter, so
    // the width is set anew before UpdateButtons runs.
    if (Button* name = FindButton(kNameButton))
        name->w = Font::capyBold ? float(Font::capyBold->TextWidth(CreatureName(creature))) : 0;
    UpdateButtons();
    if (clickedButton == kChromosomeButton) {
        // Wraps from 19 back to 0, which keeps the number within what DrawHelix accepts.
        chromosome = (chromosome + 1) % kChromosomes;
        PlaySound("SelectInv", 100, 0, 1.0f, false);
    }
    Rename();
    cursorShape = kCursorArrow;
    ChooseCustomVoice();
    if (clickedButton == kCloseButton || Input::keyReleased[int(' ')] || Input::keyReleased[kKeyBackspace] ||
        Input::keyReleased[int('i')])
        Close();
}

void HorsePanel::Rename()
{
    // While typing, the text is copied into the creature's name each step, so the card shows it as
    // it grows. A left press ends the input, and the name is logged in that same step.
    if (IsTextInputActive()) {
        ShowButton(kNameButton, false);
        SetCreatureName(creature, GetTextInput());
        if (Input::leftPressed)
            StopTextInput();
        if (!IsTextInputActive())
            Log("horse panel: named \"%s\"", LoggedName(creature));
        return;
    }
    if (!creature->playerOwned)
        return;
    ShowButton(kNameButton, true);
    // Reached only once typing has stopped, so the achievement looks at the finished name, and
    // once per rename.
    if (RenamePending) {
        RenamePending = false;
        if (std::string(CreatureName(creature)) == "High Achiever")
            UnlockAchievement("name");
    }
    if (clickedButton == kNameButton) {
        std::string name = CreatureName(creature);
        // The default name starts as an empty field, so the player need not delete it first.
        if (name == "Horse")
            name.clear();
        const Button& b = *FindButton(kNameButton);
        StartTextInput(name, int(b.x), int(b.y), int(b.w), int(b.h));
        RenamePending = true;
        Log("horse panel: renaming \"%s\"", name.c_str());
    }
}

void HorsePanel::ChooseCustomVoice()
{
    if (!Input::keyReleased[int('w')])
        return;
    std::string path = ChooseWavFile();
    // No file chosen leaves the voice as it was.
    if (path.empty())
        return;
    creature->voiceName = LoadCustomSound(path);
    Log("custom voice \"%s\" from %s", creature->voiceName.c_str(), path.c_str());
    PlaySound(creature->voiceName, 100, 0, 1.0f, false);
}

// The "Deets" scenario fills the card with honours, parents and a child. Records
// 3, 4 and 17 are other creatures' records: only those that exist are touched.
void HorsePanel::WriteDemonstrationRecords()
{
    HorseRecord* r = RecordOf(creature);
    // Draw calls this every frame. The sumoWins value set below marks the work as done; without
    // the test, child 17 would be added again each frame.
    if (!r || r->sumoWins == 2)
        return;
    creature->traits |= kTraitSmart;
    creature->age = 3;
    r->races = 5;
    r->wins = 1;
    r->sumoWins = 2;
    r->ribbons[3] = true;
    const int self = creature->recordIndex;
    for (int other : {3, 4, 17})
        if (RecordBook::Valid(other))
            RecordBook::SetName(other, NameList::Next());
    // SetName may not move the book, but the record pointer is taken again anyway.
    r = RecordBook::Get(self);
    if (RecordBook::Valid(3) && RecordBook::Valid(4)) {
        r->parentA = 3;
        r->parentB = 4;
    }
    if (RecordBook::Valid(17))
        r->children.push_back(17);
}

/*
 * Turns each board spec into a labelled sprite and appends it in list order.
 */
#include "tools/art/Placeholder.h"

#include "tools/art/Kit.h"

void AddBoards(std::vector<Sprite>& out, std::initializer_list<BoardSpec> specs)
{
    for (const BoardSpec& s : specs)
        out.push_back(BoardSprite(s.name, s.w, s.h, s.frames, Hex(s.rgb), s.label, s.hotFracX, s.hotFracY));
}

/*
 * Forwards the clipboard interface to two free functions and shares one object, created on first
 * use.
 */
#include "engine/Clipboard.h"

#include "engine/Input.h"

bool SystemClipboard::PutText(const std::string& text)
{
    return CopyToClipboard(text);
}

bool SystemClipboard::GetText(std::string& out)
{
    return PasteFromClipboard(out);
}

Clipboard& GameClipboard()
{
    static SystemClipboard clipboard;
    return clipboard;
}

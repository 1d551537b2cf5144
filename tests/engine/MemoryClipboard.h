#pragma once
// A clipboard in memory for tests: holds one text, and can be told to refuse.
#include "engine/Clipboard.h"

class MemoryClipboard : public Clipboard {
public:
    bool PutText(const std::string& newText) override
    {
        if (refuse)
            return false;
        text = newText;
        holdsText = !newText.empty();
        return true;
    }
    bool GetText(std::string& out) override
    {
        if (refuse || !holdsText)
            return false;
        out = text;
        return true;
    }

    std::string text;
    bool holdsText = false;
    bool refuse = false; // both directions fail, as a clipboard that cannot be opened
};

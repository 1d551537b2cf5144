#pragma once
// The plain-text clipboard behind one small interface, so the gene lab can be
// tested on a clipboard in memory while the game uses the system's.
#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the text could not be placed on the clipboard.
    virtual bool PutText(const std::string& text) = 0;
    // False (out unchanged) when there is no text or it cannot be read.
    virtual bool GetText(std::string& out) = 0;
};

// The operating system's clipboard (needs SDL's video subsystem).
class SystemClipboard : public Clipboard {
public:
    bool PutText(const std::string& text) override;
    bool GetText(std::string& out) override;
};

// The one system clipboard the game's scenes use.
Clipboard& GameClipboard();

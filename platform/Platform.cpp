/*
 * Passes program folder, timing, message box and clipboard calls to SDL and folder creation and
 * renaming to the system, turning their results into plain bools and strings.
 */
#include "platform/Platform.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

std::string ProgramFolder()
{
    char* path = SDL_GetBasePath();
    if (!path)
        return std::string();
    // Copied so that SDL's own buffer can be freed right away.
    std::string folder(path);
    SDL_free(path);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool MakeFolder(const std::string& path)
{
    // Only the last folder of the path is made; its parents must exist.
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool RenameReplacing(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

uint32_t TicksMs()
{
    return SDL_GetTicks();
}

void SleepMs(uint32_t ms)
{
    SDL_Delay(ms);
}

void ShowErrorBox(const char* title, const char* text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}

bool SetClipboardText(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool GetClipboardText(std::string& out)
{
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    // Empty text counts as no text, so out keeps its old value.
    bool gotText = text[0] != 0;
    if (gotText)
        out = text;
    SDL_free(text);
    return gotText;
}

/*
 * Passes control to RunProgram and returns its result as exit code.
 */
#include "game/MainLoop.h"

#include <SDL.h>

int main(int, char**)
{
    return RunProgram();
}

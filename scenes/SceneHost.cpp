/*
 * Holds one unowned host pointer, null until SetSceneHost stores one.
 */
#include "scenes/SceneHost.h"

int gDrawFrame = 0;

namespace {
SceneHost* gHost = nullptr;
} // namespace

SceneHost* TheSceneHost()
{
    return gHost;
}

void SetSceneHost(SceneHost* host)
{
    gHost = host;
}

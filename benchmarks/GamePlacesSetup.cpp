// Every benchmark runs the island with the game's places, as the game does.
#include "game/GamePlaces.h"

namespace {
const bool kPlacesRegistered = (UseGamePlaces(), true);
} // namespace

// The place factory: the place object of each kind. Places whose scenes are not
// built yet are placeholders that show their title and an exit button.
#include "engine/Draw.h"
#include "places/BubbersHutch.h"
#include "places/CarLot.h"
#include "places/GlueFactory.h"
#include "places/HermitCave.h"
#include "places/JockeyClub.h"
#include "places/LassoMart.h"
#include "places/PlaceholderPlace.h"
#include "places/PowerPlant.h"
#include "places/Saloon.h"
#include "places/SweetiesHouse.h"
#include "places/YonderAcres.h"
#include "places/ZoologistTent.h"
#include "races/AbandonedTrack.h"
#include "races/BiohackerGarage.h"
#include "races/Paddock.h"
#include "races/RaceTrack.h"
#include "races/SumoRing.h"
#include "world/Stable.h"
#include "world/World.h"

namespace {
struct PlaceName {
    int kind;
    const char* title;
    const char* shortName;
};

// Searched by kind, so the order of the rows does not matter, but the first match wins if a kind
// appears twice. The kinds listed are the ones PlaceKindHasClass accepts: 0..31, 36, 37 and 47. A
// kind added here but not there could be built, yet CheckPlaces would refuse a save file that
// holds it.
const PlaceName kPlaceNames[] = {
    {0, "My House", "Home"},
    {1, "Willaby Ranch", "Willaby"},
    {2, "Circle-D Corral", "CircleD"},
    {3, "Bob's Farm", "Bobs"},
    {4, "Mabel's Stables", "Mabels"},
    {5, "Surebreed Steeples", "Surebreed"},
    {6, "Hacienda Picante", "Hacienda"},
    {7, "Paradise Pastures", "Paradise"},
    {8, "Horse's Hideaway", "Stable8"},
    {9, "Horse's Equestrium", "Stable9"},
    {10, "Horse's Estate", "Stable10"},
    {11, "Horse's Grange", "Stable11"},
    {12, "Horse's Horsery", "Stable12"},
    {13, "Race Track", "Track"},
    {14, "Paddock", "Paddock"},
    {15, "Cave", "Cave"},
    {16, "SPLINX Lab", "Splinx"},
    {17, "Sue's Glues", "Glue"},
    {18, "Duzuz'u Devid", "CarLot"},
    {19, "Lab", "Lab"},
    {20, "Rudov-Oduv", "Mart"},
    {21, "Tent", "Tent"},
    {22, "Bubber's Hutch", "Hutch"},
    {23, "The Circus", "Circus"},
    {24, "The Secret Zoo", "Zoo"},
    {25, "O'er Yonder Acres", "Acres"},
    {26, "Saloon", "Saloon"},
    {27, "Power Plant", "PowerPlant"},
    {28, "Sweetie's House", "Sweetie"},
    {29, "Sumo Ring", "Sumo"},
    {30, "Junk Shop (debug)", "Junk"},
    {31, "Normal Suburban House", "Biohacker"},
    {36, "The Jockey Club", "Club"},
    {37, "Old Abandoned Track", "Abandoned"},
    {47, "GifLand", ""},
};
} // namespace

namespace {
// Has to stay equal to the kind in the Old Abandoned Track row, or that place would turn into a
// placeholder.
constexpr int kPlaceOldTrack = 37;
} // namespace

// Tries the kinds that have a class of their own first and the title table last. Kind 27 gives a
// PowerPlant although it has a row; kind 19 matches no test and becomes the placeholder titled
// Lab. Each success is a new object to which this function keeps no pointer, so the caller has to
// take charge of it.
Location* CreateLocation(World* world, int kind)
{
    // One class serves the whole range, so it is told its kind; the classes below stand for one
    // kind each and need no number.
    if (kind >= kPlaceHome && kind <= kLastStable)
        return new Stable(kind);
    if (kind == kPlaceZoologist)
        return new ZoologistTent;
    if (kind == kPlacePowerPlant)
        return new PowerPlant;
    if (kind == kPlaceCave)
        return new HermitCave;
    if (kind == kPlaceAcres)
        return new YonderAcres;
    if (kind == kPlaceHutch)
        return new BubbersHutch;
    if (kind == kPlaceSaloon)
        return new Saloon;
    if (kind == kPlaceSumoRing)
        return new SumoRing;
    if (kind == kPlaceBiohacker)
        return new BiohackerGarage;
    if (kind == kPlaceRaceTrack)
        return new RaceTrack();
    if (kind == kPlacePaddock)
        return new Paddock();
    if (kind == kPlaceJockeyClub)
        return new JockeyClub();
    if (kind == kPlaceOldTrack)
        return new AbandonedTrack();
    if (kind == 17)
        return new GlueFactory;
    if (kind == 18)
        return new CarLot;
    if (kind == 20)
        return new LassoMart;
    if (kind == kPlaceSweetie)
        return new SweetiesHouse();
    for (const PlaceName& name : kPlaceNames) {
        if (name.kind != kind)
            continue;
        // Stables wear their stable colour; other places the scene default.
        uint32_t background = kind <= kLastStable ? Palette16[kind] : kNamedColours[16];
        return new PlaceholderPlace(kind, name.title, name.shortName, background);
    }
    // Reached for kinds without a row, such as 32 or -1, so callers have to be ready for it.
    return nullptr;
}

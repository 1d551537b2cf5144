// The place factory: the place object of each kind; kinds that no place has
// give nothing.
#include "places/BubbersHutch.h"
#include "places/CarLot.h"
#include "places/GeneLab.h"
#include "places/GlueFactory.h"
#include "places/GifLand.h"
#include "places/HermitCave.h"
#include "places/JockeyClub.h"
#include "places/JunkShop.h"
#include "places/LabLocation.h"
#include "places/LassoMart.h"
#include "places/PowerPlant.h"
#include "places/Saloon.h"
#include "places/SecretZoo.h"
#include "places/SweetiesHouse.h"
#include "places/YonderAcres.h"
#include "places/ZoologistTent.h"
#include "races/AbandonedTrack.h"
#include "races/BiohackerGarage.h"
#include "races/Circus.h"
#include "races/Paddock.h"
#include "races/RaceTrack.h"
#include "races/SumoRing.h"
#include "game/GamePlaces.h"
#include "world/Stable.h"
#include "world/World.h"

// Tests kind against one constant after another and returns a new object at the first match. The
// caller gets a plain pointer, and nothing here keeps a copy to delete later. A new kind needs a
// line here and, if its place writes fields after its location record, one in CheckGamePlaceRecord
// as well. Kinds without such a check, like the jockey club or the junk shop, fall through to its
// last line.
Location* CreateGamePlace(World* world, int kind)
{
    // One class serves this whole range, both ends included, so the stable has to be told which
    // kind it is.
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
    if (kind == kPlaceCircus)
        return new Circus;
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
    if (kind == kPlaceGlueFactory)
        return new GlueFactory;
    if (kind == kPlaceCarLot)
        return new CarLot;
    if (kind == kPlaceRudovOduv)
        return new LassoMart;
    if (kind == kPlaceDevLab)
        return new LabLocation;
    if (kind == kPlaceSweetie)
        return new SweetiesHouse();
    if (kind == kPlaceSecretZoo)
        return new SecretZoo;
    if (kind == kPlaceJunkShop)
        return new JunkShop;
    if (kind == kPlaceGifLand)
        return new GifLand;
    if (kind == kPlaceGeneLab)
        return new GeneLab;
    // Reached by any number not matched above, so callers must be ready for null.
    return nullptr;
}

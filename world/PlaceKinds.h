#pragma once
// The kinds of place, one for each of the World's place slots that a place can
// fill: the slot, the place's locationId and the map building's kind (its gid
// less 97) are all this number. Slots 1..12 are the breeders' stables; the
// kinds missing here (32..35, 38..46) have no place.
enum PlaceKind : int {
    kPlaceHome = 0,
    kPlaceRaceTrack = 13,
    kPlacePaddock = 14,
    kPlaceCave = 15,
    kPlaceGeneLab = 16,
    kPlaceGlueFactory = 17,
    kPlaceCarLot = 18,
    kPlaceDevLab = 19,
    kPlaceRudovOduv = 20,
    kPlaceZoologist = 21,
    kPlaceHutch = 22,
    kPlaceCircus = 23,
    kPlaceSecretZoo = 24,
    kPlaceAcres = 25,
    kPlaceSaloon = 26,
    kPlacePowerPlant = 27,
    kPlaceSweetie = 28,
    kPlaceSumoRing = 29,
    kPlaceJunkShop = 30,
    kPlaceBiohacker = 31,
    kPlaceJockeyClub = 36,
    kPlaceOldTrack = 37,
    kPlaceGifLand = 47,
};

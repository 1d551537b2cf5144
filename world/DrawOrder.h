#pragma once
// The island's depth order of map objects: holes and buildings lie under
// everything near them, the rest by the y of their centre.
class MapActor;

bool CompareDrawOrder(const MapActor* a, const MapActor* b);

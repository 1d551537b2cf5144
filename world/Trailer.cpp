#include "world/Trailer.h"

Trailer* Trailer::instance = nullptr;

Trailer::Trailer()
{
    title = "Trailer";
    shortName = "Trailer";
}

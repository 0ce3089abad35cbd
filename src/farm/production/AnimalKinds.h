#pragma once

#include "src/farm/production/BaseAnimalBehaviour.h"

// How the map loader hands an animal's records to whichever kind its
// template carries: the catalogue record by the name id, then the map record.
class AnimalKinds {
public:
    // A new object: info, then data (set). False when the template carries
    // no animal kind (the loader then places the bare object).
    static bool Place(MapObjectBehaviour& created, const BaseAnimalBehaviour::Data& record);
    // A placed object takes a re-synchronised record (SetData).
    static void Refresh(const BaseAnimalBehaviour::Data& record);
};

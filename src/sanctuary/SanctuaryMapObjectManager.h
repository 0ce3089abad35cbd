#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The sanctuary island's map objects and the travel between the farm and the
// island (sanctuary).
class SanctuaryMapObjectManager : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Travels to the sanctuary island.
    static void VisitSanctuary();
    // Travels from the sanctuary island back to the farm.
    static void ReturnToFarm();

    // The sanctuary's ship: what the island's goods fly to. May be missing.
    engine::Ref<engine::GameObject> ship;
};

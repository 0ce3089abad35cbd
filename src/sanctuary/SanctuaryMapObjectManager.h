#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

// The sanctuary island's map objects and the travel between the farm and the
// island (sanctuary).
class SanctuaryMapObjectManager : public engine::Component {
public:
    // Travels to the sanctuary island. While the island's first visit is
    // being shown, the visit is marked as awaited until the arrival.
    static void VisitSanctuary();
    // Travels from the sanctuary island back to the farm. While the
    // pinecones are being shown, the return is marked as awaited, and it
    // lands on the pinecones' land instead of the usual place.
    static void ReturnToFarm();
    // The travel's ends: the island reached, the farm reached again. They
    // clear the marks the travel's start set; the arrival places the keeper
    // (unless the first visit does so itself) and shows the first animal
    // that can be unlocked.
    static void OnArrivalComplete();
    static void OnReturnComplete();

    // The scene's manager, or null.
    static SanctuaryMapObjectManager* Singleton();

    // The keeper on the island: placed once, hidden while a tutorial talks in
    // his place, shown again after it. Without a placed keeper, hiding and
    // showing do nothing.
    void PlaceLeoToMap();
    void HideLeoOnMap();
    void ShowLeoOnMap();
    // The keeper is placed and shown.
    bool isLeoShown() const { return leo && leo->activeSelf(); }

    // The sanctuary's ship: what the island's goods fly to, and the way back
    // to the farm. May be missing.
    engine::Ref<engine::GameObject> ship;
    // The keeper's map object, once placed.
    engine::Ref<engine::GameObject> leo;
    // Where the keeper stands on the island.
    engine::Vector3 leoPosition{};
};

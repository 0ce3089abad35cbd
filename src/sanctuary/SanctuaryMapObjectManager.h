#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

// The sanctuary island's map objects and the travel between the farm and the
// island (sanctuary).
class SanctuaryMapObjectManager : public engine::Component {
public:
    // Travels to the sanctuary island: the island shows, and under the
    // curtain the camera and the HUD switch to it and its objects are placed.
    static void VisitSanctuary();
    // Travels from the island back to the farm; nothing until an arrival has
    // finished (nor during another return). During the pinecone lesson the
    // camera comes back to the pinecones' land instead of the usual place.
    static void ReturnToFarm();
    // One travel either way, started on the farm's root and not awaited:
    // `travelText` heads the travel window, `callback` switches the camera
    // under the curtain, `leaving` marks the return.
    static engine::Routine VisitingSanctuaryCoroutine(std::string travelText, std::function<void()> callback,
                                                      bool leaving);
    // The travel's ends, until its callers move onto the travel itself.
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

#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Adventures {

// A dropped resource on the island: the item's icon ("+count" over it above
// one unit) hops from where it was gained to a spot beside it, rests there a moment, and then flies up into
// the HUD counter of the item (over the screen canvas), where the arrival
// moves the counter. The gain is credited before the icon starts: the icon
// only shows it.
class AdventureMovingObjectBehaviour : public engine::Component {
public:
    // One icon's flight, as the reward flights hand it over.
    struct Params {
        std::string itemId;
        // Units the icon carries; "+count" shows above 1.
        int count = 1;
        // World x, y of the gain.
        engine::Vector2 start{};
        engine::Vector3 endOffset{};
        // Rank among icons started together: staggers the drop and the flight.
        int order = 0;
        // Skips the drop: flies at once.
        bool isInstant = false;
        // Runs when the icon lands (before the HUD is told).
        std::function<void()> callback;
        // Queued icons drop one after another, orderDelay seconds apart.
        bool isQueue = false;
        float startDelay = 0.f;
        float orderDelay = 0.f;
        // Drops on a circle round the start instead of a random spot.
        bool isDropCircle = false;
        // Below 0: the icon's own largest radius.
        float dropCircleRadius = -1.f;
    };

    // Largest distance of the drop spot from the start, world units.
    static constexpr float kMaxDropRadius = 0.9f;
    // Stagger of icons started together (without a queue), seconds per rank.
    static constexpr float kOrderStagger = 0.06f;
    static constexpr float kDropSeconds = 0.35f;
    static constexpr float kRestSeconds = 0.25f;

    void Set(Params params);
    const Params& params() const { return m_Params; }
    // Where the icon lies after its drop.
    engine::Vector3 DropPoint() const { return m_DropPoint; }

protected:
    void OnDestroy() override;

private:
    engine::Routine Run();
    void ShowPicture();
    // Hands the icon over to the screen canvas towards the item's HUD target.
    void FlyToHud();
    void Land();

    Params m_Params;
    engine::Vector3 m_DropPoint{};
};

}  // namespace Adventures

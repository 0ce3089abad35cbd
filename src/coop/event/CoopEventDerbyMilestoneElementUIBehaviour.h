#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A milestone's mark along the player's own lane: its points, and a flag
// raised once the player's boat has passed it.
class CoopEventDerbyMilestoneElementUIBehaviour : public engine::Component {
public:
    // A mark for p points stands at X(p) + baseXMargin + the track's left offset.
    static constexpr int baseXMargin = 150;

    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::GameObject> markObject;
    engine::Ref<engine::RectTransform> milestoneObject;
    int needPoints = 0;

    void Set(int points, int xPos);
    void UpdatePointScale(float scale);
    bool IsReachedMilestone() const { return isReached; }
    void IsReachedMilestone(bool value);
    void StartAnimateReachMilestone() {}

private:
    bool isReached = false;
};

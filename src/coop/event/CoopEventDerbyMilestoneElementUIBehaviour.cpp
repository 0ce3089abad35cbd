/*
 * Shows a milestone's points on the race track, places it where a boat with those points would
 * stand, and switches its reached mark. Set only stores and writes the points; UpdatePointScale
 * must follow to move the milestone.
 */
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/ui/BuiltInLook.h"

void CoopEventDerbyMilestoneElementUIBehaviour::Set(int points, int /*xPos*/) {
    needPoints = points;
    BuiltInLook::SetText(pointsText.Get(), std::to_string(points));
}

void CoopEventDerbyMilestoneElementUIBehaviour::UpdatePointScale(float /*scale*/) {
    if (engine::RectTransform* mark = milestoneObject.Get()) {
        // Worked out from needPoints on each call; neither the scale nor the xPos given to Set is
        // used.
        const float x = CoopEventDerbyPanelUIBehaviour::GetXpositionForPoints(needPoints) + baseXMargin +
                        CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition;
        mark->SetAnchoredPosition({x, mark->anchoredPosition().y});
    }
}

void CoopEventDerbyMilestoneElementUIBehaviour::IsReachedMilestone(bool value) {
    isReached = value;
    if (engine::GameObject* mark = markObject.Get()) {
        mark->SetActive(value);
    }
}

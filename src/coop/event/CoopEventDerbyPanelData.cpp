/*
 * Keeps a boat's point counts and track positions in step and passes changes on to the lane or
 * icon that has bound a handler. The methods that set points store a count together with its X,
 * and UpdateBoatPosition then turns the current points into pos.x. An unbound handler is skipped,
 * so a boat without a lane still carries its state. A co-op row reaches its boat through
 * animatedData and calls the boat's position handler with its own entry.
 */
#include "src/coop/event/CoopEventDerbyPanelData.h"

#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"

namespace {

using coop_event::X;

// Added only in UpdateBoatPosition; startX, currentX and destX do not contain it.
constexpr float kBoatOffset = static_cast<float>(CoopEventDerbyAnimatedElementUIBehaviour::baseXMargin +
                                                 CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition);

}  // namespace

using Boat = CoopEventDerbyPanelUIBehaviour::AnimatedElementData;

void Boat::UpdateStartPoints(int v) {
    startPoints = v;
    startX = X(v);
}

void Boat::UpdateCurrentPoints(int v) {
    currentPoints = v;
    currentX = X(v);
}

void Boat::UpdateDestPoints(int v) {
    destPoints = v;
    destX = X(v);
}

void Boat::UpdateBoatPosition() { pos.x = X(currentPoints) + kBoatOffset; }

void Boat::UpdatePointScale(float scale) {
    // The stored track positions follow the new scale, so a running move
    // keeps sailing between the same points.
    UpdateStartPoints(startPoints);
    UpdateCurrentPoints(currentPoints);
    UpdateDestPoints(destPoints);
    UpdateBoatPosition();
    if (OnUpdatePointScale) {
        OnUpdatePointScale(scale, ranking);
    }
}

void Boat::AnimateToNewPoints(bool isFirstAnimation) {
    if (OnAnimateToNewPoints) {
        OnAnimateToNewPoints(isFirstAnimation, *this);
    } else {
        HiddenAnimateToNewPoints(isFirstAnimation);
    }
}

void Boat::HiddenAnimateToNewPoints(bool /*isFirstAnimation*/) {
    // All three point counts end up equal, so no distance is left to sail: with 250 points,
    // destination, current and start become 250 and animatedTime 1. A boat without an entry goes
    // to 0.
    const int points = ranking ? ranking->regattaPointsIgnoreAnimatedTaskPoints : 0;
    UpdateDestPoints(points);
    UpdateCurrentPoints(points);
    UpdateStartPoints(points);
    UpdateBoatPosition();
    animatedTime = 1;
    if (OnUpdateAnimatedElementPosition) {
        OnUpdateAnimatedElementPosition(ranking);
    }
    if (OnUpdateAnimatedElementPositionByAnimation) {
        OnUpdateAnimatedElementPositionByAnimation(ranking);
    }
}

void Boat::ResetPanel() {
    if (OnResetPanel) {
        OnResetPanel(ranking);
    }
}

void Boat::ResetPosition() {
    UpdateCurrentPoints(0);
    UpdateBoatPosition();
    if (OnResetPosition) {
        OnResetPosition(ranking);
    }
    if (OnUpdateAnimatedElementPosition) {
        OnUpdateAnimatedElementPosition(ranking);
    }
}

// The position argument goes no further; the bound handler gets the standings entry alone.
void CoopEventDerbyPanelUIBehaviour::CoopElementData::UpdateCoopPosition(int /*position*/) {
    if (OnUpdateCoopPosition) {
        OnUpdateCoopPosition(ranking);
    }
}

void CoopEventDerbyPanelUIBehaviour::CoopElementData::OnUpdateAnimatedElementPosition() {
    if (animatedData && animatedData->OnUpdateAnimatedElementPosition) {
        animatedData->OnUpdateAnimatedElementPosition(ranking);
    }
}

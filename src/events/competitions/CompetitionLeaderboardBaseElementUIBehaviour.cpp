#include "src/events/competitions/CompetitionLeaderboardBaseElementUIBehaviour.h"

#include "engine/ui/RectTransform.h"

bool CompetitionLeaderboardBaseElementUIBehaviour::HasData() const { return false; }

bool CompetitionLeaderboardBaseElementUIBehaviour::IsMyElement() const { return false; }

engine::RectTransform* CompetitionLeaderboardBaseElementUIBehaviour::Rect() {
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Find(gameObject());
    }
    return rectTransform.Get();
}

float CompetitionLeaderboardBaseElementUIBehaviour::PositionY() const {
    return rectTransform ? rectTransform->anchoredPosition().y : 0.0f;
}

float CompetitionLeaderboardBaseElementUIBehaviour::Height() const {
    return rectTransform ? rectTransform->rect().height : 0.0f;
}

float CompetitionLeaderboardBaseElementUIBehaviour::SetNewPositionY(float newPosY, float /*margin*/) {
    return newPosY;
}

/*
 * Gives leaderboard rows their shared vertical placement: a running y goes into each row and the y
 * for the next row comes out. The base row reports no data, so derived rows override HasData to
 * take up room.
 */
#include "src/events/competitions/CompetitionLeaderboardBaseElementUIBehaviour.h"

#include "engine/core/GameObject.h"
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
    // Reads only the stored reference, so the result is 0 until Rect() has run or the template has
    // set one.
    const engine::RectTransform* rect = rectTransform.Get();
    return rect != nullptr ? rect->anchoredPosition().y : 0.0f;
}

float CompetitionLeaderboardBaseElementUIBehaviour::Height() const {
    const engine::RectTransform* rect = rectTransform.Get();
    return rect != nullptr ? rect->rect().height : 0.0f;
}

float CompetitionLeaderboardBaseElementUIBehaviour::SetNewPositionY(float newPosY, float margin) {
    engine::RectTransform* rect = Rect();
    if (rect == nullptr) {
        return newPosY;
    }
    const engine::Vector2 at = rect->anchoredPosition();
    if (at.y != newPosY) {
        rect->SetAnchoredPosition({at.x, newPosY});
    }
    // Y falls downwards: a row at -100 with height 80 and margin 10 returns -190, while one
    // without data returns -100.
    return HasData() ? newPosY - (rect->rect().height + margin) : newPosY;
}

#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

// One boat's animation state on the race track. The lane and the icon that
// show it bind the actions; binding replaces the previous element's handler,
// since a pooled element that shows another row must stop hearing this one.
class CoopEventDerbyPanelUIBehaviour::AnimatedElementData {
public:
    using Entry = std::shared_ptr<CoopEventBehaviour::EventCoopRanking>;

    // A new boat stands at the start.
    explicit AnimatedElementData(Entry entry) : ranking(std::move(entry)) { UpdateBoatPosition(); }

    void UpdateStartPoints(int v);
    void UpdateCurrentPoints(int v);
    void UpdateDestPoints(int v);
    void UpdateBoatPosition();
    void UpdatePointScale(float scale);
    // The bound lane animates; without one the boat jumps.
    void AnimateToNewPoints(bool isFirstAnimation);
    void HiddenAnimateToNewPoints(bool isFirstAnimation);
    void ResetPanel();
    void ResetPosition();

    Entry ranking;
    engine::Vector2 pos{};
    int currentPoints = 0;
    float currentX = 0;
    int startPoints = 0;
    float startX = 0;
    int destPoints = 0;
    float destX = 0;
    float animationTime = 0;
    float animatedTime = 1;

    std::function<void(const Entry&)> OnUpdateAnimatedElementPosition;
    std::function<void(const Entry&)> OnUpdateAnimatedElementPositionByAnimation;
    std::function<void(int, const Entry&)> OnStartAnimateMove;
    std::function<void(const Entry&)> OnUpdateCoopElement;
    std::function<void(float, const Entry&)> OnUpdatePointScale;
    std::function<void(bool, AnimatedElementData&)> OnAnimateToNewPoints;
    std::function<void(const Entry&)> OnResetPanel;
    std::function<void(const Entry&)> OnResetPosition;
};

// One co-op row of the race: the icon showing it binds OnUpdateCoopPosition.
class CoopEventDerbyPanelUIBehaviour::CoopElementData {
public:
    using Entry = AnimatedElementData::Entry;

    CoopElementData(Entry entry, std::shared_ptr<AnimatedElementData> boat)
        : ranking(std::move(entry)), animatedData(std::move(boat)) {}

    void UpdateCoopPosition(int position);
    void OnUpdateAnimatedElementPosition();

    Entry ranking;
    std::shared_ptr<AnimatedElementData> animatedData;
    std::function<void(const Entry&)> OnUpdateCoopPosition;
};

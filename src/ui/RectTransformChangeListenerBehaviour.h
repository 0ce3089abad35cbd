#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// Tells its owners when the rectangle of its object changes size, so popups
// can lay their content out again.
class RectTransformChangeListenerBehaviour : public engine::Component {
public:
    std::function<void()> OnRectTransformDimensionsChangeAction;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRectTransformDimensionsChange();

    engine::Subscription dimensions_;
};

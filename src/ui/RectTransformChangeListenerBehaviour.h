#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// Tells its owners when the rectangle of its object changes size, so popups
// can lay their content out again. The rectangle reports its own changes at
// once; once a frame the listener also has it check itself, which catches
// what changes a size without going through a rectangle's setters (a new
// parent). One change is reported once either way.
class RectTransformChangeListenerBehaviour : public engine::Component {
public:
    std::function<void()> OnRectTransformDimensionsChangeAction;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnRectTransformDimensionsChange();

    engine::Subscription dimensions_;
};

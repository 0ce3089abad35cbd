#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
}  // namespace engine
class TargetUIBehaviour;

// One star of the rating window: a tap runs the window's callback with the
// star's 0-based place.
class RateTheGameElementUIBehaviour : public engine::Component {
public:
    // Keeps both; the star's button is listened to once, whatever the number of calls.
    void Set(int index, std::function<void(int)> callback);

    engine::Ref<engine::Button> button;
    // The star's look (empty, or lit while pressed).
    engine::Ref<TargetUIBehaviour> targetUI;
    int index = 0;
    std::function<void(int)> OnClick;

private:
    engine::Subscription m_Click;
};

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}

// The HUD's tutorial arrow (tutorial). Until the tutorial subsystem draws
// it, each request to point at something is kept, so callers and tests see
// what the arrow was asked to show.
class TutorialArrowUIBehaviour : public engine::Component {
public:
    enum class Side { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Pointer { Arrow = 0, Finger = 1 };

    // Points at a map object from `side`; `repeats` bounces, after `delay` seconds.
    void ShowMap(engine::GameObject* target, Side side, bool center, int repeats, Pointer pointer, float delay);

    struct MapRequest {
        engine::Ref<engine::GameObject> target;
        Side side = Side::Top;
        bool center = false;
        int repeats = 0;
        Pointer pointer = Pointer::Arrow;
        float delay = 0.0f;
    };
    std::vector<MapRequest> mapRequests;

    // Points at an interface element from `side`; `repeats` bounces, after `delay` seconds.
    void ShowUI(engine::RectTransform* target, Side side, int repeats, Pointer pointer, float delay);
    void Hide();
    struct UIRequest {
        engine::Ref<engine::RectTransform> target;
        Side side = Side::Top;
        int repeats = 0;
        Pointer pointer = Pointer::Arrow;
        float delay = 0.0f;
    };
    std::vector<UIRequest> uiRequests;
    int hides = 0;
    // Pointing at something now.
    bool isShown = false;
};

/*
 * Builds a two-state animator controller in code and gives it to a chest's animator that has none.
 * Create makes a new controller on every call, so chests do not share one.
 */
#include "src/farm/objects/ChestAnimatorController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"

std::shared_ptr<engine::AnimatorController> ChestAnimatorController::Create() {
    using C = engine::AnimatorController;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"open", C::ParameterType::Trigger, 0, false})
        .AddClip(CLOSED_STATE, 1.0f, true)
        .AddClip(OPEN_STATE, 0.5f, false);
    C::Layer& layer = controller->AddLayer("Base Layer");
    layer.defaultState = CLOSED_STATE;
    // State and clip bear the same name, so a renamed state needs its AddClip entry renamed too.
    layer.states.push_back({CLOSED_STATE, CLOSED_STATE, 1.0f, {}});
    layer.states.push_back({OPEN_STATE, OPEN_STATE, 1.0f, {}});
    layer.transitions.push_back({CLOSED_STATE, OPEN_STATE, {{C::ConditionMode::If, "open", 0}}, false, 1.0f});
    return controller;
}

engine::Animator* ChestAnimatorController::Find(engine::GameObject& root) {
    for (engine::Animator* animator : root.GetComponentsInChildren<engine::Animator>(true)) {
        if (animator->gameObject().name() != ANIMATOR_OBJECT_NAME) {
            continue;
        }
        // Only the first animator on an object of the right name is considered.
        if (!animator->runtimeAnimatorController()) {
            animator->SetRuntimeAnimatorController(Create());
        }
        return animator;
    }
    return nullptr;
}

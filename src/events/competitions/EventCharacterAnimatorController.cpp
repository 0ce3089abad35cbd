/*
 * Builds a new animator controller for an event character on each call, with three states that
 * share their names with their clips and two bools that move between them. The turned-away state
 * sits in the middle: standing and walking have no direct transition.
 */
#include "src/events/competitions/EventCharacterAnimatorController.h"

#include "engine/scene/AnimatorController.h"

std::shared_ptr<engine::AnimatorController> EventCharacterAnimatorController::Create() {
    using C = engine::AnimatorController;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"disappearB", C::ParameterType::Bool, 0, false})
        .AddParameter({"walkB", C::ParameterType::Bool, 0, false})
        .AddClip(IDLE_STATE, 1.0f, true)
        .AddClip(WALK_STATE, 0.6f, true)
        .AddClip(DISAPPEAR_STATE, 0.6f, true);
    C::Layer& layer = controller->AddLayer("Base Layer");
    layer.defaultState = IDLE_STATE;
    layer.states.push_back({IDLE_STATE, IDLE_STATE, 1.0f, {}});
    layer.states.push_back({WALK_STATE, WALK_STATE, 1.0f, {}});
    layer.states.push_back({DISAPPEAR_STATE, DISAPPEAR_STATE, 1.0f, {}});
    // Leaving turns the character away; it walks while a step is chosen and stands between steps.
    layer.transitions.push_back({IDLE_STATE, DISAPPEAR_STATE, {{C::ConditionMode::If, "disappearB", 0}}, false, 1.0f});
    // With disappearB set, idle goes to disappear; walkB then leads on to walk and, once cleared,
    // back to disappear. Setting walkB alone while standing changes nothing.
    layer.transitions.push_back({DISAPPEAR_STATE, WALK_STATE, {{C::ConditionMode::If, "walkB", 0}}, false, 1.0f});
    layer.transitions.push_back({WALK_STATE, DISAPPEAR_STATE, {{C::ConditionMode::IfNot, "walkB", 0}}, false, 1.0f});
    layer.transitions.push_back({DISAPPEAR_STATE, IDLE_STATE, {{C::ConditionMode::IfNot, "disappearB", 0}}, false, 1.0f});
    return controller;
}

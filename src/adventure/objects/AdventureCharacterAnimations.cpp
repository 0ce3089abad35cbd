#include "src/adventure/objects/AdventureCharacterAnimations.h"

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures::AdventureCharacterAnimations {

std::shared_ptr<engine::AnimatorController> MakeController(const ClipIds& ids, LeaveIdle leave) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Placeholders of a second each: a figure without clips of its own stands still.
    controller->AddClip(ids[0], 1.f, true);
    controller->AddClip(ids[1], 1.f, false);
    controller->AddClip(ids[2], 1.f, false);
    engine::AnimatorController::Layer& layer = controller->AddLayer("Base Layer");
    for (const char* id : ids) {
        if (leave == LeaveIdle::OnTrigger) {
            controller->AddParameter({id, engine::AnimatorController::ParameterType::Trigger});
        }
        layer.states.push_back({id, id, 1.f, {}});
        if (leave == LeaveIdle::OnTrigger) {
            // From any state: a state's "anim_trigger" names the clip it plays.
            layer.transitions.push_back({"", id, {{engine::AnimatorController::ConditionMode::If, id, 0}}, false, 1.f});
        }
    }
    layer.defaultState = ids[0];
    if (leave == LeaveIdle::AfterThreeIdles) {
        layer.transitions.push_back({ids[0], ids[1], {}, true, 3.f});
    }
    layer.transitions.push_back({ids[1], ids[0], {}, true, 1.f});
    layer.transitions.push_back({ids[2], ids[0], {}, true, 1.f});
    return controller;
}

engine::Animator* FindAnimator(const engine::GameObject& object) {
    return object.GetComponentInChildren<engine::Animator>(true);
}

engine::AnimatorOverrideController* OverrideController(
    engine::Animator* animator, std::shared_ptr<engine::AnimatorOverrideController>& made,
    const std::shared_ptr<engine::AnimatorController>& builtIn) {
    if (animator == nullptr) {
        return nullptr;
    }
    if (!made) {
        if (!animator->runtimeAnimatorController()) {
            // An animator that came without a controller plays the figure's built-in one.
            animator->SetRuntimeAnimatorController(builtIn);
        }
        made = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
        animator->SetRuntimeAnimatorController(made);
    }
    return made.get();
}

std::string Folder(const engine::Animator* animator, const std::string& templateId) {
    // The template id names the figure's folder: one plain name only, looked
    // up among the bundles' entries.
    if (animator == nullptr || !AdventureObjectState::SpriteData::IsPictureName(templateId)) {
        return {};
    }
    return "adventure_character_" + templateId;
}

std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimationClip>>> LoadClips(
    const std::string& folder, const ClipIds& ids) {
    std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimationClip>>> loaded;
    for (const char* id : ids) {
        // Looked up among the bundles' clips by name; a clip not there is skipped.
        if (auto clip = AdventureBundleManager::LoadAnimation(folder, id)) {
            loaded.emplace_back(id, std::move(clip));
        }
    }
    return loaded;
}

}  // namespace Adventures::AdventureCharacterAnimations

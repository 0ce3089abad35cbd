#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"

#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

void AdventureObjectInactiveCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    AdventureObjectInactive::InitializeStates(objectTemplate);
    InitAnimations();
}

std::shared_ptr<const engine::ObjectTemplate> AdventureObjectInactiveCharacter::Template() {
    static const std::shared_ptr<const engine::ObjectTemplate> made = [] {
        auto character = std::make_shared<engine::ObjectTemplate>("AdventureObjectInactiveCharacter");
        character->json = R"({"name": "AdventureObjectInactiveCharacter",
                              "components": ["SpriteRenderer", "Animator", "AdventureObjectInactiveCharacter"]})";
        return character;
    }();
    return made;
}

std::shared_ptr<engine::AnimatorController> AdventureObjectInactiveCharacter::Controller() {
    static const std::shared_ptr<engine::AnimatorController> made = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        // Placeholders of a second each: a character without clips of its own stands still.
        controller->AddClip(animation_ids[0], 1.f, true);
        controller->AddClip(animation_ids[1], 1.f, false);
        controller->AddClip(animation_ids[2], 1.f, false);
        engine::AnimatorController::Layer& layer = controller->AddLayer("Base Layer");
        for (const char* id : animation_ids) {
            layer.states.push_back({id, id, 1.f, {}});
        }
        layer.defaultState = animation_ids[0];
        layer.transitions.push_back({animation_ids[0], animation_ids[1], {}, true, 3.f});
        layer.transitions.push_back({animation_ids[1], animation_ids[0], {}, true, 1.f});
        layer.transitions.push_back({animation_ids[2], animation_ids[0], {}, true, 1.f});
        return controller;
    }();
    return made;
}

engine::Animator* AdventureObjectInactiveCharacter::animator() const {
    return gameObject().GetComponentInChildren<engine::Animator>(true);
}

engine::AnimatorOverrideController* AdventureObjectInactiveCharacter::animatorOverrideController() {
    engine::Animator* own = animator();
    if (own == nullptr) {
        return nullptr;
    }
    if (!m_AnimatorOverrideController) {
        if (!own->runtimeAnimatorController()) {
            // An animator that came without a controller plays the idle character's own.
            own->SetRuntimeAnimatorController(Controller());
        }
        m_AnimatorOverrideController =
            std::make_shared<engine::AnimatorOverrideController>(own->runtimeAnimatorController());
        own->SetRuntimeAnimatorController(m_AnimatorOverrideController);
    }
    return m_AnimatorOverrideController.get();
}

void AdventureObjectInactiveCharacter::InitAnimations() {
    // The template id names the figure's folder: one plain name only, looked
    // up among the bundles' entries.
    if (animator() == nullptr || !AdventureObjectState::SpriteData::IsPictureName(TemplateId)) {
        return;
    }
    const std::string folder = "adventure_character_" + TemplateId;
    std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimationClip>>> loaded;
    for (const char* id : animation_ids) {
        // Looked up among the bundles' clips by name; a clip not there is skipped.
        if (auto clip = AdventureBundleManager::LoadAnimation(folder, id)) {
            loaded.emplace_back(id, std::move(clip));
        }
    }
    for (auto& [name, clip] : loaded) {
        if (engine::AnimatorOverrideController* overrides = animatorOverrideController()) {
            overrides->Set(name, clip);
        }
    }
    animationFolderName = folder;
}

}  // namespace Adventures

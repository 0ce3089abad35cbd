#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"

#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

void AdventureObjectInactiveCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, "");
    StartAtFirstState(objectTemplate);
    InitAnimations();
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

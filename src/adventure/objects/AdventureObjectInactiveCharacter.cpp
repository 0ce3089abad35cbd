/*
 * Sets up a character that idles on the map: the inherited step builds its states, then the clips
 * found in its folder are laid over the common idle controller. The blueprint and that controller
 * are made once and shared, so a character's own clips go into the override controller it holds
 * itself.
 */
#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"

#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/adventure/objects/AdventureCharacterAnimations.h"

namespace Adventures {

void AdventureObjectInactiveCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    AdventureObjectInactive::InitializeStates(objectTemplate);
    InitAnimations();
}

std::shared_ptr<const engine::ObjectTemplate> AdventureObjectInactiveCharacter::Template() {
    // A local static: built by the first call, then handed out to every later one.
    static const std::shared_ptr<const engine::ObjectTemplate> made = [] {
        auto character = std::make_shared<engine::ObjectTemplate>("AdventureObjectInactiveCharacter");
        character->json = R"({"name": "AdventureObjectInactiveCharacter",
                              "components": ["SpriteRenderer", "Animator", "AdventureObjectInactiveCharacter"]})";
        return character;
    }();
    return made;
}

std::shared_ptr<engine::AnimatorController> AdventureObjectInactiveCharacter::Controller() {
    static const std::shared_ptr<engine::AnimatorController> made = AdventureCharacterAnimations::MakeController(
        animation_ids, AdventureCharacterAnimations::LeaveIdle::AfterThreeIdles);
    return made;
}

engine::Animator* AdventureObjectInactiveCharacter::animator() const {
    return AdventureCharacterAnimations::FindAnimator(gameObject());
}

engine::AnimatorOverrideController* AdventureObjectInactiveCharacter::animatorOverrideController() {
    return AdventureCharacterAnimations::OverrideController(animator(), m_AnimatorOverrideController, Controller());
}

void AdventureObjectInactiveCharacter::InitAnimations() {
    const std::string folder = AdventureCharacterAnimations::Folder(animator(), TemplateId);
    if (folder.empty()) {
        return;
    }
    // Slots that yield no clip keep what the controller gives them. The override controller is
    // requested inside the loop, so a folder without clips asks for none.
    for (auto& [name, clip] : AdventureCharacterAnimations::LoadClips(folder, animation_ids)) {
        if (engine::AnimatorOverrideController* overrides = animatorOverrideController()) {
            overrides->Set(name, clip);
        }
    }
    // Reached only with a folder found; otherwise the earlier value stands.
    animationFolderName = folder;
}

}  // namespace Adventures

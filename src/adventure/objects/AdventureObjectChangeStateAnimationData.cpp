/*
 * Reads one change record from JSON and plays its sound on request. A key that is missing leaves
 * the member's default alone, so a node holding just a sound keeps no fade, no external animation
 * and 0.5 for both times.
 */
#include "src/adventure/objects/AdventureObjectChangeStateAnimationData.h"

#include "src/adventure/objects/AdventureObjectState.h"
#include "src/services/AudioManager.h"

namespace Adventures {

AdventureObjectChangeStateAnimationData::AdventureObjectChangeStateAnimationData(const engine::JSONNode& node) {
    if (node.HasKey("animation_fade_type")) {
        const std::string fade = node["animation_fade_type"].Value();
        // The match is exact and case-sensitive: "in" and "out" are recognised, while "In" or any
        // other text gives None.
        fadeType = fade == "in" ? FadeType::In : (fade == "out" ? FadeType::Out : FadeType::None);
    }
    if (node.HasKey("has_external_animation")) {
        hasExternalAnimation = node["has_external_animation"].AsBool();
    }
    if (node.HasKey("external_animation_prefab_name")) {
        externalAnimationPrefabName = node["external_animation_prefab_name"].Value();
    }
    if (node.HasKey("external_animation_time")) {
        externalAnimationTime = node["external_animation_time"].AsFloat();
    }
    if (node.HasKey("external_animation_visual_change_delay")) {
        externalAnimationDelayStateChange = node["external_animation_visual_change_delay"].AsFloat();
    }
    if (node.HasKey("sound")) {
        soundName = node["sound"].Value();
    }
}

void AdventureObjectChangeStateAnimationData::PlaySoundChangeState() const {
    // A record without a sound and one that names the no-sound marker are both silent, so neither
    // reaches the audio manager.
    if (soundName.empty() || soundName == AdventureObjectState::NO_SOUND_STATE) {
        return;
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(soundName);
    }
}

}  // namespace Adventures

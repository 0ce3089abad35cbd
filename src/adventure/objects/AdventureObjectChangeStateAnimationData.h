#pragma once

#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// How a moving character changes at one of its numbered positions (one
// record per index of its state's "animate_positions"): whether it fades in
// or out there, the animation object that plays, for how long, when the
// new look shows, and the sound. Each key is read only when present.
class AdventureObjectChangeStateAnimationData {
public:
    enum class FadeType { None, In, Out };

    AdventureObjectChangeStateAnimationData() = default;
    explicit AdventureObjectChangeStateAnimationData(const engine::JSONNode& node);

    // Plays the sound at once unless it is empty or "no_sound".
    void PlaySoundChangeState() const;

    FadeType fadeType = FadeType::None;
    bool hasExternalAnimation = false;
    std::string externalAnimationPrefabName;
    float externalAnimationTime = 0.5f;
    float externalAnimationDelayStateChange = 0.5f;
    std::string soundName;
};

}  // namespace Adventures

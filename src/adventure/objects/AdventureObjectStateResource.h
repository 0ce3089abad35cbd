#pragma once

#include <string>
#include <vector>

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// The state of an object paid with items (the resource kinds): what it
// asks for, what leaving it gives, the window's texts and the animation
// object that may play over the change.
class AdventureObjectStateResource : public AdventureObjectState {
public:
    static constexpr float kDefaultExternalAnimationTime = 0.5f;
    static constexpr float kDefaultExternalAnimationDelay = 0.5f;

    AdventureObjectStateResource() = default;
    explicit AdventureObjectStateResource(const engine::JSONNode& node);

    std::vector<AdventureObjectItem> needs;
    // Keys of the adventure texts (the use-resource window's header and button).
    std::string textTitle;
    std::string textDescription;
    std::string textButton;
    bool hasExternalChangeStateAnimation = false;
    // An animation object of the adventure bundles, looked up by name there.
    std::string externalChangeStateAnimationPrefabName;
    // How long the spawned animation lives, and how long the change waits for it.
    float externalChangeStateAnimationTime = kDefaultExternalAnimationTime;
    float externalChangeStateAnimationDelayStateChange = kDefaultExternalAnimationDelay;
};

}  // namespace Adventures

#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// A state of a production building: a repair stage with its needs and the
// texts of its use-resource window, or the working state. It carries no
// rewards.
class AdventureObjectStateProduction : public AdventureObjectState {
public:
    AdventureObjectStateProduction() = default;
    explicit AdventureObjectStateProduction(const engine::JSONNode& node);
    // What the building asks for before it moves on (its repair), from "need".
    std::vector<AdventureObjectItem> needs;
    // Localisation keys of the repair window ("ui").
    std::string textTitle;
    std::string textDescription;
    std::string textButton;
    // Where the repair indicator stands from the building; zero: over its bounds.
    engine::Vector3 shieldMargin{0.f, 0.f, 0.f};
    bool hasExternalChangeStateAnimation = false;
    std::string externalChangeStateAnimationPrefabName;
    float externalChangeStateAnimationTime = 0.5f;
    float externalChangeStateAnimationDelayStateChange = 0.5f;

    // The building groups of every event of the state; no rewards to register.
    void AddTemplatePerMaterial(const std::string& templateId) override;
};

}  // namespace Adventures

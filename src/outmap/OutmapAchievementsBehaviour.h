#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;

// The achievements building of the outer map: a tap opens the achievements
// window (through the map's tap router); the badge over it tells that a
// tier is ready to collect.
class OutmapAchievementsBehaviour : public engine::Component {
public:
    static constexpr const char* SHIELD_NAME = "Shield";
    static constexpr const char* SHIELD_PICTURE = "outmap_achievements_shield";

    // true makes the badge once over the building's picture; false removes it.
    void SetShield(bool active);
    bool isShieldShown() const { return static_cast<bool>(shield); }

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::GameObject> shield;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;

// The achievements sign of the outer map: a tap opens the achievements
// window (through the map's tap router); the shield over it tells that a
// tier is ready to collect. The shield is the sign's own template, made
// under the sign's visual component while it shows.
class OutmapAchievementsBehaviour : public engine::Component {
public:
    static constexpr const char* kTemplateBlock = "outmapAchievements";

    // true makes the shield when none shows; false destroys it. Both may be
    // asked again and again.
    void SetShield(bool active);
    // The shield's new local place; a shield that shows moves there.
    void UpdateShieldPosition(float x, float y, float z);
    bool isShieldShown() const { return static_cast<bool>(shieldObject); }

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The shield's template, as template data; null: the sign has none.
    engine::JSONNode shieldPrefab;
    engine::Vector3 shieldPosition{};
    engine::Ref<engine::GameObject> shieldObject;
};

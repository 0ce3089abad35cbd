#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The co-op window's trophies tab: one row per league, top league first as
// the configuration lists them, with the cups the player's co-op won there.
class CoopTrophiesPanelUIBehaviour : public engine::Component {
public:
    void Initialize();
    void Set();

    engine::Ref<engine::Text> descText, emptyText;
    engine::Ref<engine::GameObject> trophiesPanel;
    engine::Ref<ScrollRectUIBehaviour> trophiesScrollRect;
    // The trophy record shown; null without a co-op or a record.
    std::shared_ptr<CoopHouseBehaviour::CoopTrophy> currentTrophyData;
};

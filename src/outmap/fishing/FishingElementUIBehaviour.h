#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// A row of the pier's information window: four texts the window fills from
// the text table and nothing of its own to do.
class FishingElementUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> nameSecondText;
    engine::Ref<engine::Text> chanceText;
    engine::Ref<engine::Text> fishText;
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"

class BaseUIBehaviour;

// The catch window: the fish a spot caught and the fillet it gave; the
// fillet is credited when the window closes. The spot fills the content
// fields before it opens the window by name.
class FishInfoUIBehaviour : public engine::Component {
public:
    // The catch answer's "Drop" array, none once credited.
    engine::JSONNode jsonNodeDrop;
    // The placement node of the spot that was fished.
    engine::Ref<engine::Transform> spot_transform;
    std::string fishNameId;
    std::string filletCount;

    engine::Ref<BaseUIBehaviour> baseUI;
};

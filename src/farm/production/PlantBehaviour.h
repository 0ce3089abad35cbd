#pragma once

#include <string>

#include "engine/core/Component.h"

// The crop growing on a field (production and farming); what the map reads
// of it is the crop's name id.
class PlantBehaviour : public engine::Component {
public:
    struct Info {
        std::string name_id;
    };
    Info info;
};

#pragma once

#include <string>

#include "src/farm/production/GrowingBehaviour.h"

// The crop growing on a field (production and farming), with its name id;
// it grows as a tree's fruit does.
class PlantBehaviour : public GrowingBehaviour {
public:
    struct Info {
        std::string name_id;
    };
    Info info;
};

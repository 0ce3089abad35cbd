#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Adventures {

// Marks one decorative cloud of the island with the picture it was made
// from, so that the map editor writes the map's "clouds" back by name.
class EditorDecorativeCloud : public engine::Component {
public:
    std::string cloudName;
};

}  // namespace Adventures

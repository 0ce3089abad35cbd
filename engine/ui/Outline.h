#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// A shadow on all four diagonals at once: four tinted copies of the mesh
// moved by (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of effectDistance, drawn
// under the graphic, so it reads as a rim.
class Outline : public Shadow {
public:
    Outline() = default;

    void ModifyMesh(std::vector<UIVertex>& triangles) override;
};

}  // namespace engine

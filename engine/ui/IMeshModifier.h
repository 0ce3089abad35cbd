#pragma once

#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// A component that rewrites a Graphic's mesh whenever it is rebuilt. The
// stream is a triangle list (three vertices per triangle, two per quad).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& triangles) = 0;
};

}  // namespace engine

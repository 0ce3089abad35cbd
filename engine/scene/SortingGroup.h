#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Sorts every renderer below its object as one unit: the group takes its
// place among the other renderers by its own layer and order, and the
// renderers inside sort among themselves only, so another renderer can never
// fall between two of them. Groups nest.
class SortingGroup : public Component {
public:
    SortingGroup();

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace engine

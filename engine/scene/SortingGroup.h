#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/SortingLayerName.h"

namespace engine {

// Sorts every renderer below its object as one unit: the group takes its
// place among the other renderers by its own layer and order, and the
// renderers inside sort among themselves only, so another renderer can never
// fall between two of them. Groups nest.
class SortingGroup : public Component {
public:
    SortingGroup();

    const std::string& sortingLayerName() const { return sortingLayer_.name(); }
    void SetSortingLayerName(std::string name) { sortingLayer_.Set(std::move(name)); }
    // The layer's place back to front, kept as a renderer keeps its own.
    int sortingLayerValue() const { return sortingLayer_.value(); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Rises whenever a group is made, switched on or off or destroyed: what
    // a renderer kept of the groups above it is good while this stays. It
    // only ever grows (a reset included), so no count kept from before can
    // match one after.
    static std::uint64_t changes();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SortingLayerName sortingLayer_;
    int sortingOrder_ = 0;
};

}  // namespace engine

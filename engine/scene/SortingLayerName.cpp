/*
 * Looks a layer's place up lazily: value() searches the table only when its stored table number
 * differs from the current one.
 */
#include "engine/scene/SortingLayerName.h"

#include "engine/scene/SortingLayer.h"

namespace engine {

SortingLayerName::SortingLayerName() : name_(SortingLayer::kDefault) {}

int SortingLayerName::value() const {
    const std::uint64_t table = SortingLayer::tableNumber();
    if (table_ != table) {
        value_ = SortingLayer::GetLayerValueFromName(name_);
        table_ = table;
    }
    return value_;
}

}  // namespace engine

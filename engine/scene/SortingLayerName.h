#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// A sorting layer as a renderer or a group names it, with the layer's place
// back to front (SortingLayer::GetLayerValueFromName) kept until the name or
// the layer table changes: the drawer sorts by it every frame.
class SortingLayerName {
public:
    SortingLayerName();

    const std::string& name() const { return name_; }
    void Set(std::string name) {
        name_ = std::move(name);
        table_ = 0;
    }
    int value() const;

private:
    std::string name_;
    // value() as worked out for that table (0: not yet).
    mutable int value_ = 0;
    mutable std::uint64_t table_ = 0;
};

}  // namespace engine

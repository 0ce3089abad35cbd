/*
 * Holds the one table of layer names, in which a name's index is its place back to front, and
 * looks it up in both directions. Replacing the table raises a number, which tells holders of a
 * looked-up place to look again.
 */
#include "engine/scene/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = SortingLayer::ProjectLayers();
    return layers;
}

std::uint64_t& TableNumber() {
    // Starts at 1 because SortingLayerName uses 0 for a place not yet looked up.
    static std::uint64_t number = 1;
    return number;
}

}  // namespace

const std::vector<std::string>& SortingLayer::ProjectLayers() {
    static const std::vector<std::string> layers{"Ground", "Shadows", "Plots", "DecorationTiles", kDefault, "Sky"};
    return layers;
}

void SortingLayer::SetLayers(std::vector<std::string> backToFront) {
    std::vector<std::string> unique;
    for (auto& name : backToFront) {
        // The list A, B, A ends as Default, A, B.
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) {
            unique.push_back(std::move(name));
        }
    }
    if (std::find(unique.begin(), unique.end(), kDefault) == unique.end()) {
        unique.insert(unique.begin(), kDefault);
    }
    Layers() = std::move(unique);
    ++TableNumber();
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        // This second search always succeeds, since SetLayers puts Default in when it is missing.
        // In the project's table an unknown name gives 4.
        it = std::find(layers.begin(), layers.end(), kDefault);
    }
    return static_cast<int>(it - layers.begin());
}

int SortingLayer::NameToID(std::string_view name) {
    return GetLayerValueFromName(name);
}

std::string SortingLayer::IDToName(int id) {
    const auto& layers = Layers();
    if (id < 0 || static_cast<std::size_t>(id) >= layers.size()) {
        return {};
    }
    return layers[static_cast<std::size_t>(id)];
}

void SortingLayer::ResetStaticParams() {
    Layers() = ProjectLayers();
    // The number moves on even here; setting it back could make a stale place look current.
    ++TableNumber();
}

std::uint64_t SortingLayer::tableNumber() {
    return TableNumber();
}

}  // namespace engine

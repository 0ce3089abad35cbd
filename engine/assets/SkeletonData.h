#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The data of a skeletal animation as exported (JSON text). The window
// variants ("..._ui_SkeletonData") are separate assets with their own names.
//
// What the players read of it: the object "animations", keyed by name, each
// with an optional "duration" in seconds (1 when absent) and optional
// "events" [{"name", "time"}]; and the skin names of "skins" (an array of
// {"name"} records or an object keyed by name).
class SkeletonData : public Asset {
public:
    static constexpr AssetType kType = AssetType::SkeletonData;

    SkeletonData();
    explicit SkeletonData(std::string assetName);

    std::string json;

    struct Event {
        std::string name;
        float time = 0.0f;
    };
    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;
    bool HasAnimation(const std::string& name) const;
    // The named animation's length in seconds; negative when there is none.
    float AnimationDuration(const std::string& name) const;
    // The named animation's events by time.
    std::vector<Event> AnimationEvents(const std::string& name) const;
};

}  // namespace engine

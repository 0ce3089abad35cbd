#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SkeletonSetup.h"
#include "engine/assets/Sprite.h"

namespace engine {

// The data of a skeletal animation as exported (JSON text; SkeletonSetup
// says what is read of it). The window variants ("..._ui_SkeletonData") are
// separate assets with their own names.
//
// The text is read once, the first time anything asks, and kept; text set
// anew is read again on the next question. Main thread only.
//
// The pictures its attachments show are its parts: the sprites of the
// pictures that lie in the skeleton's own folder (one picture cut into
// named sprites serves a whole figure with one texture), given by whoever
// loads the skeleton.
class SkeletonData : public Asset {
public:
    static constexpr AssetType kType = AssetType::SkeletonData;

    SkeletonData();
    explicit SkeletonData(std::string assetName);

    std::string json;
    std::vector<std::shared_ptr<const Sprite>> parts;

    using Event = SkeletonSetup::Event;
    // The parsed form of json.
    const SkeletonSetup& setup() const;
    // The part of that name, or null.
    std::shared_ptr<const Sprite> FindPart(std::string_view name) const;

    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;
    bool HasAnimation(const std::string& name) const;
    // The named animation's length in seconds; negative when there is none.
    float AnimationDuration(const std::string& name) const;
    // The named animation's events by time.
    std::vector<Event> AnimationEvents(const std::string& name) const;
    const std::vector<Event>& AnimationEventsRef(const std::string& name) const;

private:
    mutable std::optional<SkeletonSetup> setup_;
    mutable std::string readFrom_;
};

}  // namespace engine

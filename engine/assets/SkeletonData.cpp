#include "engine/assets/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/data/JSONNode.h"

namespace engine {

SkeletonData::SkeletonData() : Asset(kType) {}

SkeletonData::SkeletonData(std::string assetName) : Asset(kType, std::move(assetName)) {}

std::vector<std::string> SkeletonData::AnimationNames() const {
    const JSONNode animations = JSONNode::Parse(json)["animations"];
    return animations.IsObject() ? animations.Keys() : std::vector<std::string>{};
}

std::vector<std::string> SkeletonData::SkinNames() const {
    const JSONNode skins = JSONNode::Parse(json)["skins"];
    if (skins.IsObject()) {
        return skins.Keys();
    }
    std::vector<std::string> names;
    for (const auto& [key, skin] : skins.Children()) {
        if (skin["name"].IsString()) {
            names.push_back(skin["name"].Value());
        }
    }
    return names;
}

bool SkeletonData::HasAnimation(const std::string& name) const {
    const std::vector<std::string> names = AnimationNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

float SkeletonData::AnimationDuration(const std::string& name) const {
    const JSONNode animations = JSONNode::Parse(json)["animations"];
    if (!animations.IsObject() || !animations.HasKey(name)) {
        return -1.0f;
    }
    const JSONNode duration = animations[name]["duration"];
    const float seconds = duration.IsNumber() ? duration.AsFloat() : 1.0f;
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

std::vector<SkeletonData::Event> SkeletonData::AnimationEvents(const std::string& name) const {
    const JSONNode events = JSONNode::Parse(json)["animations"][name]["events"];
    std::vector<Event> result;
    for (const auto& [key, event] : events.Children()) {
        const float time = event["time"].IsNumber() ? event["time"].AsFloat() : 0.0f;
        if (event["name"].IsString() && std::isfinite(time)) {
            result.push_back(Event{event["name"].Value(), time});
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return result;
}

}  // namespace engine

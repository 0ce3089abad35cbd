/*
 * Answers questions about a skeleton from its JSON text and its list of parts. setup() keeps the
 * parsed result beside a copy of the text it came from, and the animation and skin queries go
 * through it, so they follow whatever json holds when they are called. FindPart searches the parts
 * alone and causes no parse.
 */
#include "engine/assets/SkeletonData.h"

#include <utility>

namespace engine {

SkeletonData::SkeletonData() : Asset(kType) {}

SkeletonData::SkeletonData(std::string assetName) : Asset(kType, std::move(assetName)) {}

const SkeletonSetup& SkeletonData::setup() const {
    // Comparing the text costs far less than reading it, and keeps data
    // whose text was set after a first question honest.
    if (!setup_ || readFrom_ != json) {
        // Replaces the whole cached setup, so references and pointers taken from the earlier one,
        // including the list AnimationEventsRef gave, must not be used afterwards.
        setup_ = SkeletonSetup::Parse(json);
        readFrom_ = json;
    }
    return *setup_;
}

std::shared_ptr<const Sprite> SkeletonData::FindPart(std::string_view name) const {
    for (const auto& part : parts) {
        // Null entries are skipped; of parts sharing a name the first wins.
        if (part && part->name == name) {
            return part;
        }
    }
    return nullptr;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& animation : setup().animations) {
        names.push_back(animation.name);
    }
    return names;
}

std::vector<std::string> SkeletonData::SkinNames() const { return setup().skinNames; }

bool SkeletonData::HasAnimation(const std::string& name) const { return setup().FindAnimation(name) != nullptr; }

float SkeletonData::AnimationDuration(const std::string& name) const {
    const SkeletonSetup::Animation* animation = setup().FindAnimation(name);
    return animation != nullptr ? animation->duration : -1.0f;
}

std::vector<SkeletonData::Event> SkeletonData::AnimationEvents(const std::string& name) const {
    return AnimationEventsRef(name);
}

const std::vector<SkeletonData::Event>& SkeletonData::AnimationEventsRef(const std::string& name) const {
    // Outlives the call, so an unknown name can still be answered by reference.
    static const std::vector<Event> none;
    const SkeletonSetup::Animation* animation = setup().FindAnimation(name);
    return animation != nullptr ? animation->events : none;
}

}  // namespace engine

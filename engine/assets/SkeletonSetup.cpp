/*
 * Turns exported skeleton JSON into records linked by index, and looks records up by name. Parse
 * reads bones, slots, skins and animations in that order because later stages resolve names
 * against lists filled earlier: slots and animations need the bones, skins need the slots. A name
 * without a match becomes -1 or its entry is dropped, so a stored index is either -1 or valid for
 * its list. Missing or unusable numbers take fallbacks instead of failing the read.
 */
#include "engine/assets/SkeletonSetup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/JSONNode.h"

namespace engine {

namespace {

// Keeps infinities and NaN out of the records: a value that is not a number, or is not finite once
// read as a float, gives the fallback.
float FiniteNumber(const JSONNode& node, std::string_view key, float fallback) {
    const JSONNode value = node[key];
    if (!value.IsNumber()) {
        return fallback;
    }
    const float read = value.AsFloat();
    return std::isfinite(read) ? read : fallback;
}

// A value of another type reads like a missing one, as empty text, which the callers take to mean
// "not given".
std::string Text(const JSONNode& node, std::string_view key) {
    const JSONNode value = node[key];
    return value.IsString() ? value.Value() : std::string();
}

// Reads two characters from at without checking the length, so the caller must make sure both
// exist. "c8" gives 12 * 16 + 8 = 200; a character that is not a hex digit gives nothing.
std::optional<int> HexByte(std::string_view text, std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

// "rrggbb" or "rrggbbaa"; anything else is white.
Color ReadColor(const std::string& text) {
    Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Admitting only these two lengths keeps the pairs whole and within the four channels.
    if (text.size() != 6 && text.size() != 8) {
        return white;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // "ff8000" gives 1, 128 / 255 (about 0.5) and 0, and the untouched fourth channel leaves alpha
    // at 1. One bad pair turns the whole colour white, not just its channel.
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        const std::optional<int> byte = HexByte(text, i * 2);
        if (!byte) {
            return white;
        }
        channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

SkeletonSetup::Region ReadRegion(const std::string& attachmentName, const JSONNode& node) {
    SkeletonSetup::Region region;
    region.picture = Text(node, "path");
    // An empty "path" or "name" counts as missing, so the search moves on to the next source.
    if (region.picture.empty()) {
        region.picture = Text(node, "name");
    }
    if (region.picture.empty()) {
        region.picture = attachmentName;
    }
    region.x = FiniteNumber(node, "x", 0.0f);
    region.y = FiniteNumber(node, "y", 0.0f);
    region.rotation = FiniteNumber(node, "rotation", 0.0f);
    region.scaleX = FiniteNumber(node, "scaleX", 1.0f);
    region.scaleY = FiniteNumber(node, "scaleY", 1.0f);
    // A region with neither width nor height still becomes a piece when posed, but its four
    // corners fall on one point.
    region.width = FiniteNumber(node, "width", 0.0f);
    region.height = FiniteNumber(node, "height", 0.0f);
    return region;
}

void ReadSkin(SkeletonSetup& setup, std::string name, const JSONNode& slots) {
    SkeletonSetup::Skin skin;
    skin.name = std::move(name);
    // One map for each slot, empty ones included, so that a slot's index also finds its
    // attachments. This is why the slots must be complete before a skin is read.
    skin.attachments.resize(setup.slots.size());
    for (const auto& [slotName, attachments] : slots.Children()) {
        const int slot = setup.FindSlot(slotName);
        if (slot < 0) {
            continue;
        }
        for (const auto& [attachmentName, attachment] : attachments.Children()) {
            const std::string type = Text(attachment, "type");
            // An attachment without a "type" counts as a region.
            if (!attachment.IsObject() || (!type.empty() && type != "region")) {
                continue;
            }
            // emplace keeps the region already there if the same attachment name turns up again
            // for the slot.
            skin.attachments[static_cast<std::size_t>(slot)].emplace(attachmentName,
                                                                     ReadRegion(attachmentName, attachment));
        }
    }
    setup.skins.push_back(std::move(skin));
}

// A null second marks single-valued rotation keys and leaves b at 0. The fallback is the value
// that changes nothing when applied to the setup pose: 0 where keys are added, 1 where they
// multiply.
std::vector<SkeletonSetup::Key> ReadKeys(const JSONNode& keys, const char* first, const char* second,
                                         float fallback) {
    std::vector<SkeletonSetup::Key> out;
    for (const auto& [unused, key] : keys.Children()) {
        SkeletonSetup::Key k;
        // Negative times are moved to 0.
        k.time = std::max(0.0f, FiniteNumber(key, "time", 0.0f));
        if (second == nullptr) {
            // Rotation keys: "value" in newer exports, "angle" in older ones.
            k.a = key["value"].IsNumber() ? FiniteNumber(key, "value", fallback) : FiniteNumber(key, first, fallback);
        } else {
            k.a = FiniteNumber(key, first, fallback);
            k.b = FiniteNumber(key, second, fallback);
        }
        k.stepped = key["curve"].IsString() && key["curve"].Value() == "stepped";
        out.push_back(k);
    }
    // Sample relies on ascending times, and so does the reading of the last key's time in
    // ReadAnimation. The stable sort keeps keys with equal times in the data's order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

SkeletonSetup::Animation ReadAnimation(const SkeletonSetup& setup, std::string name, const JSONNode& node) {
    SkeletonSetup::Animation animation;
    animation.name = std::move(name);
    // Collects the latest key time over the bones that were found; timelines of unknown bones
    // don't lengthen the animation.
    float lastKey = 0.0f;
    for (const auto& [boneName, timelines] : node["bones"].Children()) {
        const int bone = setup.FindBone(boneName);
        if (bone < 0) {
            continue;
        }
        SkeletonSetup::BoneTimeline timeline;
        timeline.bone = bone;
        timeline.rotate = ReadKeys(timelines["rotate"], "angle", nullptr, 0.0f);
        timeline.translate = ReadKeys(timelines["translate"], "x", "y", 0.0f);
        timeline.scale = ReadKeys(timelines["scale"], "x", "y", 1.0f);
        for (const auto* keys : {&timeline.rotate, &timeline.translate, &timeline.scale}) {
            if (!keys->empty()) {
                lastKey = std::max(lastKey, keys->back().time);
            }
        }
        animation.bones.push_back(std::move(timeline));
    }
    const JSONNode duration = node["duration"];
    if (duration.IsNumber()) {
        const float seconds = duration.AsFloat();
        // A given duration that is zero, negative or not finite becomes 0 and does not fall back
        // to the keys. No duration is ever negative, which lets SkeletonData use -1 for an unknown
        // animation.
        animation.duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    } else {
        // Keys ending at 2.5 s give 2.5; an animation whose only keys sit at 0 gets 1 second, like
        // one without keys.
        animation.duration = lastKey > 0.0f ? lastKey : 1.0f;
    }
    for (const auto& [unused, event] : node["events"].Children()) {
        const float time = event["time"].IsNumber() ? event["time"].AsFloat() : 0.0f;
        // An event needs a text name and a finite time, otherwise it is dropped; one without a
        // numeric time happens at 0.
        if (event["name"].IsString() && std::isfinite(time)) {
            animation.events.push_back(SkeletonSetup::Event{event["name"].Value(), time});
        }
    }
    // Events at the same time stay in the order the data lists them.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return animation;
}

}  // namespace

SkeletonSetup SkeletonSetup::Parse(std::string_view json) {
    SkeletonSetup setup;
    const JSONNode root = JSONNode::Parse(json);
    if (!root.IsObject()) {
        return setup;
    }
    for (const auto& [unused, node] : root["bones"].Children()) {
        Bone bone;
        bone.name = Text(node, "name");
        const std::string parent = Text(node, "parent");
        // Only a bone listed before can be a parent: the order is the posing order.
        bone.parent = parent.empty() ? -1 : setup.FindBone(parent);
        bone.x = FiniteNumber(node, "x", 0.0f);
        bone.y = FiniteNumber(node, "y", 0.0f);
        bone.rotation = FiniteNumber(node, "rotation", 0.0f);
        bone.scaleX = FiniteNumber(node, "scaleX", 1.0f);
        bone.scaleY = FiniteNumber(node, "scaleY", 1.0f);
        bone.length = FiniteNumber(node, "length", 0.0f);
        // Added only after its parent was looked up, so a parent's index is below the bone's own.
        // SkeletonPose::At depends on this when it reads the parent's finished place.
        setup.bones.push_back(std::move(bone));
    }
    for (const auto& [unused, node] : root["slots"].Children()) {
        Slot slot;
        slot.name = Text(node, "name");
        slot.bone = setup.FindBone(Text(node, "bone"));
        slot.attachment = Text(node, "attachment");
        slot.color = ReadColor(Text(node, "color"));
        setup.slots.push_back(std::move(slot));
    }
    const JSONNode skins = root["skins"];
    if (skins.IsObject()) {
        for (const auto& [name, slots] : skins.Children()) {
            setup.skinNames.push_back(name);
            ReadSkin(setup, name, slots);
        }
    } else {
        for (const auto& [unused, skin] : skins.Children()) {
            // In the array form a record without a text name is left out of both skinNames and
            // skins.
            if (skin["name"].IsString()) {
                setup.skinNames.push_back(skin["name"].Value());
                ReadSkin(setup, skin["name"].Value(), skin["attachments"]);
            }
        }
    }
    const JSONNode animations = root["animations"];
    if (animations.IsObject()) {
        for (const auto& [name, node] : animations.Children()) {
            setup.animations.push_back(ReadAnimation(setup, name, node));
        }
    }
    return setup;
}

// The pointer leads into the animations list, so it lasts only as long as this setup and that list
// stay unchanged.
const SkeletonSetup::Animation* SkeletonSetup::FindAnimation(std::string_view name) const {
    for (const Animation& animation : animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

const SkeletonSetup::Skin* SkeletonSetup::FindSkin(std::string_view name) const {
    for (const Skin& skin : skins) {
        if (skin.name == name) {
            return &skin;
        }
    }
    return nullptr;
}

// The first match wins when names repeat. During Parse it sees only the bones read so far.
int SkeletonSetup::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonSetup::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SkeletonSetup::Region* SkeletonSetup::FindRegion(std::string_view skin, int slot,
                                                       std::string_view attachment) const {
    // An empty attachment name means the slot shows nothing, so the default skin isn't tried
    // either.
    if (slot < 0 || attachment.empty()) {
        return nullptr;
    }
    // The named skin is tried first, then "default", once only if that was the name asked for. If
    // "red" holds a hat for a slot but no body, asking for the body gives the default skin's; an
    // unknown skin name goes straight to the default.
    for (const Skin* in : {FindSkin(skin), skin == "default" ? nullptr : FindSkin("default")}) {
        if (in == nullptr || static_cast<std::size_t>(slot) >= in->attachments.size()) {
            continue;
        }
        const auto& named = in->attachments[static_cast<std::size_t>(slot)];
        // The map's std::less<> comparison allows a lookup by string_view without building a
        // string.
        if (const auto it = named.find(attachment); it != named.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace engine

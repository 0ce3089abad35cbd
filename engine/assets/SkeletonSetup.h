#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// The exported skeleton JSON read once into typed records: the subset of the
// usual 2D-skeleton export that the players pose and draw.
//
// - "bones": [{"name", "parent", "x", "y", "rotation" (degrees,
//   anticlockwise), "scaleX", "scaleY", "length"}], parents before children.
// - "slots": [{"name", "bone", "attachment", "color" ("rrggbb" or
//   "rrggbbaa")}], in draw order.
// - "skins": {skin: {slot: {attachment: region}}} or
//   [{"name", "attachments": {slot: {attachment: region}}}]; a region is
//   {"path" or "name" (the picture, else the attachment's own name), "x",
//   "y", "rotation", "width", "height", "scaleX", "scaleY"}. Attachments of
//   another "type" (meshes, bounding boxes) are not drawn.
// - "animations": {name: {"duration", "events": [{"name", "time"}],
//   "bones": {bone: {"rotate": [{"time", "value" or "angle"}],
//   "translate": [{"time", "x", "y"}], "scale": [{"time", "x", "y"}]}}}}. A
//   key's "curve": "stepped" holds its value to the next key; any other
//   curve is taken as linear. Without a "duration" an animation lasts to its
//   last key, or 1 second when it has none.
//
// Missing numbers take the setup defaults (0, scale 1); a bone or slot that
// names an unknown bone, and a bone named after its own descendants, hangs
// from the root. Text that is not JSON reads as an empty skeleton.
class SkeletonSetup {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float length = 0.0f;
    };
    struct Slot {
        std::string name;
        int bone = -1;
        std::string attachment;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct Region {
        // The picture the attachment shows.
        std::string picture;
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Skin {
        std::string name;
        // By slot index: the slot's attachments by name.
        std::vector<std::map<std::string, Region, std::less<>>> attachments;
    };
    struct Key {
        float time = 0.0f;
        float a = 0.0f;
        float b = 0.0f;
        bool stepped = false;
    };
    struct BoneTimeline {
        int bone = -1;
        std::vector<Key> rotate;
        std::vector<Key> translate;
        std::vector<Key> scale;
    };
    struct Event {
        std::string name;
        float time = 0.0f;
    };
    struct Animation {
        std::string name;
        float duration = 1.0f;
        // By time.
        std::vector<Event> events;
        std::vector<BoneTimeline> bones;
    };

    static SkeletonSetup Parse(std::string_view json);

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    // In the data's order.
    std::vector<Animation> animations;
    // The skin names as the data lists them, including ones that hold no
    // attachments (an array of {"name"} records or an object's keys).
    std::vector<std::string> skinNames;

    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    // The region the slot shows under that attachment name in the skin, else
    // in the skin "default"; null when neither has it.
    const Region* FindRegion(std::string_view skin, int slot, std::string_view attachment) const;
};

}  // namespace engine

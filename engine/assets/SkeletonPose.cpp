/*
 * Computes bone places and picture quads for one moment of an animation. At copies the setup pose
 * into one local record per bone, overwrites those with sampled keys, composes each bone with its
 * parent's place, and then places the slots' regions on their bones. Compose serves both bones and
 * regions, so a region behaves like a child of its slot's bone.
 */
#include "engine/assets/SkeletonPose.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct Local {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// The keys' value at the time: (a, b), or nothing before the first key.
bool Sample(const std::vector<SkeletonSetup::Key>& keys, float time, float& a, float& b) {
    if (keys.empty() || time < keys.front().time) {
        return false;
    }
    // Times at or past the last key end here, which leaves the search below a following key to
    // interpolate towards.
    if (time >= keys.back().time) {
        a = keys.back().a;
        b = keys.back().b;
        return true;
    }
    std::size_t i = 0;
    // Where several keys share a time, the search moves on to the last of them.
    while (i + 1 < keys.size() && keys[i + 1].time <= time) {
        ++i;
    }
    const SkeletonSetup::Key& from = keys[i];
    const SkeletonSetup::Key& to = keys[i + 1];
    const float span = to.time - from.time;
    if (from.stepped || !(span > 0.0f)) {
        a = from.a;
        b = from.b;
        return true;
    }
    // With keys of 10 at 1 s and 30 at 3 s, time 1.5 gives k = 0.25 and a = 15.
    const float k = (time - from.time) / span;
    a = from.a + (to.a - from.a) * k;
    b = from.b + (to.b - from.b) * k;
    return true;
}

// Scale applies first, then rotation, then the offset, and the parent's map last. With rotation 90
// and scaleX 2, la is about 0 and lc is 2, so the local point (1, 0) lands at (0, 2) from the
// offset.
SkeletonPose::Place Compose(const SkeletonPose::Place& parent, float x, float y, float rotation, float scaleX,
                            float scaleY) {
    const float r = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cos = std::cos(r);
    const float sin = std::sin(r);
    const float la = cos * scaleX;
    const float lb = -sin * scaleY;
    const float lc = sin * scaleX;
    const float ld = cos * scaleY;
    SkeletonPose::Place out;
    out.a = parent.a * la + parent.b * lc;
    out.b = parent.a * lb + parent.b * ld;
    out.c = parent.c * la + parent.d * lc;
    out.d = parent.c * lb + parent.d * ld;
    out.x = parent.a * x + parent.b * y + parent.x;
    out.y = parent.c * x + parent.d * y + parent.y;
    return out;
}

}  // namespace

SkeletonPose SkeletonPose::At(const SkeletonSetup& setup, std::string_view animation, float time,
                              std::string_view skin) {
    std::vector<Local> locals;
    locals.reserve(setup.bones.size());
    for (const SkeletonSetup::Bone& bone : setup.bones) {
        locals.push_back(Local{bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY});
    }
    if (const SkeletonSetup::Animation* playing = animation.empty() ? nullptr : setup.FindAnimation(animation)) {
        for (const SkeletonSetup::BoneTimeline& timeline : playing->bones) {
            // The index needs no check: ReadAnimation drops timelines whose bone it can't find,
            // and locals has one entry per bone in the same order.
            Local& local = locals[static_cast<std::size_t>(timeline.bone)];
            const SkeletonSetup::Bone& bone = setup.bones[static_cast<std::size_t>(timeline.bone)];
            float a = 0.0f;
            float b = 0.0f;
            // Keys combine with the setup bone, not with the local value, and a false result
            // leaves the setup value standing. A setup rotation of 30 with a key of 15 gives 45; a
            // setup scale of 2 with a key of 0.5 gives 1.
            if (Sample(timeline.rotate, time, a, b)) {
                local.rotation = bone.rotation + a;
            }
            if (Sample(timeline.translate, time, a, b)) {
                local.x = bone.x + a;
                local.y = bone.y + b;
            }
            if (Sample(timeline.scale, time, a, b)) {
                local.scaleX = bone.scaleX * a;
                local.scaleY = bone.scaleY * b;
            }
        }
    }
    SkeletonPose pose;
    pose.bones.reserve(setup.bones.size());
    for (std::size_t i = 0; i < setup.bones.size(); ++i) {
        const int parent = setup.bones[i].parent;
        const Place root;
        // Parents come first (the setup only links a bone to one listed before it).
        const Place& above = parent >= 0 ? pose.bones[static_cast<std::size_t>(parent)] : root;
        const Local& l = locals[i];
        pose.bones.push_back(Compose(above, l.x, l.y, l.rotation, l.scaleX, l.scaleY));
    }
    for (std::size_t s = 0; s < setup.slots.size(); ++s) {
        const SkeletonSetup::Slot& slot = setup.slots[s];
        if (slot.bone < 0) {
            continue;
        }
        // Null also when the slot names no attachment, so such a slot adds no piece.
        const SkeletonSetup::Region* region = setup.FindRegion(skin, static_cast<int>(s), slot.attachment);
        if (region == nullptr) {
            continue;
        }
        const Place place = Compose(pose.bones[static_cast<std::size_t>(slot.bone)], region->x, region->y,
                                    region->rotation, region->scaleX, region->scaleY);
        // The picture is centred on the region's place: a width of 40 and height of 20 put the
        // corners at 20 and 10 either side.
        const float hw = region->width * 0.5f;
        const float hh = region->height * 0.5f;
        Piece piece;
        piece.slot = static_cast<int>(s);
        // Points into the setup, which must stay alive and unchanged while the pose is in use.
        piece.region = region;
        piece.corners = {place.Apply({-hw, -hh}), place.Apply({-hw, hh}), place.Apply({hw, hh}),
                         place.Apply({hw, -hh})};
        piece.color = slot.color;
        pose.pieces.push_back(piece);
    }
    return pose;
}

}  // namespace engine

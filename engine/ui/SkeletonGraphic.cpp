/*
 * Plays a skeleton animation and turns its current pose into textured quads. Initialize resets the
 * playback state and applies the initial skin and starting animation, Update advances the track
 * time and marks the mesh dirty, and OnPopulateMesh poses the skeleton at that time and writes one
 * quad and one texture for each piece whose picture is found. The valid_ flag gates all three
 * steps after Initialize: setting an animation, advancing and drawing.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SkeletonPose.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/ColorUtility.h"

namespace engine {

namespace {

bool HasName(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> SkeletonGraphic::AnimationNames(const SkeletonData& data) { return data.AnimationNames(); }

std::vector<std::string> SkeletonGraphic::SkinNames(const SkeletonData& data) { return data.SkinNames(); }

float SkeletonGraphic::AnimationDuration(const SkeletonData& data, const std::string& name) {
    return data.AnimationDuration(name);
}

bool SkeletonGraphic::HasAnimation(const std::string& name) const {
    return data_ && data_->HasAnimation(name);
}

Event<const SkeletonGraphic&, const std::string&>& SkeletonGraphic::MissingPart() {
    // One event shared by every SkeletonGraphic, created on first use; the sender is passed along
    // so that listeners can tell them apart.
    static Event<const SkeletonGraphic&, const std::string&> missing;
    return missing;
}

void SkeletonGraphic::SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
    if (data != data_) {
        data_ = std::move(data);
        // Names were reported against the old data, so the new data may report them afresh. The
        // running animation and its duration are left alone here.
        reportedMissing_.clear();
        SetVerticesDirty();
    }
}

// An infinite or NaN scale would spoil the track time for good, so it becomes 0, which holds the
// pose.
void SkeletonGraphic::SetTimeScale(float scale) { timeScale_ = std::isfinite(scale) ? scale : 0.0f; }

// Resets what is playing but not the initial skin or starting animation, which Initialize reads
// right after calling this.
void SkeletonGraphic::Clear() {
    valid_ = false;
    animation_.clear();
    skin_.clear();
    loop_ = false;
    trackTime_ = 0.0f;
    duration_ = 0.0f;
    complete_ = false;
    SetVerticesDirty();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    // Counts every call, including those that return early.
    ++initializeCount_;
    if (valid_ && !overwrite) {
        return;
    }
    // Runs before the data check, so overwriting without data leaves the graphic invalid and
    // empty.
    Clear();
    if (!data_) {
        return;
    }
    // Must be set before SetAnimation below, which refuses while the graphic is not valid.
    valid_ = true;
    // Data that lists no skins takes the asked one on trust.
    const std::vector<std::string> skins = SkinNames(*data_);
    // A name missing from a non-empty list falls back to "default", as does an empty name.
    skin_ = !initialSkin_.empty() && (skins.empty() || HasName(skins, initialSkin_)) ? initialSkin_ : "default";
    if (!startingAnimation_.empty()) {
        SetAnimation(startingAnimation_, startingLoop_);
    }
}

bool SkeletonGraphic::SetAnimation(const std::string& name, bool loop) {
    if (!valid_ || !data_) {
        return false;
    }
    const float duration = AnimationDuration(*data_, name);
    // A negative duration marks a name that cannot be played; the current animation then runs on
    // untouched. Zero is accepted.
    if (duration < 0.0f) {
        return false;
    }
    animation_ = name;
    loop_ = loop;
    duration_ = duration;
    trackTime_ = 0.0f;
    complete_ = false;
    SetVerticesDirty();
    return true;
}

void SkeletonGraphic::Update() {
    if (!valid_ || freeze_ || animation_.empty() || complete_) {
        return;
    }
    const float before = trackTime_;
    trackTime_ += static_cast<float>(Time::deltaTime()) * timeScale_;
    // A negative time scale plays backwards and stops at the start; it does not wrap to the end,
    // even when looping.
    if (trackTime_ < 0.0f) {
        trackTime_ = 0.0f;
    }
    if (trackTime_ >= duration_) {
        if (loop_ && duration_ > 0.0f) {
            // The overshoot is carried into the next round: with a duration of 2, a time of 2.2
            // becomes 0.2. A looping animation of zero length takes the other branch, since fmod
            // by 0 gives NaN.
            trackTime_ = std::fmod(trackTime_, duration_);
        } else {
            trackTime_ = duration_;
            complete_ = true;
        }
    }
    if (trackTime_ != before) {
        SetVerticesDirty();
    }
}

void SkeletonGraphic::OnPopulateMesh(std::vector<UIVertex>& triangles) {
    triangles.clear();
    // Cleared with the triangles because the two lists run in step, one texture for each quad in
    // drawing order.
    quadTextures_.clear();
    if (!valid_ || !data_) {
        return;
    }
    const SkeletonSetup& setup = data_->setup();
    if (setup.slots.empty()) {
        return;
    }
    // A MissingPart listener may destroy this object, so the reference is tested after the event
    // before any member is touched again.
    const Ref<SkeletonGraphic> self(this);
    const SkeletonPose pose = SkeletonPose::At(setup, animation_, trackTime_, skin_);
    const Color tint = color();
    for (const SkeletonPose::Piece& piece : pose.pieces) {
        const std::string& picture = piece.region->picture;
        const std::shared_ptr<const Sprite> part = data_->FindPart(picture);
        if (!part) {
            // The mesh is rebuilt often, so each missing picture is reported once. It is recorded
            // before the event goes out, and the other pieces are still drawn.
            if (!HasName(reportedMissing_, picture)) {
                reportedMissing_.push_back(picture);
                MissingPart().Emit(*this, picture);
                if (!self) {
                    return;
                }
            }
            continue;
        }
        const Sprite::Rect uv = part->UvRect();
        const Color c = ColorUtility::Multiply(tint, piece.color);
        const auto at = [&](int corner, float u, float v) {
            const Vector2 p = piece.corners[static_cast<std::size_t>(corner)];
            return UIVertex{Vector3{p.x, p.y, 0.0f}, c, Vector2{u, v}};
        };
        // Corners 0 to 3 pair with the picture's (u, v) low-low, low-high, high-high and high-low;
        // another order would twist or flip it.
        const UIVertex corners[4] = {at(0, uv.x, uv.y), at(1, uv.x, uv.y + uv.height),
                                     at(2, uv.x + uv.width, uv.y + uv.height), at(3, uv.x + uv.width, uv.y)};
        AddQuad(triangles, corners);
        quadTextures_.push_back(part->texture);
    }
}

}  // namespace engine

#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/JSONNode.h"

namespace engine {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> SkeletonGraphic::AnimationNames(const SkeletonData& data) { return data.AnimationNames(); }

std::vector<std::string> SkeletonGraphic::SkinNames(const SkeletonData& data) { return data.SkinNames(); }

float SkeletonGraphic::AnimationDuration(const SkeletonData& data, const std::string& name) {
    return data.AnimationDuration(name);
}

bool SkeletonGraphic::HasAnimation(const std::string& name) const {
    return data_ && Contains(AnimationNames(*data_), name);
}

void SkeletonGraphic::SetTimeScale(float scale) { timeScale_ = std::isfinite(scale) ? scale : 0.0f; }

void SkeletonGraphic::Clear() {
    valid_ = false;
    animation_.clear();
    skin_.clear();
    loop_ = false;
    trackTime_ = 0.0f;
    duration_ = 0.0f;
    complete_ = false;
}

void SkeletonGraphic::Initialize(bool overwrite) {
    ++initializeCount_;
    if (valid_ && !overwrite) {
        return;
    }
    Clear();
    if (!data_) {
        return;
    }
    valid_ = true;
    // Data that lists no skins takes the asked one on trust.
    const std::vector<std::string> skins = SkinNames(*data_);
    skin_ = !initialSkin_.empty() && (skins.empty() || Contains(skins, initialSkin_)) ? initialSkin_ : "default";
    if (!startingAnimation_.empty()) {
        SetAnimation(startingAnimation_, startingLoop_);
    }
}

bool SkeletonGraphic::SetAnimation(const std::string& name, bool loop) {
    if (!valid_ || !data_) {
        return false;
    }
    const float duration = AnimationDuration(*data_, name);
    if (duration < 0.0f) {
        return false;
    }
    animation_ = name;
    loop_ = loop;
    duration_ = duration;
    trackTime_ = 0.0f;
    complete_ = false;
    return true;
}

void SkeletonGraphic::Update() {
    if (!valid_ || freeze_ || animation_.empty() || complete_) {
        return;
    }
    trackTime_ += static_cast<float>(Time::deltaTime()) * timeScale_;
    if (trackTime_ < 0.0f) {
        trackTime_ = 0.0f;
    }
    if (trackTime_ >= duration_) {
        if (loop_ && duration_ > 0.0f) {
            trackTime_ = std::fmod(trackTime_, duration_);
        } else {
            trackTime_ = duration_;
            complete_ = true;
        }
    }
}

void SkeletonGraphic::OnPopulateMesh(std::vector<UIVertex>& triangles) { triangles.clear(); }

}  // namespace engine

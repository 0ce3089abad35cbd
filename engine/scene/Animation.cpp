#include "engine/scene/Animation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (clips_.empty()) {
        clip_ = name;
    }
    clips_[name] = std::move(clip);
}

float Animation::LengthOf(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second ? it->second->length : 0.0f;
}

bool Animation::Play(const std::string& name) {
    if (!HasClip(name)) {
        return false;
    }
    playing_ = name;
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_.clear();
    time_ = 0.0f;
}

void Animation::Sample(const std::string& name, float time) {
    if (HasClip(name)) {
        sampled_ = name;
        sampledTime_ = time;
    }
}

void Animation::Update() {
    if (playing_.empty()) {
        return;
    }
    time_ += static_cast<float>(Time::deltaTime());
    const float length = LengthOf(playing_);
    if (time_ < length) {
        return;
    }
    if (wrapMode_ == WrapMode::Loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace engine

/*
 * Plays named clips one at a time by moving a clock on and handing the time to a sampler that
 * writes the pose. Clips go in through Put, which keeps one entry per name, and the lookups search
 * that list by name. Play sets the current clip and its time and poses it through Started, which
 * also asks for updates; Update then advances the time, wraps or ends the clip, and poses it
 * again. A single sampler is shared by playing and by one-off sampling, so it is bound again when
 * the clip asset changes.
 */
#include "engine/scene/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

// A replaced entry keeps its layer and its old asset, so both callers set or reset the asset
// afterwards. The reference points into clips_ and holds only until the next clip is added.
Animation::ClipEntry& Animation::Put(std::string name, float length, WrapMode wrap) {
    // Written as a negated comparison so that NaN also becomes 0, along with negative and infinite
    // lengths.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        length = 0.0f;
    }
    for (ClipEntry& entry : clips_) {
        if (entry.name == name) {
            entry.length = length;
            entry.wrap = wrap;
            return entry;
        }
    }
    return clips_.emplace_back(ClipEntry{std::move(name), length, wrap, 0, nullptr});
}

void Animation::AddClip(std::string name, float length, WrapMode wrap) {
    Put(std::move(name), length, wrap).asset.reset();
}

void Animation::AddClip(const std::shared_ptr<const AnimationClip>& clip, std::string name) {
    AddClip(std::move(name), clip, wrapMode_);
}

void Animation::AddClip(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrap) {
    // A missing clip asset still names a clip, one that ends at once.
    const float length = clip ? clip->length : 0.0f;
    Put(std::move(name), length, wrap).asset = std::move(clip);
}

void Animation::ApplyPose(const ClipEntry& entry, float time) {
    if (!entry.asset || !entry.asset->hasCurves() || IsDestroyed()) {
        return;
    }
    // Compares assets, not names: two entries that share one asset also share the binding.
    if (sampler_.clip() != entry.asset.get()) {
        sampler_.Bind(gameObject(), entry.asset);
    }
    sampler_.Apply(AnimationSampler::ClipTime(entry.length, entry.wrap == WrapMode::Loop, time));
}

// Asks for updates again, since Update gives them up when nothing plays, and poses at time_
// without waiting for the next frame.
void Animation::Started() {
    if (!IsDestroyed()) {
        SetUpdateWanted(true);
    }
    if (const ClipEntry* entry = Find(current_)) {
        ApplyPose(*entry, time_);
    }
}

void Animation::SetWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (ClipEntry& entry : clips_) {
        entry.wrap = mode;
    }
}

const std::string& Animation::playingClip() const {
    static const std::string none;
    return playing_ ? current_ : none;
}

void Animation::Sample(const std::string& name, float time) {
    sampled_ = name;
    sampledTime_ = std::isfinite(time) && time > 0.0f ? time : 0.0f;
    ++sampleCount_;
    if (const ClipEntry* entry = Find(name)) {
        ApplyPose(*entry, sampledTime_);
    }
}

const Animation::ClipEntry* Animation::Find(const std::string& name) const {
    for (const ClipEntry& entry : clips_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

float Animation::ClipLength(const std::string& name) const {
    const ClipEntry* clip = Find(name);
    return clip != nullptr ? clip->length : 0.0f;
}

bool Animation::HasClip(const std::string& name) const { return Find(name) != nullptr; }

const std::string& Animation::clip() const {
    static const std::string none;
    if (!default_.empty()) {
        return default_;
    }
    return clips_.empty() ? none : clips_.front().name;
}

void Animation::SetClip(std::string name) { default_ = std::move(name); }

bool Animation::Play() { return Play(clip()); }

bool Animation::Play(const std::string& name) {
    if (Find(name) == nullptr) {
        return false;
    }
    current_ = name;
    time_ = 0.0f;
    playing_ = true;
    ++playCount_;
    Started();
    return true;
}

bool Animation::PlayAt(const std::string& name, float seconds, int layer) {
    if (!Play(name)) {
        return false;
    }
    SetClipLayer(name, layer);
    const float length = GetClipLength(name);
    const float start = std::isfinite(seconds) && seconds > 0.0f ? std::min(seconds, length) : 0.0f;
    // Play has already posed the clip at 0, so a second pose is needed only for a later start.
    // With a length of 2, asking for 5 starts at 2.
    if (start != time_) {
        time_ = start;
        Started();
    }
    return true;
}

void Animation::Rewind() {
    time_ = 0.0f;
    ++rewindCount_;
}

void Animation::Rewind(const std::string& name) {
    if (name == current_) {
        Rewind();
    }
}

float Animation::GetClipLength(const std::string& name) const {
    const ClipEntry* entry = Find(name);
    return entry != nullptr ? entry->length : 0.0f;
}

int Animation::GetClipLayer(const std::string& name) const {
    const ClipEntry* entry = Find(name);
    return entry != nullptr ? entry->layer : 0;
}

void Animation::SetClipLayer(const std::string& name, int layer) {
    for (ClipEntry& entry : clips_) {
        if (entry.name == name) {
            entry.layer = layer;
        }
    }
}

// Leaves the last pose on the object; the next Update finds nothing playing and gives up its
// updates.
void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void Animation::SetTime(float seconds) { time_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

void Animation::Sample() {
    ++sampleCount_;
    if (const ClipEntry* entry = Find(current_)) {
        ApplyPose(*entry, time_);
    }
}

void Animation::Update() {
    const ClipEntry* entry = playing_ ? Find(current_) : nullptr;
    if (entry == nullptr) {
        // Nothing to play until the next Play.
        playing_ = false;
        SetUpdateWanted(false);
        return;
    }
    time_ += static_cast<float>(Time::deltaTime());
    // With a length of 2, a time of 1.9 and a delta of 0.3, a Loop clip goes on at 0.2 while a
    // Once clip is held at 2. A Loop clip of length 0 ends as well, because fmod by zero gives
    // NaN.
    if (time_ >= entry->length) {
        if (entry->wrap == WrapMode::Loop && entry->length > 0.0f) {
            time_ = std::fmod(time_, entry->length);
        } else {
            time_ = entry->length;
            playing_ = false;
            SetUpdateWanted(false);
        }
    }
    // Runs after the end is handled, so a Once clip that has just stopped still gets its final
    // pose.
    ApplyPose(*entry, time_);
}

}  // namespace engine

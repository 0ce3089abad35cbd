#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The simple clip player: named clips, one playing at a time, advanced by
// game time each frame while the component is enabled. A clip that plays
// Once stops at its end; Loop wraps around. The curves themselves are the
// clip's data; what this keeps is which clip plays, its time and the last
// pose sampled, so states that depend on them are observable headless.
class Animation : public Component {
public:
    enum class WrapMode { Once, Loop };

    Animation() = default;

    // A clip under `name` (a null clip counts as length 0). The first one
    // added is the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the clip from its beginning; false (nothing changes) for an
    // unknown name.
    bool Play(const std::string& name);
    // Plays the default clip; false without one.
    bool Play() { return Play(clip_); }
    const std::string& clip() const { return clip_; }
    void Stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& name) const { return !name.empty() && playing_ == name; }
    const std::string& playingClip() const { return playing_; }
    float time() const { return time_; }

    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Puts the clip's pose at `time` on the object once, without playing it.
    void Sample(const std::string& name, float time);
    const std::string& lastSampledClip() const { return sampled_; }
    float lastSampledTime() const { return sampledTime_; }

protected:
    void Update() override;

private:
    float LengthOf(const std::string& name) const;

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::string clip_;
    std::string playing_;
    float time_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::string sampled_;
    float sampledTime_ = 0.0f;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/scene/AnimationSampler.h"

namespace engine {

// The legacy clip player: named clips of known length, one playing at a
// time. A clip is its name, length, wrap mode and, when it came from a clip
// asset, that asset's curves; playing moves the clip's time on by the
// frame's scaled delta in Update and puts the clip's pose at that time on
// the object and the children its curves name. A Once clip stops at its end
// (its last pose stays); a Loop clip wraps. Starting a clip puts its first
// pose on at once, so no frame shows the object between clips.
//
// While nothing plays the player leaves the update stage; Play brings it
// back. A clip without curves only runs its clock.
class Animation : public Component {
public:
    enum class WrapMode { Once, Loop };

    Animation() = default;

    // Adds (or replaces) a clip under the name; a clip without a length
    // counts as one that ends at once.
    void AddClip(std::string name, float length, WrapMode wrap = WrapMode::Once);
    void AddClip(const std::shared_ptr<const AnimationClip>& clip, std::string name);
    // The clip asset under the name with the wrap given (its length and
    // curves from the asset; a missing asset ends at once and moves nothing).
    void AddClip(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrap);
    bool HasClip(const std::string& name) const;
    // The named clip's length in seconds; 0 for a clip it does not have.
    float ClipLength(const std::string& name) const;
    std::size_t clipCount() const { return clips_.size(); }

    // The default clip Play() starts: the first one added unless set.
    const std::string& clip() const;
    void SetClip(std::string name);

    // Starts the clip from time 0 (again, if it was playing). False, and
    // nothing changes, for a clip the player does not have.
    bool Play();
    bool Play(const std::string& name);
    // Starts the clip at `seconds` into it (clamped to its length) on the
    // layer, which becomes the clip's layer. False for an unknown clip.
    bool PlayAt(const std::string& name, float seconds, int layer);
    // Stops whatever plays; the time goes back to 0.
    void Stop();
    // Back to the start of the clip playing (or last played) without
    // stopping it; Rewind(name) only when that clip is the current one.
    void Rewind();
    void Rewind(const std::string& name);
    int rewindCount() const { return rewindCount_; }

    // The clip's length in seconds; 0 for a clip the player lacks.
    float GetClipLength(const std::string& name) const;
    // The layer the clip plays on (0 unless set).
    int GetClipLayer(const std::string& name) const;
    void SetClipLayer(const std::string& name, int layer);

    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    // The clip last started (kept after it stopped).
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    void SetTime(float seconds);
    // Puts the current clip's pose at the current time on at once (counted).
    void Sample();

    // The player's wrap mode: set, it goes to every clip it has and to those
    // added later from clip assets.
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);
    // The clip playing now; empty when none plays.
    const std::string& playingClip() const;
    // Puts the named clip's pose at `time` on the object once, without
    // playing it (counted like Sample()).
    void Sample(const std::string& name, float time);
    const std::string& lastSampledClip() const { return sampled_; }
    float lastSampledTime() const { return sampledTime_; }

    int playCount() const { return playCount_; }
    int sampleCount() const { return sampleCount_; }

protected:
    void Update() override;

private:
    struct ClipEntry {
        std::string name;
        float length = 0.0f;
        WrapMode wrap = WrapMode::Once;
        int layer = 0;
        std::shared_ptr<const AnimationClip> asset;
    };
    const ClipEntry* Find(const std::string& name) const;
    ClipEntry& Put(std::string name, float length, WrapMode wrap);
    // Puts the entry's pose at `time` on, binding its curves first when the
    // sampler holds another clip.
    void ApplyPose(const ClipEntry& entry, float time);
    void Started();

    AnimationSampler sampler_;
    std::vector<ClipEntry> clips_;
    std::string default_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    int playCount_ = 0;
    int sampleCount_ = 0;
    int rewindCount_ = 0;
    WrapMode wrapMode_ = WrapMode::Once;
    std::string sampled_;
    float sampledTime_ = 0.0f;
};

}  // namespace engine

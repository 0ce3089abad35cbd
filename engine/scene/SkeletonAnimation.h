#pragma once

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A skeletal figure in the world (the map's players of skeleton data; the
// interface has SkeletonGraphic). Headless it keeps what a skeletal runtime
// would: the data it was given, the skeleton built from it, and the
// animation state's tracks, of which the map uses track 0. Each frame the
// tracks advance by the frame's scaled delta times timeScale while the
// component is enabled; Advance moves them by hand (Advance(0) applies the
// pose without moving time, as owners do after a change). Crossing an
// event's time raises OnEvent; a non-looping animation reaching its end
// raises OnComplete once, a looping one at every loop. A figure with nothing
// to move (no skeleton, no track playing, every track at its end, no time
// scale) leaves the update stage until a change that can move it again (new
// data, a build, an animation put on, a time scale), which puts it back in
// the frame a poll would have moved it in.
class SkeletonAnimation : public Component {
public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float time = 0.0f;
        float duration = 0.0f;
        bool complete = false;
    };

    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return data_; }
    // Gives the data; the skeleton is built from it by Initialize.
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data);

    // Builds the skeleton from the data; with overwrite the previous skeleton
    // and animation state are discarded, without an already built skeleton
    // stays. No data: nothing is built. Counted.
    void Initialize(bool overwrite);
    bool valid() const { return valid_; }
    int initializeCount() const { return initializeCount_; }
    // The animation state without any track (the skeleton stays).
    void ClearState();
    bool hasAnimationState() const { return valid_; }

    // The skin a build starts in; a build takes it when the data lists it
    // (data that lists no skins takes it on trust), else "default".
    const std::string& initialSkinName() const { return initialSkin_; }
    void SetInitialSkinName(std::string skin) { initialSkin_ = std::move(skin); }
    // The skin the built skeleton wears; empty before a build.
    const std::string& skinName() const { return skin_; }
    // Dresses the built skeleton in a skin of the data. False, and nothing
    // changes, before a build or for a skin the data does not list.
    bool SetSkin(const std::string& name);

    // Whether the data has an animation of that name.
    bool FindAnimation(const std::string& name) const;
    // Puts the animation on the track from its start. False, and nothing
    // changes, before the skeleton is built or for a name the data lacks.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // The track's entry; null when it plays nothing.
    const TrackEntry* GetCurrent(int track) const;
    // Moves the track's animation to that time (its pose follows at the next
    // advance). False when the track plays nothing.
    bool SetTrackTime(int track, float time);

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // Moves every track on by seconds (times timeScale) and applies the pose.
    void Advance(float seconds);
    // Calls of Advance, by hand or by the frame (a figure at rest is not
    // advanced by the frame).
    int advanceCount() const { return advanceCount_; }

    Event<const std::string&> OnEvent;
    Event<const std::string&> OnComplete;

protected:
    void Update() override;

private:
    // Whether a frame's advance can move a track or raise an event.
    bool HasMotion() const;
    void UpdateWhileMoving();

    std::shared_ptr<const SkeletonData> data_;
    bool valid_ = false;
    int initializeCount_ = 0;
    int advanceCount_ = 0;
    float timeScale_ = 1.0f;
    std::vector<TrackEntry> tracks_;
    std::string initialSkin_;
    std::string skin_;
};

}  // namespace engine

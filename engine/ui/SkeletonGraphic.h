#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/Texture.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeletal figure drawn inside the interface canvas. It keeps what a
// skeletal runtime would: the data it was given, the starting animation,
// skin and loop it is initialised with, and one animation track whose time
// moves on by the frame's scaled delta times timeScale, unless the figure is
// frozen or has no valid skeleton. A non-looping animation stops at its end.
//
// Skeleton data is the exported JSON (SkeletonSetup says what is read of
// it). The mesh is the skeleton posed at the track's time (SkeletonPose):
// one quad per visible slot attachment in draw order, in the rect's local
// space with the skeleton's origin at the pivot (skeleton units are canvas
// units; the rect's scale applies as to any graphic), each tinted by the
// graphic's colour times its slot's. An attachment shows the part of the
// data named by its picture (SkeletonData::parts); one whose part is missing
// is left out and raised once per data on MissingPart. Data without bones
// or slots draws nothing. The mesh is built again only when the pose can
// have changed: the track's time moved, a new track, data or build.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() = default;

    static std::vector<std::string> AnimationNames(const SkeletonData& data);
    static std::vector<std::string> SkinNames(const SkeletonData& data);
    // The named animation's length in seconds; negative when there is none.
    static float AnimationDuration(const SkeletonData& data, const std::string& name);

    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return data_; }
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data);
    // The given data has an animation of that name.
    bool HasAnimation(const std::string& name) const;

    const std::string& startingAnimation() const { return startingAnimation_; }
    void SetStartingAnimation(std::string name) { startingAnimation_ = std::move(name); }
    bool startingLoop() const { return startingLoop_; }
    void SetStartingLoop(bool loop) { startingLoop_ = loop; }
    const std::string& initialSkinName() const { return initialSkin_; }
    void SetInitialSkinName(std::string skin) { initialSkin_ = std::move(skin); }
    // A frozen figure does not advance until its owner releases it.
    bool freeze() const { return freeze_; }
    void SetFreeze(bool value) { freeze_ = value; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Drops the built skeleton and the track; the data stays given.
    void Clear();
    // Builds the skeleton from the data: the skin is the initial skin when
    // the data has it (else "default"), the track the starting animation
    // (when the data has it) at time 0. Without overwrite an already built
    // skeleton is left as it is. Counted.
    void Initialize(bool overwrite);
    bool IsValid() const { return valid_; }
    int initializeCount() const { return initializeCount_; }

    // The animation track. False (and nothing changes) for an animation the
    // skeleton does not have or before it is built.
    bool SetAnimation(const std::string& name, bool loop);
    const std::string& currentAnimation() const { return animation_; }
    bool loop() const { return loop_; }
    const std::string& skin() const { return skin_; }
    float trackTime() const { return trackTime_; }
    // A non-looping animation reached its end.
    bool isComplete() const { return complete_; }

    // The texture of each quad of the current mesh, in mesh order.
    const std::vector<std::shared_ptr<const Texture>>& quadTextures() {
        (void)vertices();
        return quadTextures_;
    }
    // Raised when a mesh build leaves out an attachment whose picture the
    // data has no part for, once per name for each data given. The
    // listeners are the client's, so an engine reset leaves them.
    static Event<const SkeletonGraphic&, const std::string&>& MissingPart();

protected:
    void Update() override;
    // The posed figure; the graphic's own area stays hittable whatever it draws.
    void OnPopulateMesh(std::vector<UIVertex>& triangles) override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string startingAnimation_;
    bool startingLoop_ = false;
    std::string initialSkin_;
    bool freeze_ = false;
    float timeScale_ = 1.0f;

    bool valid_ = false;
    int initializeCount_ = 0;
    std::string animation_;
    bool loop_ = false;
    std::string skin_;
    float trackTime_ = 0.0f;
    float duration_ = 0.0f;
    bool complete_ = false;

    std::vector<std::shared_ptr<const Texture>> quadTextures_;
    // The part names already raised as missing for the data given.
    std::vector<std::string> reportedMissing_;
};

}  // namespace engine

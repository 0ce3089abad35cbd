#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/AnimationSampler.h"
#include "engine/scene/AnimatorController.h"

namespace engine {

// The state the animator is in on one layer.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    // Time in the state over the clip's length (0 without a clip).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 1.0f;
};

// Plays a controller: integer, boolean and trigger parameters addressed by
// ids hashed from their names (StringToHash), layers each in one state,
// transitions evaluated once per frame after every Update (so a parameter
// written in Update takes effect in the same frame), state times advanced by
// the frame's scaled delta times speed. After each evaluation every layer's
// state puts its clip's pose at the state's time on the object and the
// children the clip's curves name (wrapped for a looping clip, held at the
// end otherwise); a clip without curves moves nothing. A state whose speed
// times the animator's is below zero enters at its clip's end and plays it
// back to its start, where a once clip holds its first pose.
//
// Parameter writes are kept even for names the controller lacks (the value
// simply drives nothing), so writers never need to know the controller.
// A trigger stays set until a transition consumes it or it is reset.
//
// Culling: with CullCompletely the animator does not evaluate while none of
// the renderers on its object and below was seen by a camera in the last
// frame; AlwaysAnimate evaluates regardless.
//
// At rest: an animator whose every layer sits in a state no transition can
// leave until a parameter changes (each one's conditions fail whatever the
// time) and whose clip no longer moves anything (no curves, or a clip that
// does not loop and has reached its end, its last pose put on) has nothing
// to do in a frame but run its states' clocks, so it
// leaves the late-update stage and keeps those clocks by the frame time
// that passes, as the frames would have. A parameter that changes, a new
// controller, speed or culling mode, and enabling bring it back, in time for
// the same frame's evaluation. One with CullCompletely stays: whether its
// clocks run depends on each frame's view. Evaluations at rest are not run,
// so evaluationCount does not count them.
class Animator : public Component {
public:
    enum class CullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

    // The same name always gives the same id, in every run.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Installs the controller; every layer starts over in its default state
    // at the next evaluation.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    CullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(CullingMode mode);

    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    // -1 for a layer the controller lacks.
    int GetLayerIndex(std::string_view layerName) const;
    // The clip of the current state on the layer; empty when none.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    // Whether this frame's evaluation would be skipped for culling.
    bool IsCulled() const;
    // Evaluations run so far (for owners and tests watching culling).
    int evaluationCount() const { return evaluations_; }

    // One evaluation by `seconds` of state time, whatever the culling.
    void Evaluate(float seconds);

    // Whether it is at rest, out of the late-update stage (see above).
    bool atRest() const { return atRest_; }

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
    };
    using Compiled = AnimatorController::Compiled;
    void EnterState(std::size_t layerIndex, int stateIndex);
    bool ConditionsHold(const std::vector<Compiled::Condition>& conditions) const;
    void ConsumeTriggers(const std::vector<Compiled::Condition>& conditions);
    float StateLength(const AnimatorController::State& state) const;
    int ReadParameter(int id, bool& found) const;
    // Something that may let a transition fire, or that changes how its
    // clocks run, happened: back into the late-update stage.
    void Wake();
    // Frame time, scaled, up to the last frame whose evaluation it ran or
    // would have run at rest.
    double PassedClock() const;
    // The state time a layer has now, counting the frames passed at rest.
    float LayerTime(std::size_t layerIndex) const;
    // Moves the time passed at rest into the layers' clocks.
    void SettleRest();
    // Puts the clip's pose at the state time on; true when the pose can no
    // longer change with time (no curves, or a clip that ended: at its end,
    // or at its start when it runs backwards).
    bool SamplePose(std::size_t layerIndex, const std::shared_ptr<const AnimationClip>& clip, float time,
                    bool backwards);
    // Puts it to rest or wakes it after an evaluation.
    void FinishEvaluation(bool rest);

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<LayerState> layers_;
    // One per layer, bound to the clip of the layer's state.
    std::vector<AnimationSampler> samplers_;
    bool needsRestart_ = true;
    float speed_ = 1.0f;
    CullingMode cullingMode_ = CullingMode::AlwaysAnimate;
    std::map<int, int> ints_;
    std::map<int, bool> bools_;
    std::map<int, bool> triggers_;
    int evaluations_ = 0;
    bool atRest_ = false;
    // The frame clock up to which the layers' times count while at rest.
    double restSince_ = 0.0;
    // Set by anything that wakes it; an evaluation it happens during does
    // not put it to rest.
    bool woken_ = false;
};

}  // namespace engine

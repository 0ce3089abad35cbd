#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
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
// the frame's scaled delta times speed.
//
// Parameter writes are kept even for names the controller lacks (the value
// simply drives nothing), so writers never need to know the controller.
// A trigger stays set until a transition consumes it or it is reset.
//
// Culling: with CullCompletely the animator does not evaluate while none of
// the renderers on its object and below was seen by a camera in the last
// frame; AlwaysAnimate evaluates regardless.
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
    void SetSpeed(float speed) { speed_ = speed; }
    CullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(CullingMode mode) { cullingMode_ = mode; }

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

protected:
    void LateUpdate() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
    };
    void EnterState(std::size_t layerIndex, int stateIndex);
    static bool HasTrigger(const AnimatorController& controller,
                           const std::vector<AnimatorController::Condition>& conditions);
    bool ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions);
    float StateLength(const AnimatorController::State& state) const;
    int ReadParameter(int id, bool& found) const;

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<LayerState> layers_;
    bool needsRestart_ = true;
    float speed_ = 1.0f;
    CullingMode cullingMode_ = CullingMode::AlwaysAnimate;
    std::map<int, int> ints_;
    std::map<int, bool> bools_;
    std::map<int, bool> triggers_;
    int evaluations_ = 0;
};

}  // namespace engine

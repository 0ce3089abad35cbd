#include "engine/scene/AnimatorController.h"

#include "engine/scene/Animator.h"

namespace engine {

std::vector<std::shared_ptr<const AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> result;
    for (const auto& clip : controller().clips()) {
        if (auto resolved = ResolveClip(clip->name)) {
            result.push_back(std::move(resolved));
        }
    }
    return result;
}

std::shared_ptr<const AnimationClip> AnimatorController::ResolveClip(const std::string& slot) const {
    for (const auto& clip : clips_) {
        if (clip->name == slot) {
            return clip;
        }
    }
    return nullptr;
}

AnimatorController& AnimatorController::AddParameter(Parameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->length = length;
    clip->isLooping = loop;
    return AddClip(std::move(clip));
}

AnimatorController& AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        clips_.push_back(std::move(clip));
    }
    return *this;
}

AnimatorController::Layer& AnimatorController::AddLayer(std::string name) {
    layers_.push_back(Layer{std::move(name), {}, {}, {}});
    return layers_.back();
}

const AnimatorController::Parameter* AnimatorController::FindParameter(int id) const {
    for (const Parameter& parameter : parameters_) {
        if (Animator::StringToHash(parameter.name) == id) {
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace engine

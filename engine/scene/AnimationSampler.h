#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Puts one clip's pose on an object and the children its curves name. The
// curves are bound once per clip (Bind): each path is looked up then, and a
// path that names no child is left out and reported once in this sampler's
// life, however often the clip is bound again. Apply then only writes the
// bound properties: a clip without curves costs nothing.
class AnimationSampler {
public:
    // Binds the clip's curves to `root`; a null clip unbinds.
    void Bind(GameObject& root, std::shared_ptr<const AnimationClip> clip);
    void Unbind();
    const AnimationClip* clip() const { return clip_.get(); }
    bool HasCurves() const { return !bindings_.empty(); }

    // The time in the clip a player's time stands for: wrapped into the
    // clip for a looping one, held at its end otherwise.
    static float ClipTime(float length, bool loop, float time);
    // Writes every bound curve's value at `time` (in the clip's own time).
    void Apply(float time) const;

private:
    struct Binding {
        const AnimationClip::Curve* curve = nullptr;
        Ref<GameObject> target;
    };
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Binding> bindings_;
    // "clip name/path" of every missing path reported so far.
    std::vector<std::string> reported_;
};

}  // namespace engine

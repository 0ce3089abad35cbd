#pragma once

namespace engine {

// A component whose colour alpha a clip's "color.a" curve may drive, for
// drawn things that live above the scene layer (the interface's graphics).
// Sprite renderers are driven directly.
class AnimationAlphaTarget {
public:
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~AnimationAlphaTarget() = default;
};

}  // namespace engine

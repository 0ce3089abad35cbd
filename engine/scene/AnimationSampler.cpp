/*
 * Turns a clip's curves into property writes on an object and its children. Bind resolves curve
 * paths to targets once and keeps the pairs; Apply evaluates those curves at a time and passes the
 * values to Write, which picks the component to change. ClipTime is separate and keeps no state:
 * callers use it to map their own running clock into the clip before calling Apply.
 */
#include "engine/scene/AnimationSampler.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/AnimationAlphaTarget.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Walks one name per slash: "body/arm" finds body under the root, then arm under body. An empty
// path gives the root itself, and empty parts are skipped, so "body//arm" finds the same child.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty()) {
            at = at->FindChild(name);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

void Write(GameObject& target, AnimationClip::Property property, float value) {
    using Property = AnimationClip::Property;
    switch (property) {
        case Property::Active: target.SetActive(value > 0.5f); return;
        case Property::ColorAlpha: {
            // A sprite renderer takes the alpha when there is one; the alpha target is asked only
            // without it.
            if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                sprite->SetAlpha(value);
            } else if (auto* graphic = target.GetComponent<AnimationAlphaTarget>()) {
                graphic->SetAlpha(value);
            }
            return;
        }
        case Property::ColorRed:
        case Property::ColorGreen:
        case Property::ColorBlue: {
            if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                Color color = sprite->color();
                (property == Property::ColorRed ? color.r : property == Property::ColorGreen ? color.g : color.b) = value;
                sprite->SetColor(color);
            }
            return;
        }
        // What is left needs a transform, which is fetched once below before the second switch.
        default: break;
    }
    Transform* transform = Transform::Of(target);
    if (transform == nullptr) {
        return;
    }
    switch (property) {
        case Property::LocalPositionX:
        case Property::LocalPositionY: {
            // Each curve drives one axis, so the vector is read, changed in one part and written
            // back; the other axes keep their values.
            Vector3 p = transform->localPosition();
            (property == Property::LocalPositionX ? p.x : p.y) = value;
            transform->SetLocalPosition(p);
            break;
        }
        case Property::LocalScaleX:
        case Property::LocalScaleY: {
            Vector3 s = transform->localScale();
            (property == Property::LocalScaleX ? s.x : s.y) = value;
            transform->SetLocalScale(s);
            break;
        }
        case Property::RotationZ: {
            Vector3 e = transform->localEulerAngles();
            e.z = value;
            transform->SetLocalEulerAngles(e);
            break;
        }
        default: break;
    }
}

// The switch holds each key's value until the next key: no blend between
// on and off.
float Stepped(const AnimationCurve& curve, float time) {
    // Needs at least one key, with keys in time order. With keys 1 at time 0 and 0 at time 2, a
    // time of 1.5 gives 1 and exactly 2 gives 0; a time before the first key gives the first key's
    // value.
    const auto& keys = curve.keys();
    float value = keys.front().value;
    for (const Keyframe& key : keys) {
        if (key.time > time) {
            break;
        }
        value = key.value;
    }
    return value;
}

}  // namespace

void AnimationSampler::Unbind() {
    clip_.reset();
    bindings_.clear();
}

void AnimationSampler::Bind(GameObject& root, std::shared_ptr<const AnimationClip> clip) {
    // Bindings hold raw pointers into the old clip's curves, so they go before the clip that keeps
    // those curves alive is let go.
    bindings_.clear();
    clip_ = std::move(clip);
    if (!clip_) {
        return;
    }
    for (const AnimationClip::Curve& curve : clip_->curves) {
        GameObject* target = FindPath(root, curve.path);
        if (target == nullptr) {
            std::string key = clip_->name + "/" + curve.path;
            if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
                Log::Warning("animation clip ", clip_->name, " on ", root.name(), ": no child at \"", curve.path,
                             "\"; its curve is left out");
                reported_.push_back(std::move(key));
            }
            continue;
        }
        bindings_.push_back(Binding{&curve, Ref<GameObject>(target)});
    }
}

float AnimationSampler::ClipTime(float length, bool loop, float time) {
    if (!(length > 0.0f) || !std::isfinite(time)) {
        return 0.0f;
    }
    // A looping clip played backwards goes round past its start as it
    // goes round past its end forwards.
    if (time < 0.0f && loop) {
        // With a length of 2, a time of -0.5 becomes 1.5. A time of -4 leaves no remainder and
        // would give 2, the length itself, so it becomes 0.
        const float wrapped = std::fmod(time, length) + length;
        return wrapped < length ? wrapped : 0.0f;
    }
    if (!(time > 0.0f)) {
        return 0.0f;
    }
    if (time < length) {
        return time;
    }
    // With a length of 2, a time of 5 gives 1 when looping and 2 when not.
    return loop ? std::fmod(time, length) : length;
}

void AnimationSampler::Apply(float time) const {
    for (const Binding& binding : bindings_) {
        // The target may have gone since Bind; its curve is then skipped and the others are still
        // written.
        if (GameObject* target = binding.target.Get()) {
            const AnimationClip::Curve& curve = *binding.curve;
            Write(*target, curve.property,
                  curve.property == AnimationClip::Property::Active ? Stepped(curve.curve, time)
                                                                    : curve.curve.Evaluate(time));
        }
    }
}

}  // namespace engine

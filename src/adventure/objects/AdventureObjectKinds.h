#pragma once

#include <memory>

#include "src/adventure/objects/AdventureObject.h"

namespace engine {
class AnimationClip;
class GameObject;
}

namespace Adventures {

// The object kind of every template type, in one table: the built-in
// blueprint of a type is an object carrying that kind, a sprite renderer,
// the glow animation and the states' fireflies, and the scene's own blueprints
// name the kinds by these component names.
class AdventureObjectKinds {
public:
    static constexpr const char* kGlowClip = "adventure_object_glow";
    // Adds the kind of the type to the object, with the glow animation when
    // the object has no animation of its own and a switched-off particle
    // child when it has no particle system; null (and nothing added) for a
    // type outside 0..17.
    static AdventureObject* AddKind(AdventureObject::Type type, engine::GameObject& object);
    // The built-in glow: the pictures' colour pulses between white and grey.
    static std::shared_ptr<const engine::AnimationClip> GlowClip();
    // The kind's component name ("AdventureObjectFree", ...); empty outside 0..17.
    static const char* ComponentName(AdventureObject::Type type);
    // Registers the kinds' component names for templates.
    static void Register();
};

}  // namespace Adventures

#pragma once

#include "src/adventure/objects/AdventureObject.h"

namespace engine {
class GameObject;
}

namespace Adventures {

// The object kind of every template type, in one table: the built-in
// blueprint of a type is an object carrying that kind and a sprite renderer,
// and the scene's own blueprints name the kinds by these component names.
class AdventureObjectKinds {
public:
    // Adds the kind of the type to the object; null for a type outside 0..17.
    static AdventureObject* AddKind(AdventureObject::Type type, engine::GameObject& object);
    // The kind's component name ("AdventureObjectFree", ...); empty outside 0..17.
    static const char* ComponentName(AdventureObject::Type type);
    // Registers the kinds' component names for templates.
    static void Register();
};

}  // namespace Adventures

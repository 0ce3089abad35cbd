#pragma once

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"

namespace engine {

class GameObject;

// Builds the object tree an ObjectTemplate describes. The template's JSON is
// one object per scene object:
//
//   {"name": "Canvas", "active": true, "tag": "Untagged",
//    "components": ["RectTransform", "Canvas"],
//    "children": [ {...}, ... ]}
//
// Every key may be missing: no name gives "GameObject", no "active" an
// active object. Components are named by the type names registered with
// ComponentTypes and added in the listed order; a name that is not
// registered adds nothing and is reported in the result's `unknown`, so data
// can never make code run that the game did not allow. The tree is built
// inactive and switched on at the end, so it wakes parents first with every
// component already in place.
class ObjectTemplateBuilder {
public:
    struct Result {
        GameObject* root = nullptr;
        // Component type names the template asked for and nobody registered.
        std::vector<std::string> unknown;
        // The template text was no JSON object.
        bool malformed = false;
    };
    // The tree as the last child of `parent` (a root of the active scene
    // when null).
    static Result Build(const ObjectTemplate& objectTemplate, GameObject* parent);
    static Result Build(const std::string& json, GameObject* parent);
};

}  // namespace engine

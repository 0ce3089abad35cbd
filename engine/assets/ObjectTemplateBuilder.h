#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class JSONNode;
class ObjectTemplatePlan;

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
//
// A node may also carry the values of its components, one block per kind:
//
//   {"name": "Coins", "components": ["RectTransform", "Image"],
//    "rect": {"anchorMin": [0, 1], "sizeDelta": [220, 64]},
//    "image": {"color": [0.16, 0.22, 0.36, 0.92]}}
//
// A block is handed to the reader registered under its key once the node's
// components are added and before its children are made. Readers only set
// values: a key no reader knows is passed over, a value of the wrong type is
// left out and reported in the result's `problems`, and nothing in a
// template ever names code to run.
class ObjectTemplateBuilder {
public:
    struct Result {
        GameObject* root = nullptr;
        // Component type names the template asked for and nobody registered.
        std::vector<std::string> unknown;
        // Values left out, each as "<object>: <block>.<key> <why>".
        std::vector<std::string> problems;
        // The template text was no JSON object.
        bool malformed = false;
    };

    // What a reader notes about a value it could not take.
    class Problems {
    public:
        Problems(std::vector<std::string>& into, std::string_view object, std::string_view block)
            : into_(into), object_(object), block_(block) {}
        void Add(std::string_view key, std::string_view why);

    private:
        std::vector<std::string>& into_;
        std::string_view object_;
        std::string_view block_;
    };
    using PropertyReader = void (*)(GameObject& object, const JSONNode& block, Problems& problems);
    // Registers the reader of a node's `block` key; a second registration of
    // the key replaces the first.
    static void RegisterProperties(std::string block, PropertyReader reader);
    // The reader of a block key; null when none is registered.
    static PropertyReader ReaderOf(std::string_view block);
    // Changes with every registration and reset.
    static std::uint64_t ReadersStamp();
    // Forgets every reader.
    static void ResetStaticParams();
    // A place a block writes as [x, y] or [x, y, z] (z 0 when left out);
    // none when the value is not one.
    static std::optional<Vector3> ReadPlace(const JSONNode& value);

    // The tree as the last child of `parent` (a root of the active scene
    // when null).
    static Result Build(const ObjectTemplate& objectTemplate, GameObject* parent);
    static Result Build(const std::string& json, GameObject* parent);
    // One node of parsed template data (an element of a list of nodes).
    static Result BuildParsed(const JSONNode& node, GameObject* parent);
    // A template read once and built many times (see ObjectTemplatePlan).
    static Result Build(const ObjectTemplatePlan& plan, GameObject* parent);
};

}  // namespace engine

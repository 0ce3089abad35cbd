/*
 * Turns template plans into live game objects. The Build overloads all end in the one taking a
 * plan, which has BuildNode create the whole tree switched off and then applies the active flags.
 * Block values go through function pointers kept by key in one table shared by the whole program,
 * whose stamp tells plans when to look their readers up again. Register readers before building: a
 * block whose key has none is dropped without a report.
 */
#include "engine/assets/ObjectTemplateBuilder.h"

#include "engine/assets/ObjectTemplatePlan.h"

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"

namespace engine {

namespace {

// An object beside the active flag its node asks for, held back until the whole tree exists.
struct Made {
    GameObject* object;
    bool active;
};

struct Readers {
    std::map<std::string, ObjectTemplateBuilder::PropertyReader, std::less<>> byBlock;
    // Counts every change, so a plan read before one reads its JSON again.
    std::uint64_t stamp = 1;
};

// The keys a node's blocks of values go by; the builder's own keys are no
// blocks.
Readers& TheReaders() {
    static Readers readers;
    return readers;
}

GameObject* BuildNode(const ObjectTemplatePlan::Node& node, GameObject* parent, std::vector<Made>& made,
                      ObjectTemplateBuilder::Result& result) {
    GameObject* object = parent != nullptr ? parent->CreateChild(node.name) : GameObject::Create(node.name);
    // Nothing is recorded and no children are made; for the root this leaves made empty.
    if (object == nullptr) {
        return nullptr;
    }
    object->SetActive(false);
    // Recorded before any child is made, so parents come before their children; Build relies on
    // this order.
    made.push_back({object, node.active});
    if (node.tag) {
        object->SetTag(*node.tag);
    }
    for (const std::string& typeName : node.components) {
        if (ComponentTypes::Add(*object, typeName) == nullptr) {
            result.unknown.push_back(typeName);
        }
    }
    for (const ObjectTemplatePlan::Block& block : node.blocks) {
        ObjectTemplateBuilder::Problems problems(result.problems, object->name(), block.key);
        if (!block.isObject) {
            problems.Add("", "is no object");
            continue;
        }
        // The reader is not null here, as a plan stores blocks only for keys that have one.
        block.reader(*object, block.values, problems);
    }
    for (const ObjectTemplatePlan::Node& child : node.children) {
        BuildNode(child, object, made, result);
    }
    if (node.deeper) {
        Log::Warning("object template nested deeper than ", ObjectTemplatePlan::kMaxDepth,
                     " levels; the rest is left out");
    }
    return object;
}

}  // namespace

// For object Coins and block image, Add("color", "is no list") gives "Coins: image.color is no
// list". An empty key drops the dot too: "Coins: image is no object".
void ObjectTemplateBuilder::Problems::Add(std::string_view key, std::string_view why) {
    std::string line(object_);
    line += ": ";
    line += block_;
    if (!key.empty()) {
        line += ".";
        line += key;
    }
    line += " ";
    line += why;
    into_.push_back(std::move(line));
}

void ObjectTemplateBuilder::RegisterProperties(std::string block, PropertyReader reader) {
    if (reader != nullptr) {
        TheReaders().byBlock[std::move(block)] = reader;
        // Replacing a reader counts as well, or existing plans would keep calling the old one.
        ++TheReaders().stamp;
    }
}

ObjectTemplateBuilder::PropertyReader ObjectTemplateBuilder::ReaderOf(std::string_view block) {
    const auto& byBlock = TheReaders().byBlock;
    const auto found = byBlock.find(block);
    return found == byBlock.end() ? nullptr : found->second;
}

std::uint64_t ObjectTemplateBuilder::ReadersStamp() {
    return TheReaders().stamp;
}

// [3, 4] gives (3, 4, 0), while [3] and ["3", 4] give none. A third element that is no number
// reads as 0 instead of refusing the place, and elements after it are ignored.
std::optional<Vector3> ObjectTemplateBuilder::ReadPlace(const JSONNode& value) {
    if (!value.IsArray() || value.Count() < 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        return std::nullopt;
    }
    const float z = value.Count() > 2 && value[2].IsNumber() ? value[2].AsFloat() : 0.0f;
    return Vector3{value[0].AsFloat(), value[1].AsFloat(), z};
}

void ObjectTemplateBuilder::ResetStaticParams() {
    TheReaders().byBlock.clear();
    // Counted on, not set back to 1: a plan read under an earlier stamp could otherwise match
    // again and keep readers that were forgotten here.
    ++TheReaders().stamp;
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::Build(const ObjectTemplate& objectTemplate,
                                                           GameObject* parent) {
    // Held: a build may change the template's text, which makes a new plan.
    const std::shared_ptr<const ObjectTemplatePlan> plan = objectTemplate.plan();
    return Build(*plan, parent);
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::Build(const std::string& json, GameObject* parent) {
    if (parent != nullptr && parent->IsDestroyed()) {
        // Spares parsing the text; the overload taking a plan checks again for its other callers.
        return {};
    }
    return BuildParsed(JSONNode::Parse(json), parent);
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::BuildParsed(const JSONNode& root, GameObject* parent) {
    return Build(ObjectTemplatePlan(root), parent);
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::Build(const ObjectTemplatePlan& plan, GameObject* parent) {
    Result result;
    if (parent != nullptr && parent->IsDestroyed()) {
        // A null root with malformed still false tells this case from bad template data.
        return result;
    }
    if (plan.malformed()) {
        result.malformed = true;
        return result;
    }
    std::vector<Made> made;
    const std::shared_ptr<const ObjectTemplatePlan::Node> root = plan.root();
    result.root = BuildNode(*root, parent, made, result);
    // Backwards through made, children get their flags before their parents, and the root is left
    // for last. For A holding B holding C the order is C, B, A, so the flags below are all set by
    // the time A is switched on.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (it->object != result.root) {
            it->object->SetActive(it->active);
        }
    }
    if (result.root != nullptr) {
        // The front entry is the root's own, and a root that is not null means made is not empty.
        result.root->SetActive(made.front().active);
    }
    for (const std::string& unknown : result.unknown) {
        Log::Warning("object template names the component type \"", unknown,
                     "\", which is not known; left out");
    }
    for (const std::string& problem : result.problems) {
        Log::Warning("object template value left out: ", problem);
    }
    return result;
}

}  // namespace engine

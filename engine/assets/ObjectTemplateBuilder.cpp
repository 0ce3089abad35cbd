#include "engine/assets/ObjectTemplateBuilder.h"

#include <map>
#include <utility>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"

namespace engine {

namespace {

struct Made {
    GameObject* object;
    bool active;
};

// Depth of nesting a template may use; deeper data is a fault, not a window.
constexpr int kMaxDepth = 64;

// The keys a node's blocks of values go by; the builder's own keys are no
// blocks.
std::map<std::string, ObjectTemplateBuilder::PropertyReader, std::less<>>& Readers() {
    static std::map<std::string, ObjectTemplateBuilder::PropertyReader, std::less<>> readers;
    return readers;
}

void ReadProperties(const JSONNode& node, GameObject& object, ObjectTemplateBuilder::Result& result) {
    for (const auto& [key, block] : node.Children()) {
        const auto reader = Readers().find(key);
        if (reader == Readers().end()) {
            continue;
        }
        ObjectTemplateBuilder::Problems problems(result.problems, object.name(), key);
        if (!block.IsObject()) {
            problems.Add("", "is no object");
            continue;
        }
        reader->second(object, block, problems);
    }
}

GameObject* BuildNode(const JSONNode& node, GameObject* parent, int depth, std::vector<Made>& made,
                      ObjectTemplateBuilder::Result& result) {
    std::string name = node["name"].IsString() ? node["name"].Value() : std::string("GameObject");
    GameObject* object =
        parent != nullptr ? parent->CreateChild(std::move(name)) : GameObject::Create(std::move(name));
    if (object == nullptr) {
        return nullptr;
    }
    object->SetActive(false);
    made.push_back({object, node.HasKey("active") ? node["active"].AsBool() : true});
    if (node["tag"].IsString()) {
        object->SetTag(node["tag"].Value());
    }
    for (const auto& [key, type] : node["components"].Children()) {
        (void)key;
        const std::string typeName = type.Value();
        if (ComponentTypes::Add(*object, typeName) == nullptr) {
            result.unknown.push_back(typeName);
        }
    }
    ReadProperties(node, *object, result);
    if (depth < kMaxDepth) {
        for (const auto& [key, child] : node["children"].Children()) {
            (void)key;
            if (child.IsObject()) {
                BuildNode(child, object, depth + 1, made, result);
            }
        }
    } else if (node["children"].Count() > 0) {
        Log::Warning("object template nested deeper than ", kMaxDepth, " levels; the rest is left out");
    }
    return object;
}

}  // namespace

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
        Readers()[std::move(block)] = reader;
    }
}

std::optional<Vector3> ObjectTemplateBuilder::ReadPlace(const JSONNode& value) {
    if (!value.IsArray() || value.Count() < 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        return std::nullopt;
    }
    const float z = value.Count() > 2 && value[2].IsNumber() ? value[2].AsFloat() : 0.0f;
    return Vector3{value[0].AsFloat(), value[1].AsFloat(), z};
}

void ObjectTemplateBuilder::ResetStaticParams() {
    Readers().clear();
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::Build(const ObjectTemplate& objectTemplate,
                                                           GameObject* parent) {
    return Build(objectTemplate.json, parent);
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::Build(const std::string& json, GameObject* parent) {
    if (parent != nullptr && parent->IsDestroyed()) {
        return {};
    }
    return BuildParsed(JSONNode::Parse(json), parent);
}

ObjectTemplateBuilder::Result ObjectTemplateBuilder::BuildParsed(const JSONNode& root, GameObject* parent) {
    Result result;
    if (parent != nullptr && parent->IsDestroyed()) {
        return result;
    }
    if (!root.IsObject()) {
        result.malformed = true;
        return result;
    }
    std::vector<Made> made;
    result.root = BuildNode(root, parent, 0, made, result);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (it->object != result.root) {
            it->object->SetActive(it->active);
        }
    }
    if (result.root != nullptr) {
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

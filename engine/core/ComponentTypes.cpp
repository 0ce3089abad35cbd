#include "engine/core/ComponentTypes.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    ComponentTypes::AddFn add;
    ComponentTypes::CopyFn copy;
};

struct State {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};

State& S() {
    static State state;
    return state;
}

const Entry* Find(std::string_view name) {
    auto it = S().byName.find(name);
    return it == S().byName.end() ? nullptr : &it->second;
}

GameObject* MakeObject(const std::string& name, GameObject* parent) {
    return parent != nullptr ? parent->CreateChild(name) : GameObject::Create(name);
}

struct Made {
    GameObject* copy;
    bool active;
};

void CopyInto(const GameObject& original, GameObject& copy, std::vector<Made>& made) {
    copy.SetTag(original.tag());
    for (const Component* component : original.GetComponents<Component>()) {
        const std::string_view name = ComponentTypes::NameOf(*component);
        if (name.empty()) {
            continue;
        }
        const Entry* entry = Find(name);
        Component* added = entry->add(copy);
        if (added != nullptr && entry->copy != nullptr) {
            entry->copy(*component, *added);
        }
    }
    for (const GameObject* child : original.children()) {
        GameObject* childCopy = copy.CreateChild(child->name());
        if (childCopy == nullptr) {
            continue;
        }
        childCopy->SetActive(false);
        made.push_back({childCopy, child->activeSelf()});
        CopyInto(*child, *childCopy, made);
    }
}

}  // namespace

void ComponentTypes::RegisterFactory(std::string name, std::type_index type, AddFn add, CopyFn copy) {
    if (auto it = S().byName.find(name); it != S().byName.end()) {
        S().nameOf.erase(it->second.type);
        S().byName.erase(it);
    }
    S().nameOf[type] = name;
    S().byName.emplace(std::move(name), Entry{type, add, copy});
}

bool ComponentTypes::IsRegistered(std::string_view name) {
    return Find(name) != nullptr;
}

Component* ComponentTypes::Add(GameObject& object, std::string_view name) {
    const Entry* entry = Find(name);
    if (entry == nullptr || object.IsDestroyed()) {
        return nullptr;
    }
    return entry->add(object);
}

std::string_view ComponentTypes::NameOf(const Component& component) {
    auto it = S().nameOf.find(std::type_index(typeid(component)));
    return it == S().nameOf.end() ? std::string_view{} : std::string_view(it->second);
}

GameObject* ComponentTypes::CopyTree(const GameObject& original, GameObject* parent) {
    if (original.IsDestroyed() || (parent != nullptr && parent->IsDestroyed())) {
        return nullptr;
    }
    GameObject* root = MakeObject(original.name(), parent);
    if (root == nullptr) {
        return nullptr;
    }
    root->SetActive(false);
    std::vector<Made> made;
    CopyInto(original, *root, made);
    // Children first, so that the root's activation wakes the whole tree in
    // one pass, parents before children.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        it->copy->SetActive(it->active);
    }
    root->SetActive(original.activeSelf());
    return root;
}

void ComponentTypes::ResetStaticParams() {
    S() = State{};
}

}  // namespace engine

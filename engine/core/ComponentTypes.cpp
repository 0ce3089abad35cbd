/*
 * Keeps a two-way table between names and component types, and uses it to add components by name
 * and to copy object trees. RegisterFactory fills both maps; FindType reads them one way and
 * NameOf the other. CopyTree makes a switched-off root, CopyInto fills it recursively and records
 * each child it makes, and only then are the active flags put back, the root's last. The table is
 * one static state shared by these calls.
 */
#include "engine/core/ComponentTypes.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct TypeEntry {
    std::type_index type;
    ComponentTypes::AddFn add;
    ComponentTypes::CopyFn copy;
};

// The two maps change together: a name held in nameOf always has an entry in byName, so CopyInto
// uses what FindType returns without a null check.
struct TypesState {
    std::map<std::string, TypeEntry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};

TypesState& Types() {
    static TypesState state;
    return state;
}

const TypeEntry* FindType(std::string_view name) {
    auto it = Types().byName.find(name);
    return it == Types().byName.end() ? nullptr : &it->second;
}

GameObject* MakeObject(const std::string& name, GameObject* parent) {
    return parent != nullptr ? parent->CreateChild(name) : GameObject::Create(name);
}

struct Made {
    GameObject* copy;
    bool active;
};

// A child is recorded in made before anything below it, so the list holds parents before their
// children and CopyTree can walk it backwards.
void CopyInto(const GameObject& original, GameObject& copy, std::vector<Made>& made) {
    copy.SetTag(original.tag());
    for (const Component* component : original.GetComponents<Component>()) {
        const std::string_view name = ComponentTypes::NameOf(*component);
        if (name.empty()) {
            continue;
        }
        const TypeEntry* entry = FindType(name);
        Component* added = entry->add(copy);
        // The copy is still inactive in the hierarchy, so the copied values are in place before
        // the component is activated.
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
    // emplace does not overwrite, so the old entry has to go first. Its type loses the name too,
    // or NameOf would go on giving it.
    if (auto it = Types().byName.find(name); it != Types().byName.end()) {
        Types().nameOf.erase(it->second.type);
        Types().byName.erase(it);
    }
    Types().nameOf[type] = name;
    Types().byName.emplace(std::move(name), TypeEntry{type, add, copy});
}

bool ComponentTypes::IsRegistered(std::string_view name) {
    return FindType(name) != nullptr;
}

Component* ComponentTypes::Add(GameObject& object, std::string_view name) {
    const TypeEntry* entry = FindType(name);
    if (entry == nullptr || object.IsDestroyed()) {
        return nullptr;
    }
    return entry->add(object);
}

// Goes by the exact type of the object: a class derived from a registered one has no name unless
// it is registered itself.
std::string_view ComponentTypes::NameOf(const Component& component) {
    auto it = Types().nameOf.find(std::type_index(typeid(component)));
    return it == Types().nameOf.end() ? std::string_view{} : std::string_view(it->second);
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
    Types() = TypesState{};
}

}  // namespace engine

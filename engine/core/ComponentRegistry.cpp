#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {
namespace {
struct State {
    std::vector<Component*> list;
    std::size_t holes = 0;
};
State& S() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static State* state = new State;
    return *state;
}
}  // namespace

std::size_t ComponentRegistry::Add(Component* component) {
    S().list.push_back(component);
    return S().list.size() - 1;
}

void ComponentRegistry::Remove(std::size_t index) {
    if (index < S().list.size() && S().list[index] != nullptr) {
        S().list[index] = nullptr;
        ++S().holes;
    }
}

std::size_t ComponentRegistry::Size() {
    return S().list.size();
}

Component* ComponentRegistry::At(std::size_t index) {
    return index < S().list.size() ? S().list[index] : nullptr;
}

void ComponentRegistry::Compact() {
    if (S().holes == 0) {
        return;
    }
    auto& list = S().list;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != nullptr) {
            list[i]->registryIndex_ = out;
            list[out++] = list[i];
        }
    }
    list.resize(out);
    S().holes = 0;
}

void ComponentRegistry::ResetStaticParams() {
    S() = State{};
}

}  // namespace engine

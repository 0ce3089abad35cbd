/*
 * Backs changes() with one count shared by all groups, raised by the constructor and the lifecycle
 * hooks; setting a group's layer or order leaves it alone.
 */
#include "engine/scene/SortingGroup.h"

#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::uint64_t& Changes() {
    static std::uint64_t changes = 0;
    return changes;
}

}  // namespace

SortingGroup::SortingGroup() {
    Transform::Of(gameObject());
    ++Changes();
}

std::uint64_t SortingGroup::changes() {
    return Changes();
}

void SortingGroup::OnEnable() {
    ++Changes();
}

void SortingGroup::OnDisable() {
    ++Changes();
}

void SortingGroup::OnDestroy() {
    ++Changes();
}

}  // namespace engine

#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "src/core/MainManager.h"

// Small helpers that several of the farm map's sources need alike. The
// folder's sources are compiled together in batches, so each is kept once
// here rather than as a copy in every source's anonymous namespace.
namespace FarmMapHelpers {

// Whether the player is on someone else's farm; false before the main
// manager is there.
inline bool IsVisiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting != MainManager::Visiting::None;
}

// Whether the list holds the value. The lists are short and kept in their
// order, so they are searched in place. The value's type is taken from the
// list, so an id worked out in another integer type still compares as one.
template <typename T>
bool Contains(const std::vector<T>& list, const std::type_identity_t<T>& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace FarmMapHelpers

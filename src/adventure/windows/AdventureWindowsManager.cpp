/*
 * Keeps an ordered list of window ids. ShowStackWindow appends an id and shows its window at once
 * only when no other id is listed; HideStackWindow removes one and, if it stood at the front,
 * shows the new front. The list holds ids, not pointers, so each show or hide looks the window up
 * again with Find. IsAnyWindowStacked also counts windows outside the list, found as active
 * children of the windows' roots.
 */
#include "src/adventure/windows/AdventureWindowsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/windows/AdventureWindow.h"
#include "src/adventure/ui/AdventureUIManager.h"

namespace Adventures {

AdventureWindow* AdventureWindowsManager::Find(const std::string& id) const {
    for (const auto& window : windows) {
        // A ref whose window is gone is passed over; of two windows with the same id the first one
        // wins.
        if (window && window->id == id) {
            return window.Get();
        }
    }
    return nullptr;
}

bool AdventureWindowsManager::IsWindowStacked(const std::string& name) const {
    return std::find(stacked.begin(), stacked.end(), name) != stacked.end();
}

bool AdventureWindowsManager::IsAnyWindowStacked(const std::string& ignored) const {
    // With only "a" stacked, ignoring "a" goes on to the roots; with "a" and "b" stacked the
    // answer is true whatever is ignored.
    if (!stacked.empty() && !(stacked.size() == 1 && stacked.front() == ignored)) {
        return true;
    }
    for (const auto& root : windowsRoots) {
        const engine::GameObject* parent = root.Get();
        // Children of a root that is itself off are not visible, so their own active flags are not
        // asked.
        if (parent == nullptr || !parent->activeInHierarchy()) {
            continue;
        }
        bool open = false;
        parent->ForEachChild([&open](const engine::GameObject& child) { open = open || child.activeSelf(); });
        if (open) {
            return true;
        }
    }
    return false;
}

void AdventureWindowsManager::ShowStackWindow(const std::string& id) {
    // An island's close holds the windows still while it pays out and travels.
    if (AdventureUIManager::lockChanges) {
        return;
    }
    AdventureWindow* window = Find(id);
    if (window == nullptr) {
        engine::Log::Warning("Нет окна " + id);
        return;
    }
    // Another window asked for while the bomb is being placed puts the bomb
    // away; the ask itself goes unless a scripted sequence needs its window.
    if (AdventureBombManager* bomb = AdventureBombManager::Singleton();
        bomb != nullptr && bomb->isActive && id != AdventureBombManager::kPanelId) {
        bomb->CancelPlace();
        if (!AdventureScenarioManager::isScenarioActive()) {
            return;
        }
    }
    // Erasing first keeps an id in the list once. Asking again for the only stacked window leaves
    // a size of 1 and so shows it again, event included.
    std::erase(stacked, id);
    stacked.push_back(id);
    if (stacked.size() == 1) {
        window->ShowNow();
    }
}

void AdventureWindowsManager::HideStackWindow(const std::string& id) {
    const auto found = std::find(stacked.begin(), stacked.end(), id);
    if (found == stacked.end()) {
        engine::Log::Warning("Закрываемое окно не было открыто!");
        return;
    }
    // Worked out before the erase, which invalidates the iterator. With a and b stacked, hiding a
    // shows b, while hiding b leaves a alone.
    const bool wasShown = found == stacked.begin();
    stacked.erase(found);
    if (AdventureWindow* window = Find(id)) {
        // The id has already left the list when the hide event runs, and the next front is read
        // only after it, so changes made by a handler are taken into account.
        window->HideNow();
    }
    if (wasShown && !stacked.empty()) {
        if (AdventureWindow* next = Find(stacked.front())) {
            next->ShowNow();
        }
    }
}

}  // namespace Adventures

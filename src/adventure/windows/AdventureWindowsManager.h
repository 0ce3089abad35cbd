#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class GameObject;
}

namespace Adventures {

class AdventureWindow;

// The adventure scene's window stack (adventure windows): its stacked tool
// windows, one shown at a time, the others waiting in order.
class AdventureWindowsManager : public engine::Component {
public:
    // The adventure scene's instance; null outside it.
    static AdventureWindowsManager* Singleton() { return state.singleton.Get(); }

    // Whether the window of that name is open or queued.
    bool IsWindowStacked(const std::string& name) const;
    // A tool window is stacked (unless the only one is `ignored`) or a
    // window under the windows' roots is open.
    bool IsAnyWindowStacked(const std::string& ignored) const;
    // Stacks the tool window of that id (moved to the end when already
    // stacked): shown at once when it is the only one, else it waits.
    void ShowStackWindow(const std::string& id);
    // Hides it and shows the next stacked one.
    void HideStackWindow(const std::string& id);
    // The scene's tool windows, by their ids.
    std::vector<engine::Ref<AdventureWindow>> windows;
    // Objects whose children are the island's other windows: one of them
    // open counts as a window stacked.
    std::vector<engine::Ref<engine::GameObject>> windowsRoots;

    static void ResetStaticParams() { state = State{}; }

private:
    AdventureWindow* Find(const std::string& id) const;
    std::vector<std::string> stacked;

    struct State {
        engine::SceneSingleton<AdventureWindowsManager> singleton;
    };
    static State state;
};
inline AdventureWindowsManager::State AdventureWindowsManager::state;

}  // namespace Adventures

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace Adventures {

// The adventure scene's window stack (adventure windows). Until the windows
// come, none is ever stacked.
class AdventureWindowsManager : public engine::Component {
public:
    // The adventure scene's instance; null outside it.
    static AdventureWindowsManager* Singleton() { return state.singleton.Get(); }

    // Whether the window of that name is open or queued.
    bool IsWindowStacked(const std::string& name) const;
    // A tool window is stacked (unless the only one is `ignored`) or a
    // window under the windows' roots is open.
    bool IsAnyWindowStacked(const std::string& ignored) const;

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        engine::SceneSingleton<AdventureWindowsManager> singleton;
    };
    static State state;
};
inline AdventureWindowsManager::State AdventureWindowsManager::state;

}  // namespace Adventures

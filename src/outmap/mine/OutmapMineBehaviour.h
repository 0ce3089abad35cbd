#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

class BaseMapObjectBehaviour;

// The mine (outer map); answers neutrally until that subsystem is built.
class OutmapMineBehaviour : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    // The mine's state read from a profile: "mine_ts".
    struct Data {
        double mine_ts = 0;

        Data() = default;
        explicit Data(const engine::JSONNode& profile) : mine_ts(profile["mine_ts"].AsDouble()) {}
    };

    // The configuration's requirement (info.unlock).
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The "unlock" of the configuration's "outmap_mine" section; a section
    // without one leaves the mine without a requirement.
    static void SetUnlock(const engine::JSONNode& section);
    // The mine's animation, waiting flags and stage follow its unlock state again.
    static void ResetMapObjectState();

    // --- what the radial menu asks of the mine ---------------------------------
    // The tools the mine takes, as items of count 1, in configuration order,
    // and the cool-down after a mining.
    struct Info {
        // What unlocking the mine asks; none until the outer map's
        // configuration brings it.
        std::optional<UnlockUIBehaviour::Info> unlock;
        std::vector<MainManager::Item> items;
        int interval = 0;
    };
    // The mine's animation after a tap has ended; the menu opens only then.
    bool isMineAnimationEnd = true;
    // Where the menu's arc and its panel sit relative to the mine's bounds.
    engine::Vector3 radialOffsetTop{};
    engine::Vector3 radialOffsetSpeedup{};
    // Uses one tool and starts mining; the next mining waits the interval.
    void StartMine(const MainManager::Item& item);
    // Ends the cool-down at once.
    void SpeedupMineTimer();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // Server seconds at which the cool-down ends.
        int lastMineTime = 0;
        Info info;
    };
    static State state;

public:
    static inline int& lastMineTime = state.lastMineTime;
    static inline Info& info = state.info;
    static void ResetStaticParams() { state = State{}; }
};
inline OutmapMineBehaviour::State OutmapMineBehaviour::state;

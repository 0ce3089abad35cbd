#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"

namespace Adventures {

class AdventureMainManager;

// What the island's build (the third step of the start-up) carries from one
// step to the next.
struct AdventureStartupContext {
    engine::Ref<AdventureMainManager> manager;
    // The adventure meta and the timed meta (may be none).
    engine::JSONNode meta;
    engine::JSONNode eventMeta;
    // The competition event to show: the island's own on a competition
    // island, else the competition model's active one; may be none.
    std::shared_ptr<AdventureCompetitionEventManager::EventData> competitionEvent;
    // Where the character starts and how it faces (0 keeps, 1 left, 2 right).
    engine::Vector2 startPosition{0.f, 0.f};
    int facing = 0;
    // Set by a step that ends the start-up (a missing meta, a bundle that
    // never opens), with what to log.
    bool stopped = false;
    std::string failure;
};

// One step of the island's build: what it does at once, what it awaits
// afterwards, and the loading bar's checkpoints (negative: none) set before
// the await and at the step's end.
struct AdventureStartupStep {
    int number = 0;
    std::string_view name;
    void (*run)(AdventureStartupContext&) = nullptr;
    engine::Task<> (*await)(AdventureStartupContext&) = nullptr;
    float checkpointBeforeAwait = -1.f;
    float checkpoint = -1.f;
};

class AdventureStartupSteps {
public:
    // The island's build, in its order: the twenty-six steps.
    static const std::vector<AdventureStartupStep>& Build();

    // The facing of the map's "player_rotation" (1 for true, 2 for false);
    // without it 1 on "campaign_7", else 0 (the character as placed).
    static int Facing(const engine::JSONNode& map, std::string_view adventureId);
};

}  // namespace Adventures

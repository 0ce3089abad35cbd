#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

namespace engine {
class SpriteRenderer;
}
class BaseMapObjectBehaviour;

// The fishing pier (outer map, map id 12): the building before the nine
// spots. It reads the fishing text asset (fish groups and lures) and the
// server's spot configuration into the spots' class-wide tables, and shows
// its locked or unlocked look.
class FishingBehaviour : public engine::Component {
public:
    static constexpr const char* kNameId = "outmap_fishing";
    static constexpr const char* kServerId = "outmap_fishing";

    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The renderer that shows the pier; the building's own picture unless set.
    engine::Ref<engine::SpriteRenderer> pier;
    std::string pierSpriteTemplate = "outmap_fishing_pier_";

    // The building's look, through its visual component, then its stage again.
    engine::Task<> InitializeContent();
    // "Fishing/get/"'s "config": the spots' records, handed to the placed spots.
    static void InitializeFromServer(const engine::JSONNode& config);
    // Reads the fishing text asset ("TextAssets/outmap_fishing_spots") once a
    // loaded bundle holds it; a later call tries again while it is missing.
    static void InitializeFromBundleLoad();
    // The text asset has been read.
    static bool initialized() { return state.initialized; }
    // The catalogue reads the asset anew when it is installed.
    static void SetInitialized(bool value) { state.initialized = value; }
    // Stage 0 (locked) or 1 (unlocked), with the stage's pier picture.
    void isUnlocked(bool value);

    static void ResetStaticParams() { state = State{}; }

private:
    void ShowPier();

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool initialized = false;
    };
    static State state;
};
inline FishingBehaviour::State FishingBehaviour::state;

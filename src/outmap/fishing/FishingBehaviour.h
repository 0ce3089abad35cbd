#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

class BaseMapObjectBehaviour;

// The fishing pier (outer map). What the farm needs of it today is the
// fishing configuration's list of lures, which decides where lures are kept;
// the pier's spots and catches come with the outer-map subsystem.
class FishingBehaviour : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    static void InitializeFromServer(const engine::JSONNode& config);
    // Reads the fishing text asset ("TextAssets/outmap_fishing_spots") once a
    // loaded bundle holds it; a later call tries again while it is missing.
    static void InitializeFromBundleLoad();
    // The text asset has been read.
    static bool initialized() { return state.initialized; }
    // The catalogue reads the asset anew when it is installed.
    static void SetInitialized(bool value) { state.initialized = value; }
    // The pier shows its unlocked or locked look.
    static void isUnlocked(bool value);

    static void ResetStaticParams() { state = State{}; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool initialized = false;
    };
    static State state;
};
inline FishingBehaviour::State FishingBehaviour::state;

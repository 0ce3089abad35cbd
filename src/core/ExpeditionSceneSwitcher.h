#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"

// The one scene switcher, kept across scene loads: it takes the player from
// the farm to an adventure scene, between adventures and home again, and
// reloads the farm on a restart. A second copy (a scene that holds one too)
// destroys its own object when it starts.
class ExpeditionSceneSwitcher : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE_NAME = "MainScene";

    static ExpeditionSceneSwitcher* Singleton();
    static void ResetStaticParams();

    // The adventure to start; read and cleared by the adventure scene's
    // start-up. None while the farm is loaded.
    std::optional<std::string> id;

    // main: back to the farm scene. Otherwise to the scene the loaded start or
    // main bundles hold; false when there is none (nothing happens then).
    bool SwitchScene(bool main);

    // The built-in text asset "TextAssets/" + name as JSON, or null.
    static engine::JSONNode LoadFileFromResources(const std::string& name);

    // Starts a routine that has to outlive the farm scene (the co-op event's
    // reloads after an event and its answer watchdogs) on the switcher.
    // Before the switcher exists, early in the start-up, or while it is
    // inactive, it runs on the scheduler, owned by nothing, so no wait is lost.
    static engine::RoutineHandle StartKeptRoutine(engine::Routine routine);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::Ref<ExpeditionSceneSwitcher> m_Singleton;
    };
    static State state;
    static inline engine::Ref<ExpeditionSceneSwitcher>& m_Singleton = state.m_Singleton;
};

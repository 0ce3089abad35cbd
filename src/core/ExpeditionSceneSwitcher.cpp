/*
 * Keeps a single switcher object alive across scene loads and routes scene changes through it.
 * Awake marks the object as persistent, and Start then either claims the shared singleton
 * reference or destroys the object as a duplicate. Update does its per-frame work for the claimed
 * instance alone. SwitchScene orders the leave, visit, load and bundle steps around a scene load,
 * while StartKeptRoutine falls back to the scheduler when no active switcher is available.
 */
#include "src/core/ExpeditionSceneSwitcher.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureScene.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/settings/InstallReferrerManager.h"

ExpeditionSceneSwitcher::State ExpeditionSceneSwitcher::state;

ExpeditionSceneSwitcher* ExpeditionSceneSwitcher::Singleton() { return m_Singleton.Get(); }

// Assigns into the existing state object, so the m_Singleton reference bound to its field stays
// valid; Singleton() then gives null until a Start claims it again.
void ExpeditionSceneSwitcher::ResetStaticParams() { state = State{}; }

void ExpeditionSceneSwitcher::Awake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void ExpeditionSceneSwitcher::Start() {
    if (m_Singleton && m_Singleton.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    m_Singleton = this;
}

void ExpeditionSceneSwitcher::Update() {
    // A duplicate, or a switcher that has not claimed the singleton, must not repeat the per-frame
    // checks.
    if (m_Singleton.Get() != this) {
        return;
    }
    TimeManager::CheckPauseApplication();
    if (InstallReferrerManager::refererNeedSave()) {
        InstallReferrerManager::SaveInstallReferer();
    }
}

void ExpeditionSceneSwitcher::OnDestroy() {
    // A duplicate is destroyed while the real switcher still holds the reference, so only the
    // holder may clear it.
    if (m_Singleton.Get() == this) {
        m_Singleton = nullptr;
    }
}

bool ExpeditionSceneSwitcher::SwitchScene(bool main) {
    // Read before anything is loaded, because it describes the scene being left.
    const bool inAdventure = Adventures::AdventureMainManager::IsInScene();
    if (main) {
        if (inAdventure) {
            Adventures::AdventureMainManager::PrepareLeaveAdventure();
        }
        const bool loaded = engine::SceneManager::LoadScene(MAIN_SCENE_NAME) == engine::SceneResult::Ok;
        Adventures::AdventureBundleManager::OnSceneChanged();
        return loaded;
    }
    // The target is resolved before any preparation, so a missing name returns with the current
    // scene untouched.
    const std::optional<std::string> sceneName = MainManager::GetSceneNameFromBundles();
    if (!sceneName) {
        engine::Log::Warning("Scene switch: no loaded bundle holds an adventure scene");
        return false;
    }
    if (MainManager* root = MainManager::Singleton()) {
        root->PrepareToVisitAdventure();
    }
    // Going from one adventure to another runs both preparations: the visit first, then the leave.
    if (inAdventure) {
        Adventures::AdventureMainManager::PrepareLeaveAdventure();
    }
    // The world's scene bundle names the adventure scene; the client builds it.
    Adventures::AdventureScene::RegisterAs(*sceneName);
    const bool loaded = engine::SceneManager::LoadScene(*sceneName) == engine::SceneResult::Ok;
    Adventures::AdventureBundleManager::OnSceneChanged();
    Adventures::AdventureMainManager::ClearCachedBundlesOfCompletedAdventures();
    return loaded;
}

engine::JSONNode ExpeditionSceneSwitcher::LoadFileFromResources(const std::string& name) {
    const auto asset = engine::Resources::Load<engine::TextAsset>("TextAssets/" + name);
    if (asset) {
        std::string error;
        engine::JSONNode node = engine::JSONNode::Parse(asset->text, &error);
        // A parse that reports an error is rejected even if it produced a node; it ends in the
        // same log line and null node as a missing asset.
        if (node.Exists() && error.empty()) {
            return node;
        }
    }
    engine::Log::Info("LoadFileFromResources null ", name);
    return engine::JSONNode();
}

engine::RoutineHandle ExpeditionSceneSwitcher::StartKeptRoutine(engine::Routine routine) {
    // An inactive switcher would drop the routine: it then runs on its own.
    if (ExpeditionSceneSwitcher* switcher = Singleton();
        switcher != nullptr && switcher->gameObject().activeInHierarchy()) {
        return switcher->StartRoutine(std::move(routine));
    }
    return engine::RoutineScheduler::Start(std::move(routine));
}

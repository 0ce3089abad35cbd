/*
 * Defines the shared class-level state, the cached lookup of the farm's root component and the
 * deferred-call routines. The cached pointer lives in that state and is dropped on a scene change,
 * on destruction or by a reset.
 */
#include "src/core/MainManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/Item.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MaterialInfo.h"
#include "src/core/MigrateData.h"
#include "src/core/MineInfo.h"
#include "src/core/Settings.h"
#include "src/core/SpeedupDataMapObjects.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/production/ProductBehaviourInfo.h"

// Defined here because make_shared needs the complete record types, which the header only
// declares.
MainManager::State::State()
    : migrateData(std::make_shared<MigrateData>()),
      quitParams(std::make_shared<ApplicationQuitParams>()),
      loaderScaleConfigAdventure(std::make_shared<LoaderScaleConfig>(LoaderScaleConfig::Adventure())) {}

MainManager::State MainManager::state;

MainManager* MainManager::Singleton() {
    if (m_Singleton) {
        return m_Singleton;
    }
    // A failed search is not remembered, so each call searches again until an instance exists.
    m_Singleton = engine::SceneManager::FindObjectOfType<MainManager>();
    // Subscribes once, not at each lookup. A reset replaces the subscription along with the cached
    // pointer, and the next successful lookup subscribes anew.
    if (m_Singleton && !state.sceneChanged.IsConnected()) {
        // The cached instance belongs to one scene; the next access after any
        // scene change looks again.
        state.sceneChanged =
            engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene*, engine::Scene*) {
                m_Singleton = nullptr;
                isOnMainScene_ = false;
            });
    }
    return m_Singleton;
}

bool MainManager::IsOnMainScene() { return isOnMainScene_; }

void MainManager::SetIsOnMainScene(bool value) { isOnMainScene_ = value; }

void MainManager::OnDestroy() {
    // Only the cached instance clears the pointer, so a late teardown of another one cannot drop
    // it.
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

MainManager::MainManager() = default;

MainManager::~MainManager() {
    // Repeated from OnDestroy, which may not have run; otherwise Singleton() could return a
    // deleted object.
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

void MainManager::ResetStaticParams() {
    // Assigned in place, since the header's reference names are bound to this object's members.
    state = State{};
    ResetCatalogue();
    ResetAssetStaticParams();
    ResetFarmBuildStaticParams();
}

engine::Routine MainManager::DelayedInvoke(std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Calling an empty std::function would throw.
    if (action) {
        action();
    }
}

engine::Routine MainManager::DelayedInvokeByTime(std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (action) {
        action();
    }
}

engine::Routine MainManager::DelayedInvoke(std::function<void()> action, int frames) {
    // A negative count acts like 0: the action runs without waiting.
    for (int left = frames; left > 0; --left) {
        co_await engine::EndOfFrame();
    }
    if (action) {
        action();
    }
}

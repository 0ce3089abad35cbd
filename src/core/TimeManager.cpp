#include "src/core/TimeManager.h"

#include "engine/core/DueTimeQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/bank/AdManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/JSONUtilities.h"
#include "src/settings/MigrateToNewAppWindowUIBehaviour.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"

namespace {

engine::Subscription g_sceneChanged;

// A pause noted while the clock still read seconds since start-up (before the
// first synchronisation) must never count as a long pause.
constexpr double kNotedPauseFloor = 10000;

// Map objects waiting for a moment of the game compare it with this clock, so
// the frame's queue of due times reads the same one, from the first frame.
[[maybe_unused]] const bool g_dueClockInstalled = (engine::DueTimeQueue::SetClock(&TimeManager::time), true);

}  // namespace

TimeManager::State TimeManager::state;

TimeManager* TimeManager::Singleton() {
    if (m_Singleton) {
        return m_Singleton;
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<TimeManager>();
    if (!g_sceneChanged.IsConnected()) {
        g_sceneChanged =
            engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene*, engine::Scene*) { m_Singleton = nullptr; });
    }
    return m_Singleton;
}

double TimeManager::time() { return m_SyncDifTime + engine::Time::realtimeSinceStartup(); }

double TimeManager::GetLeftTime(double event_ts) const {
    const double left = event_ts - currentTime();
    return left > 0 ? left : 0;
}

void TimeManager::SyncTime(const engine::JSONNode& answer) { SyncServerTime(answer); }

void TimeManager::SyncServerTime(const engine::JSONNode& answer) {
    if (!answer.IsObject() || !answer.HasKey("start_ms")) {
        return;
    }
    const double serverTime = JSONUtilities::NumberReading(answer["start_ms"]) / 1000.0;
    if (m_SyncServerTime >= serverTime) {
        return;
    }
    m_SyncServerTime = serverTime;
    const double before = m_SyncDifTime;
    m_SyncDifTime = serverTime - engine::Time::realtimeSinceStartup();
    if (m_SyncDifTime != before) {
        ClockRebasedAction.Emit();
    }
}

void TimeManager::UpdateLastRequestAndSocketTime() { m_LastRequestAndSocketTime = currentTime(); }

void TimeManager::Awake() { StartRoutine(UpdatePerSecond()); }

void TimeManager::OnDestroy() {
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

TimeManager::~TimeManager() {
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

engine::Routine TimeManager::UpdatePerSecond() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0);
        UpdatePerSecondAction.Emit();
    }
}

namespace {

// The farm counts as up once its scene is initialised and the terms window is closed.
bool FarmIsUp() {
    const MainManager* root = MainManager::IsOnMainScene() ? MainManager::Singleton() : nullptr;
    return root && root->isInited && !TermsUIBehaviour::isActive();
}

PreloaderUIBehaviour* Preloader() {
    MainManager* root = MainManager::Singleton();
    return root ? root->startUI.Get() : nullptr;
}

}  // namespace

void TimeManager::OnApplicationPause(bool isPaused) {
    const bool farmUp = FarmIsUp();
    if (isPaused) {
        if (farmUp) {
            // The preloader covers the farm while the application is away.
            if (PreloaderUIBehaviour* preloader = Preloader()) {
                preloader->Show();
            }
            MapObjectsManager::MarkCoopEventSleepMode();
        }
        m_PauseTime = currentTime();
        MigrateToNewAppWindowUIBehaviour::OnApplicationPaused();
        AdManager::HandleApplicationPause(true);
        return;
    }

    const double now = currentTime();
    const double pausedSeconds = now - m_PauseTime;
    unpauseTime = now;

    if (m_PauseTime > kNotedPauseFloor && MainManager::settings) {
        const int limit = MainManager::settings->pause_limit;
        if (limit >= 1 && pausedSeconds > limit) {
            MainManager::RestartGame();
            AdManager::HandleApplicationPause(false);
            return;
        }
    }
    if (farmUp && !UpdateRewardInfoBehaviour::isActive()) {
        if (PreloaderUIBehaviour* preloader = Preloader()) {
            // Back from the background the farm is there at once.
            preloader->hideEffect.duration = 0.f;
            preloader->Hide();
        }
    }
    ApplicationUnpausedAction.Emit(pausedSeconds);
    ProfileManager::CheckRestoreEnergyAfterApplicationPause();
    AdManager::HandleApplicationPause(false);
}

void TimeManager::ResetStaticParams() { state = State{}; }

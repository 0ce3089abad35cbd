#include "src/features/tutorial/TutorialManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/core/ServerCount.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

TutorialManager* TutorialManager::Singleton() { return state.singleton.Get(); }

void TutorialManager::Awake() {
    if (state.owner != this) {
        ResetScene();
        state.owner = this;
    }
}

void TutorialManager::OnDestroy() {
    if (state.owner == this) {
        ResetScene();
        state.owner = nullptr;
    }
}

void TutorialManager::ResetScene() {
    const bool wasTutorial = state.scene.isTutorial;
    // The scene's routines go with it, a season tutorial among them.
    const bool heldSeason = HoldsSeasonTutorial();
    state.scene = SceneState{};
    // Holds of the scene that went lower nothing of the next.
    ++state.generation;
    if (heldSeason) {
        SeasonEventManager::OnTutorialGone();
    }
    if (wasTutorial) {
        OnTutorialStateChanged.Emit();
    }
}

void TutorialManager::ResetStaticParams() {
    state.OnEndTutorials.Clear();
    const unsigned long long generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

namespace {

using Type = TutorialManager::TutorialType;

// Highest priority first; a type's place here is its rank, every other type
// has none (-1). Fixed for the life of the process.
constexpr Type kTutorialPriorityList[] = {
    Type::CoopEventTutorial,           Type::BenGreetingsTutorial,         Type::BalloonSellerTutorial,
    Type::PostmanTutorial,             Type::ChefTutorial,                 Type::SeasonEventTutorial,
    Type::AdventureReachLevelTutorial, Type::AdventureCollectionsTutorial, Type::WildSanctuaryReachLevelTutorial,
    Type::WildSanctuaryUnlockTutorial, Type::AvatarTutorial,
};

// The season event's icons stay hidden while its tutorial is asked for; a
// request that will not run gives them back.
void ShowSeasonIconsAgain(Type type) {
    if (type == Type::SeasonEventTutorial) {
        SeasonEventManager::canHideIcons = false;
    }
}

// Called once the engine's state has settled after a season tutorial went
// (dropped, pruned, stopped): its start mark holds other pop-ups back no
// longer, unless another season tutorial is still on its way.
void SeasonTutorialGone(Type type) {
    if (type == Type::SeasonEventTutorial) {
        SeasonEventManager::OnTutorialGone();
    }
}

}  // namespace

int TutorialManager::GetTutorialPriority(TutorialType type) {
    for (int i = 0; i < static_cast<int>(std::size(kTutorialPriorityList)); ++i) {
        if (kTutorialPriorityList[i] == type) {
            return i;
        }
    }
    return -1;
}

bool TutorialManager::HoldsSeasonTutorial() {
    const SceneState& s = state.scene;
    if (s.current && RegisteredType(s.current) == TutorialType::SeasonEventTutorial) {
        return true;
    }
    if (!s.m_Tutorials) {
        return false;
    }
    return std::any_of(s.m_Tutorials->begin(), s.m_Tutorials->end(), [](const TutorialRoutine& q) {
        return RegisteredType(q) == TutorialType::SeasonEventTutorial;
    });
}

TutorialManager::TutorialType TutorialManager::RegisteredType(const TutorialRoutine& routine) {
    const auto found = state.scene.m_TutorialCoroutinesTypeDict.find(routine);
    return found != state.scene.m_TutorialCoroutinesTypeDict.end() ? found->second : TutorialType::NoType;
}

bool TutorialManager::IsQueued(const TutorialRoutine& routine) {
    const auto& queue = state.scene.m_Tutorials;
    return queue && std::find(queue->begin(), queue->end(), routine) != queue->end();
}

void TutorialManager::Forget(const TutorialRoutine& routine) {
    SceneState& s = state.scene;
    s.m_TutorialCoroutinesTypeDict.erase(routine);
    for (auto& [type, queued] : s.m_TutorialsTypeDict) {
        if (queued == routine) {
            queued = TutorialRoutine{};
        }
    }
}

void TutorialManager::Drop(const TutorialRoutine& routine, TutorialType type) {
    ShowSeasonIconsAgain(type);
    // A request of a tutorial that waits or runs already keeps its place.
    if (routine != state.scene.current && !IsQueued(routine)) {
        Forget(routine);
    }
    engine::Log::Info("tutorial request dropped: " + (routine.name().empty() ? std::string("(unnamed)") : routine.name()));
    SeasonTutorialGone(type);
}

engine::Component* TutorialManager::RoutineOwner() {
    TutorialManager* instance = Singleton();
    return instance != nullptr && instance->isActiveAndEnabled() ? instance : nullptr;
}

void TutorialManager::StartGate() {
    StopGate();
    SceneState& s = state.scene;
    if (engine::Component* owner = RoutineOwner()) {
        s.gate = owner->StartRoutine(StartTutorialSafe());
    } else {
        s.gate = engine::RoutineScheduler::Start(StartTutorialSafe());
    }
}

void TutorialManager::StopGate() {
    const engine::RoutineHandle gate = std::exchange(state.scene.gate, engine::RoutineHandle{});
    if (gate.IsValid()) {
        engine::RoutineScheduler::Stop(gate);
    }
}

void TutorialManager::StartTutorial(TutorialRoutine routine, TutorialType type) {
    if (!routine) {
        return;
    }
    SceneState& s = state.scene;
    if (routine.IsStarted() || routine.IsEnded()) {
        // A routine runs once; a finished one handed in again is a trigger's mistake.
        engine::Log::Warning("tutorial handed in after it ran: " + routine.name());
        return;
    }
    s.m_TutorialCoroutinesTypeDict[routine] = type;
    const auto makeCurrent = [&s, &routine] {
        if (s.m_Tutorials) {
            std::erase(*s.m_Tutorials, routine);
        }
        s.current = routine;
        StartGate();
    };
    if (!s.current && DailyBonus5DayUIBehaviour::isDailyBonusInited() && !isWaitStartTutorialAtPreloader) {
        makeCurrent();
        return;
    }
    if (!s.m_Tutorials) {
        s.m_Tutorials.emplace();
    }
    std::vector<TutorialRoutine>& queue = *s.m_Tutorials;
    const int r = GetTutorialPriority(type);
    const int key = static_cast<int>(type);
    const auto heldForType = [&s, key] {
        const auto found = s.m_TutorialsTypeDict.find(key);
        return found != s.m_TutorialsTypeDict.end() && static_cast<bool>(found->second);
    };
    if (!s.current) {
        MainManager* main = MainManager::Singleton();
        if (main != nullptr && main->isInited) {
            makeCurrent();
            return;
        }
        if (IsQueued(routine)) {
            return;
        }
        if (type != TutorialType::NoType) {
            if (heldForType() || TryRemoveLowPriorityTutorials(routine, type)) {
                Drop(routine, type);
                return;
            }
            s.m_TutorialsTypeDict[key] = routine;
        }
        const auto before = std::find_if(queue.begin(), queue.end(), [r](const TutorialRoutine& q) {
            return GetTutorialPriority(RegisteredType(q)) > r;
        });
        queue.insert(before, routine);
        return;
    }
    const TutorialType c = RegisteredType(s.current);
    const int rc = GetTutorialPriority(c);
    if (type != TutorialType::NoType && type == c) {
        Drop(routine, type);
        return;
    }
    if (r != -1 && rc != -1) {
        if (r >= rc) {
            Drop(routine, type);
            return;
        }
        // Pre-emption: the running tutorial of lower priority gives way.
        const bool blocked = TryRemoveLowPriorityTutorials(routine, type);
        ShowSeasonIconsAgain(c);
        TutorialRoutine preempted = s.current;
        preempted.Stop();
        HideTutorialUI();
        if (blocked) {
            OnEndTutorial();
            Drop(routine, type);
            SeasonTutorialGone(c);
            return;
        }
        s.m_TutorialsTypeDict[key] = routine;
        s.m_Tutorials->push_back(routine);
        OnEndTutorial();
        SeasonTutorialGone(c);
        return;
    }
    if (IsQueued(routine) || routine == s.current) {
        return;
    }
    if (type == TutorialType::NoType) {
        queue.push_back(routine);
        return;
    }
    if (heldForType()) {
        Drop(routine, type);
        return;
    }
    if (r != -1 && rc == -1 && TryRemoveLowPriorityTutorials(routine, type)) {
        Drop(routine, type);
        return;
    }
    s.m_TutorialsTypeDict[key] = routine;
    queue.push_back(routine);
}

bool TutorialManager::TryRemoveLowPriorityTutorials(const TutorialRoutine& /*routine*/, TutorialType type) {
    SceneState& s = state.scene;
    if (!s.m_Tutorials) {
        return false;
    }
    const int a = GetTutorialPriority(type);
    bool blocking = false;
    std::vector<TutorialRoutine> pruned;
    for (const TutorialRoutine& q : *s.m_Tutorials) {
        const TutorialType t = RegisteredType(q);
        const int b = GetTutorialPriority(t);
        if (a < b) {
            pruned.push_back(q);
            s.m_TutorialsTypeDict[static_cast<int>(t)] = TutorialRoutine{};
        } else if (b >= 0) {
            blocking = true;
        }
    }
    bool seasonPruned = false;
    for (const TutorialRoutine& q : pruned) {
        std::erase(*s.m_Tutorials, q);
        const TutorialType t = RegisteredType(q);
        ShowSeasonIconsAgain(t);
        seasonPruned = seasonPruned || t == TutorialType::SeasonEventTutorial;
        Forget(q);
    }
    if (seasonPruned) {
        SeasonTutorialGone(TutorialType::SeasonEventTutorial);
    }
    return blocking;
}

void TutorialManager::OnEndTutorial() {
    SceneState& s = state.scene;
    SetIsTutorial(false);
    controlsOn(true);
    StopGate();
    if (s.current) {
        // Its last step, or the engine's after stopping it: forgotten. A
        // routine may still finish steps of its own after this (hiding its
        // window at the next release); those no longer count as a tutorial.
        Forget(std::exchange(s.current, TutorialRoutine{}));
    }
    if (s.m_Tutorials && !s.m_Tutorials->empty()) {
        s.current = s.m_Tutorials->front();
        s.m_Tutorials->erase(s.m_Tutorials->begin());
        StartGate();
        return;
    }
    // One-shot: what subscribes while they run waits for the next end.
    engine::Event<> fired = std::move(state.OnEndTutorials);
    state.OnEndTutorials = engine::Event<>{};
    fired.Emit();
}

void TutorialManager::OnStartTutorial() {
    SetIsTutorial(true);
    controlsOn(false);
}

void TutorialManager::TryStartTutorialsOnStart() {
    isWaitStartTutorialAtPreloader = false;
    if (!state.scene.current) {
        OnEndTutorial();
    }
}

float TutorialManager::GetTutorialDelay() { return isWaitStartTutorialAtPreloader ? 0.0f : 0.2f; }

bool TutorialManager::IsWaitEndSilentMainTutorial() {
    return Singleton() != nullptr && state.scene.currentTutorialType == TutorialType::MainTutorial &&
           state.scene.isWaitOpenTerritoryAtMainTutorial;
}

void TutorialManager::ResetTutorialsWhenError() {
    SceneState& s = state.scene;
    // The first run keeps its state: the reloaded farm resumes it.
    if (s.currentTutorialType == TutorialType::MainTutorial) {
        return;
    }
    const bool heldSeason = HoldsSeasonTutorial();
    if (s.current) {
        TutorialRoutine stopped = std::exchange(s.current, TutorialRoutine{});
        ShowSeasonIconsAgain(RegisteredType(stopped));
        stopped.Stop();
        Forget(stopped);
    }
    StopGate();
    if (s.m_Tutorials) {
        for (const TutorialRoutine& q : *s.m_Tutorials) {
            ShowSeasonIconsAgain(RegisteredType(q));
            Forget(q);
        }
        s.m_Tutorials->clear();
    }
    // Emptied with the queue: a later request of the same kind is not
    // refused by a routine that will never run.
    s.m_TutorialsTypeDict.clear();
    HideTutorialUI();
    OnEndTutorial();
    if (heldSeason) {
        SeasonTutorialGone(TutorialType::SeasonEventTutorial);
    }
}

void TutorialManager::OnSendCompleteMainTutorial(const engine::JSONNode& answer) {
    // What the report was credited is the server's to say: its answer is
    // read as every answer is, and the profile reload after it settles the HUD.
    WWWManager::CallbackBase(answer);
    isSaveMilestoneMainTutorial = true;
}

void TutorialManager::OnRefusedCompleteMainTutorial(const engine::JSONNode& /*answer*/) {
    isSaveMilestoneMainTutorial = true;
}

void TutorialManager::OnLoadQuestsAfterSendCompleteMainTutorial() { isLoadQuestsAfterSaveMilestoneMainTutorial = true; }

void TutorialManager::OnLoadProfileAfterCompleteMainTutorial(const engine::JSONNode& answer) {
    WWWManager::CallbackBase(answer);
    if (answer.IsNull()) {
        return;
    }
    // The coin counter otherwise keeps its own books between starts; here
    // the run's report has been credited as the server saw fit, so the
    // balances are the server's.
    if (const engine::JSONNode profile = answer["profile"]; profile.IsObject()) {
        ProfileManager::SetCoins(ServerCount::Read(profile["coins"], "coins", ProfileManager::coins()));
        ProfileManager::SetRubies(ServerCount::Read(profile["ruby"], "ruby", ProfileManager::rubies()));
    }
    ProfileManager::SetLevelShow(ProfileManager::level());
    ProfileManager::SetXpShow(ProfileManager::xp());
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateValues(false);
    }
}

TutorialManager::PauseHold TutorialManager::RaisePauseLock() {
    ++state.scene.pauseLock;
    const unsigned long long generation = state.generation;
    return PauseHold(static_cast<void*>(nullptr), [generation](void*) {
        if (state.generation == generation && state.scene.pauseLock > 0) {
            --state.scene.pauseLock;
        }
    });
}

bool TutorialManager::m_IsTutorial() { return state.scene.isTutorial; }

bool TutorialManager::IsRunning(TutorialType type) {
    return state.scene.isTutorial && state.scene.currentTutorialType == type;
}

std::optional<TutorialManager::TutorialType> TutorialManager::currentTutorialType() {
    // None while no tutorial runs, though the last routine's type is kept:
    // callers ask it as "the tutorial of this type runs" without asking
    // m_IsTutorial first (the hidden re-synchronisation refuses during the
    // first run, the chop of a withered tree reports itself as the chop
    // lesson, the sanctuary's camera takes the unlock lesson's framing), and
    // a kept type would hold them in that state after the lesson ended.
    if (!state.scene.isTutorial) {
        return std::nullopt;
    }
    return state.scene.currentTutorialType;
}

void TutorialManager::SetCurrentTutorialType(TutorialType type) {
    if (state.scene.currentTutorialType != type) {
        state.scene.currentTutorialType = type;
        OnTutorialStateChanged.Emit();
    }
}

void TutorialManager::SetIsTutorial(bool value) {
    if (state.scene.isTutorial != value) {
        state.scene.isTutorial = value;
        OnTutorialStateChanged.Emit();
    }
}

bool TutorialManager::isMainTutorialInQue() { return state.scene.isMainTutorialInQue; }

void TutorialManager::SetIsMainTutorialInQue(bool value) { state.scene.isMainTutorialInQue = value; }

TutorialRoutine TutorialManager::TutorialCoroutine() { return state.scene.current; }

std::vector<TutorialRoutine> TutorialManager::QueuedTutorials() {
    return state.scene.m_Tutorials ? *state.scene.m_Tutorials : std::vector<TutorialRoutine>{};
}

TutorialRoutine TutorialManager::QueuedTutorialOfType(TutorialType type) {
    const auto found = state.scene.m_TutorialsTypeDict.find(static_cast<int>(type));
    return found != state.scene.m_TutorialsTypeDict.end() ? found->second : TutorialRoutine{};
}


#pragma once

#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

class BaseUIBehaviour;
class TaskEntity;
class TreeBehaviour;
class BaseAnimalBehaviour;

// The tutorial engine. Its queue, pointer and scripted tutorials come with
// the tutorial subsystem; what the server link asks of it today is whether the
// main tutorial is in its silent part (requests are then held back).
class TutorialManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void StartMainTutorial();
    static void TryStartTutorialsOnStart();
    static void TryStartTutorialsOnLevelUp(bool fromGameStart);
    // A tutorial runs: it decides what the player may touch.
    static bool m_IsTutorial() { return isTutorial; }
    // Set by the tutorial engine while one of its tutorials runs.
    static void SetIsTutorial(bool value) { isTutorial = value; }
    // The first-run tutorial waits in the tutorial queue.
    static bool isMainTutorialInQue() { return mainTutorialInQue; }
    static void SetIsMainTutorialInQue(bool value) { mainTutorialInQue = value; }
    static bool ShowHelp(const std::string& nameId);
    // Guidance to where a quest's task is done; false while none is given.
    static bool ShowHelp(const TaskEntity& task);
    // Seconds to wait before a tutorial starts.
    static float GetTutorialDelay() { return 0.5f; }
    // Starts the tutorial that leads to the adventure level; reached before
    // the tutorial engine is built.
    static void TryStartAdventureReachLevelTutorial();
    enum class TutorialType {
        MainTutorial = 1,
        Other = 2,
        WildSanctuaryUnlockTutorial = 26,
        AnimalStatueTutorial = 19,
        TreeWitheredChopTutorial = 21,
        // Kinds the outer map's taps tell apart.
        BalloonSellerTutorial = 5,
        ChefTutorial = 18,
        AdventureCollectionsTutorial = 32,
        // Kinds the HUD's buttons wait for.
        SeasonEventTutorial = 33,
        AdventureReachLevelTutorial = 34,
        AvatarTutorial = 35
    };
    // A tutorial of that kind runs now.
    static bool IsRunning(TutorialType type) { return isTutorial && state.currentType == type; }
    // The kind of the tutorial that runs; none while none runs.
    static std::optional<TutorialType> currentTutorialType();
    // Set by the tutorial engine when it starts a tutorial of a kind.
    static void SetCurrentTutorialType(std::optional<TutorialType> type) { state.currentType = type; }
    // Puts the running tutorials back to a state the reloaded farm can resume.
    static void ResetTutorialsWhenError();
    // Starts the chef tutorial after the tutorial delay when it was never
    // done and the chef is on the map and idle.
    static void TryStartChefTutorial();
    // A message window with a character and the localised text of `key`;
    // `HideCallback` runs once it has closed (at once while no such window
    // can be shown, so that what waits for it goes on).
    static void ShowTutorialUI(const std::string& key, const std::string& character, int uiType,
                               std::function<void()> HideCallback, bool curtain);
    // Points at the animal's statue until its exchange starts.
    static void AnimalStatueTutorial(BaseAnimalBehaviour& animal);
    // Starts the adventure collections tutorial when its conditions hold.
    static void TryStartAdventureCollectionsTutorial();
    // Keeps the object's polygon and box colliders among those a running
    // tutorial leaves enabled.
    static void AddEnabledCollider(engine::GameObject& gameObject);
    // Shows how to chop the tree that just withered.
    static void TreeWitheredChopTutorial(TreeBehaviour* tree);
    // The routine of the pirate's tutorial, as the queue names it.
    static std::string PirateDrakeTutorial() { return "PirateDrakeTutorial"; }

    // Waits while the window is open and not closing, then until it has
    // closed; a window that goes away ends the wait.
    static engine::Routine WaitBaseUIHide(engine::Ref<BaseUIBehaviour> window);

    // True while the main tutorial waits in its silent part.
    static bool IsWaitEndSilentMainTutorial() { return waitEndSilentMainTutorial; }
    static void SetWaitEndSilentMainTutorial(bool value) { waitEndSilentMainTutorial = value; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isWaitStartTutorialAtPreloader = false;
        std::vector<std::string> startedTutorials;
        bool waitEndSilentMainTutorial = false;
        bool isTutorial = false;
        bool mainTutorialInQue = false;
        int pauseLock = 0;
        bool isWaitReturnFromSanctuaryAtTutorial = false;
        bool isWaitOpenOrderBoardAtMainTutorial = false;
        bool isStorybookCompleteInQueue = false;
        engine::Event<> OnEndTutorials;
        std::optional<TutorialType> currentType;
    };
    static State state;

public:
    // The tutorial waits for the preloader before it starts.
    static inline bool& isWaitStartTutorialAtPreloader = state.isWaitStartTutorialAtPreloader;
    // While above 0, no tutorial starts: windows that close in steps raise it
    // for the steps and lower it after.
    static inline int& pauseLock = state.pauseLock;
    // A tutorial waits for the player to come back from the sanctuary: the
    // camera then returns to where the pinecones are.
    static inline bool& isWaitReturnFromSanctuaryAtTutorial = state.isWaitReturnFromSanctuaryAtTutorial;
    // The first-run tutorial waits for the player to open the order board.
    static inline bool& isWaitOpenOrderBoardAtMainTutorial = state.isWaitOpenOrderBoardAtMainTutorial;
    // The completion of a storybook story waits in the queue.
    static inline bool& isStorybookCompleteInQueue = state.isStorybookCompleteInQueue;

    // The tutorials shown the first time the barn or the silo is full.
    static std::string BarnIsFullTutorial() { return "BarnIsFullTutorial"; }
    static std::string SiloIsFullTutorial() { return "SiloIsFullTutorial"; }
    // Ben greets the player whose quest list holds his greeting quest.
    static std::string BenGreetingsTutorial() { return "BenGreetingsTutorial"; }
    // A storybook story was completed.
    static std::string CompleteStorybookStory() { return "CompleteStorybookStory"; }
    // Starts or queues a tutorial; the queue comes with the tutorial engine,
    // until then each start is recorded.
    static void StartTutorial(const std::string& tutorial) { startedTutorials.push_back(tutorial); }
    static inline std::vector<std::string>& startedTutorials = state.startedTutorials;
    // Raised when the tutorials end.
    static inline engine::Event<>& OnEndTutorials = state.OnEndTutorials;
    // Ends the running tutorials: clears the running flag and raises
    // OnEndTutorials. The tutorial engine calls it when its queue runs dry.
    static void EndTutorials() {
        isTutorial = false;
        OnEndTutorials.Emit();
    }

    static void ResetStaticParams() {
        state.OnEndTutorials.Clear();
        state = State{};
    }

private:
    static inline bool& waitEndSilentMainTutorial = state.waitEndSilentMainTutorial;
    static inline bool& isTutorial = state.isTutorial;
    static inline bool& mainTutorialInQue = state.mainTutorialInQue;
};
inline TutorialManager::State TutorialManager::state;

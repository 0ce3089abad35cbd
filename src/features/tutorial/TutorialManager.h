#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/math/Vector.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Graphic;
class JSONNode;
class PolygonCollider2D;
class RectTransform;
class Transform;
}  // namespace engine

class BaseUIBehaviour;
class TaskEntity;
class TreeBehaviour;
class BaseAnimalBehaviour;
class BaseMapObjectBehaviour;
class CameraManager;
class HudUIBehaviour;
class MapObjectsManager;
class ShipOrderElementUIBehaviour;
class UIManager;
class VisitorBehaviour;

// The farm scene's tutorial engine. It runs one tutorial routine at a time,
// queues the others by a fixed priority, holds a new one at a start gate until
// the game is quiet, locks the controls to what the current step allows while
// one runs, and fires one-shot callbacks once the last one has ended.
//
// The scene's component owns the running routines (they stop with the scene);
// what the engine keeps is class-level, in one state struct, and a scene's
// instance going away empties it, so a new scene starts with no tutorial.
class TutorialManager : public engine::Component {
public:
    // The kind under which a tutorial is queued, and which a routine writes
    // when it starts; the values are what the stored marks and the server know.
    enum class TutorialType {
        NoType = 0,
        MainTutorial = 1,
        VisitorTutorial = 2,
        BenGreetingsTutorial = 3,
        NewspaperTutorial = 4,
        BalloonSellerTutorial = 5,
        MarketStandTutorial = 6,
        GlobalEventTutorial = 7,
        CoopTutorial = 8,
        CoopEventTutorial = 9,
        IslandTraderTutorial = 10,
        PirateDrakeTutorial = 11,
        ShipOrdersTutorial = 12,
        FishingTutorial = 13,
        IslandAdventuresTutorial = 14,
        DirigibleTutorial = 15,
        MineTutorial = 16,
        SeasonEventTutorial = 17,
        ChefTutorial = 18,
        AnimalStatueTutorial = 19,
        PostmanTutorial = 20,
        TreeWitheredChopTutorial = 21,
        SiloIsFullTutorial = 22,
        BarnIsFullTutorial = 23,
        StorybookCompleteTutorial = 24,
        WildSanctuaryReachLevelTutorial = 25,
        WildSanctuaryUnlockTutorial = 26,
        WildSanctuaryAnimalUnlockTutorial = 27,
        WildSanctuaryBoatTutorial = 28,
        WildSanctuaryPineconeTutorial = 29,
        AdventureReachLevelTutorial = 30,
        AvatarTutorial = 31,
        AdventureCollectionsTutorial = 32,
        FriendGiftTutorial = 33,
        ShipOrderCompleteTutorial = 34,
        CoopChangeLeagueTutorial = 35,
        AdventureCompetitionReachTutorial = 36,
        AdventureCompetitionStartTutorial = 37
    };
    using Side = TutorialArrowUIBehaviour::Side;
    using Pointer = TutorialArrowUIBehaviour::Pointer;

    // --- the engine --------------------------------------------------------

    // The scene's instance (looked up again after every scene change), or null.
    static TutorialManager* Singleton();

    // Hands a tutorial in: it starts through the gate, waits in the queue by
    // its type's priority, or is dropped. None is ignored.
    static void StartTutorial(TutorialRoutine routine, TutorialType type = TutorialType::NoType);
    // The running routine's last step (and the engine's after a pre-emption
    // or a reset): controls back, then the head of the queue through the gate,
    // or the end of all tutorials.
    static void OnEndTutorial();
    // A guidance routine outside the queue marks a tutorial as running.
    static void OnStartTutorial();
    // Takes the queued tutorials of lower priority than `type` out; true when
    // one of the same or a higher priority waits (it blocks `type`).
    static bool TryRemoveLowPriorityTutorials(const TutorialRoutine& routine, TutorialType type);
    // The farm's data has loaded: the queue may start.
    static void TryStartTutorialsOnStart();
    // Seconds a trigger waits before handing its tutorial in.
    static float GetTutorialDelay();
    // The first-run tutorial is in its silent part: the farm's requests are
    // held back and answered empty.
    static bool IsWaitEndSilentMainTutorial();
    // The error window resets the interface: every tutorial but the first
    // run's is stopped and forgotten.
    static void ResetTutorialsWhenError();
    static void OnSendCompleteMainTutorial(const engine::JSONNode& answer);
    static void OnRefusedCompleteMainTutorial(const engine::JSONNode& answer);

    static void OnLoadQuestsAfterSendCompleteMainTutorial();
    // The profile reloaded at the first run's end: the HUD's counters, which
    // counted the run's gains as they flew in, take the server's figures.
    static void OnLoadProfileAfterCompleteMainTutorial(const engine::JSONNode& answer);

    // The gate a routine passes before it runs: waits, once a frame, until no
    // window is shown, the start-up checks are done, nothing is being placed,
    // nothing holds the pause, no visit and no error window; then starts it.
    static engine::Routine StartTutorialSafe();

    // A tutorial runs: it decides what the player may touch.
    static bool m_IsTutorial();
    static bool isTutorial() { return m_IsTutorial(); }
    // A tutorial of that kind runs now.
    static bool IsRunning(TutorialType type);
    // The kind of the tutorial that runs; none while none runs.
    static std::optional<TutorialType> currentTutorialType();
    // A routine writes its kind at its first step.
    static void SetCurrentTutorialType(TutorialType type);
    // The tutorial that waits at the gate or runs; none otherwise.
    static TutorialRoutine TutorialCoroutine();
    // The tutorials waiting behind it, in the order they will run.
    static std::vector<TutorialRoutine> QueuedTutorials();
    // The tutorial queued under a kind (none when none waits under it).
    static TutorialRoutine QueuedTutorialOfType(TutorialType type);
    // A type's place in the priority list, -1 for the types outside it.
    static int GetTutorialPriority(TutorialType type);
    // A season event's tutorial waits at the gate, runs or waits in the queue.
    static bool HoldsSeasonTutorial();

    // Raised when whether a tutorial runs, or its kind, changed. Outside the
    // reset state: what listens is the map's objects, which outlive no farm
    // but may outlive a reset of this class alone.
    static inline engine::Event<> OnTutorialStateChanged;

    // The first-run tutorial waits in the tutorial queue.
    static bool isMainTutorialInQue();
    static void SetIsMainTutorialInQue(bool value);
    // The start-up queues the first-run tutorial: marks it queued and hands
    // a new run of MainTutorial in without a kind (the run writes its own).
    static void StartMainTutorial();
    // A new run of the first-run tutorial, not yet started. Each run looks at
    // the farm to decide where to go on; nothing of its progress is stored.
    static TutorialRoutine MainTutorial();

    // Holds the start gate shut while an animation that a starting tutorial
    // must not interrupt plays: pauseLock stays raised until the last copy of
    // the hold is gone, so a delayed call that never runs (its object went
    // first) still releases it. A hold from an earlier scene lowers nothing.
    using PauseHold = std::shared_ptr<void>;
    static PauseHold RaisePauseLock();

    // --- the control lock ---------------------------------------------------

    // Off: everything tappable under the interface and the map goes deaf,
    // remembered for the unlock; on: what was switched off answers again.
    static void controlsOn(bool value);
    // The lock is on.
    static bool IsControlsLocked();
    // Keeps the object's polygon and box colliders among those the unlock
    // enables again.
    static void AddEnabledCollider(engine::GameObject& gameObject);
    // Takes them out again, so that the unlock leaves them as they are.
    static void RemoveEnabledCollider(engine::GameObject& gameObject);
    // A rebuilt collider takes its old one's place.
    static int GetColliderIndex(const engine::PolygonCollider2D* collider);
    static void ChangeCollider(engine::PolygonCollider2D* collider, int index);
    // Makes the object's locked graphics tappable at once and for good.
    static void SetEnabledGraphic(engine::GameObject& gameObject);
    // Locks the object's tappable graphics that appeared after the lock.
    static void SetDisabledGraphic(engine::GameObject& gameObject);
    // Forgets the object's graphics: the unlock leaves them as they are.
    static void RemoveEnabledGraphic(engine::GameObject& gameObject);

    // --- the pointer steps ----------------------------------------------------

    // Points at an interface element and makes just it tappable.
    static void ShowArrowUI(engine::RectTransform* target, Side side = Side::Left, Pointer pointer = Pointer::Arrow);
    // Points at a map object and enables just its colliders.
    static void ShowArrowMap(engine::GameObject* target, Side side = Side::Top, bool center = false, float delay = 0.f,
                             bool isCollidersFromParentTransform = true);
    static void ShowArrowMap(engine::GameObject* target, float delay, bool isCollidersFromParentTransform = true);
    // Hides the pointer and makes deaf again what pointing at a target made
    // tappable.
    static void HideArrow();
    // The next HideArrow leaves the object's graphics, or colliders, as they are.
    static void RemoveArrowGraphic(engine::GameObject& gameObject);
    static void RemoveArrowCollider(engine::GameObject& gameObject);

    // --- the waits --------------------------------------------------------------

    // Glides the camera to the target and ends once it has stopped; a target
    // gone before the glide ends the wait.
    static engine::Routine WaitCamera(engine::Ref<engine::Transform> target, float minDuration = 0.f);
    static engine::Routine WaitCamera(engine::Vector3 position, float minDuration = 0.f);
    static engine::Routine WaitCamera(engine::Ref<BaseMapObjectBehaviour> bmob);
    // Opens the window through the window queue and ends once it is not in
    // its show transition.
    static engine::Routine ShowAndWaitBaseUIShow(engine::Ref<BaseUIBehaviour> window);
    // Waits until the window is open and its show transition has ended.
    static engine::Routine WaitBaseUIShow(engine::Ref<BaseUIBehaviour> window);
    // Waits while the window is open and not closing, hides the pointer, then
    // waits until it has closed; a window that goes away ends the wait.
    static engine::Routine WaitBaseUIHide(engine::Ref<BaseUIBehaviour> window);

    // --- the animal choice of the guidance ---------------------------------------

    struct AnimalChoice {
        BaseAnimalBehaviour* animal = nullptr;
        engine::Vector3 position{};
        engine::Transform* transform = nullptr;
    };
    static AnimalChoice SetSelectedAnimal(BaseAnimalBehaviour* animal, engine::Vector3 position);
    static AnimalChoice SelectNearestAnimal(BaseAnimalBehaviour* selected, BaseAnimalBehaviour* candidate,
                                            engine::Vector3 selectedPosition, engine::Vector3 cameraPosition);

    // --- the scene's managers -------------------------------------------------------

    static MapObjectsManager* mapObjectsManager();
    static CameraManager* cameraManager();
    static UIManager* uiManager();
    static HudUIBehaviour* hudUI();

    // --- the tutorial window ----------------------------------------------------

    // The tutorial window's steps.
    // The HUD's tutorial window with the localised text of `key` and the
    // character (its still picture by the same name); `HideCallback` runs once
    // it has closed, at once when the farm has no such window, so that what
    // waits for it goes on. With `uiManager` it waits its turn in the window
    // queue. `onRightSide` changes nothing: the text's key decides the side.
    static void ShowTutorialUI(const std::string& key, const std::string& character = "olivia", int uiType = 0,
                               std::function<void()> HideCallback = {}, bool curtain = false, bool uiManager = false,
                               bool isTopPosition = false, bool isMiddlePosition = false,
                               float descriptionPositionYOffset = 0.0f, bool showOutline = false,
                               bool onRightSide = false);
    // The same with a text already localised.
    static void ShowTutorialUIBase(const std::string& text, const std::string& key,
                                   const std::string& character = "olivia", int uiType = 0,
                                   std::function<void()> HideCallback = {}, bool curtain = false,
                                   bool uiManager = false, bool isTopPosition = false, bool isMiddlePosition = false,
                                   float descriptionPositionYOffset = 0.0f, bool showOutline = false,
                                   bool onRightSide = false);
    static void ShowTutorialUISimple(const std::string& key, const std::string& character);
    static void ShowTutorialUIData(const TutorialUIBehaviour::WindowData& data);
    // The adventure's text of `key` with a next button's text; the window
    // opens with the record's default layout.
    static void ShowTutorialUIAdventureNextButtonAndUIType(
        const std::string& key, const std::string& character = "olivia", int uiType = 0,
        const std::string& nextButtonKey = "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON");
    // Hides the pointer, then the window when it is open.
    static void HideTutorialUI();
    // HideTutorialUI, then until the window is closed.
    static engine::Routine HideAndWaitTutorialUIHide();
    // The back button takes taps while the window is open and not closing,
    // then until it has closed.
    static engine::Routine WaitTutorialUI();
    // The back button takes taps until the window has closed.
    static engine::Routine WaitTutorialUIVisitorHack();

    // --- tutorials and guidance ------------------------------------------------------

    // Guidance to where a thing is done.
    // Takes the player to where a quest's task is done: a camera glide to
    // the map object with the pointer on it, the shop or the storage opened
    // at the entry, the hint window, or a guidance routine of its own. It
    // locks nothing: the pointer leaves every collider as it found it.
    static void ShowHelp(const TaskEntity& task);
    // Where an item comes from (a "collect" task of that target).
    static void ShowHelp(const std::string& name_id);
    // A target as the server names it, with the kind of the task.
    static void ShowHelp(const std::string& attached_to, const std::string& attach_event);
    // A chat's help request: glides to the position, then points at the
    // object of that map id when it is still there.
    static void ShowHelpFromChat(std::uint64_t map_id, engine::Vector3 position);
    // The routines the guidance hands to the queue or starts on their own;
    // none while the routine is not in the client, and a request for it
    // then does nothing.
    static TutorialRoutine MarketStandTutorial();
    static TutorialRoutine MarketStandShowButton(const TaskEntity& task, const std::string& material_type);
    static TutorialRoutine MarketStandCoroutine(const std::string& name_id);
    static TutorialRoutine RadialCoroutine(engine::Ref<engine::GameObject> target, const std::string& name_id,
                                           bool hand, const std::string& side);
    static TutorialRoutine ShowVirtualNeighborCoroutine();
    static TutorialRoutine ShowNeighborsWindowCoroutine(int questId);
    static TutorialRoutine CoopJoinShowButtonCoroutine();
    static TutorialRoutine CoopMemberVisitShowButtonCoroutine();
    static TutorialRoutine CoopMemberHelpShowButtonCoroutine();
    static TutorialRoutine ShowAdventureCoroutine(std::optional<std::string> adventureId);
    static TutorialRoutine ShowTreasureIslandCoroutine(const std::string& islandId);
    static TutorialRoutine ShowSanctuaryAnimalCoroutine(const std::string& animalId);

    // Triggers and the routines they hand in.
    //
    // A feature's tutorial is shown once: a trigger hands its routine in when
    // the feature has become available and the player's stored mark is still
    // false. The hand-in waits GetTutorialDelay() (nothing at start-up, so the
    // start-up's queue rules order it) and checks the condition again first:
    // a routine that ran meanwhile has stored its mark and must not queue
    // twice.

    // The farm's initialisation (fromGameStart), the return from an adventure
    // and the level-up window's close: every level and unlock trigger in a
    // fixed order, then the bundles one level ahead. Nothing without a user info.
    static void TryStartTutorialsOnLevelUp(bool fromGameStart = false);
    // The season-event manager decides its own tutorial once all bundles are in.
    static void TryStartSeasonEventTutorial();
    static void TryStartNewspaperTutorial();
    static void TryStartCoopTutorial();
    static void TryStartFishingTutorial();
    static void TryStartShipOrderTutorial();
    static void TryStartIslandAdventuresTutorial();
    static void TryStartPirateDrakeTutorial();
    static void TryStartDirigibleTutorial();
    static void TryStartMineTutorial();
    static void TryStartWildSanctuaryReachLevelTutorial();
    static void TryStartWildSanctuaryUnlockTutorial();
    // The chef is on the map and idle.
    static void TryStartChefTutorial();
    // Adventures are open to the player's level and the list has loaded.
    static void TryStartAdventureReachLevelTutorial();
    // As above, with the collections known and one adventure completed.
    static void TryStartAdventureCollectionsTutorial();
    static void TryStartAvatarTutorial();
    // An adventure competition runs and the player's level reaches its minimum.
    static void TryStartAdventureCompetitionReachTutorial();
    // The level the pirate's tutorial waits for: his building's, raised to that
    // of the first locked land zone it needs; -1 when no level is needed.
    static int PirateDrakeRequiredLevel();

    // Builders: each makes its routine, which runs only when the engine starts
    // it, or gives none while the tutorial is not in the client; its trigger
    // then queues nothing and stores no mark. Each reports itself.
    static TutorialRoutine VisitorTutorial(VisitorBehaviour& visitor);
    static TutorialRoutine BenGreetingsTutorial();
    static TutorialRoutine BalloonSellerTaskEventTutorial();
    static TutorialRoutine PostmanTutorial();
    static TutorialRoutine CoopEventTutorial();
    static TutorialRoutine SeasonEventType1Tutorial();
    static TutorialRoutine SeasonEventType2Tutorial();
    static TutorialRoutine SeasonEventType3Tutorial();
    static TutorialRoutine ChefTutorial();
    // Points at the animal's statue until its exchange starts.
    static TutorialRoutine AnimalStatueTutorial(BaseAnimalBehaviour& animal);
    // Shows how to chop the tree that just withered.
    static TutorialRoutine TreeWitheredChopTutorial(TreeBehaviour& tree);
    static TutorialRoutine SiloIsFullTutorial();
    static TutorialRoutine BarnIsFullTutorial();
    static TutorialRoutine CompleteStorybookStory(const OutmapStorybookBehaviour::StoryData& storyData);
    // A trade island's trader greets the player on the first visit.
    static TutorialRoutine IslandTraderTutorial(const TreasureIslandBehaviour::Data& data);
    static TutorialRoutine WildSanctuaryUnlockTutorial();
    static TutorialRoutine WildSanctuaryAnimalUnlockTutorial();
    static TutorialRoutine WildSanctuaryBoatTutorial();
    static TutorialRoutine WildSanctuaryPineconeTutorial();
    static TutorialRoutine WildSanctuaryReachLevelTutorial();
    static TutorialRoutine ShipOrderFirstCompleteTutorial(long long arrivesTS, ShipOrderElementUIBehaviour& place);
    static TutorialRoutine ShipOrderTutorial();
    static TutorialRoutine AdventureCompetitionStartTutorial();
    static TutorialRoutine AdventureCompetitionTutorial();
    static TutorialRoutine NewspaperTutorial();
    static TutorialRoutine MineTutorial();
    static TutorialRoutine CoopTutorial();
    static TutorialRoutine FishingTutorial();
    static TutorialRoutine DirigibleTutorial();
    static TutorialRoutine IslandAdventuresTutorial();
    static TutorialRoutine PirateDrakeTutorial();
    static TutorialRoutine AdventureReachLevelTutorial();
    static TutorialRoutine AvatarTutorial();
    static TutorialRoutine AdventureCollectionsTutorial();
    // The virtual neighbour's gift balloon on the farm, once.
    static TutorialRoutine ShowNeighborGiftCoroutine();

    // --- class-level state ----------------------------------------------------

private:
    // The lists of the control lock and of the pointer; absent lists have
    // nothing to restore.
    struct Lists {
        std::optional<std::vector<engine::Ref<engine::Graphic>>> m_GraphicsEnabled;
        std::optional<std::vector<engine::Ref<engine::PolygonCollider2D>>> m_CollidersEnabled;
        std::optional<std::vector<engine::Ref<engine::BoxCollider2D>>> m_BoxCollidersEnabled;
        std::optional<std::vector<engine::Ref<engine::Graphic>>> m_ArrowGraphics;
        std::optional<std::vector<engine::Ref<engine::PolygonCollider2D>>> m_ArrowColliders;
        std::optional<std::vector<engine::Ref<engine::BoxCollider2D>>> m_ArrowBoxColliders;
    };
    // What a scene's tutorials hold; emptied when the scene's instance goes.
    struct SceneState {
        TutorialType currentTutorialType = TutorialType::NoType;
        bool isTutorial = false;
        TutorialRoutine current;
        std::optional<std::vector<TutorialRoutine>> m_Tutorials;
        std::unordered_map<int, TutorialRoutine> m_TutorialsTypeDict;
        std::unordered_map<TutorialRoutine, TutorialType, TutorialRoutine::Hash> m_TutorialCoroutinesTypeDict;
        engine::RoutineHandle gate;
        int pauseLock = 0;
        bool isMainTutorialInQue = false;
        bool isStorybookCompleteInQueue = false;
        bool isWaitOpenOrderBoardAtMainTutorial = false;
        bool isWaitOpenTerritoryAtMainTutorial = false;
        bool isSaveMilestoneMainTutorial = false;
        bool isLoadQuestsAfterSaveMilestoneMainTutorial = false;
        bool isWaitVisitSanctuaryAtTutorial = false;
        bool isWaitReturnFromSanctuaryAtTutorial = false;
        Lists lists;
    };
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        SceneState scene;
        engine::Event<> OnEndTutorials;
        engine::SceneSingleton<TutorialManager> singleton;
        const TutorialManager* owner = nullptr;
        bool isWaitStartTutorialAtPreloader = false;
        // Counts the scenes' tutorial states, so a pause hold knows its own.
        unsigned long long generation = 0;
    };
    static State state;

public:
    // The tutorial waits for the farm's data before it starts.
    static inline bool& isWaitStartTutorialAtPreloader = state.isWaitStartTutorialAtPreloader;
    // While above 0, no tutorial starts; raised only through RaisePauseLock.
    static int pauseLock() { return state.scene.pauseLock; }
    // A tutorial waits for the player to travel to, or come back from, the sanctuary.
    static inline bool& isWaitVisitSanctuaryAtTutorial = state.scene.isWaitVisitSanctuaryAtTutorial;
    static inline bool& isWaitReturnFromSanctuaryAtTutorial = state.scene.isWaitReturnFromSanctuaryAtTutorial;
    // Steps of the first-run tutorial.
    static inline bool& isWaitOpenOrderBoardAtMainTutorial = state.scene.isWaitOpenOrderBoardAtMainTutorial;
    static inline bool& isWaitOpenTerritoryAtMainTutorial = state.scene.isWaitOpenTerritoryAtMainTutorial;
    static inline bool& isSaveMilestoneMainTutorial = state.scene.isSaveMilestoneMainTutorial;
    static inline bool& isLoadQuestsAfterSaveMilestoneMainTutorial =
        state.scene.isLoadQuestsAfterSaveMilestoneMainTutorial;
    // The completion of a storybook story waits in the queue.
    static inline bool& isStorybookCompleteInQueue = state.scene.isStorybookCompleteInQueue;
    // One-shot callbacks fired when a tutorial ends and none is queued.
    static inline engine::Event<>& OnEndTutorials = state.OnEndTutorials;

    static void ResetStaticParams();

    void Awake() override;
    void OnDestroy() override;

private:
    static void SetIsTutorial(bool value);
    static void StartGate();
    static void StopGate();
    static void Forget(const TutorialRoutine& routine);
    static void Drop(const TutorialRoutine& routine, TutorialType type);
    static TutorialType RegisteredType(const TutorialRoutine& routine);
    static bool IsQueued(const TutorialRoutine& routine);
    static bool GateOpen(TutorialType type);
    static bool UpdateRewardPending();
    static engine::Component* RoutineOwner();
    static void ResetScene();
};
inline TutorialManager::State TutorialManager::state;

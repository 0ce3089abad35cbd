#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// The co-op event pier on the farm and, class-level, the holder of the
// event model: the configuration, the current, previous and next event
// records and the task answers still awaited from the server. The big
// nested records have headers of their own, included at the end.
class CoopEventBehaviour : public engine::Component {
public:
    enum class EventState { None = 0, Announcing = 1, Active = 2, Rewarding = 3 };
    enum class RewardState { None = 0, Milestone = 1, Event = 2, World = 3 };

    // The stored setting the player's incomplete tasks are kept under.
    static constexpr const char* KEY_REGATTA_INCOMPLETED_TASK = "coop_event_incompleted_tasks";

    // The configuration and its companions (CoopEventInfo.h).
    class Info;
    class HelpChapterInfo;
    class LocalizedTimeInfo;
    class LocalizedMonthInfo;
    // A board task and its goals (CoopEventTask.h).
    class EventSubTask;
    class EventTask;
    // Milestones and ranking rewards (CoopEventMilestone.h).
    class EventMilestone;
    class EventReward;
    // A co-op's race entry and a member's event ranking (CoopEventRanking.h).
    class EventCoopRanking;
    class EventCoopUsersRanking;
    // The world leaderboard and the weekly results (CoopEventLeaderboard.h).
    class CoopLeaderboardItem;
    class CoopLeaderboard;
    class CoopEventResultWeek;
    class CoopEventResultTotal;
    // One weekly event and the player's own event data (CoopEventData.h).
    class Data;
    class CurrentUserEventData;

    using DataPtr = std::shared_ptr<Data>;
    using TaskPtr = std::shared_ptr<EventTask>;
    using RankingPtr = std::shared_ptr<EventCoopRanking>;

    // Reached before the pier is built; neutral answers until then.
    static bool isDataInited();
    static void InitByStaticParams();
    static void CheckNextEvent();
    // The record an answer about event `eid` belongs to: while the previous
    // event holds the stage for its rewards, the server's profile and task
    // replies tell of the current or next event, so they go to that one's
    // record unless they name the previous event; an empty id names the
    // current event.
    static DataPtr RecordFor(const std::string& eid);
    // The event a task reply answers for ("eid", else "event_date"."eid").
    static DataPtr RecordForReply(const engine::JSONNode& answer);
    // The player has no co-op any more: the events he sailed in forget it.
    static void OnLeaveCoop();
    // The pier on the farm shows the player's part in the event anew.
    static void ResetMapObjectState();

    // One race message pushed over the socket (CoopEventSocketMessage.h).
    class SocketMessage;

    // The configuration; setting it applies per-event settings that came
    // first and the game setting's task-answer wait.
    static const std::shared_ptr<Info>& info();
    static void info(std::shared_ptr<Info> value);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> data;
        std::shared_ptr<Data> nextData;
        std::shared_ptr<Data> prevData;
        std::shared_ptr<Info> m_Info;
        engine::JSONNode jsonNodeInfoSettings;
        bool isJsonNodeInfoSettings = false;
        bool isInfoInited = false;
        int lastUpdateTimestamp = 0;
        bool lastUpdateCorrection = false;
        double getDataTime = 0;
        bool m_IsDataInited = false;
        std::shared_ptr<CoopLeaderboard> leaderboard;
        std::shared_ptr<CoopEventResultTotal> leaderBoardStats;
        int waitTaskDataRequestCount = 0;
        std::string waitTaskId;
        bool isWaitCompleteTaskData = false;
        std::string waitCompleteTaskId;
        engine::RoutineHandle WaitTaskCoroutine;
        engine::RoutineHandle WaitCompleteTaskCoroutine;
        engine::RoutineHandle WaitCoopUpdateCoroutine;
        // --- class-level state of the pier (e3) ---

        // --- class-level state of the race (e4) ---

        // --- class-level state of the window (e5) ---

    };
    static State state;
    static void StopWaits();

public:
    // The event shown: the current one, or the previous while its rewards wait.
    static inline std::shared_ptr<Data>& data = state.data;
    // With a previous event in the reply: the current or next event, and the previous.
    static inline std::shared_ptr<Data>& nextData = state.nextData;
    static inline std::shared_ptr<Data>& prevData = state.prevData;
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& m_Info = state.m_Info;
    // The last per-event settings, and whether they wait for the configuration.
    static inline engine::JSONNode& jsonNodeInfoSettings = state.jsonNodeInfoSettings;
    static inline bool& isJsonNodeInfoSettings = state.isJsonNodeInfoSettings;
    static inline bool& isInfoInited = state.isInfoInited;
    // The newest server timestamp accepted for task updates, and whether an
    // older one already asked for a refresh.
    static inline int& lastUpdateTimestamp = state.lastUpdateTimestamp;
    static inline bool& lastUpdateCorrection = state.lastUpdateCorrection;
    // Server time of the last event reply.
    static inline double& getDataTime = state.getDataTime;
    static inline bool& m_IsDataInited = state.m_IsDataInited;
    static inline std::shared_ptr<CoopLeaderboard>& leaderboard = state.leaderboard;
    static inline std::shared_ptr<CoopEventResultTotal>& leaderBoardStats = state.leaderBoardStats;
    // Task answers being awaited.
    static inline int& waitTaskDataRequestCount = state.waitTaskDataRequestCount;
    // The task whose locally reported progress awaits the server's answer.
    static inline std::string& waitTaskId = state.waitTaskId;
    // A locally completed task awaits the server's confirmation.
    static inline bool& isWaitCompleteTaskData = state.isWaitCompleteTaskData;
    static inline std::string& waitCompleteTaskId = state.waitCompleteTaskId;

    // The running waits for the server's task and completed-task answers.
    static inline engine::RoutineHandle& WaitTaskCoroutine = state.WaitTaskCoroutine;
    static inline engine::RoutineHandle& WaitCompleteTaskCoroutine = state.WaitCompleteTaskCoroutine;
    // The wait that reloads the co-op after an event ended.
    static inline engine::RoutineHandle& WaitCoopUpdateCoroutine = state.WaitCoopUpdateCoroutine;

    // (Re)start the waits for the server's task and completed-task answers:
    // the running one stops, so the wait counts from the last local step.
    static void StartWaitTaskResponse();
    static void StartWaitCompletedTaskResponse();
    // Each waits up to the configured seconds, by frame time and by the
    // server clock, while its subject is awaited, then runs its check.
    static engine::Routine WaitTaskResponse();
    static engine::Routine WaitCompletedTaskResponse();
    // Frames pass, while `awaited` (when given) holds, until `seconds` have
    // gone by the frame clock or by the server clock: a paused or slow
    // client ends the wait by the clock, a clock set back by an answer by
    // the frames.
    static engine::Routine WaitByEitherClock(double seconds, bool (*awaited)() = nullptr);
    // The checks a wait ends with; true when they raised the error window.
    static bool CheckWaitTask();
    static bool CheckWaitCompletedTask();

    // Set when the application pauses on the farm; the data refresh reads and clears it.
    bool wasOnSleepMode = false;

    // Loads the event data and hands the answer to callback.
    void LoadEventDataWithCallback(std::function<void(const engine::JSONNode&)> callback);

    static void UpdateProfileData(const engine::JSONNode& answer, bool force, bool fromLocal);
    // The task progress a request makes locally, none when it makes none;
    // changedItems: the net storage changes of the request's local answer.
    static std::optional<engine::JSONNode> GenerateRegattaTaskResponse(
        const std::map<std::string, std::string>& pairs, const std::map<std::string, int>& changedItems = {});
    static void OnGetGeneratedRegattaTaskResponse(const engine::JSONNode& response);
    // Compares the server's progress with the local one while a task answer is awaited.
    // isLocalDataInRoot: `local` is the results array itself (a visitor
    // deal's), not an answer holding it.
    static void CheckTaskResponse(const engine::JSONNode& answer, const engine::JSONNode& local,
                                  bool isLocalDataInRoot = false);

    // The pier of the farm, when one is placed.
    static CoopEventBehaviour* Pier();
    // Cup, skin and shield of the pier for an event state.
    void CheckState(EventState eventState);

    // A wait left running would check the next client's marks.
    static void ResetStaticParams();

    // The pier's answer to a tap: reloads the event and opens its window.
    void HandleClick();

    // --- the pier (e3) ---
    // What the shown event holds for the player: the ranking reward, else
    // milestone rewards, else nothing (World is not produced here).
    static RewardState rewardState();
    static bool hasReward();
    // (Re)starts the wait that reloads the co-op after an event ended.
    static void CheckUpdateCoopDataAfterRegatta();
    static engine::Routine StartWaitUpdateCoopDataAfterRegatta();
    // Creates or refreshes the weekly results of a top-league co-op.
    static void InitLeaderboardStats();
    // Applies a reply's "leaderboard" to the world leaderboard.
    static void OnLoadLeaderboard(const engine::JSONNode& jsonNode);
    // The wait before the next daily-task poll, from the configured bounds.
    static double DailyTaskResetWait(double min, double max);

    void InitializeContent();
    engine::Transform* cachedTransform();
    // Asks for the event ("Regatta/get") when forced, when it was never
    // loaded for a co-op member, or when it was loaded for another co-op.
    void LoadEventData(bool force);
    void OnLoadData(const engine::JSONNode& jsonNode);
    void OnLoadDataWithCallback(const engine::JSONNode& jsonNode);
    void CreatePierAnimation();
    void RemovePierAnimation();
    void CreateCup();
    void RemoveCup();
    void CreateShield();
    void RemoveShield();
    // The tap's task-list refresh: the list with the group, the answer
    // checks, then the event window.
    void UpdateCoopEventDataCoroutine();
    void OnGetCoopEvent(const engine::JSONNode& jsonNode);

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The templates of the reward shield, the schooner and the cup (from the
    // pier's own template), and where the cup and the shield go.
    engine::JSONNode shieldPrefab;
    engine::JSONNode pierSpinePrefab;
    engine::JSONNode cupSpinePrefab;
    engine::Vector3 cupPosition{};
    engine::Vector3 shieldPosition{};
    engine::Ref<engine::GameObject> rewardShield;
    engine::Ref<engine::GameObject> cupObject;
    engine::Ref<engine::SkeletonAnimation> cupSpineAnimation;
    engine::Ref<engine::SpriteRenderer> cupSpriteRenderer;
    engine::Ref<engine::GameObject> pierObject;
    engine::Ref<engine::SkeletonAnimation> pierSpineAnimation;
    // The end reload, the hide check and the start reload ran for `data`.
    bool m_WasEndRaised = false;
    bool m_WasHideRaised = false;
    bool m_WasActiveRaised = false;
    // The event the three marks hold for.
    std::optional<std::string> m_MarksEventId;
    double lastSendRequestEventData = 0;
    bool isNeedUpdateCoopData = false;
    // The co-op the event was last loaded for (0: none).
    int dataInitedForCoopId = 0;
    // Seconds until `data` is hidden.
    double hideTimeLeft = 0;
    bool m_IsCoopEventDataUpdating = false;
    double lastStartCoopEventDataUpdatingTime = 0;
    std::vector<std::function<void(const engine::JSONNode&)>> OnLoadDataAction;
    std::string lastShowGreetingsId;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The reply applied to the model; the pier's own marks only while one stands.
    static void ApplyEventReply(const engine::JSONNode& jsonNode, CoopEventBehaviour* pier);
    // A part of the pier built from its template, drawn over the pier's own
    // picture; null, and said in the log, when the template is missing.
    engine::GameObject* BuildPart(const engine::JSONNode& part, std::string_view name, engine::Vector3 place,
                                  int orderOffset);
    engine::Routine UpdateCoopEventData();
    void PollDailyTasks(double now);
    void PollLeaderboard(double now);
    engine::Ref<engine::Transform> m_Transform;
    engine::RoutineHandle m_UpdateRoutine;

public:

    // --- the race (e4) ---
    // The race track's scale belongs to the event it was built for.
    static void ResetRaceScale();

    // --- the window (e5) ---

};

#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventLeaderboard.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventSocketMessage.h"

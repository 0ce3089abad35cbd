#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/events/competitions/CompetitionMilestoneData.h"

class BaseUIBehaviour;

// The model of one timed competition of the farm's events (the balloon
// seller's task event, the postman contest; the adventure competition
// derives it too): the event's id and times, the points, milestones, the
// group's leaderboard with its prize bands, and the results flow that opens
// the event window's results and then the finish window after the end.
//
// Every call of a virtual operation from inside the model goes through its
// slot, so a derived event's override also changes the base flows.
class CompetitionData : public std::enable_shared_from_this<CompetitionData> {
public:
    enum class CompetitionType : std::int32_t { Marius = 0, MariusTaskEvent = 1, Archi = 2, Adventure = 3 };
    using Callback = std::function<void()>;
    using WindowConfig = CompetitionEventFinishUIBehaviour::WindowConfig;
    using UserEntry = std::shared_ptr<CompetitionLeaderboardUserData>;

    static constexpr const char* PARAM_MARIUS = "marius";
    static constexpr const char* PARAM_MARIUS_TASK_EVENT = "marius_compete";
    static constexpr const char* PARAM_ARCHI = "archi";
    static constexpr const char* BALLOON_SELLER_POINT = "material_balloon_seller_point";
    static constexpr const char* POSTMAN_POINT = "material_postman_point";
    // How long, in frame time, the refresh routine waits for the leaderboard's answer.
    static constexpr double LEADERBOARD_WAIT_SECONDS = 1.5;
    // The most places a leaderboard holds, whatever its bands name.
    static constexpr int MAX_LEADERBOARD_PLACES = 1000;
    // A leaderboard request still unanswered after this much frame time has ended.
    static constexpr double LEADERBOARD_REQUEST_TIMEOUT_SECONDS = 30.0;

    // An empty model, the adventure competition's start.
    CompetitionData();
    // Reads the event node through the UpdateData slot.
    CompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType);
    // A model that knows only its event (the requests need no more).
    explicit CompetitionData(CompetitionType competitionType, std::string eventId = {});
    virtual ~CompetitionData();
    CompetitionData(const CompetitionData&) = default;
    CompetitionData& operator=(const CompetitionData&) = default;

    // The profile key of a type; empty for the adventure.
    static const char* ParamFor(CompetitionType type);

    // --- slots, in order ---
    virtual void UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType);
    virtual void InitLeaderboardRewards(const engine::JSONNode& jsonNodeEventConfig);
    virtual void InitMilestones(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent);
    virtual void UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent);
    virtual int GetPointsCountFromProfile() const;
    // Empty when the type has no icon of its own.
    virtual std::string GetPointSname() const;
    virtual bool IsActive() const;
    virtual bool IsActiveAndNotCollected() const;
    virtual bool IsActiveAndMilestoneNotCollected() const;
    virtual bool IsParticipatedMinimal() const;
    virtual bool IsParticipated() const;
    virtual bool IsFirstMilestoneCollected() const;
    virtual void PreloadLeaderboardData(Callback callback);
    virtual engine::Routine UpdateLeaderboardDataCoroutine(Callback callback);
    virtual void UpdateLeaderboardDataHandler(const engine::JSONNode& jsonNode);
    virtual void UpdateLeaderboardData(const engine::JSONNode& jsonNode);
    virtual void SortLeaderboard(bool instant, bool updateOnlyCurrent);
    virtual UserEntry GetLeaderboardUserData(const std::string& uid) const;
    virtual bool IsNeedShowResults() const;
    virtual bool IsLoadedResults() const;
    virtual void ShowCompleteWindow();
    virtual void PrepareCompleteWindow(const WindowConfig& windowSuccessConfig, const WindowConfig& windowFailConfig,
                                       Callback showResultsWindowAction, engine::Ref<BaseUIBehaviour> baseUI,
                                       Callback callback);
    virtual void SetCompleteCompetition();
    virtual void OnGetResponseCompetitionReward();

    // --- not virtual ---
    // Can only end a running event, never start one.
    void CheckActive();
    // The first milestone not collected; the last when all are; null without milestones.
    std::shared_ptr<CompetitionMilestoneData> GetCurrentMilestone() const;
    void OnCollectMilestone(CompetitionMilestoneData& milestoneData);
    // The entry at that index while it is an empty place; null otherwise.
    UserEntry GetEmptyLeaderboardUserData(int lastIndex) const;
    // The results routine: waits for a quiet farm, then opens the event
    // window's results view.
    engine::Routine StartShowWindow(Callback showResultsWindowAction, engine::Ref<BaseUIBehaviour> baseUI);

    // The band the results pay for a place: the first band, in config order,
    // whose last place is not above it; none when that band has no prizes
    // or the place lies after the last band.
    std::shared_ptr<const CompetitionLeaderboardRewardData> ReachedBand(int place) const;
    // The results routine's wait: a leaderboard request outstanding, or a
    // farm that is not quiet while the event window is not up on its own.
    bool IsResultsRoutineWaiting(const BaseUIBehaviour* baseUI) const;

    // Milestones of a config's "milestone_points" (with "milestone_prizes"
    // by the same keys), in step order with running totals, each given the
    // player's section when there is one. Points that are not an object give
    // none: the keys of an array would all read as milestone 1.
    template <typename Milestone>
    std::vector<std::shared_ptr<Milestone>> ReadMilestones(const engine::JSONNode& jsonNodeEventConfig,
                                                           const engine::JSONNode& jsonNodeProfileEvent) {
        std::vector<std::shared_ptr<Milestone>> list;
        const engine::JSONNode points = jsonNodeEventConfig["milestone_points"];
        const engine::JSONNode prizes = jsonNodeEventConfig["milestone_prizes"];
        if (!points.IsObject()) {
            return list;
        }
        for (const auto& [key, value] : points.Children()) {
            const engine::JSONNode prize = prizes.IsObject() && prizes.HasKey(key) ? prizes[key] : engine::JSONNode();
            list.push_back(std::make_shared<Milestone>(value, prize, key));
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return CompetitionMilestoneData::Sort(*a, *b) < 0; });
        int total = 0;
        for (const auto& milestone : list) {
            milestone->SetTotalPoints(total, total);
            if (!jsonNodeProfileEvent.IsNull()) {
                milestone->UpdateDataFromProfile(jsonNodeProfileEvent, *this);
            }
        }
        return list;
    }
    // The first milestone not collected; the last when all are; null for none.
    template <typename Milestone>
    static std::shared_ptr<Milestone> CurrentOf(const std::vector<std::shared_ptr<Milestone>>& list) {
        for (const auto& milestone : list) {
            if (!milestone->isMilestoneRewardCollected) {
                return milestone;
            }
        }
        return list.empty() ? nullptr : list.back();
    }

    std::string eid;
    // Unix seconds on the server clock.
    double startTime = 0;
    double endTime = 0;
    int unlockLevel = 0;
    std::vector<std::shared_ptr<CompetitionLeaderboardRewardData>> leaderboardRewardList;
    // Fixed size from the first read, kept sorted.
    std::vector<UserEntry> leaderboardUserList;
    std::map<std::string, UserEntry> leaderboardUserDict;
    std::vector<std::shared_ptr<CompetitionMilestoneData>> milestoneRewardList;
    bool active = false;
    // The final reward was claimed, and its window was shown.
    bool isCompetitionRewardCollected = false;
    bool isCompetitionRewardShown = false;
    // The server confirmed the claim.
    bool isCompetitionRewardCollectedAndApproved = false;
    CompetitionType type = CompetitionType::Marius;
    std::string paramInProfile;
    // A leaderboard request is outstanding.
    bool m_IsLeaderboardDataUpdating = false;
    bool isLeaderboardInited = false;
    // Server clock, whole seconds, at the last merged leaderboard answer.
    std::int32_t leaderboardUpdateTime = 0;
    bool isCompleteWindowAddToShowQueue = false;
    WindowConfig windowSuccessConfig;
    WindowConfig windowFailConfig;
    // What runs when the finish window closes.
    Callback completeEventAction;
    // The results routine runs.
    bool isCompleteWindowNeedCheck = false;
    // One non-instant re-sort per opening of an event window.
    bool wasResortedInThisWindow = false;

protected:
    // A node, "config" or "date" that is missing, null or the literal false
    // means no event.
    static bool IsNoEvent(const engine::JSONNode& node);
    // The server clock (Unix seconds).
    static double Now();
    static int PlayerLevel();
    static std::string PlayerId();
    // Opens the finish window with one outcome.
    void RequestFinishWindow(WindowConfig& config, std::shared_ptr<const CompetitionLeaderboardRewardData> band,
                             int place);
    // Open to the player at that time: level, start and end.
    bool IsOpenAt(double now) const;

private:
    // The entry at index takes the player and moves to the front.
    void TakePlace(int index, const std::string& uid);
    void PlaceOwnEntryAmongTies();
    // A refused or unanswered leaderboard request ends without its merge.
    void OnLeaderboardRequestEnded(std::uint64_t request, const char* why);

    bool m_IsLeaderboardListCreated = false;
    std::uint64_t m_LeaderboardRequestSerial = 0;
};

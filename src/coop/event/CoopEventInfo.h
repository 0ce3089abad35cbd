#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The event's configuration: read once from the catalogue's
// "outmap_coop_event", then amended by every event reply's "settings".
// Every key keeps a built-in default, so an empty section still works.
class CoopEventBehaviour::Info {
public:
    Info() = default;
    explicit Info(const engine::JSONNode& jsonNode);

    // Applies an event reply's "conf"."settings"; remembers them when the
    // configuration is not set yet.
    void UpdateFromRegatta(const engine::JSONNode& jsonNode);
    // An event time (Unix seconds) for the current language: local when the
    // device's day of the week is UTC's, else UTC with the suffix; empty
    // text without a format.
    std::string GetlocalizedString(double seconds) const;
    // A date (Unix seconds, UTC) for the current language; empty text
    // without a format.
    std::string GetLocalizedDateString(double seconds) const;
    // The tasks a member may take for a league index (1 the top league):
    // the daily list when tasks are daily; 0 outside the list.
    int GetAvailableTaskCount(int leagueIndex) const;
    // What a wait longer than its price list covers costs: the list's last
    // price (a board task's wait), or nothing, so no speed-up is offered
    // (the wait after a cancel).
    enum class PastTheList { LastPrice, NotForSale };
    // The ruby price of ending a wait with `timeLeft` seconds to go: entry k
    // of the price list while the time left divided by the step, rounded
    // down, is k. None with an empty list or a wait that is over; a step of
    // 0 or less covers no wait, so every wait is past the list then.
    static std::optional<int> GetSpeedupPrice(const std::vector<int>& prices, int step, double timeLeft,
                                              PastTheList pastTheList);

    int eventAnnouncementTime = 0;
    int removeTaskDelayInterval = 0;
    int speedupRemovedTaskPriceStep = 0;
    std::vector<int> speedupRemovedTaskPriceList;
    int cancelTaskDelayInterval = 0;
    int speedupCanceledTaskPriceStep = 0;
    std::vector<int> speedupCanceledTaskPriceList;
    int priceForExtraTask = 0;
    int showEventAfterFinish = 0;
    int shuffleMilestones = 0;
    std::vector<int> availableTaskCount;
    int requestJoinRestrictTime = 86400;
    // How long a locally answered task step waits for the server's
    // confirmation, in seconds.
    float responseCompleteTaskWaitTime = 30.0f;
    float responseTaskListWaitTime = 3.0f;
    bool isDailyTasks = false;
    float dailyTaskHintDuration = 3.0f;
    float dailyTaskPeriod = 86400.0f;
    float dailyTaskResetWaitMin = 8.0f;
    float dailyTaskResetWaitMax = 12.0f;
    float blockExtraTaskFirstSecond = 120.0f;
    std::vector<int> availableDailyTaskCount;
    int leaderboardFirstSecondPeriod = 60;
    int leaderboardFirstSecondInterval = 10;
    float takeTaskBlockTime = 5.0f;
    bool showTaskInactiveUsers = false;
    // How long a decline is remembered, in seconds.
    float regattaRefuseSaveInterval = 30.0f;
    bool useGroupInTasksRequest = false;  // "group_in_request_tasks"
    bool sendMessageCompleteTask = true;
    std::vector<HelpChapterInfo> chapterList;
    // The level and features the event waits for; none when it waits for nothing.
    std::optional<UnlockUIBehaviour::Info> unlock;
    std::string defaultLocalizedTimeUTC = ", UTC";
    std::shared_ptr<LocalizedTimeInfo> defaultLocalizedTimeInfo;
    std::map<std::string, std::shared_ptr<LocalizedTimeInfo>> localizedTimeInfoDict;
    std::shared_ptr<LocalizedMonthInfo> defaultLocalizedMonthInfo;
    std::map<std::string, std::shared_ptr<LocalizedMonthInfo>> localizedMonthInfoDict;
    std::string weekDateFormat;
    // The origin of all event times.
    double epochStart = 0;
};

// One chapter of the event window's help: its title and text keys.
class CoopEventBehaviour::HelpChapterInfo {
public:
    HelpChapterInfo() = default;
    explicit HelpChapterInfo(const engine::JSONNode& jsonNode);

    std::string localeTitle;
    std::string localeDesc;
};

// A date-and-time pattern for one language.
class CoopEventBehaviour::LocalizedTimeInfo {
public:
    LocalizedTimeInfo(std::string lang, const engine::JSONNode& jsonNode);

    bool isInited = false;
    std::string language;
    std::string textFormat;
};

// A date format for one language: {0} the month's name, {1} the day.
class CoopEventBehaviour::LocalizedMonthInfo {
public:
    LocalizedMonthInfo(std::string lang, const engine::JSONNode& jsonNode);

    // `utcSeconds` as a date in UTC; empty text without that month's name.
    std::string GetLocalizedDateString(double utcSeconds) const;

    bool isInited = false;
    std::string language;
    std::string textFormat;
    std::vector<std::string> monthNameList;
};

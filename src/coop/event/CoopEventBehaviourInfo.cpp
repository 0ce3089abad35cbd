// The event's configuration: the catalogue's section, amended by the
// settings every event reply carries.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDates.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

// A whole number as the server writes one in a list text ("10", " 20").
std::optional<int> WholeNumber(std::string_view text) {
    // Only spaces are trimmed, at either end; a tab or a letter stays in the text and makes the
    // parse below fail.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer must reach the end
    // of the text: "10" gives 10, while "10x", an empty field or a number too large for int gives
    // none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Each element keeps its place, with 0 as the fallback reading, because prices and task counts are
// later looked up by position; dropping an unreadable element would shift those after it.
std::vector<int> IntList(const engine::JSONNode& array) {
    std::vector<int> list;
    for (std::size_t i = 0; i < array.Count(); ++i) {
        list.push_back(JSONUtilities::IntReading(array[i], 0));
    }
    return list;
}

// "0,10,20,30": the prices from the second field on. None when a field is
// not a whole number, so the caller keeps the list it had.
std::optional<std::vector<int>> PriceList(const std::string& text) {
    // Traced on "0,10,20,30": the field "0" is passed over, then 10, 20 and 30 are stored. One bad
    // field, such as the empty one in "0,10,,30" or after a trailing comma, discards the whole
    // list. A text without a comma has only the skipped field and yields an empty list, which is
    // not the same as none.
    std::vector<int> prices;
    std::size_t from = 0;
    bool first = true;
    while (true) {
        const std::size_t cut = text.find(',', from);
        const std::string field = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        if (!first) {
            const std::optional<int> value = WholeNumber(field);
            if (!value) {
                return std::nullopt;
            }
            prices.push_back(*value);
        }
        first = false;
        if (cut == std::string::npos) {
            return prices;
        }
        from = cut + 1;
    }
}

// Spreads the waiting time evenly over the prices: 3600 seconds with 3 prices gives steps of 1200.
// The division drops the remainder, so 3600 with 7 prices gives 514, and seven steps cover only
// 3598 seconds; GetSpeedupPrice has to cope with a time beyond the last step. An empty list
// returns the interval itself, which also avoids dividing by zero.
int Step(int interval, const std::vector<int>& prices) {
    return prices.empty() ? interval : interval / static_cast<int>(prices.size());
}

// Replaces the list only after the whole text has parsed, so an absent key or a malformed text
// leaves the earlier prices in force.
void ReadPrices(const engine::JSONNode& settings, std::string_view key, std::vector<int>& prices) {
    if (!settings.HasKey(key)) {
        return;
    }
    if (std::optional<std::vector<int>> read = PriceList(settings[key].Value())) {
        prices = std::move(*read);
    }
}

}  // namespace

// Every scalar is read with the member's present value as its fallback, so a key the catalogue
// lacks keeps the default. Lists are replaced only by a JSON array. The price steps are taken from
// the catalogue as they are here, whereas UpdateFromRegatta derives them from the interval and the
// number of prices.
CoopEventBehaviour::Info::Info(const engine::JSONNode& jsonNode) {
    const engine::JSONNode& n = jsonNode;
    eventAnnouncementTime = JSONUtilities::GetIntFromJson(n, "eventAnnouncementTime", eventAnnouncementTime);
    removeTaskDelayInterval = JSONUtilities::GetIntFromJson(n, "removeTaskDelayInterval", removeTaskDelayInterval);
    speedupRemovedTaskPriceStep =
        JSONUtilities::GetIntFromJson(n, "speedupRemovedTaskPriceStep", speedupRemovedTaskPriceStep);
    if (n["speedupRemovedTaskPriceList"].IsArray()) {
        speedupRemovedTaskPriceList = IntList(n["speedupRemovedTaskPriceList"]);
    }
    cancelTaskDelayInterval = JSONUtilities::GetIntFromJson(n, "cancelTaskDelayInterval", cancelTaskDelayInterval);
    speedupCanceledTaskPriceStep =
        JSONUtilities::GetIntFromJson(n, "speedupCanceledTaskPriceStep", speedupCanceledTaskPriceStep);
    if (n["speedupCanceledTaskPriceList"].IsArray()) {
        speedupCanceledTaskPriceList = IntList(n["speedupCanceledTaskPriceList"]);
    }
    priceForExtraTask = JSONUtilities::GetIntFromJson(n, "priceForExtraTask", priceForExtraTask);
    showEventAfterFinish = JSONUtilities::GetIntFromJson(n, "showEventAfterFinish", showEventAfterFinish);
    requestJoinRestrictTime = JSONUtilities::GetIntFromJson(n, "request_join_restrict_time", requestJoinRestrictTime);
    responseCompleteTaskWaitTime =
        JSONUtilities::GetFloatFromJson(n, "response_complete_task_wait_time", responseCompleteTaskWaitTime);
    responseTaskListWaitTime =
        JSONUtilities::GetFloatFromJson(n, "response_task_list_wait_time", responseTaskListWaitTime);
    useGroupInTasksRequest = JSONUtilities::GetBoolFromJson(n, "group_in_request_tasks", useGroupInTasksRequest);
    sendMessageCompleteTask = JSONUtilities::GetBoolFromJson(n, "send_message_complete_task", sendMessageCompleteTask);

    const engine::JSONNode help = n["coop_event_help"];
    // The array test is part of the loop condition, so a help node of another kind adds no
    // chapters.
    for (std::size_t i = 0; help.IsArray() && i < help.Count(); ++i) {
        chapterList.emplace_back(help[i]);
    }
    if (n.HasKey("unlock")) {
        if (!unlock) {
            unlock.emplace();
        }
        unlock->UpdateFromJson(n["unlock"]);
    }
    const engine::JSONNode time = n["time"];
    if (time.IsObject()) {
        for (const auto& [key, value] : time.Children()) {
            // "UTC" sits among the language keys but is no format: its text is the suffix
            // GetlocalizedString puts after a time written in UTC. It must be taken out before the
            // dictionary is filled, or it would pass for a language.
            if (key == "UTC") {
                defaultLocalizedTimeUTC = value.Value();
                continue;
            }
            auto format = std::make_shared<LocalizedTimeInfo>(key, value);
            // The "default" format is held twice, under its key and in its own pointer, and both
            // share one object. The pointer lets the lookup fall back without a second search.
            localizedTimeInfoDict[key] = format;
            if (key == "default") {
                defaultLocalizedTimeInfo = format;
            }
        }
    }
    const engine::JSONNode daily = n["daily_tasks"];
    if (daily.IsObject()) {
        // This switch decides which list GetAvailableTaskCount reads: the daily counts filled
        // below, or the regular ones that UpdateFromRegatta fills from a key of the same name,
        // "tasks_amount".
        isDailyTasks = JSONUtilities::GetBoolFromJson(daily, "active", isDailyTasks);
        dailyTaskHintDuration = JSONUtilities::GetFloatFromJson(daily, "hint_duration", dailyTaskHintDuration);
        dailyTaskPeriod = JSONUtilities::GetFloatFromJson(daily, "task_period", dailyTaskPeriod);
        dailyTaskResetWaitMin = JSONUtilities::GetFloatFromJson(daily, "request_interval_time_min", dailyTaskResetWaitMin);
        dailyTaskResetWaitMax = JSONUtilities::GetFloatFromJson(daily, "request_interval_time_max", dailyTaskResetWaitMax);
        if (daily["tasks_amount"].IsArray()) {
            availableDailyTaskCount = IntList(daily["tasks_amount"]);
        }
    }
    blockExtraTaskFirstSecond =
        JSONUtilities::GetFloatFromJson(n, "block_extra_task_first_seconds", blockExtraTaskFirstSecond);
    const engine::JSONNode date = n["date"];
    if (date.IsObject()) {
        for (const auto& [key, value] : date.Children()) {
            // Works like the time formats above, except that each entry also brings its own month
            // names, so a language must supply both the pattern and the list.
            auto format = std::make_shared<LocalizedMonthInfo>(key, value);
            localizedMonthInfoDict[key] = format;
            if (key == "default") {
                defaultLocalizedMonthInfo = format;
            }
        }
    }
    if (n["stats"].HasKey("format")) {
        weekDateFormat = n["stats"]["format"].Value();
    }
    leaderboardFirstSecondPeriod =
        JSONUtilities::GetIntFromJson(n, "leaderboard_first_seconds_period", leaderboardFirstSecondPeriod);
    leaderboardFirstSecondInterval =
        JSONUtilities::GetIntFromJson(n, "leaderboard_first_seconds_interval", leaderboardFirstSecondInterval);
    takeTaskBlockTime = JSONUtilities::GetFloatFromJson(n, "block_button_after_take_task", takeTaskBlockTime);
    showTaskInactiveUsers = JSONUtilities::GetBoolFromJson(n, "show_task_of_inactive_users", showTaskInactiveUsers);
    regattaRefuseSaveInterval = JSONUtilities::GetFloatFromJson(n, "regatta_refuse_interval", regattaRefuseSaveInterval);
}

// Lays the settings of an event reply over the catalogue's values. The numbers read here fall back
// to 0, not to the value held, so a reply without "new_task_time" sets that delay to 0; price
// lists and task counts do keep their old content when their key is missing.
void CoopEventBehaviour::Info::UpdateFromRegatta(const engine::JSONNode& jsonNode) {
    // The raw node is stored before its kind is checked, so even a reply that is no object
    // replaces the one kept. The flag beside it is true only if the settings came while
    // isInfoInited was still false.
    CoopEventBehaviour::jsonNodeInfoSettings = jsonNode;
    CoopEventBehaviour::isJsonNodeInfoSettings = !CoopEventBehaviour::isInfoInited;
    if (!jsonNode.IsObject()) {
        return;
    }
    removeTaskDelayInterval = JSONUtilities::GetIntFromJson(jsonNode, "new_task_time", 0);
    ReadPrices(jsonNode, "speedup_new_task", speedupRemovedTaskPriceList);
    // Has to follow both reads above, since the step depends on the new interval and on the list
    // in force after ReadPrices, which may be the earlier one.
    speedupRemovedTaskPriceStep = Step(removeTaskDelayInterval, speedupRemovedTaskPriceList);
    cancelTaskDelayInterval = JSONUtilities::GetIntFromJson(jsonNode, "penalty_time_for_new_task", 0);
    ReadPrices(jsonNode, "skip_penalty_time_for_new_task", speedupCanceledTaskPriceList);
    speedupCanceledTaskPriceStep = Step(cancelTaskDelayInterval, speedupCanceledTaskPriceList);
    priceForExtraTask = JSONUtilities::GetIntFromJson(jsonNode, "additional_task_cost", 0);
    shuffleMilestones = JSONUtilities::GetIntFromJson(jsonNode, "milestone_shuffle_cost", 0);
    if (jsonNode["tasks_amount"].IsArray()) {
        availableTaskCount = IntList(jsonNode["tasks_amount"]);
    }
}

// Takes seconds counted from epochStart and returns the moment in the player's language. The
// default format serves only a language with no entry at all; an entry that exists but was never
// filled gives an empty string.
std::string CoopEventBehaviour::Info::GetlocalizedString(double seconds) const {
    std::shared_ptr<LocalizedTimeInfo> format;
    if (const auto found = localizedTimeInfoDict.find(LocalizationManager::m_LangSname);
        found != localizedTimeInfoDict.end()) {
        format = found->second;
    } else if (defaultLocalizedTimeInfo && defaultLocalizedTimeInfo->isInited) {
        format = defaultLocalizedTimeInfo;
    }
    if (!format || !format->isInited) {
        return std::string();
    }
    const double utc = epochStart + seconds;
    // Local time is shown only if the weekday is the same in both zones. For a player three hours
    // ahead, 23:00 UTC on Monday is already 02:00 on Tuesday, so the text is written in UTC with
    // the suffix, and the reader can tell which clock is meant.
    if (CoopEventDates::SameWeekdayLocallyAndInUTC(utc)) {
        return CoopEventDates::FormatLocal(utc, format->textFormat);
    }
    return CoopEventDates::FormatUTC(utc, format->textFormat) + defaultLocalizedTimeUTC;
}

std::string CoopEventBehaviour::Info::GetLocalizedDateString(double seconds) const {
    std::shared_ptr<LocalizedMonthInfo> format;
    if (const auto found = localizedMonthInfoDict.find(LocalizationManager::m_LangSname);
        found != localizedMonthInfoDict.end()) {
        format = found->second;
    } else if (defaultLocalizedMonthInfo && defaultLocalizedMonthInfo->isInited) {
        format = defaultLocalizedMonthInfo;
    }
    // No isInited test is needed for an entry found by language: one that was never filled has no
    // month names, and its GetLocalizedDateString then returns an empty string.
    return format ? format->GetLocalizedDateString(epochStart + seconds) : std::string();
}

int CoopEventBehaviour::Info::GetAvailableTaskCount(int leagueIndex) const {
    const std::vector<int>& counts = isDailyTasks ? availableDailyTaskCount : availableTaskCount;
    // The counts are listed from league index 4 downwards: index 4 reads the first element, index
    // 0 the fifth. An index above 4, or a list too short for the league, yields 0, and a negative
    // count is raised to 0 as well.
    const int position = 4 - leagueIndex;
    if (position < 0 || position >= static_cast<int>(counts.size())) {
        return 0;
    }
    return std::max(0, counts[static_cast<std::size_t>(position)]);
}

// Finds the price by how many whole steps of waiting remain. With step 1200 and prices 10, 20, 30,
// a time left of 1500 gives position 1 and costs 20, and 900 gives position 0 and costs 10.
// Exactly 3600 gives position 3, past the list, where pastTheList chooses between the last price
// and none.
std::optional<int> CoopEventBehaviour::Info::GetSpeedupPrice(const std::vector<int>& prices, int step,
                                                             double timeLeft, PastTheList pastTheList) {
    // Written as a negated comparison so that a NaN time is turned away together with zero and
    // negative ones.
    if (prices.empty() || !(timeLeft > 0.0)) {
        return std::nullopt;
    }
    // The position stays a double until it is known to be within the list, so a very long time
    // can't overflow an integer conversion. A step of 0, which Step returns when the interval is
    // shorter than the number of prices, counts as past the list and is never divided by.
    const double position = step > 0 ? std::trunc(timeLeft / step) : static_cast<double>(prices.size());
    if (position < static_cast<double>(prices.size())) {
        return prices[static_cast<std::size_t>(position)];
    }
    if (pastTheList == PastTheList::LastPrice) {
        return prices.back();
    }
    return std::nullopt;
}

CoopEventBehaviour::HelpChapterInfo::HelpChapterInfo(const engine::JSONNode& jsonNode)
    : localeTitle(jsonNode["title"].Value()), localeDesc(jsonNode["desc"].Value()) {}

// An absent or null node leaves isInited false, and GetlocalizedString relies on that mark to
// treat the format as unusable.
CoopEventBehaviour::LocalizedTimeInfo::LocalizedTimeInfo(std::string lang, const engine::JSONNode& jsonNode)
    : language(std::move(lang)) {
    if (jsonNode.Exists() && !jsonNode.IsNull()) {
        textFormat = jsonNode.Value();
        isInited = true;
    }
}

CoopEventBehaviour::LocalizedMonthInfo::LocalizedMonthInfo(std::string lang, const engine::JSONNode& jsonNode)
    : language(std::move(lang)) {
    if (!jsonNode.Exists() || jsonNode.IsNull()) {
        return;
    }
    textFormat = jsonNode["format"].Value();
    isInited = true;
    const engine::JSONNode months = jsonNode["month_list"];
    for (std::size_t i = 0; months.IsArray() && i < months.Count(); ++i) {
        // Names are stored in calendar order from January, as GetLocalizedDateString picks them by
        // month number less one.
        monthNameList.push_back(months[i].Value());
    }
}

// The day is taken in UTC, so players in different zones read the same date. March is month 3 and
// uses element 2 of the names. A list too short for the month gives an empty string instead of a
// date without its month.
std::string CoopEventBehaviour::LocalizedMonthInfo::GetLocalizedDateString(double utcSeconds) const {
    const CoopEventDates::Day day = CoopEventDates::UTCDay(utcSeconds);
    if (day.month < 1 || day.month > static_cast<int>(monthNameList.size())) {
        return std::string();
    }
    return CoopEventDates::Compose(textFormat, monthNameList[static_cast<std::size_t>(day.month - 1)],
                                   std::to_string(day.day));
}

// The facade's last request families: the adventure competition and the map
// editor, then the farm's timed events and side features (event competitions,
// quest rewards, chests, tree help, visits, season exchanges, the offer timer,
// the fortune wheel and holiday gifts). The pairs follow the same rules as
// every family ("uid" first).
//
// Texts that come from outside (event, group, item, task, offer and gift ids,
// island and player ids) are percent-encoded before they reach the query: an
// id holding "&" or "=" must not add or replace pairs of the signed query.
// Ordinary ids are unchanged by the encoding.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/net/Crypto.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/net/api/WWWManagerHelpers.h"
#include "src/services/PlatformUtilities.h"

using WWWManagerHelpers::Enc;

namespace {

// Turned into text once, when the file's constants are set up, because a query pair holds strings.
// The editor requests below send it as "version".
const std::string kEditorVersion = std::to_string(MainManager::VERSION_CODE);

// Asked again on each call instead of being stored, so a pair carries the zone that holds when the
// request is built.
std::string CurrentZone() { return std::to_string(TimezoneConfig::ZonePositiveOrZero()); }

// The common handler, then the caller's callback (none: skipped).
WWWManager::Callback CommonThen(WWWManager::Callback callback) {
    // The callback is moved into the lambda, since the answer arrives after the calling method has
    // returned. CallbackBase comes first so that the caller's callback runs once the common
    // handling of the same answer is done. With an empty callback the result is still a callable
    // that runs CallbackBase.
    return [callback = std::move(callback)](const engine::JSONNode& answer) {
        WWWManager::CallbackBase(answer);
        if (callback) {
            callback(answer);
        }
    };
}

// The caller's action first, then the common handler.
WWWManager::Callback ThenCommon(WWWManager::Callback action) {
    // The reverse order of CommonThen: the action sees the answer before the common handler has
    // run. Swapping the two helpers changes what state the caller's code finds, so choose by that
    // order and not by the similar names.
    return [action = std::move(action)](const engine::JSONNode& answer) {
        if (action) {
            action(answer);
        }
        WWWManager::CallbackBase(answer);
    };
}

// The pairs shared by the editor's list and meta loads.
WWWManager::Values EditorPairs(std::string command, bool withLanguageAndVersion) {
    // Names and values alternate in one flat list, so additions must come in twos. Without the
    // flag the list holds three pairs (uid, path, check_repeat); with it "language" and "version"
    // follow, making five.
    WWWManager::Values values{WWWManager::FIELD_UID, WWWManager::EDITOR_UID, WWWManager::FIELD_URL_PATH,
                              std::move(command), WWWManager::FIELD_CHECK_REPEAT, "0"};
    if (withLanguageAndVersion) {
        values.insert(values.end(), {WWWManager::FIELD_LANGUAGE, "EDITOR", "version", kEditorVersion});
    }
    return values;
}

// The event competitions' controller and, outside the balloon seller's task
// event, the "event" pair naming the competition.
const char* CompetitionController(const CompetitionData& data) {
    return data.paramInProfile == CompetitionData::PARAM_MARIUS_TASK_EVENT ? "MariusCompetition/" : "Competitionevents/";
}

// With the action "get", the balloon seller's task event adds the single path
// "MariusCompetition/get". For another competition the encoded name goes in as the "event" pair
// first, then the path "Competitionevents/get". The path is last in both cases, so callers add
// their own pairs before calling this.
void AppendEventAndPath(WWWManager::Values& values, const CompetitionData& data, const std::string& action) {
    const std::string controller = CompetitionController(data);
    if (data.paramInProfile != CompetitionData::PARAM_MARIUS_TASK_EVENT) {
        values.insert(values.end(), {WWWManager::FIELD_EVENT, Enc(data.paramInProfile)});
    }
    values.insert(values.end(), {WWWManager::FIELD_URL_PATH, controller + action});
}

// Pairs common to the milestone and the competition reward. The zone is the current one, whereas
// the leaderboard request takes its zone from the caller, and check_repeat is "1" here against "0"
// there. Everything is copied into strings, so data may go away once this returns.
WWWManager::Values RewardPairs(const CompetitionData& data, const std::string& action) {
    WWWManager::Values values{WWWManager::FIELD_UID,  WWWRequestManager::myUID, WWWManager::FIELD_CHECK_REPEAT, "1",
                              WWWManager::FIELD_EID,  Enc(data.eid),            WWWManager::FIELD_ZONE,
                              CurrentZone()};
    AppendEventAndPath(values, data, action);
    return values;
}

}  // namespace

// --- adventure competition, map editor ---------------------------------------------------------------

const char* WWWManager::AdventureController(Adventures::AdventureType adventureType) {
    // No default label: an adventure type not listed falls out of the switch and gets
    // "Adventures", the same as Default. The name is returned without a slash, so callers append
    // one, as in "AdventuresEvents" + "/editor_get_map" for a time-limited adventure.
    switch (adventureType) {
        case Adventures::AdventureType::TimeLimited:
            return "AdventuresEvents";
        case Adventures::AdventureType::Competition:
            return "AdventuresCompetitions";
        case Adventures::AdventureType::Default:
            break;
    }
    return "Adventures";
}

void WWWManager::AdventureCompetition_GetList(Callback callback) {
    // The callback receives the answer directly; CallbackBase is not added here, unlike in the
    // requests wrapped by CommonThen.
    CoroutineReloadable(std::move(callback),
                        WithUid({FIELD_URL_PATH, "AdventuresCompetitions/get", FIELD_CHECK_REPEAT, "0"}));
}

void WWWManager::AdventureCompetition_GetLeaderboard(
    Callback callback, int /*timeZoneGroup*/, const Adventures::AdventureCompetitionEventManager::EventData& competitionData) {
    // The scene is tested inside the lambda, so what counts is where the player is when the answer
    // arrives, not when the request was sent. On the main scene the common handler takes the
    // answer; elsewhere the competition manager updates its own data from it. The caller's
    // callback follows in both cases. The ids are encoded into the pairs at once, so
    // competitionData need not outlive this call.
    Coroutine(
        [callback = std::move(callback)](const engine::JSONNode& answer) {
            if (MainManager::IsOnMainScene()) {
                CallbackBase(answer);
            } else {
                Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile(answer);
            }
            if (callback) {
                callback(answer);
            }
        },
        {.onlyReads = true},
        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_EID, Enc(competitionData.eid), "gid",
                 Enc(competitionData.groupId), FIELD_URL_PATH, "AdventuresCompetitions/get_leaderboard"}));
}

void WWWManager::AdventureCompetition_GetReward(const std::string& eid, const std::string& groupId) {
    // Takes no callback: the reward's answer goes to CallbackBase alone, so a window that must
    // react has to read the state which that handler leaves.
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "AdventuresCompetitions/adventure_reward",
                                                  FIELD_EID, Enc(eid), "gid", Enc(groupId)}));
}

void WWWManager::AdventureCompetition_GetStats(const std::string& eid, Callback callback) {
    CoroutineReloadable(
        std::move(callback), {.dontParseByLocalServer = true},
        WithUid({FIELD_EID, Enc(eid), FIELD_URL_PATH, "AdventuresCompetitions/rating_stats"}));
}

void WWWManager::AdventureCompetition_BuyItem(const std::string& itemName, Callback callback) {
    // One routine serves success, failure and the repeat case, so the shop window hears back from
    // each of them. It is copied into all three places, which is why it is built once as a named
    // value and not moved into the first use.
    Callback routine = CommonThen(std::move(callback));
    // The repeat case brings no answer, so the routine is given an empty node. Both CallbackBase
    // and the caller's callback must therefore cope with a node that has no fields.
    Action repeatTrue = [routine] { routine(engine::JSONNode()); };
    Coroutine(routine, {.failure = routine, .repeatTrue = std::move(repeatTrue)},
              WithUid({FIELD_ID, Enc(itemName), FIELD_URL_PATH, "AdventuresCompetitions/purchase"}));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureList() {
    Values values = EditorPairs("Adventures/editor_list", true);
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventList() {
    Values values = EditorPairs("AdventuresEvents/editor_list", true);
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureCompetitionList() {
    // The pairs are built and the request is made after the current frame ends; the two list loads
    // above have no such wait.
    co_await engine::EndOfFrame();
    Values values = EditorPairs("AdventuresCompetitions/editor_list", true);
    co_return co_await CoroutineReloadable(std::move(values));
}

// The id is taken by value on purpose of lifetime: a coroutine keeps its parameters in its own
// frame, while a reference could outlive the caller's string if the task is resumed later.
engine::Task<engine::JSONNode> WWWManager::EditorLoadAdventure(std::string islandId,
                                                               Adventures::AdventureType adventureType) {
    // A lasting side effect: the uid is switched to the editor's before the load, and nothing in
    // this method puts the former one back afterwards.
    SetMyUID(EDITOR_UID);
    // Written out instead of built by EditorPairs because the language is "ENGLISH" here, not
    // "EDITOR", and the island id stands before it.
    Values values{FIELD_UID,
                  EDITOR_UID,
                  FIELD_URL_PATH,
                  std::string(AdventureController(adventureType)) + "/editor_get_map",
                  FIELD_CHECK_REPEAT,
                  "0",
                  FIELD_ADVENTURE_ID,
                  Enc(islandId),
                  FIELD_LANGUAGE,
                  "ENGLISH",
                  "version",
                  kEditorVersion};
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventMetaEditor() {
    // Passing false leaves out "language" and "version", so the meta load sends uid, path and
    // check_repeat alone.
    Values values = EditorPairs("AdventuresEvents/get", false);
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureMetaEditor() {
    // The order differs from the lists: "language" before "check_repeat".
    Values values{FIELD_UID,          EDITOR_UID, FIELD_URL_PATH, "Adventures/get", FIELD_LANGUAGE, "EDITOR",
                  FIELD_CHECK_REPEAT, "0",        "version",      kEditorVersion};
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEditorAssetBundleList() {
    // Fetches a plain text file from the asset server, not an API command, hence no pairs. The
    // current time in the "cache" parameter makes the address differ between loads, so a cache
    // that goes by address does not hand back an older list.
    std::string url = PlatformUtilities::GetServerAssetPath() + "/version_editor.txt?cache=" +
                      engine::Crypto::DoubleToText(TimeManager::currentTime());
    co_return co_await WWWRequestManager::Singleton().LoadAssetBundleListTask(std::move(url));
}

void WWWManager::EditorSaveAdventure(const engine::JSONNode& json, Adventures::AdventureType adventureType) {
    // The map's JSON travels as a form field in the request body, while the query keeps just the
    // uid and the path. The null callback means that the editor is not told here whether the save
    // succeeded.
    engine::HttpForm form;
    form.AddField(FIELD_DATA, json.ToString());
    Coroutine(nullptr, {.form = std::move(form)},
              Values{FIELD_UID, EDITOR_UID, FIELD_URL_PATH,
                     std::string(AdventureController(adventureType)) + "/editor_save_map"});
}

// --- event competitions, quests, chests, visits, season, offers, wheel, gifts ---------------------------

void WWWManager::CompetitionEvent_MilestoneReward(Callback callback, const CompetitionData& competitionData) {
    // The path becomes "Competitionevents/milestone_reward", or
    // "MariusCompetition/milestone_reward" for the balloon seller's task event. RewardPairs reads
    // the data before this returns; the answer's lambda keeps no reference to it.
    CoroutineReloadable(CommonThen(std::move(callback)), RewardPairs(competitionData, "milestone_reward"));
}

void WWWManager::CompetitionEvent_CompetitionReward(const std::shared_ptr<CompetitionData>& competitionData) {
    // Checked before anything else because RewardPairs below dereferences the pointer.
    if (!competitionData) {
        engine::Log::Warning("WWWManager: a competition reward without competition data is not sent");
        return;
    }
    // A weak reference does not keep the competition alive while the request is on its way. If its
    // owner drops it meanwhile, lock() yields null: the common handler still processes the answer
    // and just the competition's own notification is skipped.
    std::weak_ptr<CompetitionData> weak = competitionData;
    CoroutineReloadable(
        [weak](const engine::JSONNode& answer) {
            CallbackBase(answer);
            if (const auto data = weak.lock()) {
                data->OnGetResponseCompetitionReward();
            }
        },
        RewardPairs(*competitionData, "competition_reward"));
}

void WWWManager::CompetitionEvent_GetLeaderboard(Callback callback, int timeZoneGroup,
                                                 const CompetitionData& competitionData) {
    // Passes nullptr as the failure callback, which the longer overload turns into no failure
    // handler at all.
    CompetitionEvent_GetLeaderboard(std::move(callback), nullptr, timeZoneGroup, competitionData);
}

void WWWManager::CompetitionEvent_GetLeaderboard(Callback callback, Callback failure, int timeZoneGroup,
                                                 const CompetitionData& competitionData) {
    Values values{FIELD_UID, myUID(), FIELD_CHECK_REPEAT, "0", FIELD_ZONE, std::to_string(timeZoneGroup)};
    AppendEventAndPath(values, competitionData, "get");
    // An absent failure callback must stay empty. Wrapping it with CommonThen regardless would
    // give a callable that runs CallbackBase on a failed answer, although the caller asked for no
    // failure handling.
    Coroutine(CommonThen(std::move(callback)),
              {.failure = failure ? CommonThen(std::move(failure)) : Callback{}, .onlyReads = true},
              std::move(values));
}

void WWWManager::BalloonSellerTaskEvent_ClaimTaskReward(Callback callback, Callback callbackError,
                                                        const std::string& taskId,
                                                        const CompetitionData& competitionData) {
    // The error callback is passed on unwrapped, so a refused claim reaches the caller without
    // CallbackBase, whereas RefreshTasks below wraps its own. The path is fixed, so paramInProfile
    // plays no part and competitionData supplies just the eid.
    Coroutine(
        CommonThen(std::move(callback)), {.failure = std::move(callbackError)},
        WithUid({FIELD_CHECK_REPEAT, "1", FIELD_EID, Enc(competitionData.eid), FIELD_ZONE, CurrentZone(),
                 FIELD_TASK_ID, Enc(taskId), FIELD_URL_PATH, "MariusCompetition/claim"}));
}

void WWWManager::BalloonSellerTaskEvent_RefreshTasks(Callback callback, Callback callbackError,
                                                     const CompetitionData& competitionData) {
    // Both outcomes go through CommonThen, so a failed refresh is given to CallbackBase even when
    // the caller passes no error callback.
    Coroutine(CommonThen(std::move(callback)), {.failure = CommonThen(std::move(callbackError))},
              WithUid({FIELD_CHECK_REPEAT, "1", FIELD_EID, Enc(competitionData.eid), FIELD_ZONE,
                       CurrentZone(), FIELD_URL_PATH, "MariusCompetition/refresh"}));
}

void WWWManager::LoadLeaderboard(Callback callback) {
    Coroutine(std::move(callback), {.onlyReads = true}, WithUid({FIELD_URL_PATH, "Leaderboard/get/"}));
}

void WWWManager::Complete_Quest(int id, std::function<void(int)> action) {
    // The action gets the quest id, not the answer, and runs before CallbackBase reads the answer.
    // Code in it therefore sees the state as it was before the common handling.
    CoroutineForRepeatTrue(
        [id, action = std::move(action)](const engine::JSONNode& answer) {
            if (action) {
                action(id);
            }
            CallbackBase(answer);
        },
        WithUid({FIELD_URL_PATH, "Tasks/get_bonus", FIELD_QUEST_ID, std::to_string(id)}));
}

void WWWManager::Complete_Quest(int id, std::function<void(int)> action, Action refused) {
    // Same request and same order on success as the overload above; the difference is that refused
    // is handed to FailedThenSync, which supplies the send options.
    CoroutineForRepeatTrue(
        [id, action = std::move(action)](const engine::JSONNode& answer) {
            if (action) {
                action(id);
            }
            CallbackBase(answer);
        },
        FailedThenSync(std::move(refused)),
        WithUid({FIELD_URL_PATH, "Tasks/get_bonus", FIELD_QUEST_ID, std::to_string(id)}));
}

void WWWManager::Remove_Chest(std::uint64_t map_id, Callback action) {
    // Chests are numbered from 501 on the map; a smaller id would wrap to a
    // huge chest number on the server side.
    constexpr std::uint64_t kFirstChestMapId = 501;
    // The subtraction below is unsigned, so the test must come first: 500 - 501 would give
    // 18446744073709551615. The first valid id, 501, is sent as chest 0, and 510 as chest 9. A
    // rejected id also means that the action is never called.
    if (map_id < kFirstChestMapId) {
        engine::Log::Warning("WWWManager: chest map id ", map_id, " below the first chest id is not sent");
        return;
    }
    Coroutine(
        ThenCommon(std::move(action)), {.reactToRepeatedTrue = Reaction::Sync},
        WithUid({FIELD_URL_PATH, "Map/open_chest", "chest_id", std::to_string(map_id - kFirstChestMapId)}));
}

void WWWManager::Remove_DecorationChest(std::uint64_t map_id, Callback action) {
    // An id for which ServerIdFor finds no server id stops the request here, and the action is not
    // called, so the caller must not wait for it.
    const auto serverId = ServerIdFor(map_id, "a gift chest opening");
    if (!serverId) {
        return;
    }
    Coroutine(ThenCommon(std::move(action)), {.reactToRepeatedTrue = Reaction::Sync},
              WithUid({FIELD_URL_PATH, "Map/open_chest_gift", "map_id", Enc(*serverId)}));
}

void WWWManager::Help_Tree(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a tree help request");
    if (!serverId) {
        return;
    }
    // The server id is the last segment of the path instead of a pair of its own. It is encoded
    // before being joined, so a slash or "&" inside it cannot change the path or the query.
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Tree/ask_friends_to_remove/" + Enc(*serverId)}));
}

void WWWManager::LoadVisited(const std::string& uid, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "Guest/visit_friend", FIELD_FRIEND_ID, Enc(uid), FIELD_CHECK_REPEAT, "0"});
    // Compared with the raw uid, before encoding. The virtual neighbour's farm is asked for with
    // one extra pair; the friend id is sent as for any other farm.
    if (uid == VIRTUAL_NEIGHBOR_UID) {
        values.insert(values.end(), {"virtual_friend", "-2"});
    }
    // A load: the farm shown as it is. Sent with check_repeat 0, so a resent
    // copy runs again on the server, which is safe only because it changes
    // nothing; the helps given on the farm are requests of their own.
    CoroutineReloadable(CommonThen(std::move(action)), {.onlyReads = true}, std::move(values));
}

void WWWManager::SeasonEvent_GetRewardOrders(const OutmapSeasonEventType1Behaviour::RewardItem& item,
                                             Callback callback, Action refused) {
    // The event's data is shared static state that may be absent, and its eid is needed for the
    // pairs, so the test guards the dereference below. On this early return neither callback nor
    // refused is called.
    if (!OutmapSeasonEventType1Behaviour::m_Data) {
        engine::Log::Warning("WWWManager: a season exchange without a running type-1 event is not sent");
        return;
    }
    // A missing refused is replaced by a lambda that does nothing, so FailedThenSync is given a
    // callable action either way. The prize is named by its number, not by the goods shown to the
    // player.
    CoroutineForRepeatTrue(CommonThen(std::move(callback)), FailedThenSync(refused ? std::move(refused) : Action([] {})),
                           WithUid({"event_type", "1", FIELD_EID, Enc(OutmapSeasonEventType1Behaviour::m_Data->eid),
                                    "prize_id", std::to_string(item.rewardNumber), FIELD_URL_PATH,
                                    "Seasonevents/exchange"}));
}

void WWWManager::SeasonEvent_GetRewardRecipes(const OutmapSeasonEventType2Behaviour::RewardItem& item,
                                              Callback callback, Action refused) {
    // Mirrors the type-1 exchange but reads the type-2 event's own data. The event_type pair and
    // the class that supplies the eid must change together, or the prize number would be looked up
    // under the wrong kind of event.
    if (!OutmapSeasonEventType2Behaviour::m_Data) {
        engine::Log::Warning("WWWManager: a season exchange without a running type-2 event is not sent");
        return;
    }
    CoroutineForRepeatTrue(CommonThen(std::move(callback)), FailedThenSync(refused ? std::move(refused) : Action([] {})),
                           WithUid({"event_type", "2", FIELD_EID, Enc(OutmapSeasonEventType2Behaviour::m_Data->eid),
                                    "prize_id", std::to_string(item.rewardNumber), FIELD_URL_PATH,
                                    "Seasonevents/exchange"}));
}

void WWWManager::StartOfferTimer(const std::string& offerId) {
    Coroutine(&WWWManager::CallbackBase, WithUid({"save_PromoTimer", "1", "promo_id", Enc(offerId)}));
}

void WWWManager::FortuneWheel_Get(Callback callback) {
    // Sent with check_repeat "0", unlike the spin and the bonus below, which both carry "1".
    Coroutine(CommonThen(std::move(callback)),
              WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Fortune/get"}));
}

void WWWManager::FortuneWheel_Reward(Callback callback, bool ignoreTs, Action refused) {
    Values values = WithUid({FIELD_URL_PATH, "Fortune/spin", FIELD_CHECK_REPEAT, "1"});
    // When the flag is false the pair is left out altogether; "ignore_time" is never sent as "0".
    if (ignoreTs) {
        values.insert(values.end(), {"ignore_time", "1"});
    }
    CoroutineReloadable(CommonThen(std::move(callback)), FailedThenSync(refused ? std::move(refused) : Action([] {})),
                        std::move(values));
}

void WWWManager::FortuneWheel_Bonus(Callback callback, Action refused) {
    // Built like the spin, including the stand-by action for a missing refused, but with no time
    // option.
    CoroutineReloadable(CommonThen(std::move(callback)), FailedThenSync(refused ? std::move(refused) : Action([] {})),
                        WithUid({FIELD_CHECK_REPEAT, "1", FIELD_URL_PATH, "Fortune/bonus"}));
}

void WWWManager::HolidayGiftCollect(const std::string& giftId) {
    // No callback and no failure handler: the collected gift shows up through whatever
    // CallbackBase does with the answer.
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Gift/collect", FIELD_GIFT_ID, Enc(giftId)}));
}

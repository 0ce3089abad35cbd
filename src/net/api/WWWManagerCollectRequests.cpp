// Collect, speed-up and feed requests.

#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/EncryptHelper.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"

using namespace WWWManagerHelpers;

// --- collect, speed-up and feed ---------------------------------------------------------------------

std::optional<std::string> WWWManager::ServerIdFor(std::uint64_t mapId, std::string_view what) const {
    // The text in what goes into the log and nowhere else. Callers test the result before they
    // hold movings or build a query, so a missing id leaves nothing to undo.
    auto serverId = GetServerId(mapId);
    if (!serverId) {
        // A request naming no object would act on whatever the server finds
        // under an empty id; the action is left to the next synchronisation.
        engine::Log::Warning("WWWManager: ", what, " of a map object without a server id is not sent");
    }
    return serverId;
}

void WWWManager::AppendSeasonEventPairs(Values& values) {
    // Both conditions are needed: the event has to be running, and its data has to be loaded
    // because eid is read through the pointer.
    if (SeasonEventType1Runs() && OutmapSeasonEventType1Behaviour::m_Data) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, OutmapSeasonEventType1Behaviour::m_Data->eid});
    }
}

// Adds the event, its id, the day and the zone together or not at all, so the server does not get
// a day without its event.
void WWWManager::AppendPostmanPairs(Values& values) {
    const PostmanDay postman = CurrentPostmanDay();
    // Without a day task there is no day to send: the pairs are left out.
    if (!postman.eid.empty() && postman.day >= 1) {
        values.insert(values.end(), {FIELD_EVENT, "archi", FIELD_EID, postman.eid, "cday", std::to_string(postman.day),
                                     FIELD_ZONE, std::to_string(postman.zone)});
    }
}

void WWWManager::AppendHelpPairs(Values& values, const std::optional<HelpData>& data) {
    // Without help data the query stays as it was. With it, the flag, the helper's uid and the key
    // are sent together.
    if (data) {
        values.insert(values.end(), {FIELD_HELP_FLAG, "1", FIELD_HELPER_UID, data->friendUid, FIELD_HELP_KEY, data->key});
    }
}

namespace {

// Applies the answer before the action, so the action sees the state the server has just
// confirmed. An empty action is allowed and skipped.
WWWManager::Callback CommonThenAction(WWWManager::Action action) {
    return [action](const engine::JSONNode& answer) {
        WWWManager::CallbackBase(answer);
        if (action) {
            action();
        }
    };
}

// Until the start time is known, the local date is used in its place.
std::tm StartDate() {
    return MainManager::startTime ? *MainManager::startTime : LocalDate();
}

}  // namespace

void WWWManager::Collect_Production(std::uint64_t map_id, int collectSlotIndex,
                                    const std::vector<std::uint64_t>& movings) {
    const auto serverId = ServerIdFor(map_id, "a production collect");
    if (!serverId) {
        return;
    }
    // Held after the id check on purpose. An early return with the movings already held would
    // leave no answer handler to end them.
    HoldMovings(movings);
    Values values = InsertBalloonSellerParams(WithUid({FIELD_URL_PATH, "Crafting/collect", FIELD_BUILDING_ID, *serverId}));
    // A negative index means no particular slot, and the pair is left out. Index 2 is sent as
    // "q2", the same form SpeedUp_Production uses.
    if (collectSlotIndex >= 0) {
        values.insert(values.end(), {FIELD_SLOT_ID, "q" + std::to_string(collectSlotIndex)});
    }
    LocalServerCoroutine(
        "crafting",
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        false, std::move(values));
}

void WWWManager::Collect_AutoBuilding(std::uint64_t map_id, Callback action, Action failed) {
    const auto serverId = ServerIdFor(map_id, "an automatic building collect");
    if (!serverId) {
        // No request goes out, so no answer will come to release the caller. The failure is
        // reported at once instead.
        if (failed) {
            failed();
        }
        return;
    }
    // The caller waits for this answer: a refusal must release it before
    // the re-synchronisation replaces what the client showed.
    SendOptions options = FailedThenSync(failed);
    options.reactToRepeatedTrue = Reaction::Sync;
    options.repeatTrue = std::move(failed);
    Coroutine(ActionThenCommon(std::move(action)), std::move(options),
              WithUid({FIELD_URL_PATH, "Crafting/collectAutoProduce", FIELD_BUILDING_ID, *serverId}));
}

void WWWManager::Collect_MarketStand(int order_id, Action failed) {
    Coroutine(&WWWManager::CallbackBase, FailedThenSync(std::move(failed)),
              WithUid({FIELD_URL_PATH, "Market/collect_money", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

namespace {

// The envelope and ruby counts as the server holds them, after an opening or
// an acceptance the client had counted ahead of its answer.
void ReloadEnvelopesAndRubies() {
    WWWManager& self = WWWManager::Singleton();
    self.LoadInventory(nullptr, true, false);
    self.GetProfile(nullptr);
}

}  // namespace

void WWWManager::Collect_Parcel(Callback action, bool bought) {
    Values values = WithUid({FIELD_URL_PATH, "Parcel/get_bonus"});
    // An opening paid for is marked with by_ruby, and without the mark the query is that of an
    // ordinary opening.
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    // Shared by the success and failure paths below, so the caller's action hears of the outcome
    // in either case.
    Callback callback = ActionThenCommon(action);
    // An opening that did not happen (a refusal as much as a lost answer)
    // brings the true envelope and ruby counts back: the window took them
    // ahead of the answer.
    Action failed = [callback] {
        // The null node tells the caller's action that there is no bonus to show. The reload
        // follows it, so the true counts come after the window has reacted.
        callback(engine::JSONNode(nullptr));
        ReloadEnvelopesAndRubies();
    };
    // An answer that carries no bonus opened nothing either.
    Callback checked = [callback](const engine::JSONNode& answer) {
        callback(answer);
        // The type is tested first, so the bonus is looked up in an object alone. The caller has
        // already been given the answer at this point, and the reload then corrects the counts.
        if (!answer.IsObject() || answer["bonus"]["sname"].Value().empty()) {
            ReloadEnvelopesAndRubies();
        }
    };
    Coroutine(std::move(checked),
              {.failure = [failed](const engine::JSONNode&) { failed(); }, .repeatTrue = failed},
              std::move(values));
}

// Accepts envelopes instead of opening one. The common handler deals with the answer, and a
// refusal triggers the reload.
void WWWManager::Collect_Parcel() {
    // A refused acceptance takes back the envelopes credited ahead of it.
    Coroutine(&WWWManager::CallbackBase, {.failure = [](const engine::JSONNode&) { ReloadEnvelopesAndRubies(); }},
              WithUid({FIELD_URL_PATH, "Parcel/accept_points"}));
}

// The null callback makes the five-day version fall back to the common handler.
void WWWManager::Collect_DailyBonus() { Collect_DailyBonus5Day(nullptr); }

void WWWManager::Collect_DailyBonus5Day(Callback callback) {
    const std::tm date = StartDate();
    char text[16];
    // Ten characters and the closing zero fit the buffer of 16 for a four-digit year. The day is
    // sent twice in different forms: on the fifth of a month current_day is "5", while this text
    // ends in "05".
    std::strftime(text, sizeof(text), "%Y-%m-%d", &date);
    // The handler is wrapped in Callback so that both branches of the choice have one type. A
    // caller that passes its own callback replaces the common handler, and then has to apply the
    // common sections itself if it wants them.
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase),
              WithUid({"getDailyBonus", "1", "current_day", std::to_string(date.tm_mday), "current_time_test", text}));
}

void WWWManager::Collect_Animal(std::uint64_t map_id, Callback action, bool isDrop, bool speedUpByLvlUp,
                                const std::optional<HelpData>& data, Callback failure) {
    const auto serverId = ServerIdFor(map_id, "an animal collect");
    if (!serverId) {
        return;
    }
    // Read once, so the path, the extra pairs and the way of sending all agree on whose farm this
    // is.
    const bool visiting = IsVisiting();
    // On the player's own farm the animal's id is part of the path. On a friend's farm the path is
    // the shared help command, and the id goes into the object list below, next to the friend's
    // uid.
    Values values = WithUid({FIELD_URL_PATH, visiting ? std::string(VALUE_HELP_FRIEND) : "Animals/collect/" + *serverId});
    if (visiting) {
        values.insert(values.end(), {FIELD_OBJECT_IDS, *serverId, FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    if (speedUpByLvlUp) {
        values.insert(values.end(), {"collect_by_level", "1"});
    }
    if (isDrop) {
        values.insert(values.end(), {"is_drop", "1"});
    }
    AppendHelpPairs(values, data);
    // The postman pairs and the failure handler belong to the player's own farm. That request goes
    // through the local server, while help for a friend is sent directly.
    if (!visiting) {
        AppendPostmanPairs(values);
        LocalServerCoroutine("collect_animals", ActionThenCommon(std::move(action)), false, std::move(values),
                             std::move(failure));
        return;
    }
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), std::move(values));
    // One help is counted for the coop task as soon as the request is started, without waiting for
    // its answer, and provided the coop info has been loaded.
    if (CoopHouseBehaviour::isInfoInited()) {
        CoopHouseBehaviour::Info::SetTaskHelpCoopMember(1);
    }
}

void WWWManager::Exchange_Animal(std::uint64_t map_id, Callback action) {
    const auto serverId = ServerIdFor(map_id, "an animal exchange");
    if (!serverId) {
        return;
    }
    LocalServerCoroutine("exchange_animals", ActionThenCommon(std::move(action)), false,
                         WithUid({FIELD_URL_PATH, "Animals/exchange/" + *serverId}));
}

// Sends the speed-up at once, or, when isFixResortResponses is on, lets it wait for related
// requests that are still unanswered. The waiting version builds its record by hand, because the
// id and tags must exist before the sending does.
void WWWManager::Speedup_AgroTreeAnimal(std::uint64_t map_id, const std::string& type,
                                        const std::optional<HelpData>& data) {
    const auto serverId = ServerIdFor(map_id, "a speed-up");
    if (!serverId) {
        return;
    }
    Values values = WithUid({FIELD_URL_PATH, "Map/speedup/" + *serverId, FIELD_OBJECT_TYPE, type});
    AppendHelpPairs(values, data);
    if (!WWWRequestManager::isFixResortResponses) {
        Coroutine(&WWWManager::CallbackBase, std::move(values));
        return;
    }
    // Stamped now (the server clock, later than every id before, so it never
    // shares an id with a batch of the same frame) and counted as waiting
    // while it waits, so a later batch of its kind waits for it in turn.
    auto record = WWWRequestManager::WWWRequestData::Create();
    record->url = WWWRequestManager::URL_FOR_API;
    record->urlValues = std::move(values);
    record->callbackApiSuccess = &WWWManager::CallbackBase;
    record->requestId = WWWRequestManager::NewRequestId();
    WWWRequestManager::lastRequestId = record->requestId;
    // For the type "agro" and server id 15 the tags are "agro", "agro_speedup" and "map_15". The
    // last one lets a speed-up of an animal find other requests about the same object.
    record->AddTag(type);
    record->AddTag(type + "_speedup");
    record->AddTag("map_" + *serverId);
    // The routine takes its arguments by value, since it outlives this call and the local strings
    // here.
    engine::RoutineScheduler::Start(SpeedupAfterBatches(std::move(record), type, *serverId));
}

engine::Routine WWWManager::SpeedupAfterBatches(WWWRequestManager::DataPtr data, std::string type,
                                                std::string serverId) {
    WWWRequestManager& manager = WWWRequestManager::Singleton();
    // Keeps the record counted as waiting for as long as the routine holds it back.
    WWWRequestManager::HeldBeforeSendScope held(data);
    const double sendTime = data->requestId;
    // Captures by reference, which holds because the lambda and everything it names live in the
    // same routine frame. The conditions are evaluated anew at each call.
    const std::function<bool()> mustWait = [&]() {
        // A crop waits for both purchases and collects, so one pending purchase and no collect
        // gives 1 and it waits. A tree waits for tree collects, an animal for requests about that
        // very animal, and any other type does not wait.
        if (type == "agro") {
            return manager.CountOfActiveResponseByTag("agro_buy", sendTime) +
                       manager.CountOfActiveResponseByTag("agro_collect", sendTime) >
                   0;
        }
        if (type == "tree") {
            return manager.CountOfActiveResponseByTag("tree_collect", sendTime) >= 1;
        }
        if (type == "animal") {
            return manager.CountOfActiveResponseByTag("map_" + serverId, sendTime) >= 1;
        }
        return false;
    };
    // Tested before the first wait, so with nothing pending the request goes out without losing a
    // frame. Otherwise it is tested again each frame, with no limit on the time.
    while (mustWait()) {
        co_await engine::EndOfFrame();
    }
    // The hold ends here, just before the record enters the normal sending path.
    held.Release();
    co_await manager.CreateRequestAPIByData(data, false, true);
}

void WWWManager::Speedup_MapObjectByVideo(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a speed-up by video");
    if (!serverId) {
        return;
    }
    // The answer goes to the owner of speed-ups by video and not to CallbackBase. The server id is
    // sent both in the path and as a field.
    Coroutine(&MapObjectSpeedupByAdData::OnResponseSpeedup, WithUid({FIELD_URL_PATH, "Map/speedup_by_video/" + *serverId, FIELD_ID, *serverId}));
}

void WWWManager::SpeedUp_Production(std::uint64_t map_id, int slot, int shift, int estimated,
                                    const std::optional<std::vector<std::uint64_t>>& movings) {
    const auto serverId = ServerIdFor(map_id, "a production speed-up");
    if (!serverId) {
        return;
    }
    Values values =
        WithUid({FIELD_URL_PATH, "Crafting/speedup_recipe", FIELD_BUILDING_ID, *serverId, FIELD_SLOT_ID, "q" + std::to_string(slot)});
    // Zero or less means there is no shift to report, and the pair is left out. The estimate below
    // follows the same rule.
    if (shift > 0) {
        values.insert(values.end(), {"time_shift", std::to_string(shift)});
    }
    if (estimated > 0) {
        values.insert(values.end(), {"time_estimated", std::to_string(estimated)});
    }
    values = InsertBalloonSellerParams(std::move(values));
    Callback callback = &WWWManager::CallbackBase;
    // A list of movings means that the product is collected together with the speed-up. The icons
    // are held, the server is told to collect, and the handler is replaced by one that also ends
    // the moves. An empty list still asks for the collect; an absent one does not.
    if (movings) {
        HoldMovings(*movings);
        values.insert(values.end(), {"collect", "1"});
        // Copied for the handler, as movings refers to the caller's data, which may be gone when
        // the answer arrives.
        const std::vector<std::uint64_t> icons = *movings;
        callback = [icons](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(icons);
        };
    }
    LocalServerCoroutine("crafting_speedup", std::move(callback), false, std::move(values));
}

void WWWManager::SpeedUp_OrdersBoard(int order_id) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/speedup", FIELD_SLOT_ID, SlotNumber(order_id)});
    AppendSeasonEventPairs(values);
    // This name is one of the two for which CallBackEmptyLocalServer reads drop_material, so
    // changing it in one place would stop the dropped materials from being taken over.
    LocalServerCoroutine("orderdesk_speedup", &WWWManager::CallbackBase, false, std::move(values));
}

// On success the common sections are applied before the action. On a refusal the caller's failure
// action runs before the synchronisation. The newspaper version below works the same way.
void WWWManager::SpeedUp_MarketStand(Action action, Action failed) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)), FailedThenSync(std::move(failed)),
                           WithUid({FIELD_URL_PATH, "Market/speedup"}));
}

void WWWManager::SpeedUp_Newspaper(Action action, Action failed) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)), FailedThenSync(std::move(failed)),
                           WithUid({FIELD_URL_PATH, "Newspaper/refresh"}));
}

// No failure action can be passed here, so a caller learns of success alone.
void WWWManager::SpeedUp_Task(Action action, int quest_id, const std::string& task_id) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)),
                           WithUid({FIELD_URL_PATH, "Tasks/buy_task", FIELD_QUEST_ID, std::to_string(quest_id),
                                    FIELD_TASK_ID, task_id}));
}

// Follows the same split as Collect_Animal between the own farm and a friend's, but adds no
// postman pairs and counts no coop help.
void WWWManager::Feed_Animal(std::uint64_t map_id, Callback action, const std::optional<HelpData>& data,
                             Callback failure) {
    const auto serverId = ServerIdFor(map_id, "an animal feed");
    if (!serverId) {
        return;
    }
    const bool visiting = IsVisiting();
    // The constant is turned into a string so that both branches of the choice have the same type.
    Values values = WithUid({FIELD_URL_PATH, visiting ? std::string(VALUE_HELP_FRIEND) : "Animals/feed/" + *serverId});
    if (visiting) {
        values.insert(values.end(), {FIELD_OBJECT_IDS, *serverId, FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    AppendHelpPairs(values, data);
    // The failure handler goes with the request for the player's own farm. Feeding for a friend is
    // sent without it.
    if (visiting) {
        CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), std::move(values));
    } else {
        LocalServerCoroutine("feed_animals", ActionThenCommon(std::move(action)), false, std::move(values),
                             std::move(failure));
    }
}

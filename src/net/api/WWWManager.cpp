/*
 * Prepares what the request builders share: the name tables, the swipe's batching lists and the
 * flat name/value lists that become signed URLs. A list starts with the player id in WithUid, may
 * gain competition pairs, and then goes through Wrap to the request manager or becomes a lookup
 * map. Names sit at even positions and values at odd ones, so whatever extends a list must append
 * whole pairs. Mutable data lives in one static state, and a reset also drops the swipe
 * subscription until Initialize runs again.
 */
#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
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
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/farm/map/CameraManager.h"

using namespace WWWManagerHelpers;

// --- the object ----------------------------------------------------------------

const std::vector<std::string>& WWWManager::HERO_NAME_ID() {
    static const std::vector<std::string> heroes = {"maria", "kevin", "grace", "abby"};
    return heroes;
}

const std::vector<std::pair<std::string, std::string>>& WWWManager::NAME_ID_SERVER_CLIENT() {
    // The pairs follow no common prefix rule ("agro_plot" becomes "field", "decoration_snow_tile"
    // becomes "decorationtile_snow"), so each differing name needs its own row.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"agro_plot", "field"},
        {"building_mine", "outmap_mine"},
        {"building_silo", "storage_silo"},
        {"building_barn", "storage_barn"},
        {"building_dog_house", "animalhouse_dog"},
        {"building_horse_house", "animalhouse_horse"},
        {"building_duck_house", "animalhouse_duck"},
        {"building_rabbit_house", "animalhouse_rabbit"},
        {"animal_pet_dog", "rareanimal_dog"},
        {"animal_pet_horse", "rareanimal_horse"},
        {"animal_pet_duck", "rareanimal_duck"},
        {"animal_pet_rabbit", "rareanimal_rabbit"},
        {"decoration_stone_wall", "fence_stone_wall"},
        {"decoration_wooden_gate", "fence_wooden_gate"},
        {"decoration_wooden_fence", "fence_wooden"},
        {"decoration_white_gate", "fence_white_gate"},
        {"decoration_white_fence", "fence_white"},
        {"decoration_snow_tile", "decorationtile_snow"},
        {"decoration_valentine_gazebo", "decoration_romantic_gazebo"},
    };
    return table;
}

WWWManager::State WWWManager::state;

WWWManager& WWWManager::Singleton() {
    static WWWManager manager;
    return manager;
}

// Assigns into the existing object because the class's static references are bound to its members;
// they stay valid and see the fresh values.
void WWWManager::ResetStaticParams() { state = State{}; }

void WWWManager::Initialize() {
    // Ids left from a stroke in the previous scene are dropped here, not sent. The speed-up flags,
    // postman days and plant name keep their values.
    m_CollectFieldServerIds.clear();
    m_CollectFieldMovings.clear();
    m_CollectTreeServerIds.clear();
    m_CollectTreeMovings.clear();
    m_BuyPlantServerIds.clear();
    // The old subscription is released before the new one is made, so repeated scene starts do not
    // leave two listeners.
    m_SliceSubscription = engine::Subscription();
    m_SliceSubscription = CameraManager::OnSliceEnded.Subscribe([] { WWWManager::Singleton().SliceHandler(); });
}

WWWManager::Values WWWManager::WithUid(std::initializer_list<std::string> pairs) {
    Values values;
    values.reserve(2 + pairs.size());
    values.emplace_back(FIELD_UID);
    values.push_back(WWWRequestManager::myUID);
    values.insert(values.end(), pairs.begin(), pairs.end());
    return values;
}

// Without a main manager the answer is false, the same as after initialisation has finished.
bool WWWManager::IsLoadingChain() { return MainManager::Singleton() != nullptr && !MainManager::m_Initialized; }

// --- signing ---------------------------------------------------------------------

std::string WWWManager::Wrap(const Values& values) { return Wrap(WWWRequestManager::URL_FOR_API, values); }

std::string WWWManager::Wrap(const std::string& url, const Values& values) {
    // The current time serves as the request id. It is stored first, so the id used for signing is
    // also the one left in lastRequestId.
    WWWRequestManager::lastRequestId = TimeManager::currentTime();
    return WWWRequestManager::WrapAndGetUrl(url, WWWRequestManager::lastRequestId, values);
}

std::optional<std::map<std::string, std::string>> WWWManager::GetUrlParamsFromValues(const Values& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> params;
    // Comparing i + 1 with the size drops a trailing name that has no value; a list of one element
    // therefore gives an empty map, not none.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        // try_emplace leaves an existing key alone: "id", "1", "id", "2" yields id = "1".
        params.try_emplace(values[i], values[i + 1]);
    }
    return params;
}

WWWManager::Values WWWManager::InsertBalloonSellerParams(Values values) {
    if (!BalloonSellerBehaviour::IsActiveCompetition()) {
        return values;
    }
    const auto& competition = BalloonSellerBehaviour::m_CompetitionData;
    const std::string eid = competition ? competition->eid : std::string();
    // A competition without data or with an empty eid adds nothing, so the pairs are appended as a
    // complete set or not at all.
    if (eid.empty()) {
        return values;
    }
    // A missing group or a negative group id is written as zone "0". If the list already holds
    // "event", "eid" or "zone", GetUrlParamsFromValues keeps that earlier value over the one
    // appended here.
    values.insert(values.end(), {"bs_event", "1", FIELD_EVENT, "marius_compete", FIELD_EID, eid, FIELD_ZONE,
                                 std::to_string(TimezoneConfig::ZonePositiveOrZero())});
    return values;
}

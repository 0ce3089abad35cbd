// The common answer handler: the sections every answer may carry, applied
// by their owners in one fixed order.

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

using namespace WWWManagerHelpers;

// --- common answer handler -------------------------------------------------------------

void WWWManager::CallbackBase(const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return;
    }
    const AnswerReaders& readers = answerReaders();
    if (readers.questsUpdateTask) {
        for (const auto& [unused, entry] : answer["Events"].Children()) {
            readers.questsUpdateTask(entry);
        }
    }
    if (readers.achievementsUpdate) {
        readers.achievementsUpdate(answer["Achievement_bonus"]);
    }
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && !main->isLoading && readers.mapObjectsManagerExists && readers.mapObjectsManagerExists()) {
        if (readers.mapObjectsUpdateVisitors) {
            readers.mapObjectsUpdateVisitors(answer);
        }
        if (readers.coopHouseUpdateProfileData) {
            readers.coopHouseUpdateProfileData(answer);
        }
    }
    if (readers.coopEventUpdateProfileData) {
        readers.coopEventUpdateProfileData(answer, false, false);
    }
    if (readers.captainsClubUpdateDataFromProfile) {
        readers.captainsClubUpdateDataFromProfile(answer);
    }
    if (readers.storybookUpdateFromProfile) {
        readers.storybookUpdateFromProfile(answer);
    }
    if (SanctuaryManager::Singleton() != nullptr && readers.sanctuaryIsInitedByLevel &&
        readers.sanctuaryIsInitedByLevel() && readers.sanctuaryUpdateDataFromProfile) {
        readers.sanctuaryUpdateDataFromProfile(answer);
    }
    ProfileManager::UpdateData(answer);
    for (const auto* reader :
         {&readers.balloonSellerUpdateProfileData, &readers.postmanUpdateProfileData,
          &readers.fortuneWheelUpdateProfileData, &readers.adventureCompetitionUpdateDataFromProfile,
          &readers.friendGiftSendUpdateFromProfile, &readers.friendGiftReceiveUpdateFromProfile,
          &readers.mapObjectSpeedupByAdUpdateFromProfile}) {
        if (*reader) {
            (*reader)(answer);
        }
    }
}

void WWWManager::CallBackEmptyLocalServer(const engine::JSONNode& answer, const std::string& requestName) {
    if (answer.IsNull()) {
        return;
    }
    const AnswerReaders& readers = answerReaders();
    if (readers.coopEventUpdateProfileData) {
        readers.coopEventUpdateProfileData(answer, false, false);
    }
    if (readers.captainsClubUpdateDataFromProfile) {
        readers.captainsClubUpdateDataFromProfile(answer);
    }
    ProfileManager::UpdateData(answer);
    for (const auto* reader :
         {&readers.balloonSellerUpdateProfileData, &readers.postmanUpdateProfileData,
          &readers.adventureCompetitionUpdateDataFromProfile, &readers.fortuneWheelUpdateProfileData,
          &readers.mapObjectSpeedupByAdUpdateFromProfile}) {
        if (*reader) {
            (*reader)(answer);
        }
    }
    if ((requestName != "orderdesk_buy_and_complete" && requestName != "orderdesk_speedup") ||
        !answer.HasKey("drop_material")) {
        return;
    }
    const engine::JSONNode drop = answer["drop_material"];
    std::vector<engine::JSONNode> entries;
    if (drop.IsArray() || drop.IsObject()) {
        for (const auto& [unused, entry] : drop.Children()) {
            entries.push_back(entry);
        }
    } else {
        entries.push_back(drop);
    }
    std::vector<std::string> materials;
    for (const engine::JSONNode& entry : entries) {
        std::string text = entry.Value();
        if (!text.empty() && text != MainManager::PARSER_EMTY) {
            materials.push_back(std::move(text));
        }
    }
    if (readers.orderBoardSetDropMaterialList) {
        readers.orderBoardSetDropMaterialList(std::move(materials));
    } else {
        engine::Log::Warning("WWWManager: dropped materials of an order arrived with no order board to keep them");
    }
}

void WWWManager::CallbackMoving(const std::vector<std::uint64_t>& movings) {
    const auto& setEndMove = answerReaders().movingSetEndMove;
    if (!setEndMove) {
        return;
    }
    for (const std::uint64_t moving : movings) {
        setEndMove(moving, true);
    }
}

void WWWManager::SyncByCoopEvent(Callback callback, bool hasPlots, bool hasOrderDesk,
                                 const std::optional<std::vector<std::uint64_t>>& mapIds) {
    Values values = WithUid({FIELD_URL_PATH, "Sync/start"});
    if (hasPlots) {
        values.insert(values.end(), {"fields", "1"});
    }
    if (hasOrderDesk) {
        values.insert(values.end(), {"orderdesk", "1"});
    }
    if (mapIds) {
        std::vector<std::string> serverIds;
        for (const std::uint64_t mapId : *mapIds) {
            if (auto serverId = GetServerId(mapId)) {
                serverIds.push_back(std::move(*serverId));
            }
        }
        values.insert(values.end(), {"map_ids", JoinWith(serverIds, ",")});
    }
    CoroutineReloadable(std::move(callback), std::move(values));
}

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
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

using namespace WWWManagerHelpers;

// --- common answer handler -------------------------------------------------------------

void WWWManager::CallbackBase(const engine::JSONNode& answer) {
    // A null answer stops here before any owner is called. The repeatTrue handler of
    // SendMaterialPurchase relies on this when it passes a null node.
    if (answer.IsNull()) {
        return;
    }
    // Children yields key and value pairs. The key is dropped, so each entry of Events has to name
    // its own task.
    for (const auto& [unused, entry] : answer["Events"].Children()) {
        QuestsManager::UpdateTask(entry);
    }
    AchievementsManager::UpdateAchievement(answer["Achievement_bonus"]);
    // Visitors and the coop house are updated when the main manager exists, has finished loading
    // and the map manager exists too. Otherwise this answer's data for them is passed over here
    // and not kept for later.
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && !main->isLoading) {
        if (MapObjectsManager* mapObjects = MapObjectsManager::Singleton()) {
            mapObjects->UpdateVisitors(answer);
            CoopHouseBehaviour::UpdateProfileData(answer);
        }
    }
    CoopEventBehaviour::UpdateProfileData(answer, false, false);
    CaptainsClubManager::UpdateDataFromProfile(answer);
    OutmapStorybookBehaviour::Info::UpdateFromProfile(answer);
    // The sanctuary may exist before its level has set it up. Until isInitedByLevel is true its
    // section is skipped, while the owners below still get theirs.
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton(); sanctuary != nullptr && sanctuary->isInitedByLevel) {
        sanctuary->UpdateDataFromProfile(answer);
    }
    ProfileManager::UpdateData(answer);
    BalloonSellerBehaviour::UpdateProfileData(answer);
    PostmanBehaviour::UpdateProfileData(answer);
    OutmapFortuneWheelBehaviour::UpdateProfileData(answer);
    Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile(answer);
    FriendGiftSendData::UpdateFromProfile(answer);
    FriendGiftReceiveData::UpdateFromProfile(answer);
    MapObjectSpeedupByAdData::UpdateFromProfile(answer);
}

// A narrower counterpart of CallbackBase that is also told which request was answered. It leaves
// out quest events, achievements, visitors, the coop house, the storybook, the sanctuary and
// friend gifts, then reads the dropped materials of two order desk requests. An owner added to
// CallbackBase is not picked up here by itself.
void WWWManager::CallBackEmptyLocalServer(const engine::JSONNode& answer, const std::string& requestName) {
    if (answer.IsNull()) {
        return;
    }
    CoopEventBehaviour::UpdateProfileData(answer, false, false);
    CaptainsClubManager::UpdateDataFromProfile(answer);
    ProfileManager::UpdateData(answer);
    BalloonSellerBehaviour::UpdateProfileData(answer);
    PostmanBehaviour::UpdateProfileData(answer);
    Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile(answer);
    OutmapFortuneWheelBehaviour::UpdateProfileData(answer);
    MapObjectSpeedupByAdData::UpdateFromProfile(answer);
    // For another request name, or an answer without drop_material, the method ends here and
    // dropMaterialList keeps what it held before.
    if ((requestName != "orderdesk_buy_and_complete" && requestName != "orderdesk_speedup") ||
        !answer.HasKey("drop_material")) {
        return;
    }
    const engine::JSONNode drop = answer["drop_material"];
    std::vector<engine::JSONNode> entries;
    // The drop may be a container or a single value, and both are brought to one list. A plain
    // "wood" gives one entry, while an array of "wood" and "nail" gives two. The keys of an object
    // are ignored.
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
        // Empty text and the parser's marker for emptiness both stand for no material and are
        // filtered out, so the result can be an empty list even when entries were present.
        if (!text.empty() && text != MainManager::PARSER_EMTY) {
            materials.push_back(std::move(text));
        }
    }
    // The list is replaced as a whole, so materials from an earlier answer do not pile up.
    OrderBoardBehaviour::dropMaterialList = std::move(materials);
}

// The closing half of HoldMovings: requests hold these ids before they are sent, and their answer
// handlers pass the same ids here to end each move.
void WWWManager::CallbackMoving(const std::vector<std::uint64_t>& movings) {
    for (const std::uint64_t moving : movings) {
        MovingObjectBehaviour::SetEndMove(moving, true);
    }
}

// Asks for a synchronisation whose extent is chosen by the arguments. A flag that is false adds no
// pair at all, rather than a pair with "0".
void WWWManager::SyncByCoopEvent(Callback callback, bool hasPlots, bool hasOrderDesk,
                                 const std::optional<std::vector<std::uint64_t>>& mapIds) {
    Values values = WithUid({FIELD_URL_PATH, "Sync/start"});
    if (hasPlots) {
        values.insert(values.end(), {"fields", "1"});
    }
    if (hasOrderDesk) {
        values.insert(values.end(), {"orderdesk", "1"});
    }
    // No list means no map_ids pair. A list that is given adds the pair even if it is empty or
    // none of its objects has a server id.
    if (mapIds) {
        std::vector<std::string> serverIds;
        for (const std::uint64_t mapId : *mapIds) {
            // Objects the server has no id for are skipped, so three map ids of which one is
            // unknown are sent as two server ids joined by a comma.
            if (auto serverId = GetServerId(mapId)) {
                serverIds.push_back(std::move(*serverId));
            }
        }
        values.insert(values.end(), {"map_ids", JoinWith(serverIds, ",")});
    }
    CoroutineReloadable(std::move(callback), std::move(values));
}

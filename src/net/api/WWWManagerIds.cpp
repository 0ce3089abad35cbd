// Client and server forms of name ids, map ids and tile coordinates.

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
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"

using namespace WWWManagerHelpers;

namespace {

// Empty text and a leading minus are refused, so when the number is parsed later, only a value too
// large for int can fail.
bool IsWhollyDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// --- ids and coordinates ------------------------------------------------------------------

std::string WWWManager::GetNameId_Client(const std::string& serverId) {
    // These two ids are settled before the table is searched, so a table row for either would have
    // no effect here.
    if (serverId == "visitor_neighbors") {
        return "visitor";
    }
    if (serverId == "exp") {
        return "xp";
    }
    // The first matching row wins and is returned whole, ahead of the prefix rules below.
    for (const auto& [server, client] : NAME_ID_SERVER_CLIENT()) {
        if (server == serverId) {
            return client;
        }
    }
    std::vector<std::string> parts = SplitUnderscore(serverId);
    // This refers into parts, so it changes once a branch assigns the front. That does no harm
    // because the chain has already picked its branch.
    const std::string& first = parts.front();
    if (first == "building") {
        const auto& offers = AutoBuildingBehaviour::Info::serverNameList;
        // The list holds whole server ids, so the search uses serverId and not the split prefix. A
        // listed building_x becomes autobuilding_x, any other production_x.
        parts.front() = std::find(offers.begin(), offers.end(), serverId) != offers.end() ? "autobuilding" : "production";
    } else if (first == "territory") {
        parts.front() = "grass";
        // Server territories count one higher than the client's grass: territory_5 becomes
        // grass_4. A number too large for int keeps its text, and only the prefix changes.
        if (parts.size() > 1 && IsWhollyDigits(parts[1])) {
            int number = 0;
            const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), number);
            if (error == std::errc()) {
                parts[1] = std::to_string(number - 1);
            }
        }
    } else if (first == "boardorder") {
        // The whole id is replaced, so anything after the prefix is dropped, as it is for the
        // newspaper.
        return "outmap_orders_board";
    } else if (first == "newspaper") {
        return "outmap_newspaper";
    } else if (first == "decoration") {
        const auto& limited = DecorationLifeTimeBehaviour::nameIdList;
        // Only listed decorations get the new prefix; the others are joined again as they came.
        if (std::find(limited.begin(), limited.end(), serverId) != limited.end()) {
            parts.front() = "decorationlifetime";
        }
    } else {
        return serverId;
    }
    return JoinWith(parts, "_");
}

std::string WWWManager::GetNameId_Server(const std::string& clientId) {
    // Searches the same table the other way. If several server ids share a client id, the first
    // row decides.
    for (const auto& [server, client] : NAME_ID_SERVER_CLIENT()) {
        if (client == clientId) {
            return server;
        }
    }
    std::vector<std::string> parts = SplitUnderscore(clientId);
    if (parts.front() == "decorationlifetime") {
        // Both client prefixes for buildings fold into one, so the server form no longer tells
        // them apart; GetNameId_Client needs its list for that.
        parts.front() = "decoration";
    } else if (parts.front() == "production" || parts.front() == "autobuilding") {
        parts.front() = "building";
    } else {
        return clientId;
    }
    return JoinWith(parts, "_");
}

// Walks the whole map because it is keyed by map id. 0 stands for not found, so callers must not
// take it for an object.
std::uint64_t WWWManager::GetClientMapId(const std::string& serverId) const {
    for (const auto& [mapId, id] : map_id_server_id) {
        if (id == serverId) {
            return mapId;
        }
    }
    return 0;
}

std::optional<std::string> WWWManager::GetServerId(std::uint64_t mapId) const {
    const auto found = map_id_server_id.find(mapId);
    // An empty stored id counts as none, so callers such as the harvest batches never put a blank
    // entry into an id list.
    if (found == map_id_server_id.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

int FootprintHeight(const std::string& nameId, bool r) {
    engine::Vector2Int size{1, 1};
    // Without a name the footprint stays 1 by 1 and no size is looked up.
    if (!nameId.empty()) {
        size = MainManager::GetSize(nameId);
    }
    if (r) {
        size = MainManager::RotatedSize(size);
    }
    return size.y;
}

}  // namespace

// The axes swap and one of them flips, so the height is subtracted to name the same corner from
// the other end. With height 2, server (10, 20) gives {20 - 16, 16 - 10 - 2}, which is client (4,
// 4).
engine::Vector2Int WWWManager::GetCoordinates_Client(int x, int y, const std::string& nameId, bool r) {
    const int h = FootprintHeight(nameId, r);
    return {y - 16, 16 - x - h};
}

// The exact inverse, provided the name and r are the same: client (4, 4) with height 2 gives {16 -
// 4 - 2, 4 + 16}, back to (10, 20). Change both functions together.
engine::Vector2Int WWWManager::GetCoordinates_Server(int x, int y, const std::string& nameId, bool r) {
    const int h = FootprintHeight(nameId, r);
    return {16 - y - h, x + 16};
}

#pragma once

// The farm opened against the stand-in on 127.0.0.1 with the market stand on
// it (four slots, two more for rubies); another player is played straight
// over HTTP, and the stand-in's socket tells the farm of sales.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OtherPlayer.h"

namespace testsupport {

inline constexpr const char* kStandOwner = "100001";
inline constexpr const char* kBuyer = "77";
// A friend of the owner's, with a stand of his own to visit.
inline constexpr const char* kFriend = "100003";

class MarketStandFixture : public OpenFarmFixture {
protected:
    using Json = nlohmann::json;

    explicit MarketStandFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    void SetUp() override {
        server.SetPlayerItem(kStandOwner, "material_wheat", 25);
        server.SetPlayerItem(kStandOwner, "ruby", 20);
        server.SetPlayerItem(kBuyer, "coins", 1000);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_NE(Stand(), nullptr) << "the stand stands on the farm";
        ASSERT_TRUE(StepUntil([this] { return server.SocketClientCount() >= 1; })) << "the farm's socket is open";
        ASSERT_TRUE(StepUntil([this] { return MarketRequests("Market/get_list").size() >= 1; }));
    }

    static MarketStandBehaviour* Stand() {
        MapObjectsManager* objects = MapObjectsManager::Singleton();
        return objects != nullptr ? objects->marketStandBehaviour.Get() : nullptr;
    }

    // Socket texts and the helper's answers come on other threads: a frame
    // still waiting gives them a millisecond.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDelivered(done, maxFrames);
    }

    // A request as another player, straight to the stand-in.
    Json As(const std::string& uid, const std::string& query) {
        return testsupport::AsPlayer(*helper, uid, query);
    }
    static bool Accepted(const Json& answer) { return testsupport::Accepted(answer); }
    Json Buy(int slotNumber, const std::string& buyer = kBuyer) {
        return As(buyer, "url_path=Market/purchase&owner_uid=" + std::string(kStandOwner) +
                             "&slot_id=" + std::to_string(slotNumber));
    }

    // The farm's own requests of one command so far, batch members among them, in order.
    std::vector<testserver::RecordedRequest> MarketRequests(const std::string& command) const {
        std::vector<testserver::RecordedRequest> found;
        const auto take = [&](const testserver::RecordedRequest& request) {
            if (request.command == command && request.Param("uid") == std::string(kStandOwner)) {
                found.push_back(request);
            }
        };
        for (const auto& request : server.Requests()) {
            take(request);
            for (const auto& member : request.batchMembers) {
                take(member);
            }
        }
        return found;
    }

    // The farm's socket texts that watch stands ("market_spy"/"market_unspy"), in order.
    std::vector<std::string> WatchTexts() const {
        std::vector<std::string> found;
        for (const std::string& text : server.SocketTextsReceived()) {
            if (text.find("market_spy=") != std::string::npos || text.find("market_unspy=") != std::string::npos) {
                found.push_back(text.substr(text.find('&') + 1));
            }
        }
        return found;
    }

    static const MarketStandBehaviour::Order* Slot(int order_id) {
        const auto& orders = MarketStandBehaviour::orders();
        if (!orders) {
            return nullptr;
        }
        const auto it = orders->find(order_id);
        return it != orders->end() ? &it->second : nullptr;
    }

    std::unique_ptr<httplib::Client> helper;
};

}  // namespace testsupport

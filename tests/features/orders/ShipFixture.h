#pragma once

// The farm opened against the stand-in on 127.0.0.1, the pier opened by the
// player and the ship in at it (the world's first trip), and a plain HTTP client that
// sends the stand-in commands as another player (a neighbour or co-op member
// who helps).
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "engine/ui/Button.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OtherPlayer.h"

namespace testsupport {

inline constexpr const char* kShipOwner = "100001";
inline constexpr const char* kShipNeighbour = "100002";
inline constexpr const char* kShipCoopMember = "100003";

class ShipFixture : public OpenFarmFixture {
protected:
    using Json = nlohmann::json;

    explicit ShipFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_FALSE(ShipOrdersBehaviour::m_IsUnlocked()) << "the world's pier stands locked";
        if (!openThePier) {
            return;
        }
        // The player opens the pier: a tap on it and the unlock window's button.
        OpenThePierByTap();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] {
            return ShipOrdersBehaviour::isDataInited() && ShipBehaviour::Current() != nullptr &&
                   !ShipBehaviour::isOnTransition();
        })) << "the trip is applied and the ship stands";
    }

    // The ship sent once the filled orders are answered, as a player taps
    // it: sent at once, the send could reach the server before the last
    // order's filling and be refused as leaving with an order open.
    void SendOnceFilled() {
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ShipOrdersBehaviour::SendShip();
    }

    // A tap on the pier's picture through the map's tap router.
    static void TapThePier() {
        auto* pier = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_SHIP_ORDERS);
        ASSERT_NE(pier, nullptr) << "the pier stands on the farm";
        engine::GameObject* sprite = pier->gameObject().FindChild("Sprite");
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI.Get(), sprite != nullptr ? sprite : &pier->gameObject());
    }

    static UnlockUIBehaviour* UnlockWindow() {
        BaseUIBehaviour* window = UIManager::Singleton()->unlockUI.Get();
        return window != nullptr ? window->gameObject().GetComponent<UnlockUIBehaviour>() : nullptr;
    }

    // The locked pier tapped, and the unlock window it shows pressed.
    void OpenThePierByTap() {
        TapThePier();
        ASSERT_TRUE(StepUntil([] {
            const UnlockUIBehaviour* window = UnlockWindow();
            return window != nullptr && window->gameObject().activeInHierarchy();
        })) << "a tap on the locked pier shows its unlock";
        UnlockUIBehaviour* window = UnlockWindow();
        ASSERT_TRUE(window->unlockButton() != nullptr && window->unlockButton()->interactable());
        window->unlockButton()->Press();
        ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::m_IsUnlocked(); })) << "its button opens the pier";
    }

    // The farm's socket open and the player a member of that co-op, as a
    // loaded membership makes them.
    void JoinCoopOnceTheSocketIsOpen(const std::string& coopId) {
        ASSERT_TRUE(StepUntil([&] { return server.SocketClientCount() >= 1; })) << "the farm's socket is open";
        coop_test::Join(std::stoi(coopId));
        // The chat follows the membership into the co-op's room.
        CoopHouseBehaviour::data->SyncFromCoopUser();
    }

    // Socket texts and the helper's answers come on other threads: a frame
    // still waiting gives them a millisecond.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDelivered(done, maxFrames);
    }

    // A command as another player, straight to the stand-in.
    Json As(const std::string& uid, const std::string& query) {
        return testsupport::AsPlayer(*helper, uid, query);
    }
    static bool Accepted(const Json& answer) { return testsupport::Accepted(answer); }

    // The player's "Boat/" requests so far, batch members among them, in order.
    std::vector<testserver::RecordedRequest> BoatRequests() const {
        std::vector<testserver::RecordedRequest> found;
        const auto take = [&found](const testserver::RecordedRequest& request) {
            if (request.command.rfind("Boat/", 0) == 0 && request.Param("uid") == std::string(kShipOwner)) {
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
    // Their commands from the `from`th on.
    std::vector<std::string> BoatCommandsSince(std::size_t from) const {
        std::vector<std::string> commands;
        const auto requests = BoatRequests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            commands.push_back(requests[i].command);
        }
        return commands;
    }
    std::size_t Gets() const {
        std::size_t count = 0;
        for (const auto& request : BoatRequests()) {
            count += request.command.rfind("Boat/get", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Both peers hold `count` more of each good.
    void GiveGoods(const std::vector<std::string>& names, int count) {
        for (const std::string& name : names) {
            ProfileManager::AddItem(name, count);
            server.SetPlayerItem(kShipOwner, name, server.PlayerHoldings(kShipOwner).Count(name) + count);
        }
    }

    // Loads the trip again and waits for it.
    bool Reload() {
        const std::size_t before = Gets();
        ShipOrdersBehaviour::ForceUpdateData();
        return StepUntil([&] { return Gets() > before && !ShipOrdersBehaviour::waitingServer(); });
    }

    static const ShipOrdersBehaviour::Order& Order(int slot) { return ShipOrdersBehaviour::orders->at(slot); }
    static ShipBehaviour& Ship() { return *ShipBehaviour::Current(); }

    std::unique_ptr<httplib::Client> helper;
    // False: the farm opens with the pier still locked.
    bool openThePier = true;
};

}  // namespace testsupport

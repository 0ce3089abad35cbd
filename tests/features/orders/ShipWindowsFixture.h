#pragma once

// The farm opened against the stand-in on 127.0.0.1 with the pier open and
// the ship in at it, its trip given by the stand-in's "Boat/get/" answer;
// helpers to open the ship windows by a tap on the pier as a player does.
#include <string>
#include <vector>

#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "engine/ui/Button.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {

inline constexpr const char* kShipWindowsUid = "100001";

// One order of a trip: its goods, coins, experience and marks.
struct ShipSlot {
    std::string goods = "material_wheat";
    int amount = 2;
    int coins = 30;
    int xp = 4;
    bool complete = false;
    bool help = false;
    std::string helper;
};

// A trip answer of those slots ("slot_0" on), docked now when `docked`,
// else due in an hour; under "FriendProfile" for a visited farm.
inline std::string ShipTrip(const std::vector<ShipSlot>& slots, bool docked = true, bool visited = false,
                            const std::string& owner = "") {
    std::string orders = R"("bonus": {"xp": 40, "pet_token": 5})";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ShipSlot& s = slots[i];
        orders += ", \"slot_" + std::to_string(i) + "\": {\"sname\": \"" + s.goods +
                  "\", \"amount\": " + std::to_string(s.amount) + ", \"sub_cost\": {\"coins\": " +
                  std::to_string(s.coins) + ", \"xp\": " + std::to_string(s.xp) + "}" +
                  (s.complete ? ", \"complete\": 1" : "") + (s.help ? ", \"fhelp\": 1" : "") +
                  (s.helper.empty() ? "" : ", \"friend\": \"" + s.helper + "\"") + "}";
    }
    const std::string times = docked ? R"("boat_timer": "${NOW_S-60}", "boat_order_timer": "${NOW_S+3600}")"
                                     : R"("boat_timer": "${NOW_S+3600}", "boat_order_timer": "${NOW_S+7200}")";
    const std::string trip = "{" + times + ", \"boat_order\": {" + orders + "}}";
    if (visited) {
        return R"({"status": true, "UserData": {"uid": ")" + owner + R"("}, "FriendProfile": )" + trip + "}";
    }
    return R"({"status": true, "profile": )" + trip + "}";
}

inline std::vector<ShipSlot> Slots(int count) { return std::vector<ShipSlot>(static_cast<std::size_t>(count)); }

class ShipWindowsFixture : public OpenFarmFixture {
protected:
    explicit ShipWindowsFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    // Opens the farm with that trip, the player opening the locked pier by a
    // tap and the unlock window's button, and waits until the ship stands.
    void OpenWithTrip(const std::string& trip) {
        server.SetAnswer("Boat/get/", trip);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_FALSE(ShipOrdersBehaviour::m_IsUnlocked()) << "the world's pier stands locked";
        TapThePier();
        BaseUIBehaviour* window = UIManager::Singleton()->unlockUI.Get();
        ASSERT_TRUE(window != nullptr && StepUntil([&] { return AtRest(window); })) << "a tap shows the pier's unlock";
        UnlockUIBehaviour* unlock = window->gameObject().GetComponent<UnlockUIBehaviour>();
        ASSERT_TRUE(unlock != nullptr && unlock->unlockButton() != nullptr && unlock->unlockButton()->interactable());
        unlock->unlockButton()->Press();
        ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::m_IsUnlocked(); })) << "the button opens the pier";
        ASSERT_TRUE(StepUntil([] {
            return ShipOrdersBehaviour::isDataInited() && ShipBehaviour::Current() != nullptr &&
                   !ShipBehaviour::isOnTransition();
        })) << "the trip is applied and the ship stands";
    }

    // Applies another trip through the pier's own load.
    bool LoadTrip(const std::string& trip) {
        server.SetAnswer("Boat/get/", trip);
        ShipOrdersBehaviour::ForceUpdateData();
        harness->Step();
        return StepUntil([] { return !ShipOrdersBehaviour::waitingServer() && !ShipBehaviour::isOnTransition(); });
    }

    // A tap on the pier's picture through the map's tap router.
    static void TapThePier() {
        auto* pier = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_SHIP_ORDERS);
        ASSERT_NE(pier, nullptr) << "the pier stands on the farm";
        engine::GameObject* sprite = pier->gameObject().FindChild("Sprite");
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI.Get(), sprite != nullptr ? sprite : &pier->gameObject());
    }

    static BaseUIBehaviour* ArrivedFrame() { return UIManager::Singleton()->shipOrdersArrivedUI.Get(); }
    static BaseUIBehaviour* AwayFrame() { return UIManager::Singleton()->shipOrdersAwayUI.Get(); }
    static ShipOrdersArrivedUIBehaviour* Arrived() { return ShipOrdersArrivedUIBehaviour::Current(); }
    static ShipOrdersAwayUIBehaviour* Away() { return ShipOrdersAwayUIBehaviour::Current(); }
    static ShipOrderPopupUIBehaviour* Popup() {
        BaseUIBehaviour* window = UIManager::Singleton()->shipOrderPopupUI.Get();
        return window != nullptr ? window->gameObject().GetComponent<ShipOrderPopupUIBehaviour>() : nullptr;
    }
    static bool AtRest(const BaseUIBehaviour* window) {
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
    static bool Closed(const BaseUIBehaviour* window) { return window != nullptr && !window->isActive(); }

    // Opens the arrived window by a tap and waits until it stands.
    bool OpenArrived() {
        TapThePier();
        return StepUntil([] { return AtRest(ArrivedFrame()); });
    }
    bool CloseArrived() {
        ArrivedFrame()->Hide();
        return StepUntil([] { return Closed(ArrivedFrame()); });
    }
};

}  // namespace testsupport

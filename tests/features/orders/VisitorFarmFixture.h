#pragma once

#include <cstdint>
#include <string>

#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {

// The default world's player, whom the visitors of its farm visit.
inline constexpr const char* kVisitorsPlayer = "100001";

// The default world's farm opened against the stand-in, with its visitors:
// who stands where, the visitor window and a player's tap on a visitor.
class VisitorFarmFixture : public OpenFarmFixture {
protected:
    explicit VisitorFarmFixture(const char* name) : OpenFarmFixture(name) {}
    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    static VisitorBehaviour* Visitor(int server_id) {
        return MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS +
                                                                 static_cast<std::uint64_t>(server_id));
    }
    // The visitor stands in its area with its offer.
    VisitorBehaviour* Standing(int server_id) {
        const bool standing = StepUntil(
            [&] {
                const VisitorBehaviour* visitor = Visitor(server_id);
                return visitor != nullptr && visitor->currentState() == VisitorBehaviour::State::Idle &&
                       visitor->canDeal();
            },
            12000);
        return standing ? Visitor(server_id) : nullptr;
    }
    static BaseUIBehaviour* Window() { return UIManager::Singleton()->visitorUI.Get(); }
    static bool Open() { return Window()->isActive() && !Window()->isInTransition(); }
    static bool Closed() { return !Window()->isActive(); }

    // The player's tap on the visitor, through the map's tap router.
    void Tap(VisitorBehaviour& visitor) {
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &visitor.gameObject());
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kVisitorsPlayer).Count(name); }
};

}  // namespace testsupport

#pragma once

// The farm opened against the stand-in on 127.0.0.1 with the airship and its
// star stand on it (the world's airship: wheat for a violet flag in the first
// slot, corn and eggs for a blue one in the second, the third cooling for ten
// minutes); helpers to tap, to open the airship window and to read rows.
#include <string>

#include "engine/scene/Animation.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace testsupport {

inline constexpr const char* kAirshipUid = "100001";

// What the player holds when the farm opens.
struct AirshipHoldings {
    int wheat = 0, corn = 0, egg = 0, ruby = 100;
};

class DirigibleFixture : public OpenFarmFixture {
protected:
    explicit DirigibleFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    // With `clipsIn` false the farm is open while the flight's clips may still be on their way.
    void Open(const AirshipHoldings& held, bool clipsIn = true) {
        for (const auto& [name, count] :
             {std::pair{"material_wheat", held.wheat}, std::pair{"material_corn", held.corn},
              std::pair{"material_egg", held.egg}, std::pair{"ruby", held.ruby}}) {
            server.SetPlayerItem(kAirshipUid, name, count);
        }
        OpenTheFarmOnTheStandIn();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        ASSERT_NE(Airship(), nullptr);
        ASSERT_TRUE(DirigibleBehaviour::m_IsUnlocked());
        ASSERT_TRUE(DirigibleBehaviour::isDataInited());
        // The flight's clips come in their own bundle after the airship stands.
        if (clipsIn) {
            ASSERT_TRUE(StepUntil([&] { return !Airship()->clipsLoading(); }));
        }
    }

    DirigibleBehaviour* Airship() const { return DirigibleBehaviour::Current(); }
    engine::Animation* Clips() const { return Airship()->baseMapObjectBehaviour->animation.Get(); }

    // A tap on a map object as the map's tap router hands it on.
    static void Tap(BaseMapObjectBehaviour& base) {
        testsupport::TapOutmapObject(base);
    }
    void TapTheAirship() { Tap(*Airship()->baseMapObjectBehaviour); }

    BaseUIBehaviour* Frame() const { return UIManager::Singleton()->dirigibleOrdersUI.Get(); }
    DirigibleOrdersUIBehaviour* Window() const { return DirigibleOrdersUIBehaviour::Current(); }
    bool Shown() const { return Frame() != nullptr && Frame()->isActive() && !Frame()->isInTransition(); }
    bool Closed() const { return Frame() != nullptr && !Frame()->isActive(); }
    // The player's tap on the airship, then until the window stands open.
    void OpenTheWindow() {
        TapTheAirship();
        ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    }
    DirigibleOrdersElementUIBehaviour& Row(int slot) const {
        return *Window()->ordersUI().at(static_cast<std::size_t>(slot));
    }
    int SelectedSlot() const {
        const DirigibleOrdersElementUIBehaviour* selected = Window()->selectedElement();
        return selected != nullptr ? selected->orderId() : -1;
    }

    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    long long StandInCount(const std::string& name) const { return server.PlayerHoldings(kAirshipUid).Count(name); }
    const DirigibleBehaviour::Order& OrderAt(int slot) const { return *DirigibleBehaviour::orders.at(slot); }
};

}  // namespace testsupport

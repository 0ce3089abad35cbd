// Slot purchases of animal houses and collections of automatic buildings
// the server turns down, by a scripted refusal or by its own rules: each
// re-synchronises the client, the server keeps what it had, and the building
// may be collected again.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseElementUIBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/farm/objects/SimpleKindsFixture.h"

namespace {

using simplekinds::SimpleKinds;
using standinplayer::kUid;

class HousesRefusals : public SimpleKinds {
public:
    // Buys the house's next slot through its window's ruby button.
    void BuyNextSlot() {
        AnimalHouseBehaviour* house = manager->GetMapObjectByName<AnimalHouseBehaviour>("animalhouse_dog");
        ASSERT_NE(house, nullptr);
        auto* window = UIManager::Singleton()->animalHouseUI->gameObject().GetComponent<AnimalHouseUIBehaviour>();
        ASSERT_NE(window, nullptr);
        window->Set(house);
        AnimalHouseElementUIBehaviour* next = window->m_Elements[static_cast<std::size_t>(house->slots())].Get();
        ASSERT_TRUE(next->buyable);
        next->rubyApproveBehaviour->OnClick();
        next->rubyApproveBehaviour->OnClick();
    }
    AutoBuildingBehaviour* Stand() const {
        return manager->GetMapObjectByName<AutoBuildingBehaviour>("autobuilding_lemonade_stand");
    }
};

TEST_F(HousesRefusals, ARefusedSlotOrCollectionResynchronisesWithNothingLost) {
    struct Case {
        const char* what;
        // Before the request: scripts or the server's state.
        std::function<void()> arrange;
        std::function<void()> act;
        const char* command;
        // After the refusal the stand can be collected again.
        bool collectable;
    };
    const std::vector<Case> cases = {
        {"a slot the server turns down",
         [this] {
             // A refusal while other requests are in flight is sent once more
             // before the client re-synchronises: both are refused.
             server.Script("Rarebuildings/unlock_slot", testserver::Behaviour{.refused = true});
         },
         [this] { BuyNextSlot(); }, "Rarebuildings/unlock_slot", false},
        {"a slot above the player's level on the server",
         [this] { server.SetPlayerLevel(kUid, 2); }, [this] { BuyNextSlot(); },
         "Rarebuildings/unlock_slot", false},
        {"a collection the server turns down",
         [this] {
             server.Script("Crafting/collectAutoProduce", testserver::Behaviour{.refused = true, .times = 1});
         },
         [this] { Stand()->Collect(); }, "Crafting/collectAutoProduce", true},
        {"a collection after the building's life ended on the server",
         [this] {
             // The player's farm is read at the world's time first.
             Held("coins");
             server.AdvanceTime(3 * 3600);
         },
         [this] {
             // The client has not heard of the server's time yet.
             AutoBuildingBehaviour* stand = Stand();
             stand->removeTs = 0;
             stand->Collect();
         },
         "Crafting/collectAutoProduce", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the world's farm, the server answering by its rules.
        server.ClearScripts();
        server.ResetPlayers();
        ProfileManager::SetLevel(3);
        AnimalHouseBehaviour* house = manager->GetMapObjectByName<AnimalHouseBehaviour>("animalhouse_dog");
        ASSERT_NE(house, nullptr);
        MainManager::Upgradable bought = house->data();
        bought.lvl = 2;
        house->SetData(bought, false);
        c.arrange();
        const long long rubies = Held("ruby");
        const long long coins = Held("coins");
        const long long exp = Held("exp");
        const auto slots = server.PlayerFarm(kUid).unlockSlots.at("m1007");
        const std::size_t sent = server.RequestsTo(c.command).size();
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        AutoBuildingBehaviour* stand = Stand();
        ASSERT_NE(stand, nullptr);
        stand->SetData(stand->data(), false);
        if (std::string(c.command) == "Crafting/collectAutoProduce") {
            ASSERT_TRUE(stand->canCollect());
        }
        c.act();
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
        EXPECT_FALSE(stand->collecting()) << "the refusal released the collection";
        // The farm is placed again from the server's state; the next case
        // starts from that farm.
        engine::GameObject* fixing = UIManager::Singleton()->errorUI.Get();
        ASSERT_NE(fixing, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !fixing->activeSelf() && !manager->isPlacingMapObjects(); }));
        stand = Stand();
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(server.RequestsTo(c.command).size(), sent + 1);
        EXPECT_EQ(Held("ruby"), rubies) << "no rubies taken";
        EXPECT_EQ(Held("coins"), coins) << "no product kept";
        EXPECT_EQ(Held("exp"), exp);
        EXPECT_EQ(server.PlayerFarm(kUid).unlockSlots.at("m1007"), slots) << "no slot bought";
        if (c.collectable) {
            stand->produceTs = TimeManager::currentTime() - 1;
            EXPECT_TRUE(stand->canCollect());
        }
    }
}

TEST_F(HousesRefusals, ACollectionWhoseAnswerNeverComesIsReleasedAfterItsWait) {
    server.Script("Crafting/collectAutoProduce", testserver::Behaviour{.delayMs = 5000, .times = 1});
    AutoBuildingBehaviour* stand = Stand();
    ASSERT_NE(stand, nullptr);
    harness->Step();
    ASSERT_TRUE(stand->canCollect());
    stand->Collect();
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/collectAutoProduce").empty(); }));
    harness->Step(5);
    EXPECT_TRUE(stand->collecting());
    harness->AdvanceRealtime(AutoBuildingBehaviour::kCollectWaitSeconds + 1);
    harness->Step();
    EXPECT_FALSE(stand->collecting());
}

}  // namespace

// Decorations on the farm the client opens against the stand-in: their
// catalogue records and abilities, tilted shadows, the campfire's fire, and
// a limited-life decoration that waits for the start-up windows before its
// expiry notice, then is sold.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/objects/SimpleKindsFixture.h"

namespace {

using simplekinds::SimpleKinds;
using Ability = DecorationBehaviour::AbilityType;

// Each row is checked in three places: the catalogue record, the object standing on the map, and
// the static list that names the decorations for an ability.
TEST_F(SimpleKinds, TheCatalogueGivesEveryDecorationItsRecordAndAbility) {
    struct Case {
        const char* name_id;
        Ability ability;
        float value;
        double lifeTime;
    };
    // Lifetimes are in seconds, 0 meaning the decoration does not expire by this record. The
    // lantern's 3600 is the same hour the expiry test below counts with.
    const std::vector<Case> cases = {
        {"decoration_sunflowers", Ability::SpeedGrowPlant, 5.f, 0},
        {"decoration_bird_bath", Ability::SpeedGrowTree, 10.f, 0},
        {"decoration_hay_cart", Ability::SpeedGrowAnimal, 7.5f, 0},
        {"decoration_bench", Ability::None, 0.f, 0},
        {"decorationlifetime_lantern", Ability::None, 0.f, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_id);
        const auto found = StoreManager::decorations_info.find(c.name_id);
        // Must stop the test here: the lines below read through the iterator, which is not allowed
        // at end().
        ASSERT_NE(found, StoreManager::decorations_info.end());
        EXPECT_EQ(found->second.ability, c.ability);
        EXPECT_FLOAT_EQ(found->second.abilityValue, c.value);
        EXPECT_EQ(found->second.lifeTime, c.lifeTime);
        // The placed object carries the same record.
        const auto* placed = manager->GetMapObjectByName<DecorationBehaviour>(c.name_id);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->info().name_id, c.name_id);
        // Rows without an ability are skipped because they are not listed under None. Comparing
        // the whole vector also shows that no second decoration is listed for the same ability.
        if (c.ability != Ability::None) {
            EXPECT_EQ(DecorationBehaviour::dictionaryMapObjectsWithAbility[c.ability],
                      (std::vector<std::string>{c.name_id}));
        }
    }
    // Read twice, each decoration stays listed once.
    StoreManager::SetDecorationsInfo(MainManager::storeInfo);
    // The list is static and outlives a reading, so a reading that merely appended would leave 2
    // entries here.
    EXPECT_EQ(DecorationBehaviour::dictionaryMapObjectsWithAbility[Ability::SpeedGrowPlant].size(), 1u);
    // These names differ from the map's: the object is found as decorationlifetime_lantern, while
    // this list holds decoration_lantern. The vector comparison fixes the order as well, and it
    // also fails if the second reading added the names again.
    EXPECT_EQ(DecorationLifeTimeBehaviour::nameIdList,
              (std::vector<std::string>{"decoration_scarecrow", "decoration_lantern"}));
}

// Needs no farm, since a record is built from one JSON row alone. That is why it does not use the
// fixture.
TEST(DecorationInfo, AnAbilityOrLifetimeTextFollowsTheRow) {
    struct Case {
        const char* row;
        Ability ability;
        double lifeTime;
        bool lifeLine;
    };
    // The rows cover a known ability, an unknown one that falls back to None, a lifetime of 0, and
    // a real lifetime whose cost has the placeholder name "-".
    const std::vector<Case> cases = {
        {R"({"sname":"decoration_a","ability":"decrease_crop_time","ability_value":3})", Ability::SpeedGrowPlant, 0, false},
        {R"({"sname":"decoration_b","ability":"fly_faster","ability_value":3})", Ability::None, 0, false},
        {R"({"sname":"decoration_c","decoration_lifetime":0})", Ability::None, 0, true},
        {R"({"sname":"decoration_d","decoration_lifetime":86400,"cost":{"name":"-","count":4}})", Ability::None, 86400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Parsing a row also enters its name in the static ability dictionary. Emptying it first
        // means the count checked below comes from this row alone.
        DecorationBehaviour::ResetStaticParams();
        const DecorationBehaviour::Info info = DecorationBehaviour::Info::FromJson(engine::JSONNode::Parse(c.row));
        EXPECT_EQ(info.ability, c.ability);
        EXPECT_EQ(info.lifeTime, c.lifeTime);
        // A line break in the description marks the added lifetime line. The third row expects one
        // although its lifetime is 0, so the presence of the key decides, not its value.
        EXPECT_EQ(info.fullAbilityDescription.find('\n') != std::string::npos, c.lifeLine);
        EXPECT_EQ(DecorationBehaviour::dictionaryMapObjectsWithAbility.count(c.ability), c.ability != Ability::None ? 1u : 0u);
        // Only the last row can fail this, as the others have no "-" in their text. There the cost
        // must be dropped although it gives a count of 4.
        EXPECT_FALSE(info.cost.has_value() && std::string(c.row).find("\"-\"") != std::string::npos);
    }
    // Leaves the static dictionary empty for the tests that run later in the same process.
    DecorationBehaviour::ResetStaticParams();
}

TEST_F(SimpleKinds, BenchAndHammockTiltTheirShadowsAndTheCampfireBurns) {
    struct Case {
        const char* name_id;
        engine::Vector3 scale;
        float rotation;
    };
    // Both are 2 x 1 tiles.
    for (const Case& c : {Case{"decoration_bench", {1.5f, 4.5f, 0.f}, -20.f},
                          Case{"decoration_hammock", {3.f, 2.25f, 0.f}, 20.f}}) {
        SCOPED_TRACE(c.name_id);
        auto* decoration = manager->GetMapObjectByName<DecorationBehaviour>(c.name_id);
        ASSERT_NE(decoration, nullptr);
        engine::SpriteRenderer* shadow = decoration->mapObjectBehaviour->shadow.Get();
        ASSERT_NE(shadow, nullptr);
        const engine::Vector3 scale = shadow->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(scale.z, c.scale.z);
        // The angle is expected back as it was set, so the bench reads -20 and not the equal turn
        // of 340.
        EXPECT_FLOAT_EQ(shadow->transform().localEulerAngles().z, c.rotation);
    }
    auto* campfire = manager->GetMapObjectByName<DecorationBehaviour>("decoration_campfire");
    ASSERT_NE(campfire, nullptr);
    engine::SpriteRenderer* fire = campfire->m_FireSpriteRenderer.Get();
    ASSERT_NE(fire, nullptr) << "the map's fire stands on the campfire";
    EXPECT_NE(fire->sprite(), nullptr);
    // The map object must hold the very renderer the campfire holds. With another one the fire
    // would stay in view while its campfire is carried.
    EXPECT_EQ(campfire->mapObjectBehaviour->hideOnMove(), fire) << "hidden while the campfire is moved";
    EXPECT_EQ(manager->GetMapObjectByName<DecorationBehaviour>("decoration_flowerbed")->m_FireSpriteRenderer.Get(), nullptr);
}

// Follows one lantern from purchase to sale: its times are reset, its life is ended while one
// start-up reason after another holds the notice back, and closing the notice at last sends the
// sale.
TEST_F(SimpleKinds, AnExpiredDecorationWaitsForTheStartUpWindowsThenIsSold) {
    auto* lantern = manager->GetMapObjectByName<DecorationLifeTimeBehaviour>("decorationlifetime_lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_NEAR(lantern->removeTs - lantern->buildTs, 3600, 1e-6);
    EXPECT_GT(lantern->removeLeftTime, 0) << "a minute old, with an hour of life";
    // Nothing may hold the notice back yet. A reason already standing could be reported first in
    // the loop below and hide the one being tested.
    ASSERT_TRUE(FarmPopUpReadiness::IsReady()) << FarmPopUpReadiness::FirstReason().value_or("");
    // Bought now, whatever the purchase's build time says, it lives a whole life from now.
    lantern->OnBought(1000);
    // The build time is kept as given, but the end is counted from the clock: bought at time T,
    // the lantern ends at T + 3600, not at 4600. The one second of tolerance covers time passing
    // between the two readings.
    EXPECT_EQ(lantern->buildTs, 1000);
    EXPECT_NEAR(lantern->removeTs, TimeManager::currentTime() + 3600, 1.);
    EXPECT_EQ(lantern->data().build_ts, 1000);
    MessageDialogByDataUIBehaviour* dialog = UIManager::Singleton()->messageDialogByDataUI.Get();
    ASSERT_NE(dialog, nullptr);

    struct Blocker {
        const char* reason;
        std::function<void(bool)> set;
    };
    // Each entry turns one condition on and off again. The first two report the same reason,
    // because a running tutorial and a queued one both count as "tutorial".
    const std::vector<Blocker> blockers = {
        {"tutorial", [](bool on) { EXPECT_TRUE(testsupport::StubTutorial::Set(on)); }},
        {"tutorial", [](bool on) { TutorialManager::SetIsMainTutorialInQue(on); }},
        {"update reward",
         [](bool on) {
             // The version stays at the client's own after the switch goes off. The other two
             // values follow the switch, and they are enough to clear the reason.
             MainManager::myUserInfo->main_tutorial = on;
             MainManager::settings->release_version = MainManager::VERSION_CODE;
             MainManager::settings->release_update_reward = on;
         }},
        {"visiting", [](bool on) {
             MainManager::Singleton()->visiting = on ? MainManager::Visiting::Friend : MainManager::Visiting::None;
         }},
    };
    // Its life ends: a record built two hours ago.
    DecorationBehaviour::Data record = lantern->data();
    // With a life of 3600 seconds this record ended an hour ago. The time left is still expected
    // to be 0, not -3600.
    record.build_ts = TimeManager::currentTime() - 7200;
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.reason);
        blocker.set(true);
        EXPECT_EQ(FarmPopUpReadiness::FirstReason(), std::string_view(blocker.reason));
        // Handing the record in again makes the lantern work out its times from the new build
        // time, which ends its life.
        lantern->data(record);
        harness->Step(10);
        EXPECT_EQ(lantern->removeLeftTime, 0);
        EXPECT_FALSE(lantern->m_Removing) << "the start-up windows go first";
        EXPECT_FALSE(dialog->currentData.has_value());
        // No frame runs between this and the next blocker going on. A step here would leave the
        // lantern free to start its removal, and the next pass would find m_Removing already set.
        blocker.set(false);
    }
    // With the last reason gone, the lantern finds out by itself in the next frames; nothing calls
    // it directly.
    harness->Step(2);
    ASSERT_TRUE(lantern->m_Removing);
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_EQ(dialog->currentData->descFontSize, 40);
    EXPECT_TRUE(dialog->currentData->backButton2);
    harness->Step(10);
    EXPECT_TRUE(server.RequestsTo("Map/remove").empty()) << "sold only when the notice goes";

    // Read before the notice closes, because the sale takes the lantern off the map and its
    // pointer must not be followed after that.
    const std::string serverId = WWWManager::Singleton().map_id_server_id.at(
        lantern->decorationBehaviour->mapObjectBehaviour->baseMapObjectBehaviour->map_id);
    dialog->Hide();
    // Waits for both effects, as the request and the object's removal need not fall in the same
    // frame.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Map/remove").empty() &&
               manager->GetMapObjectByName<DecorationLifeTimeBehaviour>("decorationlifetime_lantern") == nullptr;
    }));
    // The list was empty before the notice closed, so the first entry is this sale. The command
    // carries the server's id for the object, not the client's map_id.
    EXPECT_EQ(server.RequestsTo("Map/remove")[0].command, "Map/remove/" + serverId);
    EXPECT_EQ(server.RequestsTo("Map/remove")[0].Param("sell_item"), "1");
}

}  // namespace

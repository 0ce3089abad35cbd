// Taps on the world's fields in the running client against the stand-in:
// an empty field opens the shop on seeds, a growing crop the radial menu's
// speed-up, whose rubies finish it on both sides.
#include <gtest/gtest.h>

#include <string>

#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

class FieldTaps : public Fields {
public:
    FieldTaps() : Fields("field-taps") {}

    void Tap(FieldBehaviour& field) {
        LookAt({&field});
        engine::Input::FeedTouchDown(kFinger, ScreenOf(field));
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, ScreenOf(field));
        harness->Step(3);
    }
};

TEST_F(FieldTaps, AnEmptyFieldOpensTheShopOnSeedsAndAGrownOneOffersItsHarvest) {
    BaseUIBehaviour* shop = UIManager::Singleton()->shopUI.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->isActive());
    Tap(*Field("m1201"));
    EXPECT_TRUE(shop->isActive());
    // The shop took the search: its crops tab, the field card first.
    ASSERT_NE(ShopUIBehaviour::Registered(), nullptr);
    EXPECT_EQ(ShopUIBehaviour::Registered()->selectedTab(), ShopUIBehaviour::SelectedTab::Plants);
    EXPECT_EQ(ShopUIBehaviour::Registered()->mainScrollRectNameIds.front(), "field");
    EXPECT_FALSE(ShopUIBehaviour::search_name_id.has_value());
    RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->click(), nullptr) << "an empty field opens no menu";
    UIManager::Singleton()->Hide(0);
    harness->StepSeconds(1.0);

    Tap(*Field("m1206"));
    ASSERT_NE(menu->click(), nullptr);
    EXPECT_EQ(menu->click(), &Field("m1206")->plant->gameObject()) << "the menu holds the crop";
    EXPECT_EQ(menu->pressNameId, std::optional<std::string>("agro_rice"));
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].name_id, "harvest");
    EXPECT_FALSE(menu->isPanelShown);
}

TEST_F(FieldTaps, TheMenusRubySpeedUpFinishesAGrowingCropOnBothSides) {
    FieldBehaviour* wheat = Field("m1204");
    ASSERT_TRUE(wheat->canSpeedUp());
    Tap(*wheat);
    RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->click(), &wheat->plant->gameObject());
    EXPECT_TRUE(menu->isPanelShown);
    EXPECT_TRUE(menu->panel.isSpeedup);
    EXPECT_TRUE(menu->items.empty());
    harness->Step(2);
    // A minute left costs the crops' first price row.
    EXPECT_EQ(menu->lastCost, 1);
    const int rubies = ProfileManager::rubies();
    const long long held = Held("ruby");

    menu->SpeedupButtonApproved();
    EXPECT_TRUE(wheat->canHarvest());
    EXPECT_EQ(wheat->plant->stage(), 3);
    EXPECT_EQ(ProfileManager::rubies(), rubies - 1);
    EXPECT_EQ(menu->click(), nullptr) << "no other wheat grows: the menu closes";
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Map/speedup").empty(); }));
    const auto sent = server.RequestsTo("Map/speedup");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "Map/speedup/m1204");
    EXPECT_EQ(sent[0].Param("object_type"), "agro");
    ASSERT_TRUE(StepUntil([&] { return Held("ruby") == held - 1; }));

    // Now due on the server too: harvested at once by its rule.
    Swipe({wheat}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
    ASSERT_TRUE(StepUntil([&] { return Held("agro_wheat") == 1; }));
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").back().Param("ids"), "m1204");
}

}  // namespace
}  // namespace fields

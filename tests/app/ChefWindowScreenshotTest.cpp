// The chef's window as the farm opened against the stand-in draws it: the
// orders, the selected one with its item and rewards, the complete button
// and the bonus with its day track.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "engine/ui/Image.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

class ChefWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ChefWindowScreenshot() : OffscreenFarmFixture("chef-window-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        server.SetPlayerItem("100001", "material_wheat", 5);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ChefWindowScreenshot, TheOrdersTheSelectedOneAndTheBonusAreDrawn) {
    ChefBehaviour* chef = ChefBehaviour::Instance();
    ASSERT_NE(chef, nullptr);
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    MainManager::myUserInfo->chef_tutorial = true;
    BaseMapObjectBehaviour* base = chef->baseMapObjectBehaviour.Get();
    MapTapContext context;
    context.hud = ui->hudUI;
    context.mapObject = base;
    context.hit = &base->gameObject();
    context.root = &base->gameObject();
    context.name_id = "outmap_chef";
    context.map_id = base->map_id;
    context.tag = std::string("Outmap");
    OutmapTapReactions::Click(context);
    BaseUIBehaviour* window = ui->chefUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness, [&] { return window->isActive() && !window->isInTransition(); }, 3000));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "chef-window.png");

    // The selected order's card, the cards' paper, the complete button's green
    // and the day marks' orange; no ruby price for an order whose item is held.
    const int selected = view->Count(frame, [](Rgb p) { return p.Near({255, 219, 107}, 10); });
    const int paper = view->Count(frame, [](Rgb p) { return p.Near({237, 214, 168}, 10); });
    const int dayMarks = view->Count(frame, [](Rgb p) { return p.Near({242, 158, 26}, 12); });
    const int ruby = view->Count(frame, [](Rgb p) { return p.Near({219, 41, 77}, 10); });
    EXPECT_GT(selected, 2000) << "the first order is selected";
    EXPECT_GT(paper, 20000);
    EXPECT_GT(dayMarks, 50) << "day 1 of the bonus track is marked";
    EXPECT_EQ(ruby, 0);

    // Every item the window shows has its own icon, the currencies too (no
    // placeholder): the order's coins and experience, the bonus's coins and rubies.
    std::map<std::string, int> shown;
    for (const ItemCountElementUIBehaviour* element : window->gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>()) {
        if (!element->gameObject().activeInHierarchy() || !element->item() || !element->itemImage) {
            continue;
        }
        ++shown[element->item()->name_id];
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(element->itemImage->sprite())) << element->item()->name_id;
        EXPECT_EQ(element->itemImage->sprite(), MainManagerSprites::LoadSpriteIcon(element->item()->name_id, true))
            << element->item()->name_id;
    }
    EXPECT_GE(shown["coins"], 3) << "the order's coins, the bonus's base and extra coins";
    EXPECT_GE(shown["xp"], 1);
    EXPECT_GE(shown["ruby"], 1);
    const int coinGold = view->Count(frame, [](Rgb p) { return p.Near({250, 210, 60}, 6); });
    const int star = view->Count(frame, [](Rgb p) { return p.Near({90, 200, 250}, 6); });
    const int rubyIcon = view->Count(frame, [](Rgb p) { return p.Near({200, 20, 60}, 6); });
    EXPECT_GT(coinGold, 1500) << "three coins";
    EXPECT_GT(star, 300);
    EXPECT_GT(rubyIcon, 300);
}

}  // namespace

/*
 * Drives the market stand's windows through their own buttons against a test server, then checks
 * what the rows and pickers show, what the player holds and which requests went out. Most tests
 * tap the stand to open the left window, press a row to reach the chooser or the editor, and end
 * up back at the left window. Windows change over frames, so a press that opens one is followed by
 * a StepUntil before that window's Current() is used. ProfileManager, UIManager and the fixture's
 * server hold the state between steps, which is why many checks compare with a count read earlier
 * in the same test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/MarketStandEditUIBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/BankWatch.h"

namespace {

using testsupport::kBuyer;

class MarketStandWindow : public testsupport::MarketStandFixture {
protected:
    MarketStandWindow() : MarketStandFixture("market_stand_window") {}

    // A window that is still moving in or out counts as not shown, so a wait on this ends only
    // once the window has settled. An empty reference gives false.
    static bool Shown(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    static UIManager& Ui() { return *UIManager::Singleton(); }

    // The player's tap on the stand, as the map's tap router hands it on.
    void OpenTheStand() {
        // Hands the tap to the map object itself, with no screen point, collider or camera
        // involved; TapTheStandOnTheMap takes the longer way through the touch input.
        BaseMapObjectBehaviour& base = *Stand()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
        // A failed ASSERT in a helper returns from the helper only: the failure is recorded, but
        // the calling test goes on with its next line.
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    }
    // A finger on the stand where it shows on the screen, the camera close over it.
    void TapTheStandOnTheMap() {
        CameraManager& camera = *CameraManager::Singleton();
        engine::GameObject& root = Stand()->baseMapObjectBehaviour->gameObject();
        // Leftover camera motion is stopped before the camera is placed, so that the frame stepped
        // below does not carry it away from the stand.
        camera.StopMove();
        camera.ResetVelocity();
        camera.orthographicSize(camera.minOrthographicSize());
        const engine::Vector3 centre = engine::Transform::Of(root)->position();
        // Only x and y follow the stand; the camera keeps its own depth.
        camera.position({centre.x, centre.y, camera.position().z});
        harness->Step();
        // Climbs from the touched object through its parents, so a hit on any child of the stand
        // counts as the stand. A null hit gives false.
        const auto owns = [&root](engine::GameObject* hit) {
            for (engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
                if (at == &root) return true;
            }
            return false;
        };
        // Stays empty until a point is found. Both grid loops test it, so the first match ends the
        // search, and later colliders skip their grids.
        std::optional<engine::Vector2> screen;
        for (engine::Collider2D* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
            const engine::Bounds area = collider->bounds();
            // Tries a grid of five by five inner points, from 2/8 to 6/8 of the collider's box:
            // with a left edge at 10 and a width of 8, x runs over 12, 13, 14, 15 and 16. The rim
            // is left out because a box around a shape can reach past the shape itself, most of
            // all at its corners.
            for (int i = 2; i < 7 && !screen; ++i) {
                for (int j = 2; j < 7 && !screen; ++j) {
                    const engine::Vector3 p{area.min().x + area.size.x * static_cast<float>(i) / 8.f,
                                            area.min().y + area.size.y * static_cast<float>(j) / 8.f, 0.f};
                    // Only the front hit is considered. Where another object is touched first, the
                    // point is passed over even if the stand lies beneath it.
                    const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                    if (!hits.empty() && owns(MapPointerInput::ClickObjectOf(hits.front()->gameObject()))) {
                        const engine::Vector3 at = camera.camera()->WorldToScreenPoint(p);
                        screen = engine::Vector2{at.x, at.y};
                    }
                }
            }
        }
        ASSERT_TRUE(screen.has_value()) << "a point of the stand is touched first";
        constexpr int kFinger = 3;
        // Down and up go to the same point with a frame between them, so the press is processed
        // before the release and the finger does not move as in a drag.
        engine::Input::FeedTouchDown(kFinger, *screen);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, *screen);
        harness->Step(2);
    }
    // Slots count from 0 here, while the server's slot ids count from 1: Row(4) is slot_id "5".
    // The left window must have been opened before, since its current instance is dereferenced,
    // and at() throws for a slot without a row.
    static MarketStandLeftElementUIBehaviour& Row(int slot) {
        return *MarketStandLeftUIBehaviour::Current()->rows().at(static_cast<std::size_t>(slot));
    }
    // Asks the chooser which storage the wheat belongs to, so the tests need not fix the tab
    // themselves. Any answer other than Silo leads to the barn's button.
    static engine::Button& WheatTab(MarketStandRightUIBehaviour& chooser) {
        return MarketStandRightUIBehaviour::GetTab("material_wheat") == MarketStandRightUIBehaviour::SelectedTab::Silo
                   ? *chooser.siloButton
                   : *chooser.barnButton;
    }
    // Presses until the picker shows the value (or cannot move further).
    static void PickTo(InputRangeUIBehaviour& picker, int value) {
        // Steps towards the value from either side; from 1 to 4 takes three presses when each
        // moves the picker by one. At a limit the value stops changing, and the guard ends the
        // loop after 100 presses without an error, so a caller that depends on the exact value has
        // to check it afterwards.
        for (int guard = 0; guard < 100 && picker.inputValue() != value; ++guard) {
            (picker.inputValue() < value ? picker.incButton : picker.decButton)->Press();
        }
    }
    // The wheat from its storage, `count` of them at `price`, on a free slot.
    void SellWheat(int slot, int count, int price) {
        // The slot has to be free, because the same button opens the editor on a row with goods
        // for sale and collects the coins on a sold one.
        ASSERT_TRUE(Row(slot).m_MainButton->Press());
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandRightUI); }));
        MarketStandRightUIBehaviour* chooser = MarketStandRightUIBehaviour::Current();
        ASSERT_TRUE(WheatTab(*chooser).Press());
        MarketStandRightElementUIBehaviour* wheat = nullptr;
        // The list can hold empty references and inactive rows, so both are skipped before the
        // name is compared.
        for (const auto& row : chooser->shownRows()) {
            if (row && row->gameObject().activeSelf() && row->name_id == "material_wheat") {
                wheat = row;
            }
        }
        ASSERT_NE(wheat, nullptr) << "the silo's wheat is listed";
        ASSERT_TRUE(wheat->button->Press());
        // The count comes before the price: the price's range is the count times the range per
        // unit, and a later change of the count would move the price as well.
        PickTo(*chooser->itemInputRangeUI, count);
        PickTo(*chooser->coinsInputRangeUI, price);
        // PickTo stops quietly at a limit, so a price that this count does not allow fails here
        // and is not sold at some other value.
        ASSERT_EQ(chooser->coinsInputRangeUI->inputValue(), price);
        ASSERT_TRUE(chooser->sellButton->Press());
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    }
};

TEST_F(MarketStandWindow, RowsFollowTheSlotsFreeLockedAndTheNextToUnlock) {
    OpenTheStand();
    // With four slots open, indexes 0 and 3 are the ends of the usable rows, 4 is the one offered
    // for rubies and 5 still waits behind it. A waiting row carries the price 0, and its real
    // price appears once its turn comes.
    const struct {
        int slot;
        bool usable, unlockGroup, lockedOnly;
        int rubies;
    } rows[] = {
        {0, true, false, false, 0}, {3, true, false, false, 0}, {4, false, true, false, 5}, {5, false, false, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.slot);
        MarketStandLeftElementUIBehaviour& row = Row(r.slot);
        EXPECT_TRUE(row.gameObject().activeSelf());
        EXPECT_EQ(row.m_MainButton->interactable(), r.usable);
        EXPECT_EQ(row.unlockGroup->activeSelf(), r.unlockGroup);
        EXPECT_EQ(row.lockedMark->activeSelf(), r.lockedOnly);
        EXPECT_EQ(row.m_Rubies, r.rubies);
    }
    EXPECT_EQ(MarketStandLeftUIBehaviour::Current()->rows().size(), 6u) << "a row for each of the six slots it can have";
    // Nothing is placed yet, so the first free row is the topmost one.
    EXPECT_EQ(MarketStandLeftUIBehaviour::Current()->unlockedAndEmptyElement(), &Row(0));

    // The unlock: a first tap arms it, the second pays and opens slot 5.
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_TRUE(Row(4).rubyApproveBehaviour->button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
    ASSERT_TRUE(Row(4).rubyApproveBehaviour->button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5);
    EXPECT_TRUE(Row(4).m_MainButton->interactable());
    // Opening index 4 passes the offer on to index 5, whose price goes from 0 to 8.
    EXPECT_EQ(Row(5).m_Rubies, 8);
    // The row changes at once on the client, while the request may reach the server some frames
    // later, hence the wait before its parameter is read.
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/unlock_slot").size() == 1; }));
    EXPECT_EQ(MarketRequests("Market/unlock_slot")[0].Param("slot_id"), "5");
}

// The chooser's tabs carry the world's storage names, and its gauge follows
// the tab to the storage it lists.
TEST_F(MarketStandWindow, TheChoosersTabsNameTheirStorageAndPointItsGaugeAtIt) {
    OpenTheStand();
    ASSERT_TRUE(Row(0).m_MainButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandRightUI); }));
    MarketStandRightUIBehaviour& chooser = *MarketStandRightUIBehaviour::Current();
    EXPECT_EQ(chooser.siloText->text(), "Silo");
    EXPECT_EQ(chooser.barnText->text(), "Barn");
    ASSERT_TRUE(chooser.capacityIndicator);
    EXPECT_TRUE(chooser.capacityIndicator->gameObject().activeInHierarchy());
    // The silo comes twice so that the way back from the barn is checked too, not just the first
    // change of tab.
    const struct {
        const char* name;
        engine::Button* tab;
        int storage;
    } tabs[] = {{"silo", chooser.siloButton.Get(), 0}, {"barn", chooser.barnButton.Get(), 1}, {"silo again", chooser.siloButton.Get(), 0}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(t.tab->Press());
        EXPECT_EQ(chooser.capacityIndicator->storageNumber(), t.storage);
        ASSERT_TRUE(chooser.capacityIndicator->storageEntity());
        // Compares with the very entry of the storage list at that number, so a gauge with the
        // right number but another storage's contents would fail.
        EXPECT_EQ(chooser.capacityIndicator->storageEntity(), StoragesManager::storages[static_cast<std::size_t>(t.storage)]);
    }
}

// A stand the settings give fourteen slots: a row for each, all within the
// window's slot area.
class MarketStandWindowManySlots : public MarketStandWindow {
protected:
    // The section is switched before the base SetUp runs, so that anything read from the server
    // during it already sees these slots. Four at the start and ten upgrades make fourteen.
    void SetUp() override {
        nlohmann::json stand = {{"promo_interval", 300}, {"promo_speedup", 2}, {"max_items_per_slot", 10},
                                {"pseudo_socket_interval", 10}};
        nlohmann::json upgrades = nlohmann::json::array();
        // The prices rise by one ruby per slot, from 5 for the fifth slot to 14 for the
        // fourteenth. The test finds the first of them on Row(4).
        for (int i = 0; i < 10; ++i) {
            upgrades.push_back({{"items", {{{"name_id", "ruby"}, {"count", 5 + i}}}}});
        }
        stand["slots"] = {{"slots_start", 4}, {"upgrades", upgrades}};
        server.SwitchGameSettingsSection("outmap_market_stand", stand.dump());
        MarketStandWindow::SetUp();
    }
};

TEST_F(MarketStandWindowManySlots, ShowsARowForEverySlotItCanHave) {
    // Checked before any window opens: if the switched settings had not been taken up, the row
    // checks below would fail for a less obvious reason.
    ASSERT_EQ(MarketStandBehaviour::maxSlots(), 14);
    OpenTheStand();
    MarketStandLeftUIBehaviour& window = *MarketStandLeftUIBehaviour::Current();
    ASSERT_EQ(window.rows().size(), 14u);
    ASSERT_TRUE(window.slotsRoot);
    const engine::Rect area = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(*window.slotsRoot));
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        MarketStandLeftElementUIBehaviour& row = Row(i);
        // Asks for the whole chain of parents to be active, where activeSelf would also accept a
        // row under a hidden parent.
        EXPECT_TRUE(row.gameObject().activeInHierarchy());
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(row.gameObject()));
        // Each side has one unit of slack for rounding: with an area that starts at x 100, a row
        // may start at 99 but not at 98.
        EXPECT_GE(box.x, area.x - 1.f);
        EXPECT_GE(box.y, area.y - 1.f);
        EXPECT_LE(box.x + box.width, area.x + area.width + 1.f);
        EXPECT_LE(box.y + box.height, area.y + area.height + 1.f);
    }
    EXPECT_TRUE(Row(3).m_MainButton->interactable());
    EXPECT_EQ(Row(4).m_Rubies, 5) << "the next to unlock";
    EXPECT_TRUE(Row(13).lockedMark->activeSelf()) << "the last row, locked";
}

TEST_F(MarketStandWindow, TheChoosersPickersKeepTheRangeAndThePricePerUnit) {
    OpenTheStand();
    ASSERT_TRUE(Row(0).m_MainButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandRightUI); }));
    MarketStandRightUIBehaviour* chooser = MarketStandRightUIBehaviour::Current();
    ASSERT_TRUE(WheatTab(*chooser).Press());
    for (const auto& row : chooser->shownRows()) {
        if (row && row->gameObject().activeSelf() && row->name_id == "material_wheat") {
            ASSERT_TRUE(row->button->Press());
        }
    }
    InputRangeUIBehaviour& count = *chooser->itemInputRangeUI;
    InputRangeUIBehaviour& price = *chooser->coinsInputRangeUI;
    EXPECT_EQ(count.min(), 1);
    EXPECT_EQ(count.max(), 10) << "25 held, at most 10 a slot";
    PickTo(count, 4);
    ASSERT_EQ(count.inputValue(), 4);
    const auto range = StoreManager::GetMarketCostRange("material_wheat");
    ASSERT_TRUE(range.has_value());
    // The catalogue gives a range for one unit, and the picker's limits are that range times the
    // chosen count, here four.
    EXPECT_EQ(price.min(), 4 * range->from);
    EXPECT_EQ(price.max(), 4 * range->to);
    price.SetInputValue(4 * range->to);
    // The price was put at the top of the range for four, so the price per unit is the range's
    // upper end. Two more units must take the total along: were that end 10, the price would go
    // from 40 to 60.
    const int perUnit = range->to;
    ASSERT_TRUE(count.incButton->Press());
    ASSERT_TRUE(count.incButton->Press());
    EXPECT_EQ(price.inputValue(), 6 * perUnit) << "the price per unit stays as the player left it";

    // Nothing leaves the silo until the sell tap.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 25);
    ASSERT_TRUE(chooser->sellButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    // Six of the 25 were on the picker when the sell button was pressed, which leaves 19.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 19);
    EXPECT_TRUE(Row(0).placedItemCountElementUIBehaviour->gameObject().activeSelf());
}

TEST_F(MarketStandWindow, AnotherPlayersPurchaseTurnsTheRowSoldLiveAndItIsCollectedOnce) {
    OpenTheStand();
    SellWheat(1, 3, 9);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 1; }));
    // The wait above ends when the request is recorded, which does not mean that its answer is in.
    // The extra frames leave room for it before the buyer comes.
    harness->Step(5);
    // The server's slot 2 is Row(1), the row just filled.
    ASSERT_TRUE(Accepted(Buy(2)));
    ASSERT_TRUE(StepUntil([] { return Row(1).m_IsSoldOut; })) << "the open window follows the sale";
    EXPECT_TRUE(Row(1).soldGroup->activeSelf());
    EXPECT_EQ(Row(1).buyerUid(), kBuyer);

    const int coins = ProfileManager::ItemCount("coins");
    // One button serves every state of the row: this press collects the 9 coins and frees the row,
    // and the next one finds it empty and opens the chooser. The coins are compared after both, so
    // a second payout would show.
    ASSERT_TRUE(Row(1).m_MainButton->Press());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 9);
    EXPECT_FALSE(Row(1).m_IsSoldOut);
    ASSERT_TRUE(Row(1).m_MainButton->Press()) << "the free row now opens the chooser";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 9) << "collected once";
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/collect_money").size() == 1; }));
}

// Goods left unsold for three hours go to the server's own buyers, slot by
// slot in turn; each sold row shows its buyer's face.
TEST_F(MarketStandWindow, GoodsLeftUnsoldGoToTheVirtualBuyersWhoseFacesTheRowsShow) {
    // Fills all four open slots directly through the stand, with no window involved, so that each
    // of the buyers in turn has something to take.
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_TRUE(Stand()->PlaceOrder(slot, MainManager::Item("material_wheat", 2), 5, false));
    }
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 4; }));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    OpenTheStand();
    // The stand asks the server again while goods are on sale.
    const std::size_t asked = MarketRequests("Market/get_list").size();
    PassSeconds(11);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/get_list").size() > asked; }));
    harness->Step(5);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(Row(slot).m_IsSoldOut) << "nobody buys within the first hours";
    }
    // One second past three hours, 10801 in all. Only the server's clock is set here; the client
    // learns of the sales when it asks for the list again.
    server.SetTime(server.Now() + 3 * 3600 + 1);
    const char* buyers[] = {"Abby", "Kevin", "Maria", "Grace"};
    // The condition moves time itself: each look that finds an unsold row passes one more second,
    // which brings the stand's next request nearer. It holds only when all four rows are sold.
    ASSERT_TRUE(StepUntil([&] {
        for (int slot = 0; slot < 4; ++slot) {
            if (!Row(slot).m_IsSoldOut) {
                PassSeconds(1);
                return false;
            }
        }
        return true;
    })) << "the stand's next look at the server finds them sold";
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(buyers[slot]);
        MarketStandLeftElementUIBehaviour& row = Row(slot);
        const auto& order = MarketStandBehaviour::orders()->at(slot);
        ASSERT_TRUE(order.buyer);
        EXPECT_EQ(order.buyer->uid(), buyers[slot]);
        ASSERT_TRUE(row.m_AvaIcon);
        EXPECT_TRUE(row.m_AvaIcon->gameObject().activeInHierarchy());
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row.m_AvaIcon->sprite())) << "the buyer's face is in the world";
    }
    // A second check on the faces: the names recorded as having no picture must not include any of
    // the four buyers.
    for (const std::string& name : MissingContent::Pictures()) {
        for (const char* buyer : buyers) {
            EXPECT_NE(name, buyer);
        }
    }
    // Collected, the coins come as from any buyer.
    const int coins = ProfileManager::ItemCount("coins");
    ASSERT_TRUE(Row(1).m_MainButton->Press());
    // 5 is the price that order was placed at, for both units together.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 5);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/collect_money").size() == 1; }));
}

TEST_F(MarketStandWindow, TheEditorWithdrawsAndTheStandInGivesTheGoodsBack) {
    OpenTheStand();
    SellWheat(0, 2, 6);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 1; }));
    harness->Step(5);
    // The row now holds goods for sale, so its button leads to the editor and not to the chooser.
    ASSERT_TRUE(Row(0).m_MainButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandEditUI); }));
    ASSERT_TRUE(MarketStandEditUIBehaviour::Current()->removeButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    // The row is empty as soon as the left window is back, before the cancel request has been
    // waited for.
    EXPECT_TRUE(Row(0).isEmpty());
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/cancel_product").size() == 1; }));
    // Looks at the server's own holdings: the sale had taken 2 of the 25, and the withdrawal must
    // bring them back there before the client can load them.
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(testsupport::kStandOwner).Count("material_wheat") == 25; }))
        << "the stand-in gives the goods back";
    // The holdings follow the server: the next opening reloads the storages.
    Ui().marketStandLeftUI->Hide();
    // The window must be fully gone first, since OpenTheStand waits for it to be shown and would
    // otherwise be satisfied by the old opening.
    ASSERT_TRUE(StepUntil([] { return !Ui().marketStandLeftUI->isActive(); }));
    OpenTheStand();
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("material_wheat") == 25; }));
}

TEST_F(MarketStandWindow, AFingerOnTheStandOnTheMapOpensItsWindow) {
    harness->StepSeconds(1.0);
    TapTheStandOnTheMap();
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    EXPECT_TRUE(Row(0).m_MainButton->interactable());
}

TEST_F(MarketStandWindow, APromotionBoughtDuringTheWaitIsPaidOnceAndALateAnswerOpensNothing) {
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_wheat", 2), 6, true)) << "the free promotion";
    ASSERT_TRUE(Stand()->PlaceOrder(1, MainManager::Item("material_wheat", 2), 6, false));
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 2; }));
    harness->Step(5);
    // The first order used up the free promotion, and time is still left until the next. Only in
    // that state does promoting the second order cost rubies.
    ASSERT_GT(Stand()->leftTime(), 0);
    // Holds back the answer to one speedup request until Release, which gives the test a stretch
    // of time with the payment made and no answer in.
    testserver::Behaviour held;
    held.hold = true;
    held.times = 1;
    server.Script("Market/speedup", held);

    OpenTheStand();
    ASSERT_TRUE(Row(1).m_MainButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandEditUI); }));
    MarketStandEditUIBehaviour& editor = *MarketStandEditUIBehaviour::Current();
    const int rubies = ProfileManager::ItemCount("ruby");
    // As with the unlock, the first press only arms the button and the second pays.
    ASSERT_TRUE(editor.rubyApproveBehaviour->button->Press());
    ASSERT_TRUE(editor.rubyApproveBehaviour->button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - MarketStandBehaviour::info().promo_speedup);
    EXPECT_TRUE(editor.speedUpPending());
    EXPECT_FALSE(editor.promoButton->interactable()) << "no second payment while the answer is out";
    // Calls the method directly, past the disabled button, so the method has to refuse a second
    // payment by itself. The ruby count must stay where the first payment left it.
    editor.Promote();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - MarketStandBehaviour::info().promo_speedup);

    // The player leaves both windows before the server answers.
    ASSERT_TRUE(editor.backButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
    Ui().marketStandLeftUI->Hide();
    ASSERT_TRUE(StepUntil([] { return !Ui().marketStandLeftUI->isActive() && !Ui().marketStandEditUI->isActive(); }));
    // The held request has to have arrived at the server before it is released; the release then
    // lets the client go on to add_advertise.
    ASSERT_TRUE(server.WaitForHeld("Market/speedup", 1, 5000));
    server.Release("Market/speedup");
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_advertise").size() == 1; }));
    // Its answer comes back over loopback: frames until it is in, however
    // loaded the machine, then some more for a window it might open.
    EXPECT_TRUE(StepUntil([&] { return Slot(1) != nullptr && Slot(1)->hasPromo(); }));
    harness->Step(20);
    EXPECT_FALSE(Ui().marketStandLeftUI->isActive()) << "the late answer opens no window";
    EXPECT_FALSE(Ui().marketStandEditUI->isActive());
    ASSERT_NE(Slot(1), nullptr);
    EXPECT_TRUE(Slot(1)->hasPromo());
    // The slot already has its promotion, so this call must send nothing: both request counts stay
    // at one.
    Stand()->PromoteOrder(1, false);
    harness->Step(10);
    EXPECT_EQ(MarketRequests("Market/add_advertise").size(), 1u) << "a promoted slot is promoted once";
    EXPECT_EQ(MarketRequests("Market/speedup").size(), 1u);
}

TEST_F(MarketStandWindow, TooFewRubiesOpenTheBankAndCloseTheStandBehindTheCurtain) {
    ASSERT_NE(Ui().bankUI, nullptr);
    // Counts the bank's openings. Each case compares with the number read just before its presses,
    // so the first case's opening does not count for the second.
    testsupport::BankOpenings bankWatch;
    const auto bankOpenings = [&bankWatch] { return bankWatch.count(); };
    // Slot 0 takes the free promotion, so that promoting slot 1 has to be paid for in the second
    // case.
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_wheat", 2), 6, true));
    ASSERT_TRUE(Stand()->PlaceOrder(1, MainManager::Item("material_wheat", 2), 6, false));
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 2; }));
    harness->Step(5);
    // One ruby: short of the unlock's five and the promotion's two.
    ASSERT_TRUE(ProfileManager::TakeItem("ruby", ProfileManager::ItemCount("ruby") - 1));
    const struct {
        const char* name;
        bool unlock;
    } cases[] = {{"the unlock", true}, {"the promotion", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTheStand();
        // Set up for the unlock, where the left window holds the button and is the one to close.
        // The promotion case replaces both, and can do so only after the editor has opened.
        RubyApproveBehaviour* approve = Row(4).rubyApproveBehaviour.Get();
        engine::Ref<BaseUIBehaviour> closing = Ui().marketStandLeftUI;
        if (!c.unlock) {
            ASSERT_TRUE(Row(1).m_MainButton->Press());
            ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandEditUI); }));
            approve = MarketStandEditUIBehaviour::Current()->rubyApproveBehaviour.Get();
            closing = Ui().marketStandEditUI;
        }
        const std::size_t openings = bankOpenings();
        // The first press arms the button without looking like a purchase; the second tries to
        // pay, falls short and opens the bank, with the single ruby left in place.
        ASSERT_TRUE(approve->button->Press());
        ASSERT_TRUE(approve->button->Press());
        EXPECT_EQ(bankOpenings(), openings + 1) << "the bank opens";
        EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays for the bank";
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), 1);
        ASSERT_TRUE(StepUntil([&] { return !closing->isActive(); })) << "the window closes";
        EXPECT_EQ(MarketStandBehaviour::slots(), 4);
        // The flag is static and stays set after the bank was opened, so it is cleared here;
        // otherwise the next case would find it true before doing anything.
        MainManager::block_curtain_hide = false;
        // Closing the editor can leave the left window open. It is hidden as well so that the next
        // case starts from the map.
        if (Ui().marketStandLeftUI->isActive()) {
            Ui().marketStandLeftUI->Hide();
            ASSERT_TRUE(StepUntil([] { return !Ui().marketStandLeftUI->isActive(); }));
        }
        // The bank opened over the farm; closed for the next case.
        if (testsupport::BankWindow() != nullptr) {
            ASSERT_TRUE(testsupport::CloseBankWindow(*harness)) << "the bank opens, and closes";
        }
    }
    // The shortage is noticed on the client, so neither purchase may have reached the server in
    // either case.
    EXPECT_TRUE(MarketRequests("Market/unlock_slot").empty());
    EXPECT_TRUE(MarketRequests("Market/speedup").empty());
}

TEST_F(MarketStandWindow, EveryGoodOfBothTabsShowsItsOwnPicture) {
    OpenTheStand();
    harness->Step(5);
    // Forgets the pictures found missing up to now, so that what the list holds at the end comes
    // from the chooser and its two tabs.
    MissingContent::ResetStaticParams();
    ASSERT_TRUE(Row(0).m_MainButton->Press());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandRightUI); }));
    MarketStandRightUIBehaviour* chooser = MarketStandRightUIBehaviour::Current();
    for (engine::Button* tab : {chooser->siloButton.Get(), chooser->barnButton.Get()}) {
        ASSERT_TRUE(tab->Press());
        harness->Step(3);
    }
    // Adds one failure per name and goes on, so a single run reports every missing picture and not
    // just the first.
    for (const std::string& name : MissingContent::Pictures()) {
        ADD_FAILURE() << "no picture for " << name;
    }
}

TEST_F(MarketStandWindow, APriceOutsideTheRangeMovesToItsNearerEndAndTheNextTapPlaces) {
    const auto range = StoreManager::GetMarketCostRange("material_wheat");
    ASSERT_TRUE(range.has_value());
    constexpr int kCount = 2;
    // One price just under the range for two units and one just over it. Were the range per unit 3
    // to 10, the total could run from 6 to 20, so 5 would move to 6 and 21 to 20.
    const struct {
        const char* name;
        int slot, price, moved;
    } cases[] = {
        {"below", 0, kCount * range->from - 1, kCount * range->from},
        {"above", 1, kCount * range->to + 1, kCount * range->to},
    };
    OpenTheStand();
    // Carries the expected holdings across both cases: it drops by two after each order placed and
    // must not change on a tap that only corrects the price.
    int wheat = ProfileManager::ItemCount("material_wheat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Row(c.slot).m_MainButton->Press());
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandRightUI); }));
        MarketStandRightUIBehaviour* chooser = MarketStandRightUIBehaviour::Current();
        ASSERT_TRUE(WheatTab(*chooser).Press());
        for (const auto& row : chooser->shownRows()) {
            if (row && row->gameObject().activeSelf() && row->name_id == "material_wheat") {
                ASSERT_TRUE(row->button->Press());
            }
        }
        PickTo(*chooser->itemInputRangeUI, kCount);
        // A picker whose range went stale lets the price leave the catalogue's.
        InputRangeUIBehaviour& price = *chooser->coinsInputRangeUI;
        // The picker is widened first so that it accepts the odd price, and the check after
        // SetInputValue confirms that the price was not pulled back. The chooser has to catch it
        // when the sell button is pressed.
        price.Set(0, 10 * kCount * range->to);
        price.SetInputValue(c.price);
        ASSERT_EQ(price.inputValue(), c.price);
        // This tap only moves the price to the nearer end and leaves the chooser open, so the
        // player can see the new price; the same button pressed again places the order at it.
        ASSERT_TRUE(chooser->sellButton->Press());
        harness->Step(3);
        EXPECT_EQ(price.inputValue(), c.moved);
        EXPECT_EQ(Slot(c.slot), nullptr) << "nothing placed";
        EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat);
        EXPECT_TRUE(Ui().marketStandRightUI->isActive());
        ASSERT_TRUE(chooser->sellButton->Press());
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandLeftUI); }));
        ASSERT_NE(Slot(c.slot), nullptr);
        // The order must carry the corrected price, not the one first entered.
        EXPECT_EQ(Slot(c.slot)->price.amount(), c.moved);
        wheat -= kCount;
        EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat);
    }
    // Four sell taps in all, but only the two that placed an order may send a request.
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 2; }));
}

}  // namespace

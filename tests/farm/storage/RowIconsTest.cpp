// The icons of the shop's cards and the inventory's rows load without
// holding up the frame: the birdhouse's and the campfire's icons come in a
// partition bundle of their own, which the stand-in here holds back until
// the test lets it go. A view the list binds to another thing meanwhile
// never shows that late icon; the view that still shows the thing gets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// One string serves twice: as the file name looked for on disk and, with a slash in front, as the
// path the held handler answers. The loaded partition is looked up under another name, shop_icons,
// in BundleLoaded, so a renamed bundle needs both changed.
constexpr const char* kBundle = "assetsbundleshop_icons";
constexpr const char* kBirdhouse = "decoration_birdhouse";
constexpr const char* kCampfire = "decoration_campfire";
constexpr const char* kDynamite = "material_dynamite";

// The server's handler for the bundle blocks until `released` turns true, so each test first opens
// a window with its icon still loading, then rebinds or keeps the view, then calls Release and
// compares pictures. The flag is the one thing the test and the handler both change or wait on.
class RowIcons : public testsupport::OpenFarmFixture {
protected:
    RowIcons() : OpenFarmFixture("row-icons") {}

    // The handler has to be registered before the farm opens, or the client could ask for the
    // bundle while nothing holds it back.
    void SetUp() override {
        // The bundle's bytes as packed; the stand-in answers with them once released.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(testsupport::SourceDir() / "tools/testserver/worlds/default/files")) {
            // The name is matched in any subfolder. If several files carry it, the last one
            // visited wins, because assign replaces the earlier contents.
            if (entry.path().filename() == kBundle) {
                std::ifstream in(entry.path(), std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        // Empty bytes mean the file was not found or could not be read. The assertion ends SetUp
        // here, before the handler is registered and the farm is opened.
        ASSERT_FALSE(bytes.empty());
        // The handler captures the fixture and waits inside the request while the test goes on
        // stepping frames, so it must not run on the test's own thread.
        server.Handle(std::string("/") + kBundle, [this](const testserver::RecordedRequest&, int& status,
                                                         std::string& body, std::string& type) {
            // There is no time limit here: setting `released` is the only way out, which Release
            // and TearDown both do.
            while (!released) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            status = 200;
            type = "application/octet-stream";
            // `bytes` is filled before the handler is registered and only read afterwards, so
            // unlike the flag it needs no synchronisation.
            body = bytes;
        });
        OpenTheFarm();
    }

    // The flag is set before the base class tears down, so that a request still waiting in the
    // handler can finish. This matters when a test fails before it reaches Release.
    void TearDown() override {
        released = true;
        OpenFarmFixture::TearDown();
    }

    // False covers both a partition that is listed but not loaded and one that is not listed at
    // all; null records are skipped.
    static bool BundleLoaded() {
        for (const auto& record : MainManagerSprites::m_StaticAssetBundlePartitionList) {
            if (record && record->sname == "shop_icons") {
                return record->IsLoaded();
            }
        }
        return false;
    }

    // The bundle goes out and the client takes it in, frame by frame.
    bool Release() {
        // Letting the handler go only starts the answer; frames must then be stepped until the
        // client has loaded the partition. The result is false if that does not happen within
        // StepUntil's limit, so callers assert on it.
        released = true;
        if (!StepUntil([] { return BundleLoaded(); })) {
            return false;
        }
        // A few more frames give the views that wait on the partition time to take their icon, and
        // a wrong late icon time to turn up.
        harness->Step(3);
        return true;
    }

    // Sprites are compared by identity, not by content. An image without a sprite never counts as
    // showing one, even when the sprite asked for is null too.
    static bool Shows(const engine::Image* image, const MainManagerSprites::SpritePtr& sprite) {
        return image != nullptr && image->sprite() != nullptr && image->sprite() == sprite;
    }

    std::string bytes;
    // Each test gets a fresh fixture, so the bundle starts held back every time. The flag is
    // atomic because the waiting handler reads it while the test's thread sets it.
    std::atomic<bool> released{false};
};

// Searches by the id a card shows at this moment. Cards are rebound to other things, so a pointer
// found earlier may stand for something else after a tab change; null means no card shows the id.
ShopElementUIBehaviour* ShopCard(ShopUIBehaviour& shop, const std::string& id) {
    for (ShopElementUIBehaviour* card : shop.gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
        if (card->full_name_id() == id) {
            return card;
        }
    }
    return nullptr;
}

// The same search for the inventory, by the id the row is bound to now; look the row up again
// after each rebuild of the list.
InventoryElelmentUIBehaviour* InventoryRow(InventoryUIBehaviour& window, const std::string& id) {
    for (InventoryElelmentUIBehaviour* row : window.gameObject().GetComponentsInChildren<InventoryElelmentUIBehaviour>()) {
        if (row->m_NameId == id) {
            return row;
        }
    }
    return nullptr;
}

// The campfire's card is the third of the decorations; the crops tab that
// follows reuses it before the campfire's icon has come.
TEST_F(RowIcons, AShopCardWaitsForItsIconAndACardShowingAnotherThingNeverGetsIt) {
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* base = shop->gameObject().GetComponent<BaseUIBehaviour>();
    // The id is set before the window is shown, so that the shop opens with the campfire among its
    // cards.
    ShopUIBehaviour::search_name_id = kCampfire;
    UIManager::Singleton()->Show(base->gameObject().name());
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
    ShopElementUIBehaviour* card = ShopCard(*shop, kCampfire);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->iconLoad().isLoading()) << "the icon's bundle is held back";
    EXPECT_EQ(card->itemImage->sprite(), nullptr);

    shop->selectedTab(ShopUIBehaviour::SelectedTab::Plants);
    // The case rests on this view having been reused. If it still showed the campfire, the checks
    // below would prove nothing about a late icon.
    ASSERT_NE(card->full_name_id(), kCampfire) << "the card shows a crop now";
    const std::string crop = card->full_name_id();
    // The crop's own icon may be loading too, so isLoading alone is no failure; only a load still
    // running under the campfire's name is.
    EXPECT_FALSE(card->iconLoad().isLoading() && card->iconLoad().name() == kCampfire);
    ASSERT_TRUE(Release());
    const MainManagerSprites::SpritePtr campfire = MainManagerSprites::LoadSpriteIcon(kCampfire, true);
    // Without a real sprite to compare with, the checks that no card shows the campfire would pass
    // for nothing.
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(campfire)) << "the bundle carries the icon";
    EXPECT_EQ(card->full_name_id(), crop);
    EXPECT_FALSE(Shows(card->itemImage.Get(), campfire)) << crop << " shows the campfire";
    // The late icon must not land in some other card either, so the whole tab is searched and not
    // just the reused view.
    for (ShopElementUIBehaviour* view : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
        EXPECT_FALSE(Shows(view->itemImage.Get(), campfire)) << view->full_name_id() << " shows the campfire";
    }
    // Back on the decorations, the loaded bundle answers at once.
    shop->selectedTab(ShopUIBehaviour::SelectedTab::Decorations);
    // Another view may show the campfire this time, so the card is searched again. No frame is
    // stepped between the tab change and the checks: the icon must be set within the call itself.
    card = ShopCard(*shop, kCampfire);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->iconLoad().isLoading());
    EXPECT_TRUE(Shows(card->itemImage.Get(), campfire));
}

TEST_F(RowIcons, AShopCardLeftOnItsThingShowsTheIconOnceItsBundleHasLoaded) {
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* base = shop->gameObject().GetComponent<BaseUIBehaviour>();
    ShopUIBehaviour::search_name_id = kBirdhouse;
    UIManager::Singleton()->Show(base->gameObject().name());
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
    ShopElementUIBehaviour* card = ShopCard(*shop, kBirdhouse);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->iconLoad().isLoading());
    // Time alone must not end the load: after thirty frames the card is still without a picture,
    // so what appears later comes from the release.
    harness->Step(30);
    EXPECT_EQ(card->itemImage->sprite(), nullptr) << "nothing arrives while the bundle is held";
    ASSERT_TRUE(Release());
    EXPECT_FALSE(card->iconLoad().isLoading());
    EXPECT_EQ(card->full_name_id(), kBirdhouse);
    EXPECT_TRUE(Shows(card->itemImage.Get(), MainManagerSprites::LoadSpriteIcon(kBirdhouse, true)));
}

// The inventory is rebuilt while the birdhouse's icon is on its way: an
// object taken into the inventory comes first and every row moves down one.
TEST_F(RowIcons, AnInventoryRowMovedOnBeforeItsIconArrivesNeverShowsIt) {
    InventoryUIBehaviour* window = InventoryUIBehaviour::Registered();
    ASSERT_NE(window, nullptr);
    BaseUIBehaviour* base = window->gameObject().GetComponent<BaseUIBehaviour>();
    InventoryUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
    InventoryElelmentUIBehaviour* row = InventoryRow(*window, kBirdhouse);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->iconLoad().isLoading());
    EXPECT_EQ(row->itemImage->sprite(), nullptr) << "the row shows the empty picture meanwhile";

    // The item is added and moved to the front before EndWaitRequest, after which the list is
    // expected to start with it.
    ProfileManager::AddItem("decoration_flowerbed", 1);
    StoragesManager::IncreaseInventoryItemTime("decoration_flowerbed");
    InventoryUIBehaviour::EndWaitRequest();
    ASSERT_EQ(window->mainScrollRectNameIds.front(), "decoration_flowerbed");
    ASSERT_NE(row->m_NameId, kBirdhouse) << "the view shows another object now";
    const std::string moved = row->m_NameId;

    ASSERT_TRUE(Release());
    const MainManagerSprites::SpritePtr birdhouse = MainManagerSprites::LoadSpriteIcon(kBirdhouse, true);
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(birdhouse));
    EXPECT_FALSE(Shows(row->itemImage.Get(), birdhouse)) << moved << " shows the birdhouse";
    // The birdhouse is now shown by a different view than `row`, so it is looked up again; that
    // view must have received the icon the old one was refused.
    InventoryElelmentUIBehaviour* now = InventoryRow(*window, kBirdhouse);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->iconLoad().isLoading());
    EXPECT_TRUE(Shows(now->itemImage.Get(), birdhouse)) << "the row that shows the birdhouse now gets its icon";
}

// The barn's row of the dynamite, last of the barn, scrolled to, waits for its icon.
// Twenty more dynamite come, and the tabs are switched there and back before
// the icon arrives: the dynamite's row is the first now, and the view that
// showed it shows another item and keeps that item's picture.
TEST_F(RowIcons, AStorageRowShowingAnotherItemNeverGetsTheLateIcon) {
    StorageUIBehaviour* window = StorageUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    StorageBehaviour* barn = MapObjectsManager::GetMapObject<StorageBehaviour>(202);
    ASSERT_NE(barn, nullptr);
    StorageUIBehaviour::Show(barn);
    ASSERT_TRUE(StepUntil([&] { return window->baseUI->isActive() && !window->baseUI->isInTransition(); }));
    ASSERT_EQ(window->selectedTab(), StorageUIBehaviour::SelectedTab::Barn);
    // The scroll below goes to the last index, so the dynamite has to be the last entry for its
    // row to come into view.
    ASSERT_EQ(window->mainScrollRectNameIds.back(), kDynamite);
    const auto rowOf = [&](const std::string& id) -> StorageElementUIBehaviour* {
        for (StorageElementUIBehaviour* row : window->gameObject().GetComponentsInChildren<StorageElementUIBehaviour>()) {
            // A row may have no count element or no item bound yet, so both are checked before the
            // name is read.
            if (row->itemCountUI && row->itemCountUI->item() && row->itemCountUI->item()->name_id == id) {
                return row;
            }
        }
        return nullptr;
    };
    window->mainScrollRect->MoveToElement(static_cast<int>(window->mainScrollRectNameIds.size()) - 1, true);
    harness->Step(2);
    StorageElementUIBehaviour* row = rowOf(kDynamite);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->iconLoad().isLoading());
    // A storage row shows the shared null sprite while it waits, whereas the shop's cards and the
    // inventory's rows have no sprite at all.
    EXPECT_EQ(row->itemCountUI->itemImage->sprite(), MainManagerSprites::nullSprite()) << "the placeholder meanwhile";

    ProfileManager::AddItem(kDynamite, 20);
    // Going to the silo and back has the barn's list built anew with the larger count, which puts
    // the dynamite first.
    window->selectedTab(StorageUIBehaviour::SelectedTab::Silo);
    window->selectedTab(StorageUIBehaviour::SelectedTab::Barn);
    ASSERT_EQ(window->mainScrollRectNameIds.front(), kDynamite);
    ASSERT_TRUE(row->itemCountUI->item().has_value());
    ASSERT_NE(row->itemCountUI->item()->name_id, kDynamite) << "the view shows another item now";
    const std::string other = row->itemCountUI->item()->name_id;
    // The picture is remembered before the release. Comparing it again afterwards catches a late
    // load that clears or replaces it, not only one that sets the dynamite.
    const MainManagerSprites::SpritePtr shown = row->itemCountUI->itemImage->sprite();
    ASSERT_TRUE(Release());
    const MainManagerSprites::SpritePtr dynamite = MainManagerSprites::LoadSpriteIcon(kDynamite, true);
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(dynamite));
    EXPECT_EQ(row->itemCountUI->item()->name_id, other);
    EXPECT_FALSE(Shows(row->itemCountUI->itemImage.Get(), dynamite)) << other << " shows the dynamite";
    EXPECT_EQ(row->itemCountUI->itemImage->sprite(), shown);
    StorageElementUIBehaviour* now = rowOf(kDynamite);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->iconLoad().isLoading());
    EXPECT_TRUE(Shows(now->itemCountUI->itemImage.Get(), dynamite)) << "the row that shows the dynamite now gets it";
}

}  // namespace

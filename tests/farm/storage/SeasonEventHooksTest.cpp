// The type-2 season event as the storages and the shop see it, on the farm
// the client opens against the stand-in: the toast and the building's re-check
// when an added or taken item changes whether the next exchange can be made,
// and the event's crops in the shop's crops tab though the catalogue hides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Event = OutmapSeasonEventType2Behaviour;

// A locale key the stand-in's texts have, standing for the event's own.
constexpr const char* kReadyKey = "PRELOADER_INITIALIZE_TEXT";

class SeasonEventHooks : public testsupport::OpenFarmFixture {
protected:
    SeasonEventHooks() : OpenFarmFixture("season-event-hooks") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        toasts = UIManager::Singleton()->hudNotificationManager.Get();
        ASSERT_NE(toasts, nullptr);
        ASSERT_GE(toasts->notificationElements.size(), 2u);
        SeasonEventManager::eventLocales.value().locale_type_2_ready_to_exchange_text = kReadyKey;
        // The cases stand a building of their own where the farm's stands.
        MapObjectsManager::Singleton()->seasonEventType2.Reset();
    }

    // The event runs from a minute ago for an hour, from level 1: its first
    // step takes `planks` planks, the second 50 nails.
    static std::shared_ptr<Event::Data> Running(int planks) {
        auto data = std::make_shared<Event::Data>();
        data->eid = "se2";
        data->level = 1;
        const double now = TimeManager::currentTime();
        data->start_ts = now - 60;
        data->end_ts = now + 3600;
        data->rewards = {Step(1, MainManager::Item("material_plank", planks)),
                         Step(2, MainManager::Item("material_nail", 50))};
        return data;
    }

    static Event::RewardItem Step(int number, MainManager::Item price) {
        Event::RewardItem reward(number);
        reward.price = {std::move(price)};
        return reward;
    }

    // The building on the farm with the event's data, checked once.
    Event* Place(std::shared_ptr<Event::Data> data) {
        Event::m_Data = std::move(data);
        Event* building = harness->scene().CreateObject("outmap_season_event_type_2")->AddComponent<Event>();
        MapObjectsManager::Singleton()->seasonEventType2 = building;
        building->CheckIsActive();
        return building;
    }

    // Sets a barn count without the storages' hooks.
    static void Hold(const std::string& name, int count) {
        StorageEntity& barn = *StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
        barn.RemoveItem(name, barn.ItemCount(name));
        barn.AddItem(name, count);
    }

    HudNotificationUIBehaviour* Newest() const {
        return toasts->visibleNotifications.empty() ? nullptr : toasts->visibleNotifications.back().Get();
    }

    HudNotificationManager* toasts = nullptr;
};

TEST_F(SeasonEventHooks, ATakeableGoalShowsTheToastAndEitherChangeReChecksTheBuilding) {
    struct Row {
        const char* what;
        int planks;         // held before
        bool add;           // AddItem, else RemoveItem
        const char* name;
        int count;
        bool firstTaken;    // the first step was already exchanged
        bool toast;
        bool rechecked;
    };
    // The first step takes 10 planks.
    const Row rows[] = {
        {"an add short of the goal", 7, true, "material_plank", 2, false, false, false},
        {"an add reaching the goal", 8, true, "material_plank", 2, false, true, true},
        {"an add while it is reachable", 10, true, "material_plank", 1, false, false, false},
        {"an add of another item", 8, true, "material_nail", 5, false, false, false},
        {"a take below the goal", 10, false, "material_plank", 1, false, false, true},
        {"a take while still reachable", 11, false, "material_plank", 1, false, false, false},
        {"a take while never reachable", 8, false, "material_plank", 1, false, false, false},
        {"the second step is the goal once the first is taken", 0, true, "material_nail", 50, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Hold("material_plank", row.planks);
        Hold("material_nail", 0);
        Event::showTs = 0;
        auto data = Running(10);
        data->rewards[0].isCollected = row.firstTaken;
        Event* building = Place(data);
        ASSERT_TRUE(Event::IsEventActiveAndNotCollected());
        // The building's show time moves past now behind its back: only a
        // re-check notices it (the event itself still runs).
        Event::showTs = TimeManager::currentTime() + 3600;
        const HudNotificationUIBehaviour* before = Newest();
        if (row.add) {
            StoragesManager::AddItem(row.name, row.count);
        } else {
            StoragesManager::RemoveItem(row.name, row.count);
        }
        HudNotificationUIBehaviour* after = Newest();
        const bool toasted = after != nullptr && after != before;
        EXPECT_EQ(toasted, row.toast);
        if (toasted) {
            EXPECT_EQ(after->text->text(), LocalizationManager::GetText(kReadyKey));
            EXPECT_EQ(after->text->text(), "Preparing the farm...");
        }
        EXPECT_EQ(building->state() == Event::State::None, row.rechecked);
        MapObjectsManager::Singleton()->seasonEventType2.Reset();
        engine::Object::Destroy(&building->gameObject());
        harness->Step(2);
    }
}

TEST_F(SeasonEventHooks, NothingHappensWithoutTheBuildingOrWithTheEventOver) {
    Hold("material_plank", 8);
    // The event's data without its building on the farm.
    Event::m_Data = Running(10);
    Event::m_Data->active = true;
    const HudNotificationUIBehaviour* before = Newest();
    StoragesManager::AddItem("material_plank", 2);
    EXPECT_EQ(Newest(), before);
    EXPECT_TRUE(Event::m_Data->active);
    // Every prize taken: the building stands, the event is over for the storages.
    Hold("material_plank", 8);
    auto data = Running(10);
    for (Event::RewardItem& reward : data->rewards) {
        reward.isCollected = true;
    }
    Event* building = Place(data);
    EXPECT_FALSE(Event::IsEventActiveAndNotCollected());
    StoragesManager::AddItem("material_plank", 2);
    EXPECT_EQ(Newest(), before);
    EXPECT_FALSE(building->isReadyToExchange());
    // Running and reachable: the building shows its mark after the check.
    data->rewards.front().isCollected = false;
    building->CheckIsActive();
    EXPECT_TRUE(building->isReadyToExchange());
    EXPECT_TRUE(Event::canTakeGoal());
}

TEST_F(SeasonEventHooks, TheEventsCropShowsInTheCropsTabOnlyWhileItRunsAndListsIt) {
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* base = shop->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(base, nullptr);
    base->CheckIsInitialized();
    // The catalogue hides the rice.
    StoreManager::hidden.push_back("agro_rice");
    const int riceLevel = StoreManager::GetLevel("agro_rice");
    auto listed = [&] {
        UIManager::Singleton()->Show(base->gameObject().name());
        EXPECT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
        shop->selectedTab(ShopUIBehaviour::SelectedTab::Decorations);
        shop->selectedTab(ShopUIBehaviour::SelectedTab::Plants);
        const auto& ids = shop->mainScrollRectNameIds;
        const bool shown = std::find(ids.begin(), ids.end(), "agro_rice") != ids.end();
        base->Hide();
        EXPECT_TRUE(StepUntil([&] { return !base->isActive(); }));
        return shown;
    };
    struct Row {
        const char* what;
        bool data;
        bool running;
        std::vector<std::string> agroList;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"no event", false, false, {"agro_rice"}, false},
        {"the event runs and lists it", true, true, {"agro_corn", "agro_rice"}, true},
        {"the event runs without it", true, true, {"agro_corn"}, false},
        {"the event is over", true, false, {"agro_rice"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Event::ResetStaticParams();
        if (row.data) {
            Event::m_Data = Running(10);
            if (!row.running) {
                Event::m_Data->end_ts = Event::m_Data->start_ts + 1;
            }
        }
        SeasonEventManager::eventType2Data = std::make_shared<SeasonEventManager::EventType1Data>();
        SeasonEventManager::eventType2Data->agroList = row.agroList;
        EXPECT_EQ(listed(), row.shown);
        // The level-up lists leave it out whatever the event does.
        const auto unlocked = StoreManager::GetUnlocked(riceLevel);
        EXPECT_EQ(std::find(unlocked.begin(), unlocked.end(), "agro_rice"), unlocked.end());
        const auto shopUnlocked = StoreManager::GetShopUnlocked(riceLevel);
        EXPECT_EQ(std::find(shopUnlocked.begin(), shopUnlocked.end(), "agro_rice"), shopUnlocked.end());
    }
    // A crop the catalogue does not hide is listed either way.
    Event::ResetStaticParams();
    std::vector<std::string> crops{"agro_corn", "agro_rice"};
    StoreManager::Hide(crops, true);
    EXPECT_EQ(crops, std::vector<std::string>{"agro_corn"});
}

}  // namespace

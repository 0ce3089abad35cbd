// Achievements a deed on the farm moves, against the stand-in on 127.0.0.1:
// a harvest of wheat reaches the stand-in's next tier (its total 2 of 3 at
// the start); the player's finger on the hall of fame then reaches it
// through the map's pointer input and tap router, and the reload, answered
// within its wait, opens the window with the new total, ready to collect.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/features/quests/AchievementsElementUIBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/farm/production/FieldsFixture.h"

namespace {

class AchievementsFromDeeds : public fields::Fields {
public:
    AchievementsFromDeeds() : Fields("achievements-from-deeds") {}

    static OutmapAchievementsBehaviour* Building() {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        return map != nullptr ? map->achievements.Get() : nullptr;
    }
    static BaseUIBehaviour* Frame() { return UIManager::Singleton()->achievementsUI.Get(); }
    static AchievementsUIBehaviour* Window() { return AchievementsUIBehaviour::Current(); }
    static bool Shown() { return Frame() != nullptr && Frame()->isActive() && !Frame()->isInTransition(); }
    static AchievementsElementUIBehaviour* Row(const std::string& id) {
        for (auto* row :
             Window()->achievementsScrollRect->gameObject().GetComponentsInChildren<AchievementsElementUIBehaviour>()) {
            if (row->name_id == id && row->gameObject().activeInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }

    // The finger down and up on the building where a touch finds it first,
    // with nothing selected.
    void TouchTheBuilding() {
        BaseMapObjectBehaviour& base = *Building()->baseMapObjectBehaviour;
        MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(base.map_id);
        ASSERT_NE(object, nullptr);
        farmtouches::LookAt(*camera, *harness, *object);
        const engine::Vector2 at = farmtouches::ScreenOf(*camera, *object);
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step();
    }

    static constexpr int kFinger = 6;
};

TEST_F(AchievementsFromDeeds, AfterAHarvestReachingATierTheFingerOnTheHallOfFameOpensItOnTheNewTotal) {
    ASSERT_NE(Building(), nullptr);
    ASSERT_EQ(AchievementsManager::achievements().at("achievement_wheat").progress, 2);

    // Wheat sown and grown by both clocks, then harvested by the finger.
    FieldBehaviour* field = Field("m1201");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->canPlant());
    Swipe({field}, HudUIBehaviour::Slice::Plant, std::string("agro_wheat"));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Shop/buy_seeds").empty(); }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    Advance(field->plant->ts - TimeManager::currentTime() + 4);
    ASSERT_TRUE(field->canHarvest());
    Swipe({field}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
    hud->selectedNameId(std::nullopt);
    camera->slice(HudUIBehaviour::Slice::None);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Agrobatch/work").empty(); }));

    // The stand-in counted the harvest; the client's registry still has
    // the total it last loaded.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    // The harvest was answered locally: its real request may still be on its
    // way, taken in by the stand-in and not run yet.
    EXPECT_TRUE(StepUntilDelivered([&] { return Held("agro_wheat") == 1; })) << Held("agro_wheat");
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_wheat").progress, 2);

    // The finger on the building, its answer within the wait: frames without
    // game time while it travels.
    const std::size_t loads = server.RequestsTo("Achievement/get").size();
    const double frame = harness->frameSeconds();
    harness->SetFrameSeconds(0.0);
    TouchTheBuilding();
    ASSERT_FALSE(HasFatalFailure());
    // The router was handed the building's own map object, found from its tap area.
    ASSERT_NE(hud->lastRoutedTap.Get(), nullptr);
    EXPECT_EQ(hud->lastRoutedTap->parent(), &Building()->baseMapObjectBehaviour->gameObject());
    EXPECT_EQ(Building()->baseMapObjectBehaviour->gameObject().tag(), "Outmap");
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Achievement/get").size() == loads + 1; }));
    ASSERT_TRUE(StepUntil([] { return !Window()->isRequestLoading(); }));
    harness->SetFrameSeconds(frame);
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_wheat").progress, 3);
    AchievementsElementUIBehaviour* row = Row("achievement_wheat");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->button->gameObject().activeSelf()) << "3 of 3: ready to collect";
    EXPECT_EQ(Window()->mainScrollRectNameIds.at(0), "achievement_chicken");
    EXPECT_EQ(Window()->mainScrollRectNameIds.at(1), "achievement_wheat") << "ready ones first";
}

}  // namespace

// The farm's adventure energy bar: energy still on its way is not shown
// yet, and the adventure button's notice plays one sequence per farm scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "tests/ui/hud/HudSceneFixture.h"

namespace {

using Adventures::AdventureMainManager;

class EnergyBar : public hudtest::HudSceneFixture {
protected:
    void SetUp() override {
        HudSceneFixture::SetUp();
        // The wallet redraws the farm's bar only on the farm scene.
        MainManager::SetIsOnMainScene(true);
        // The manager is here for its temp_objects container, under which the test hangs its
        // drops. It stays disabled, and the tests fill the container by hand.
        map = harness->scene().CreateObject("Map")->AddComponent<MapObjectsManager>();
        map->SetEnabled(false);
        map->temp_objects = harness->scene().CreateObject("Temp");
        bar = MainSceneEnergyBar::Singleton();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar, hud->mainSceneEnergyBar.Get()) << "the HUD's own bar";
    }

    // A drop on its way over the map; landing or not, it has not reached the counter.
    MovingObjectBehaviour* Drop(const std::string& name_id, int count, bool active = true) {
        // Each drop becomes a child of temp_objects and stays disabled, so it is a plain record of
        // a name and a count that does not fly or land during a test. The active flag covers drops
        // whose object is switched off: they still count as on their way.
        engine::GameObject* object = map->temp_objects->CreateChild("Drop");
        auto* drop = object->AddComponent<MovingObjectBehaviour>();
        drop->SetEnabled(false);
        drop->resourceNameId = name_id;
        drop->resourceCount = count;
        object->SetActive(active);
        return drop;
    }

    // A running total since the fixture was built, never reset between steps. Tests compare it
    // before and after a frame, or against the sum of all plays so far.
    int Notices() const { return bar->animController->playCount(); }

    MapObjectsManager* map = nullptr;
    MainSceneEnergyBar* bar = nullptr;
};

TEST_F(EnergyBar, ShowsTheEnergyHeldLessWhatIsStillOnItsWay) {
    struct Row {
        const char* name;
        int energy;
        int max;
        int dropped;       // map drops of energy, one of them inactive
        int adventureUi;   // held back by the adventure interface
        int delayedPay;    // paid, not shown yet
        const char* shown;
        float slider;
    };
    // The shown number is the energy less all three kinds of holding back, never below zero, and
    // the slider is that number over the maximum. The last row gives 40 - 4 - 3 - 2 = 31 and 31 /
    // 50 = 0.62. With 3 held and 10 flying the result stops at 0, and a maximum of 0 gives a full
    // slider instead of a division by zero.
    const std::vector<Row> rows = {
        {"full with 5 flying", 20, 20, 5, 0, 0, "15", 0.75f},
        {"nothing of nothing", 0, 0, 0, 0, 0, "0", 1.0f},
        {"more flying than held", 3, 20, 10, 0, 0, "0", 0.0f},
        {"every kind of holding back", 40, 50, 4, 3, 2, "31", 0.62f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's drops have to be gone before this row's energy is set, or they would
        // be subtracted a second time. The frame stepped after the loop comes before any new drop
        // is made.
        for (engine::GameObject* child : map->temp_objects->children()) {
            engine::Object::Destroy(child);
        }
        harness->Step();
        if (row.dropped > 0) {
            // The row's total is split in two: 5 becomes an active drop of 4 and an inactive one
            // of 1. A sum that skipped inactive objects would show 16 instead of 15. The 100 coins
            // must not count at all.
            Drop("energy", row.dropped - 1);
            Drop("energy", 1, false);
            Drop("coins", 100);
        }
        // Both maps are replaced whole, so no amount from the previous row survives. They are
        // filled before the energy is set because that setter redraws the bar: the text is read
        // right after it, with no frame in between. The ruby entry must leave the energy alone.
        Adventures::AdventureUIManager::blockedItems = {{"energy", row.adventureUi}, {"ruby", 9}};
        DelayedPaymentManager::blockedItems = std::map<std::string, int, std::less<>>{{"energy", row.delayedPay}};
        ProfileManager::SetMaxAdventureEnergy(row.max);
        ProfileManager::SetAdventureEnergy(row.energy);
        EXPECT_EQ(bar->energyText->text(), row.shown);
        EXPECT_NEAR(bar->energySlider->value(), row.slider, 1e-5);
        EXPECT_FALSE(bar->isNoticeRunning()) << "nothing is full, or no adventure waits";
    }
}

TEST_F(EnergyBar, FullEnergyWithAnOpenAdventurePlaysTheNoticeFiveTimesOnce) {
    AdventureMainManager::adventureInfos.clear();
    for (int i = 0; i < 3; ++i) AdventureMainManager::adventureInfos.push_back(std::make_shared<AdventureMainManager::AdventureInfo>());
    // The first adventure is done and the second is being built, which leaves the third as the one
    // open adventure that lets the notice start.
    AdventureMainManager::adventureInfos[0]->completed = true;
    AdventureMainManager::adventureInfos[1]->isUnderConstruction = true;
    ProfileManager::SetMaxAdventureEnergy(20);
    ProfileManager::SetAdventureEnergy(20);
    ASSERT_TRUE(bar->isNoticeRunning());
    std::vector<int> at;
    // Seven seconds hold the five plays, one second apart, with time to spare, so a sixth play
    // would be caught here. The frame number of each play is kept to measure the gaps.
    for (int frame = 1; frame <= static_cast<int>(7.0 / kFrame); ++frame) {
        const int before = Notices();
        harness->Step();
        if (Notices() != before) {
            at.push_back(frame);
        }
    }
    // One second apart by default: 32 frames.
    ASSERT_EQ(at.size(), 5u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_EQ(at[i] - at[i - 1], 32);
    }
    EXPECT_TRUE(bar->triggeredAnim);
    EXPECT_FALSE(bar->isNoticeRunning());
    // The energy is full again and an adventure is still open, so triggeredAnim is what keeps the
    // notice from starting over. Three seconds are several intervals long.
    ProfileManager::SetAdventureEnergy(20);
    harness->Step(static_cast<int>(3.0 / kFrame));
    EXPECT_EQ(Notices(), 5) << "never again on this farm scene";
}

TEST_F(EnergyBar, ARefreshDuringTheNoticeStartsItAgainFromTheFirstWait) {
    AdventureMainManager::adventureInfos.clear();
    for (int i = 0; i < 1; ++i) AdventureMainManager::adventureInfos.push_back(std::make_shared<AdventureMainManager::AdventureInfo>());
    // These are class-level values, set before the energy because setting it starts the sequence.
    // Two plays half a second apart keep the test short.
    AdventureMainManager::ADVENTURE_BTN_ANIM_INTERVAL = 0.5f;
    AdventureMainManager::ADVENTURE_BTN_ANIM_REPEAT_COUNT = 2;
    ProfileManager::SetMaxAdventureEnergy(20);
    ProfileManager::SetAdventureEnergy(20);
    // The cast rounds the frame count down, so one more frame carries the wait past the half
    // second.
    harness->Step(static_cast<int>(0.5 / kFrame) + 1);
    ASSERT_EQ(Notices(), 1);
    // This refresh falls between the first and second play. It puts the clip back at its start and
    // begins the count of two again, so the total ends at 1 + 2 = 3. Had the old sequence gone on,
    // triggeredAnim would already be set at the second play.
    ProfileManager::SetAdventureEnergy(20);
    EXPECT_EQ(bar->animController->lastSampledClip(), MainSceneEnergyBar::ADVENTURE_BUTTON_NOTICE_ANIMATION);
    EXPECT_FLOAT_EQ(bar->animController->lastSampledTime(), 0.0f) << "back to the clip's first frame";
    harness->Step(static_cast<int>(0.5 / kFrame) + 1);
    EXPECT_EQ(Notices(), 2);
    EXPECT_FALSE(bar->triggeredAnim) << "the restarted sequence has one play to go";
    harness->Step(static_cast<int>(0.5 / kFrame) + 1);
    EXPECT_EQ(Notices(), 3);
    EXPECT_TRUE(bar->triggeredAnim);
}

TEST_F(EnergyBar, NoNoticeWhenEveryAdventureIsDoneOrBeingBuilt) {
    AdventureMainManager::adventureInfos.clear();
    for (int i = 0; i < 2; ++i) AdventureMainManager::adventureInfos.push_back(std::make_shared<AdventureMainManager::AdventureInfo>());
    // One adventure is ruled out by each flag, so full energy alone is shown not to be enough. The
    // six seconds stepped below outlast a whole default sequence of five plays.
    AdventureMainManager::adventureInfos[0]->completed = true;
    AdventureMainManager::adventureInfos[1]->isUnderConstruction = true;
    ProfileManager::SetMaxAdventureEnergy(20);
    ProfileManager::SetAdventureEnergy(20);
    EXPECT_FALSE(bar->isNoticeRunning());
    harness->Step(static_cast<int>(6.0 / kFrame));
    EXPECT_EQ(Notices(), 0);
}

}  // namespace

// The farm's adventure pick window over the farm the client opens against
// the stand-in: more islands than its view holds scroll in, the timed
// island's time counts down on the clock's tick, an island played to its end
// stays open for the close time, and a timed island that ends leaves the
// list, its items going to the completion window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Adventures::AdventureInfo;
using Adventures::AdventureMainManager;
using Adventures::AdventureType;
using Row = PickAdventureUIBehaviour::Row;

class PickWindow : public testsupport::OpenFarmFixture {
protected:
    PickWindow() : OpenFarmFixture("adventure-pick-window") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isListLoaded; }));
        // The backpacks the list asks for after it.
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::FindInfo("limited_1")->isInventoryInited; }));
    }

    // Opened as the compass opens it, until it is at rest.
    PickAdventureUIBehaviour& Open() {
        PickAdventureUIBehaviour::Show();
        PickAdventureUIBehaviour* pick = PickAdventureUIBehaviour::Current();
        EXPECT_NE(pick, nullptr);
        EXPECT_TRUE(StepUntil([&] { return PickAdventureUIBehaviour::isActive() && !pick->baseUI->isInTransition(); }));
        return *pick;
    }

    void Close(PickAdventureUIBehaviour& pick) {
        pick.baseUI->Hide();
        ASSERT_TRUE(StepUntil([] { return !PickAdventureUIBehaviour::isActive(); }));
    }

    static std::vector<const Row*> Shown(const PickAdventureUIBehaviour& pick) {
        std::vector<const Row*> shown;
        for (const auto& row : pick.rows) {
            if (row->root && row->root->activeSelf()) {
                shown.push_back(row.get());
            }
        }
        return shown;
    }

    static const Row* Find(const PickAdventureUIBehaviour& pick, const std::string& id) {
        for (const Row* row : Shown(pick)) {
            if (row->data.id == id) {
                return row;
            }
        }
        return nullptr;
    }

    // The row lies wholly within the list's view (the rest is cut off).
    static bool InView(const PickAdventureUIBehaviour& pick, const Row& row) {
        const engine::Rect view = engine::RectMask2D::WorldRectOf(pick.scroll->viewport());
        const auto corners = engine::RectTransform::Of(*row.root)->GetWorldCorners();
        const float low = std::min(corners[0].y, corners[2].y);
        const float high = std::max(corners[0].y, corners[2].y);
        return low >= view.y - 0.5f && high <= view.y + view.height + 0.5f;
    }

    static std::string TimedText(std::int64_t end) {
        return MainManager::SecondsAuto2MaxNoLeadingZeroes(
            static_cast<double>(std::max<std::int64_t>(0, end - AdventureMainManager::Now())));
    }
};

TEST_F(PickWindow, MoreIslandsThanTheViewHoldsAllGetARowAndScrollIn) {
    // The world's three campaign islands and eight more a later list would bring.
    for (int i = 0; i < 8; ++i) {
        auto island = std::make_shared<AdventureInfo>("campaign_" + std::to_string(20 + i), false,
                                                      std::vector<MainManager::BundlePtr>{}, AdventureType::Default);
        island->level = 3;
        AdventureMainManager::adventureInfoDict[island->id] = island;
        AdventureMainManager::adventureInfos.push_back(island);
    }
    PickAdventureUIBehaviour& pick = Open();
    const std::vector<const Row*> shown = Shown(pick);
    ASSERT_EQ(shown.size(), AdventureMainManager::adventureInfos.size() + 1) << "no island dropped";
    EXPECT_EQ(shown.back()->data.id, "limited_1") << "the timed island after the campaign";
    EXPECT_TRUE(InView(pick, *shown.front()));
    ASSERT_FALSE(InView(pick, *shown.back())) << "more rows than the view holds";

    // A finger drags the list the way that brings the last rows in.
    const engine::Vector2 first = testsupport::CentreOf(*shown.front()->button);
    const engine::Vector2 later = testsupport::CentreOf(*shown[3]->button);
    const engine::Vector2 pull{first.x - later.x, first.y - later.y};
    const float length = std::sqrt(pull.x * pull.x + pull.y * pull.y);
    const engine::Vector2 step{pull.x / length * 60.0f, pull.y / length * 60.0f};
    engine::Vector2 finger = testsupport::CentreOf(*shown[2]->button);
    engine::Input::FeedTouchDown(0, finger);
    harness->Step();
    for (int i = 0; i < 14; ++i) {
        finger = {finger.x + step.x, finger.y + step.y};
        engine::Input::FeedTouchMove(0, finger);
        harness->Step();
    }
    engine::Input::FeedTouchUp(0, finger);
    ASSERT_TRUE(StepUntil([&] { return pick.scroll->velocity().y == 0.0f && !pick.scroll->dragging(); }));
    EXPECT_TRUE(InView(pick, *shown.back())) << "the list's end scrolled in";
    EXPECT_FALSE(InView(pick, *shown.front()));
    EXPECT_TRUE(shown.back()->button->interactable());

    // Opened again, it starts at the top; the tutorials' lookup scrolls to its row.
    Close(pick);
    Open();
    EXPECT_TRUE(InView(pick, *shown.front()));
    engine::GameObject* row = PickAdventureUIBehaviour::adventurePickUI()->GetElementByIdAndScroll("campaign_26");
    ASSERT_NE(row, nullptr);
    harness->Step();
    ASSERT_NE(Find(pick, "campaign_26"), nullptr);
    EXPECT_TRUE(InView(pick, *Find(pick, "campaign_26")));
}

TEST_F(PickWindow, TheTimedIslandsTimeCountsDownWhileTheWindowIsOpen) {
    PickAdventureUIBehaviour& pick = Open();
    const Row* timed = Find(pick, "limited_1");
    ASSERT_NE(timed, nullptr);
    const std::int64_t end = AdventureMainManager::FindInfo("limited_1")->ts_end;
    const std::string opened = timed->subtitleText->text();
    ASSERT_FALSE(opened.empty());
    // Five hours later on the server's clock, as an answer stamped then
    // sets it: answers stamped earlier, still on their way, no longer turn
    // it back.
    TimeManager::SyncServerTime(engine::JSONNode::Parse(
        "{\"start_ms\": " + std::to_string(static_cast<long long>((TimeManager::time() + 5 * 3600) * 1000.0)) + "}"));
    ASSERT_NE(TimedText(end), opened);
    EXPECT_TRUE(StepUntil([&] { return timed->subtitleText->text() == TimedText(end); }))
        << "the clock's tick redraws it";
}

TEST_F(PickWindow, AnIslandPlayedToItsEndStaysOpenForTheCloseTime) {
    const auto island = AdventureMainManager::FindInfo("campaign_1");
    ASSERT_TRUE(island);
    const std::string sail = LocalizationManager::GetText("ADVENTURE_SAIL");
    const std::string explored = LocalizationManager::GetText("ADVENTURE_COMPLETED");
    const std::string closesIn = LocalizationManager::GetText("ADVENTURE_CLOSE_IN");
    struct Case {
        const char* name;
        bool completed;         // closed by the server
        std::int64_t playedAgo;  // seconds since its completion time; -1: none
        std::int32_t closeTime;
        bool tappable;
        const std::string& state;
        bool countdown;
    };
    const std::vector<Case> cases = {
        {"not played to its end", false, -1, 86400, true, sail, false},
        {"played an hour ago", false, 3600, 86400, true, sail, true},
        {"played longer ago than the close time", false, 86401, 86400, false, explored, false},
        {"a shorter close time from the settings", false, 3600, 600, false, explored, false},
        {"closed by the server", true, 3600, 86400, false, explored, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        island->completed = c.completed;
        island->completedTimestamp = c.playedAgo < 0 ? 0 : AdventureMainManager::Now() - c.playedAgo;
        AdventureMainManager::MAX_TIMESTAMP_DIFF = c.closeTime;
        PickAdventureUIBehaviour& pick = Open();
        const Row* row = Find(pick, "campaign_1");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->button->interactable(), c.tappable);
        EXPECT_EQ(row->stateText->text(), c.state);
        const std::string subtitle = row->subtitleText->text();
        EXPECT_EQ(subtitle.rfind(closesIn, 0) == 0, c.countdown) << subtitle;
        if (c.countdown) {
            // The window may draw a second after the case was set up, on a busy machine.
            const int left = c.closeTime - static_cast<int>(c.playedAgo);
            EXPECT_TRUE(subtitle == closesIn + " " + MainManager::SecondsToTimeLapseHMS(left) ||
                        subtitle == closesIn + " " + MainManager::SecondsToTimeLapseHMS(left - 1))
                << subtitle;
        }
        Close(pick);
    }

    // The close time runs out while the window is open.
    island->completed = false;
    AdventureMainManager::MAX_TIMESTAMP_DIFF = 86400;
    island->completedTimestamp = AdventureMainManager::Now() - 86400 + 3;
    PickAdventureUIBehaviour& pick = Open();
    const Row* row = Find(pick, "campaign_1");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->button->interactable());
    PassSeconds(5);
    EXPECT_TRUE(StepUntil([&] { return row->stateText->text() == explored; }));
    EXPECT_FALSE(row->button->interactable());
}

TEST_F(PickWindow, ATimedIslandThatEndsLeavesTheListItsItemsGoToTheCompletionWindow) {
    const auto timed = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(timed);
    // The farm's completion window is the bonus window with the timed title.
    const auto completionShown = [] {
        Adventures::AdventurePickUI* pick = PickAdventureUIBehaviour::adventurePickUI();
        const auto* window = pick != nullptr ? pick->adventureUICompleteBonus.window.Get() : nullptr;
        return window != nullptr && window->isActive() && window->adventureId == "limited_1" &&
               window->kind == Adventures::UIComponents::AdventureUICompleteBonus::Kind::TimedEnd;
    };
    struct Case {
        const char* name;
        int itemsLeft;
        bool completionWindow;
    };
    for (const Case& c : {Case{"items left in its backpack", 2, true}, Case{"its backpack empty", 0, false}}) {
        SCOPED_TRACE(c.name);
        timed->inventoryItems.clear();
        timed->isInventoryInited = true;
        if (c.itemsLeft > 0) {
            timed->inventoryItems["adv_wood"] = {"adv_wood", c.itemsLeft};
        }
        timed->ts_end = AdventureMainManager::Now() + 3;
        PickAdventureUIBehaviour& pick = Open();
        ASSERT_NE(Find(pick, "limited_1"), nullptr);
        const std::size_t campaign = AdventureMainManager::adventureInfos.size();
        PassSeconds(5);
        if (c.completionWindow) {
            EXPECT_TRUE(StepUntil([] { return !PickAdventureUIBehaviour::isActive(); })) << "the window makes way";
            EXPECT_TRUE(completionShown());
            Adventures::AdventurePickUI* part = PickAdventureUIBehaviour::adventurePickUI();
            ASSERT_NE(part, nullptr);
            part->adventureUICompleteBonus.window->Close();
            EXPECT_FALSE(part->adventureUICompleteBonus.isShown());
        } else {
            EXPECT_TRUE(StepUntil([&] { return Find(pick, "limited_1") == nullptr; })) << "the row goes";
            EXPECT_EQ(Shown(pick).size(), campaign);
            EXPECT_TRUE(PickAdventureUIBehaviour::isActive());
            EXPECT_FALSE(completionShown());
            Close(pick);
        }
    }
    // Opened after the end, still active by its backpack: no row to sail by.
    timed->inventoryItems["adv_wood"] = {"adv_wood", 2};
    ASSERT_TRUE(timed->StillActive());
    PickAdventureUIBehaviour& pick = Open();
    EXPECT_EQ(Find(pick, "limited_1"), nullptr);
}

}  // namespace

// The HUD's adventure buttons made from the templates of the stand-in's
// bundles, and the HUD's life on the farm the client opens: the return from
// a visit and the rebuild after an adventure keep what they should.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Adventures::AdventureCompetitionEventManager;
using Adventures::AdventureMainManager;

class HudAdventureButtons : public testsupport::OpenFarmFixture {
public:
    HudAdventureButtons() : OpenFarmFixture("hud-adventure-buttons") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(MainManagerAssets::IsAllBundlesLoaded()) << "the templates travel in the main bundle";
    }

    // Runs one of the HUD's routines until it ended.
    void Run(engine::Routine routine) { RunToEnd(*hud, std::move(routine)); }

    static std::shared_ptr<AdventureMainManager::AdventureInfo> Event(const char* id) {
        auto info = std::make_shared<AdventureMainManager::AdventureInfo>();
        info->id = id;
        return info;
    }

    HudUIBehaviour* hud = nullptr;
};

TEST_F(HudAdventureButtons, TheAdventureButtonIsMadeFromItsTemplateAtTheAdventureLevel) {
    // The farm's start loaded the adventure list; here the HUD meets it before it is in.
    ASSERT_TRUE(StepUntil([] { return AdventureMainManager::isListLoaded; }));
    AdventureMainManager::isListLoaded = false;
    // The farm's start-up made it already (adventures open at level 0 until
    // the adventure list says otherwise), once its buttons were refreshed.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hud->adventureButton); }));
    EXPECT_EQ(hud->adventureButton->gameObject().name(), "HUDAdventureButton");
    // A farm scene whose player is below the adventure level.
    engine::Object::Destroy(&hud->adventureButton->gameObject());
    hud->adventureButton = nullptr;
    harness->Step();
    AdventureMainManager::availableLevelFromSettings = ProfileManager::level() + 1;
    hud->UpdateButtonsVisibility();
    EXPECT_FALSE(hud->adventureButton) << "below the adventure level nothing is made";

    AdventureMainManager::availableLevelFromSettings = ProfileManager::level();
    // One campaign island the indicator has not shown yet.
    auto island = std::make_shared<AdventureMainManager::AdventureInfo>();
    island->id = "campaign_1";
    island->level = ProfileManager::level();
    AdventureMainManager::adventureInfos = {island};
    hud->UpdateButtonsVisibility();
    ASSERT_TRUE(hud->adventureButton);
    engine::GameObject& made = hud->adventureButton->gameObject();
    EXPECT_EQ(made.name(), "HUDAdventureButton");
    EXPECT_EQ(made.parent(), hud->adventureButtonOrigin.Get());
    EXPECT_TRUE(made.activeSelf());
    ASSERT_TRUE(hud->adventureButtonArrow);
    ASSERT_TRUE(hud->adventureIndicator);
    ASSERT_TRUE(hud->adventureIndicatorText);
    EXPECT_TRUE(hud->adventureIndicator->activeSelf());
    EXPECT_EQ(hud->adventureIndicatorText->text(), "1");
    EXPECT_FALSE(hud->adventureButton->interactable()) << "until the adventure list has loaded";

    AdventureMainManager::isListLoaded = true;
    island->completed = true;
    hud->UpdateButtonsVisibility();
    hud->UpdateAdventureIndicator();
    EXPECT_EQ(&hud->adventureButton->gameObject(), &made) << "made once";
    EXPECT_TRUE(hud->adventureButton->interactable());
    EXPECT_FALSE(hud->adventureIndicator->activeSelf());

    // A window over the HUD hides it; it is never destroyed.
    hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::Shop);
    EXPECT_FALSE(made.activeSelf());
    hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::None);
    EXPECT_TRUE(made.activeSelf());
}

TEST_F(HudAdventureButtons, ASecondAdventureEventReplacesTheFirstIcon) {
    AdventureMainManager::currentAdventureEventInfo = Event("adv_spring");
    Run(hud->TryCreateAdventureEventButton(Event("adv_spring")));
    ASSERT_TRUE(hud->adventureEventIcon);
    AdventureEventIconUIBehaviour* first = hud->adventureEventIcon.Get();
    EXPECT_EQ(first->gameObject().name(), "HUDAdventureEventButton_adv_spring");
    EXPECT_EQ(first->gameObject().parent(), hud->adventureButtonOrigin.Get());
    EXPECT_EQ(hud->adventureEventButton.Get(), first->button.Get());
    EXPECT_TRUE(first->gameObject().activeSelf()) << "an active event shows its icon";
    ASSERT_TRUE(first->adventureInfo);
    EXPECT_EQ(first->adventureInfo->id, "adv_spring");

    // The same event again keeps the icon.
    Run(hud->TryCreateAdventureEventButton(Event("adv_spring")));
    EXPECT_EQ(hud->adventureEventIcon.Get(), first);

    const engine::Ref<AdventureEventIconUIBehaviour> old(first);
    AdventureMainManager::currentAdventureEventInfo = Event("adv_summer");
    Run(hud->TryCreateAdventureEventButton(Event("adv_summer")));
    EXPECT_FALSE(old) << "the first icon's object is gone";
    ASSERT_TRUE(hud->adventureEventIcon);
    EXPECT_EQ(hud->adventureEventIcon->gameObject().name(), "HUDAdventureEventButton_adv_summer");

    // An event without a template leaves no icon; the update still runs.
    Run(hud->TryCreateAdventureEventButton(Event("adv_unknown")));
    EXPECT_FALSE(hud->adventureEventIcon);
    EXPECT_FALSE(hud->adventureEventButton);
}

TEST_F(HudAdventureButtons, AnIslandWithoutItsOwnCompetitionTemplateTakesTheGenericOne) {
    AdventureCompetitionEventManager::info = std::make_shared<AdventureCompetitionEventManager::Info>();
    const struct {
        const char* island;
        const char* made;
    } cases[] = {
        {"island_2", "HUDAdventureCompetitionEventButton_island_2"},
        {"island_7", "HUDAdventureCompetitionEventButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.island);
        AdventureCompetitionEventManager::EventData event;
        event.eid = std::string("cup_") + c.island;
        event.islandId = c.island;
        event.isActive = true;
        AdventureCompetitionEventManager::currentEvent = std::make_shared<AdventureCompetitionEventManager::EventData>(event);
        Run(hud->TryCreateAdventureCompetitionEventButton(event));
        ASSERT_TRUE(hud->adventureCompetitionEventIcon);
        EXPECT_EQ(hud->adventureCompetitionEventIcon->gameObject().name(), c.made);
        EXPECT_EQ(hud->adventureCompetitionEventIcon->gameObject().parent(), hud->adventureCompetitionButtonOrigin.Get());
        ASSERT_TRUE(hud->adventureCompetitionEventIcon->eventInfo);
        EXPECT_EQ(hud->adventureCompetitionEventIcon->eventInfo->islandId, c.island);
        EXPECT_TRUE(hud->adventureCompetitionEventButton->gameObject().activeSelf());
    }
}

// --- the HUD's lifecycle on the opened farm ----------------------------------------------

TEST_F(HudAdventureButtons, AfterAnAdventureTheStoredBubblesAreMadeAgainAndTheReturnFromAVisitKeepsTheTexts) {
    const std::size_t helps = HudUIBehaviour::helpData.size();
    const std::size_t builds = HudUIBehaviour::productionBuildProgresDataList().size();
    ASSERT_EQ(helps, 2u) << "the world's chopped tree and helped crop";
    ASSERT_EQ(builds, 1u) << "the world's dairy under construction";
    ASSERT_EQ(hud->m_HelpUIBehaviours.size(), 2u);
    ASSERT_EQ(hud->productionBuildProgressUIBehaviours().size(), 1u);

    // The farm scene before the adventure takes its bubbles with it; the
    // class-level stores stay, and the rebuilt HUD makes them again.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    hud->RemoveProductionBuildProgressUIBehaviours();
    harness->Step();
    ASSERT_TRUE(hud->m_HelpUIBehaviours.empty());
    hud->IniByStaticParams();
    EXPECT_EQ(HudUIBehaviour::helpData.size(), helps);
    EXPECT_EQ(HudUIBehaviour::productionBuildProgresDataList().size(), builds);
    EXPECT_EQ(hud->m_HelpUIBehaviours.size(), 2u);
    EXPECT_EQ(hud->productionBuildProgressUIBehaviours().size(), 1u);
    const int initialised = hud->initializeCount;

    // Home from a visit (whose start took the bubbles) with the own data:
    // bubbles from it, no texts rewritten.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    hud->homeButtonText->SetText("kept");
    hud->Initialize(engine::JSONNode::Parse(R"({"friend_help":[{"object_id":"m1502","uid":"100002","key":"k"}]})"), true);
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 1u);
    EXPECT_EQ(hud->m_HelpUIBehaviours.size(), 1u) << "the data's one bubble";
    EXPECT_EQ(hud->homeButtonText->text(), "kept");
    EXPECT_EQ(hud->initializeCount, initialised);
}

}  // namespace

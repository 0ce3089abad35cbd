// The farm's adventure pick window, opened by the HUD's compass on the farm
// the client opens against the stand-in, drawn off-screen and kept as a
// picture: the campaign islands by their texts, the not-ready one greyed and
// deaf, the timed one with its time; a tap on an open island starts the travel.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Adventures::AdventureMainManager;

class AdventurePick : public testsupport::OffscreenFarmFixture {
protected:
    AdventurePick() : OffscreenFarmFixture("adventure-pick") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isListLoaded; }));
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        HudUIBehaviour::RemoveHelpUIBehaviours();
        hud->UpdateButtonsVisibility();
        ASSERT_TRUE(StepUntil([&] { return hud->adventureButton && hud->adventureButton->interactable(); }))
            << "the compass opens once the list is in";
    }

    HudUIBehaviour* hud = nullptr;
};

TEST_F(AdventurePick, TheCompassOpensTheIslandsAndATapSailsToOne) {
    ASSERT_TRUE(hud->adventureButton->Press());
    PickAdventureUIBehaviour* pick = PickAdventureUIBehaviour::Current();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(StepUntil([&] { return PickAdventureUIBehaviour::isActive() && !pick->baseUI->isShowing(); }));
    harness->Step(3);

    struct Row {
        const char* id;
        const char* title;
        bool tappable;
    };
    const std::vector<Row> rows = {
        {"campaign_1", "Pine Cove", true},
        {"campaign_2", "Misty Reef", false},
        {"campaign_8", "Sunset Atoll", false},  // above the player's level
        {"limited_1", "Lantern Isle", true},
    };
    ASSERT_GE(pick->rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        const PickAdventureUIBehaviour::Row& row = *pick->rows[i];
        EXPECT_EQ(row.data.id, rows[i].id);
        ASSERT_TRUE(row.titleText);
        EXPECT_EQ(row.titleText->text(), rows[i].title);
        EXPECT_EQ(row.button->interactable(), rows[i].tappable);
        EXPECT_TRUE(row.root->activeInHierarchy());
    }
    EXPECT_FALSE(pick->rows[3]->subtitleText->text().empty()) << "the timed island shows its time";
    ASSERT_EQ(PickAdventureUIBehaviour::adventurePickUI()->GetFirstElement(), pick->rows[0]->root.Get());

    view->Keep(view->Capture(), "adventure-pick.png");

    EXPECT_FALSE(pick->rows[1]->button->Press()) << "the island not ready takes no tap";
    EXPECT_FALSE(MainManager::isTravelingToAdventure);
    ASSERT_TRUE(pick->rows[0]->button->Press());
    EXPECT_TRUE(MainManager::isTravelingToAdventure) << "the farm's travel has started";
}

}  // namespace

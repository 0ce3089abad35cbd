// The harvest swipe on a visited farm, as the client routes it against the
// stand-in: every collect passes the one gate of a visit, which spends the
// visit energy on a co-op member's farm and pays the visit reward with the
// last unit, and refuses on a friend's farm with its message and on a
// stranger's without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

using Visiting = MainManager::Visiting;

// A shown text of the window is that one.
bool Says(const engine::Component* window, const std::string& text) {
    if (window == nullptr || !window->gameObject().activeInHierarchy()) {
        return false;
    }
    for (const engine::Text* shown : window->gameObject().GetComponentsInChildren<engine::Text>(false)) {
        if (shown->text() == text) {
            return true;
        }
    }
    return false;
}

TEST_F(Fields, OnAVisitedFarmTheHarvestSwipePassesTheVisitsGate) {
    // Rice is grown; corn and wheat ripen on both clocks.
    FieldBehaviour* rice = Field("m1206");
    FieldBehaviour* corn = Field("m1205");
    for (int i = 0; i < 200 && !corn->canHarvest(); ++i) {
        Advance(30);
    }
    ASSERT_TRUE(rice->canHarvest());
    ASSERT_TRUE(corn->canHarvest());
    UIManager* ui = UIManager::Singleton();
    MainManager* main = MainManager::Singleton();
    // What the visit's answer brings: the reward for the last unit of energy.
    // The help done on a co-op member's farm is the member's server's to
    // record; the stand-in keeps only the player's own farm and says yes.
    server.SetAnswer("Guest/save_friend_help", R"({"status":true})");
    main->visitingRewards = {MainManager::Item("coins", 7), MainManager::Item("xp", 3)};

    struct Case {
        const char* name;
        Visiting visiting;
        int energy;
        FieldBehaviour* field;
        bool harvested;
        int energyAfter;
        // The refusal's text in the message dialog, or none.
        const char* refusal;
        bool rewarded = false;
    };
    const std::vector<Case> cases = {
        {"a stranger's farm refuses silently", Visiting::Player, 3, rice, false, 3, nullptr},
        {"a friend's farm refuses with its message", Visiting::Friend, 3, rice, false, 3,
         "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_COOP"},
        {"a co-op member's farm without energy refuses", Visiting::Coop, 0, rice, false, 0,
         "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NEIGHBOR"},
        {"a co-op member's farm spends a unit", Visiting::Coop, 2, rice, true, 1, nullptr},
        {"the last unit pays the visit reward", Visiting::Coop, 1, corn, true, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->visiting = c.visiting;
        main->visiting_uid = "200002";
        main->OnVisitingChanged.Emit();
        HudUIBehaviour::m_Energy = c.energy;
        const int coins = ProfileManager::ItemCount("coins");
        const int xp = ProfileManager::xp();
        Swipe({c.field}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
        EXPECT_EQ(c.field->canHarvest(), !c.harvested);
        EXPECT_EQ(HudUIBehaviour::m_Energy, c.energyAfter);
        const MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
        if (c.refusal != nullptr) {
            // A friend's farm names the visited player to a player of a co-op.
            const bool otherCoop =
                c.visiting == Visiting::Friend && CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop();
            const std::string refusal =
                otherCoop ? LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_OTHER_COOP", "200002")
                          : LocalizationManager::GetText(c.refusal);
            EXPECT_TRUE(Says(dialog, refusal)) << "no refusal shown";
        } else {
            EXPECT_FALSE(dialog != nullptr && dialog->gameObject().activeInHierarchy()) << "a refusal was shown";
        }
        if (c.rewarded) {
            EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 7);
            // The harvest's own drop carries the visit's experience beside the reward's.
            const int dropXp = MainManager::settings ? MainManager::settings->neighbour.drop_xp : 0;
            EXPECT_EQ(ProfileManager::xp(), xp + 3 + dropXp);
            EXPECT_TRUE(Says(ui->rewardUI.Get(), LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_TITLE")));
            // The window lists what was paid, each count with its plus sign.
            EXPECT_TRUE(Says(ui->rewardUI.Get(), "+7"));
            EXPECT_TRUE(Says(ui->rewardUI.Get(), "+3"));
        } else {
            EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);
        }
        ui->Hide(0);
        MessageDialogUIBehaviour* shown = ui->messageDialogUI.Get();
        if (shown != nullptr && shown->gameObject().activeSelf()) {
            shown->Hide();
        }
        harness->StepSeconds(1.0);
        main->visiting = Visiting::None;
    }
}

}  // namespace
}  // namespace fields

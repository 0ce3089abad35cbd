// The level-up window on the farm the client opens against the stand-in:
// filled at the level-up, opened after its delay or once the tutorials are
// over, holding the rewards back from arriving profiles and crediting them
// once on close; and the level information window from the HUD's star.
//
// The world's player is at level 3 with a cap of 120; reaching 4 brings 100
// coins and 2 rubies. Collecting the feed mill's finished product pays 2
// experience. Visitors start at level 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalPlayerProfile.h"
#include "src/net/local/LocalServer.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kUid = "100001";
constexpr long long kStart = 1'800'000'000;
constexpr const char* kFeedMill = "building_feed_mill_1";
// Frames of 1/32 s.
constexpr int kFramesPerSecond = 32;

std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? std::string(text->text()) : std::string(); }

class LevelUpOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    LevelUpOnTheFarm() : OpenFarmFixture("level-up") {}

    void SetUp() override {
        server.SetTime(kStart);
        server.SetPlayerItem(kUid, "exp", 119);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        window = UIManager::Singleton()->levelUpUI.Get();
        ASSERT_NE(window, nullptr);
    }

    bool Shown() const {
        return UIManager::Singleton()->currentShowingBaseUIName() == std::optional<std::string>(window->gameObject().name());
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    bool Settled(const std::string& route, std::size_t count) {
        return StepUntil([&] {
            return server.RequestsTo(route).size() >= count && WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
        });
    }
    // Collects the feed mill's finished product: 2 experience, past the cap.
    void EarnTheLevel() {
        BaseProductionBehaviour* mill = nullptr;
        for (const auto& [mapId, key] : WWWManager::Singleton().map_id_server_id) {
            if (key == kFeedMill) mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(mapId);
        }
        ASSERT_NE(mill, nullptr);
        ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
        ASSERT_TRUE(Settled("Crafting/collect", 1));
    }
    // The profile moving on to a level, as an answer moves it.
    static void LevelTo(int level) {
        ProfileManager::SetLevel(level);
        ProfileManager::SetLevelShow(level);
    }

    // Earns the level, checks the window holds its rewards, closes it twice.
    void EarnAndCloseOnce(bool newCoinsCounter) {
        MainManager::settings->is_new_coins_counter = newCoinsCounter;
        const int coins = ProfileManager::coins();
        const int rubies = ProfileManager::rubies();
        EarnTheLevel();
        EXPECT_EQ(server.PlayerHoldings(kUid).level, 4) << "the stand-in raised it";
        EXPECT_EQ(ProfileManager::level(), 4);
        EXPECT_EQ(window->lvl(), 4);
        EXPECT_TRUE(window->isNeedToBlock);
        ASSERT_EQ(window->rewards.size(), 2u);
        EXPECT_EQ(TextOf(window->lvlText), "4");
        // The slots show the level's rewards; the third is empty.
        ASSERT_EQ(window->elements().size(), 3u);
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(window->elements()[i]->item().has_value());
            EXPECT_EQ(window->elements()[i]->item()->name_id, window->rewards[i].name_id);
            EXPECT_EQ(window->elements()[i]->item()->amount(), window->rewards[i].amount());
        }
        EXPECT_FALSE(window->elements()[2]->item().has_value());
        int rewardCoins = 0;
        for (const auto& reward : window->rewards) rewardCoins += reward.name_id == "coins" ? reward.amount() : 0;
        EXPECT_EQ(rewardCoins, 100);
        // The stand-in paid them; the wallet holds them back until the close:
        // taken back from the arriving profile, or, with the client's own coin
        // counter, never taken from it.
        EXPECT_EQ(Held("coins"), coins + 100);
        EXPECT_EQ(ProfileManager::coins(), coins);
        EXPECT_EQ(ProfileManager::rubies(), rubies);

        ASSERT_TRUE(StepUntil([&] { return Shown(); }, 3 * kFramesPerSecond));
        EXPECT_EQ(window->waitShownLevel, 4);
        ASSERT_TRUE(window->closeButton->Press());
        EXPECT_EQ(ProfileManager::coins(), coins + 100);
        EXPECT_EQ(ProfileManager::rubies(), rubies + 2);
        EXPECT_FALSE(window->isNeedToBlock);
        EXPECT_TRUE(window->rewards.empty());
        EXPECT_EQ(window->lastShownLevel, 4);
        // The back key of the closing window credits nothing more.
        window->OnBack();
        EXPECT_EQ(ProfileManager::coins(), coins + 100);
        harness->Step(kFramesPerSecond);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(ProfileManager::coins(), Held("coins")) << "the client and the stand-in agree";
    }

    LevelUpUIBehaviour* window = nullptr;
};

TEST_F(LevelUpOnTheFarm, EarningPastTheCapFillsTheWindowHoldsTheRewardsAndCreditsThemOnceOnClose) {
    EarnAndCloseOnce(false);
}

TEST_F(LevelUpOnTheFarm, WithTheClientsOwnCoinCounterTheRewardsAreCreditedOnceToo) {
    ASSERT_TRUE(MainManager::settings->is_new_coins_counter) << "the default";
    EarnAndCloseOnce(true);
}

TEST_F(LevelUpOnTheFarm, TheWindowOpensAfterItsDelayOrOnceTheTutorialsAreOver) {
    struct Case {
        const char* what;
        int level;
        bool tutorial;
        int notYet, shownBy;  // frames
        std::size_t profileRequests;
    };
    const std::vector<Case> cases = {
        // 0.4 s are 12.8 frames, 0.7 s 22.4.
        {"level 5", 5, false, 22, 24, 0},
        {"level 6 during a tutorial", 6, true, 60, 0, 0},
        // Last: the profile it asks for brings the server's level back.
        {"level 2, the visitors' start", 2, false, 12, 14, 1},
    };
    std::size_t requests = server.RequestsTo("flag:get_user_box").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialManager::SetIsTutorial(c.tutorial);
        LevelTo(c.level);
        EXPECT_EQ(window->lvl(), c.level);
        harness->Step(c.notYet);
        EXPECT_FALSE(Shown());
        if (c.tutorial) {
            TutorialManager::SetIsTutorial(false);
            TutorialManager::EndTutorials();
            EXPECT_TRUE(Shown()) << "at once when the tutorials end";
        } else {
            harness->Step(c.shownBy - c.notYet);
            EXPECT_TRUE(Shown());
        }
        ASSERT_TRUE(Settled("flag:get_user_box", requests));
        requests += c.profileRequests;
        EXPECT_EQ(server.RequestsTo("flag:get_user_box").size(), requests);
        window->OnBack();
        ASSERT_TRUE(StepUntil([&] { return !Shown() && !window->baseUI->isInTransition(); }));
    }
}

TEST_F(LevelUpOnTheFarm, ALevelWithoutRewardsOrNewThingsOpensEmptyAndCreditsNothing) {
    for (const int level : {4, 40}) {
        SCOPED_TRACE(level);
        ProfileManager::rewards.erase(level - 1);
        const int coins = ProfileManager::coins();
        window->lvl(level);
        EXPECT_TRUE(window->rewards.empty());
        for (const auto& slot : window->elements()) {
            EXPECT_FALSE(slot->item().has_value());
        }
        const std::vector<std::string> unlocked = MapObjectsManager::GetUnlocked(level);
        EXPECT_EQ(window->mainScrollRectNameIds, unlocked);
        EXPECT_EQ(window->mainScrollRect->activeSelf(), !unlocked.empty());
        const engine::Vector2 at = window->rewardPanelTransform->anchoredPosition();
        EXPECT_EQ(at.y, unlocked.empty() ? -140.0f : -7.0f);
        EXPECT_EQ(TextOf(window->closeButtonText), "Great!");
        int rows = 0;
        for (const auto& row : window->rows()) rows += row->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(rows, static_cast<int>(unlocked.size()));
        window->OnBack();
        EXPECT_EQ(ProfileManager::coins(), coins);
    }
    EXPECT_FALSE(MapObjectsManager::GetUnlocked(4).empty()) << "the world brings something at 4";
}

TEST_F(LevelUpOnTheFarm, ClosingAtTheFirstLevelsAlsoPaysTheLocalCopy) {
    ASSERT_TRUE(LocalServer::inited());
    struct Case {
        int level;
        bool localCopyPaid;
    };
    for (const Case& c : {Case{2, true}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        ProfileManager::rewards[c.level - 1] = {MainManager::Item("coins", 30), MainManager::Item("ruby", 1)};
        ProfileManager::SetLevel(c.level);
        window->lvl(c.level);
        const int coins = ProfileManager::coins();
        const int localCoins = LocalServer::player->coins;
        const int localRubies = LocalServer::player->ruby;
        window->OnBack();
        EXPECT_EQ(ProfileManager::coins(), coins + 30);
        EXPECT_EQ(LocalServer::player->coins, localCoins + (c.localCopyPaid ? 30 : 0));
        EXPECT_EQ(LocalServer::player->ruby, localRubies + (c.localCopyPaid ? 1 : 0));
    }
}

TEST(LevelUpRow, AShortRowIsCentredAndALongOneStartsAtTheLeft) {
    // Five columns, none held back: 1 to 4 rows centred, 5 and more from 50.
    const std::vector<std::pair<int, float>> up = {{0, 600}, {1, 500}, {2, 400}, {4, 200}, {5, 50}, {9, 50}};
    for (const auto& [rows, x] : up) {
        EXPECT_FLOAT_EQ(LevelUpUIBehaviour::RowPosition(rows), x) << rows;
    }
    const std::vector<std::pair<int, float>> info = {{1, 220}, {3, 44}, {4, -44}, {5, 0}, {7, 0}};
    for (const auto& [rows, x] : info) {
        EXPECT_FLOAT_EQ(LevelInfoUIBehaviour::RowPosition(rows), x) << rows;
    }
}

TEST_F(LevelUpOnTheFarm, TheHudsStarOpensTheLevelInformation) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->xpButton);
    ASSERT_TRUE(hud->xpButton->Press());
    BaseUIBehaviour* base = ui->levelInfoUI.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ui->currentShowingBaseUIName() == std::optional<std::string>(base->gameObject().name()); }));
    const LevelInfoUIBehaviour* info = base->gameObject().GetComponent<LevelInfoUIBehaviour>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(ProfileManager::xpLeft(), 1);
    EXPECT_EQ(TextOf(info->titleText), "1 XP to the next level");
    EXPECT_EQ(TextOf(info->descText), "Coming at level 4:");
    EXPECT_EQ(info->mainScrollRectNameIds, MapObjectsManager::GetUnlocked(4));
    int rows = 0;
    for (const auto& row : info->rows()) {
        if (!row->gameObject().activeSelf()) continue;
        EXPECT_EQ(row->state, LevelUpElementUIBehaviour::State::Info);
        EXPECT_EQ(row->itemCountElementUIBehaviour->item()->name_id, info->mainScrollRectNameIds[static_cast<std::size_t>(rows)]);
        EXPECT_EQ(row->itemCountElementUIBehaviour->item()->amount(), 1);
        ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(info->mainScrollRectNameIds.size()));
}

}  // namespace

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
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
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
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/quests/QuestsTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using queststests::kUid;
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
        const int planks = ProfileManager::ItemCount("material_plank");
        EarnTheLevel();
        EXPECT_EQ(server.PlayerHoldings(kUid).level, 4) << "the stand-in raised it";
        EXPECT_EQ(ProfileManager::level(), 4);
        EXPECT_EQ(window->lvl(), 4);
        EXPECT_TRUE(window->isNeedToBlock);
        ASSERT_EQ(window->rewards.size(), 3u);
        EXPECT_EQ(TextOf(window->lvlText), "4");
        // The slots show the level's rewards: coins, rubies and planks.
        ASSERT_EQ(window->elements().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(window->elements()[i]->item().has_value());
            EXPECT_EQ(window->elements()[i]->item()->name_id, window->rewards[i].name_id);
            EXPECT_EQ(window->elements()[i]->item()->amount(), window->rewards[i].amount());
        }
        EXPECT_EQ(window->rewards[2].name_id, "material_plank");
        int rewardCoins = 0;
        for (const auto& reward : window->rewards) rewardCoins += reward.name_id == "coins" ? reward.amount() : 0;
        EXPECT_EQ(rewardCoins, 100);
        // The stand-in paid them; the wallet holds them back until the close:
        // taken back from the arriving profile, or, with the client's own coin
        // counter, never taken from it.
        EXPECT_EQ(Held("coins"), coins + 100);
        EXPECT_EQ(ProfileManager::coins(), coins);
        EXPECT_EQ(ProfileManager::rubies(), rubies);
        // Planks go to the barn, which no profile carries: neither taken back
        // nor counted before the close, however many profiles arrive meanwhile.
        EXPECT_EQ(Held("material_plank"), planks + 3);
        EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks);
        EXPECT_EQ(ProfileManager::blockedRewardLevels,
                  newCoinsCounter ? std::vector<int>{4} : std::vector<int>{}) << "the level held back is recorded";

        ASSERT_TRUE(StepUntil([&] { return Shown(); }, 3 * kFramesPerSecond));
        EXPECT_EQ(window->waitShownLevel, 4);
        ASSERT_TRUE(window->closeButton->Press());
        EXPECT_EQ(ProfileManager::coins(), coins + 100);
        EXPECT_EQ(ProfileManager::rubies(), rubies + 2);
        EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 3);
        EXPECT_FALSE(window->isNeedToBlock);
        EXPECT_TRUE(window->rewards.empty());
        EXPECT_EQ(window->lastShownLevel, 4);
        // The back key of the closing window credits nothing more.
        window->OnBack();
        EXPECT_EQ(ProfileManager::coins(), coins + 100);
        harness->Step(kFramesPerSecond);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(ProfileManager::coins(), Held("coins")) << "the client and the stand-in agree";
        EXPECT_EQ(ProfileManager::ItemCount("material_plank"), Held("material_plank"));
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
        EXPECT_TRUE(testsupport::StubTutorial::Set(c.tutorial));
        LevelTo(c.level);
        EXPECT_EQ(window->lvl(), c.level);
        harness->Step(c.notYet);
        EXPECT_FALSE(Shown());
        if (c.tutorial) {
            testsupport::StubTutorial::EndRunning();
            TutorialManager::OnEndTutorial();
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
        EXPECT_EQ(window->mainScrollRect->gameObject().activeSelf(), !unlocked.empty());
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

// A level earned while another window of its queue is up: the level-up
// window waits behind it, and what the player picked on the HUD meanwhile
// is put down when the level-up window really comes up over the farm.
TEST_F(LevelUpOnTheFarm, AWindowThatWaitedInItsQueueEndsTheHudsSelectionWhenItComesUp) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    BaseUIBehaviour* info = ui->levelInfoUI.Get();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(hud->xpButton && hud->xpButton->Press());
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(info); }));
    EarnTheLevel();
    ASSERT_FALSE(HasFatalFailure());
    UIQueEntity* queue = ui->GetUIQue("default");
    ASSERT_NE(queue, nullptr);
    const auto waiting = [&] {
        for (const UIManager::Elem& elem : queue->openQue) {
            if (elem.name_id == window->gameObject().name()) return true;
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(waiting, 3 * kFramesPerSecond)) << "asked for behind the level information";
    EXPECT_FALSE(window->gameObject().activeSelf());
    hud->selectedNameId(std::string("agro_wheat"));
    ASSERT_EQ(hud->selectedNameId(), std::optional<std::string>("agro_wheat"));
    info->Hide();
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window->baseUI.Get()); }, 3 * kFramesPerSecond));
    EXPECT_EQ(hud->selectedNameId(), std::nullopt) << "the HUD heard the window come up";
    ASSERT_TRUE(window->closeButton->Press());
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

namespace {

// The x range a rectangle covers on the canvas.
std::pair<float, float> XRange(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
}

// A level bringing eight things or more (the world's brings 14): the list shows five rows at a time inside
// the window's panel, its mask cuts what is scrolled past, and it scrolls to
// the last thing. The level information list does the same, and stays put
// while its rows fit.
TEST_F(LevelUpOnTheFarm, EightNewThingsScrollInsideThePanel) {
    int level = 0;
    for (int l = 2; l <= 60 && level == 0; ++l) {
        if (MapObjectsManager::GetUnlocked(l).size() >= 8) level = l;
    }
    ASSERT_NE(level, 0) << "the world has a level bringing eight things";
    const std::vector<std::string> things = MapObjectsManager::GetUnlocked(level);
    window->lvl(level);
    ASSERT_TRUE(UIManager::Singleton()->Show(window->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return Shown() && !window->baseUI->isInTransition(); }, 3 * kFramesPerSecond));
    ScrollRectUIBehaviour* list = window->mainScrollRect.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->gameObject().GetComponent<engine::RectMask2D>(), nullptr) << "the view cuts its rows";
    const auto view = XRange(*engine::RectTransform::Of(list->gameObject()));
    const auto panel = XRange(*engine::RectTransform::Of(*list->gameObject().parent()));
    EXPECT_GE(view.first, panel.first);
    EXPECT_LE(view.second, panel.second);
    const auto inView = [&] {
        std::vector<std::string> shown;
        for (LevelUpElementUIBehaviour* row : window->rows()) {
            if (!row->gameObject().activeInHierarchy()) continue;
            const auto x = XRange(*engine::RectTransform::Of(row->gameObject()));
            if (x.second <= view.first || x.first >= view.second) continue;  // wholly cut
            if (x.first >= view.first - 0.5f && x.second <= view.second + 0.5f) {
                shown.push_back(row->itemCountElementUIBehaviour->item()->name_id);
            }
        }
        return shown;
    };
    EXPECT_EQ(list->realElementsCount(), static_cast<int>(things.size()));
    EXPECT_EQ(inView(), std::vector<std::string>(things.begin(), things.begin() + 5)) << "five from the left edge";
    list->MoveToElement(static_cast<int>(things.size()) - 1, true);
    ASSERT_TRUE(StepUntil([&] { return list->isIdle(); }));
    const std::vector<std::string> end = inView();
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back(), things.back()) << "scrolled to the last thing";
    window->OnBack();
    ASSERT_TRUE(StepUntil([&] { return !Shown() && !window->baseUI->isInTransition(); }));

    // The level information window: eight rows scroll, four do not.
    UIManager* ui = UIManager::Singleton();
    LevelInfoUIBehaviour* info = ui->levelInfoUI->gameObject().GetComponent<LevelInfoUIBehaviour>();
    ASSERT_NE(info, nullptr);
    for (const int rows : {8, 4}) {
        SCOPED_TRACE(rows);
        int at = 0;
        for (int l = 2; l <= 60 && at == 0; ++l) {
            const std::size_t n = MapObjectsManager::GetUnlocked(l).size();
            if (rows == 8 ? n >= 8 : (n >= 1 && n < 5)) at = l;
        }
        ASSERT_NE(at, 0);
        ProfileManager::SetLevel(at - 1);
        ASSERT_TRUE(ui->Show(ui->levelInfoUI->gameObject().name()));
        ASSERT_TRUE(StepUntil([&] { return ui->levelInfoUI->isActive() && !ui->levelInfoUI->isInTransition(); }));
        const int count = static_cast<int>(info->mainScrollRectNameIds.size());
        ASSERT_EQ(info->mainScrollRect->realElementsCount(), count);
        EXPECT_EQ(info->mainScrollRect->sensitivity.x, count >= LevelInfoUIBehaviour::kColumns ? 1.0f : 0.0f);
        ASSERT_NE(info->mainScrollRect->gameObject().GetComponent<engine::RectMask2D>(), nullptr);
        const auto infoView = XRange(*engine::RectTransform::Of(info->mainScrollRect->gameObject()));
        int inside = 0;
        for (LevelUpElementUIBehaviour* row : info->rows()) {
            if (!row->gameObject().activeInHierarchy()) continue;
            const auto x = XRange(*engine::RectTransform::Of(row->gameObject()));
            if (x.first >= infoView.first - 0.5f && x.second <= infoView.second + 0.5f) ++inside;
        }
        EXPECT_EQ(inside, std::min(count, LevelInfoUIBehaviour::kColumns));
        ui->levelInfoUI->Hide();
        ASSERT_TRUE(StepUntil([&] { return !ui->levelInfoUI->isActive(); }));
    }
}

// The first-run tutorial queued: the level-up fills the window and leaves
// the opening to that tutorial, which asks for it while it runs and gets it
// after the delay without waiting for its end. Asked for during another
// tutorial, it waits for the tutorials' end.
TEST_F(LevelUpOnTheFarm, TheFirstRunTutorialOpensTheWindowItselfWhileItRuns) {
    TutorialManager::SetIsMainTutorialInQue(true);
    LevelTo(5);
    EXPECT_EQ(window->lvl(), 5);
    EXPECT_TRUE(window->isNeedToBlock) << "filled at the level-up";
    harness->Step(2 * kFramesPerSecond);
    TutorialManager::OnEndTutorial();
    harness->Step(kFramesPerSecond);
    EXPECT_FALSE(Shown()) << "left to the first-run tutorial";

    TutorialManager::SetIsMainTutorialInQue(false);
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
    window->ShowUI();
    harness->Step(22);
    EXPECT_FALSE(Shown());
    harness->Step(2);
    EXPECT_TRUE(Shown()) << "while the first-run tutorial still runs";
    window->OnBack();
    ASSERT_TRUE(StepUntil([&] { return !Shown() && !window->baseUI->isInTransition(); }));

    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MineTutorial));
    window->ShowUI();
    harness->Step(2 * kFramesPerSecond);
    EXPECT_FALSE(Shown()) << "another tutorial is waited for";
    testsupport::StubTutorial::EndRunning();
    TutorialManager::OnEndTutorial();
    EXPECT_TRUE(Shown());
}

// The shop's badges count what a level brings to its tabs from level 3 on;
// level 2 leaves them alone though it brings shop things too.
TEST_F(LevelUpOnTheFarm, ShopBadgesCountWhatALevelBringsFromLevel3) {
    const auto badges = [] {
        const auto d = ShopUIBehaviour::Data::FromJson(engine::StoredSettings::GetString(ShopUIBehaviour::Data::KEY));
        return d.crops + d.trees + d.animals + d.productions + d.decorationsAnimals + d.rareAnimals;
    };
    ASSERT_FALSE(StoreManager::GetShopUnlocked(2).empty()) << "the world's level 2 brings shop things";
    int withThings = 0;
    for (int l = 3; l <= 60 && withThings == 0; ++l) {
        if (!StoreManager::GetShopUnlocked(l).empty()) withThings = l;
    }
    ASSERT_NE(withThings, 0);
    const int before = badges();
    window->lvl(2);
    EXPECT_EQ(badges(), before);
    window->lvl(withThings);
    EXPECT_GT(badges(), before) << "level " << withThings;
}

}  // namespace

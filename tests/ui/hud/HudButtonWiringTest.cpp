// The HUD's feature buttons on the farm the client opens against the stand-in:
// each tap reaches the feature the button belongs to, the shop button's
// tutorial branch asks the planting hint first, and the HUD's start sets up
// its icons, the avatar button and the visited player's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

class HudButtonWiring : public testsupport::OpenFarmFixture {
public:
    HudButtonWiring() : OpenFarmFixture("hud-button-wiring") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        map = MapObjectsManager::Singleton();
        ASSERT_NE(map, nullptr);
        harness->StepSeconds(1.0);
    }

    void TearDown() override {
        testsupport::StubTutorial::EndRunning();
        OpenFarmFixture::TearDown();
    }

    // The tap as the button raises it.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Emit();
        harness->Step(3);
    }

    // A feature's building standing on the farm, registered where its feature puts it.
    template <typename T>
    T* Stand(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // The chat's history kept back, so its window cannot open within the
    // tap's frames however slow they run.
    void HoldChatHistory() { server.Script("Coop/chat_get", {.hold = true}); }

    static engine::Button* TapOf(const engine::Ref<BaseEventIconUIBehaviour>& icon) {
        return icon ? icon->button.Get() : nullptr;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    MapObjectsManager* map = nullptr;
};

struct ButtonRow {
    const char* name;
    std::function<engine::Button*(HudButtonWiring&)> button;
    // What the farm holds for the tap to have something to answer; may be empty.
    std::function<void(HudButtonWiring&)> setUp;
    // The feature the tap reaches, or "" when it reaches none.
    const char* reached;
    // The client's window the tap opens, or "" when it opens none.
    const char* opens = "";
    friend void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.name; }
};

class HudButtonTaps : public HudButtonWiring, public ::testing::WithParamInterface<ButtonRow> {};

// Every feature the rows name, so a row that reaches none can tell it reached none.
const std::vector<std::string>& FeatureLabels() {
    static const std::vector<std::string> labels{
        "CoopChatUIBehaviour::Show",
    };
    return labels;
}

TEST_P(HudButtonTaps, ATapReachesTheButtonsFeatureOnce) {
    const ButtonRow& row = GetParam();
    if (row.setUp) {
        row.setUp(*this);
    }
    std::vector<std::size_t> before;
    for (const std::string& label : FeatureLabels()) {
        before.push_back(NotInClient::Count(label));
    }
    const std::string showingBefore = ui->currentShowingBaseUIName().value_or("");
    Press(row.button(*this));
    ASSERT_FALSE(HasFatalFailure());
    for (std::size_t i = 0; i < FeatureLabels().size(); ++i) {
        const std::string& label = FeatureLabels()[i];
        const std::size_t expected = before[i] + (label == row.reached ? 1 : 0);
        EXPECT_EQ(NotInClient::Count(label), expected) << label;
    }
    if (*row.opens == '\0') {
        EXPECT_EQ(ui->currentShowingBaseUIName().value_or(""), showingBefore) << "no window of the client opens for it";
    } else {
        EXPECT_TRUE(StepUntil([&] { return ui->currentShowingBaseUIName().value_or("") == row.opens; }, 300));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudButtonTaps,
    ::testing::Values(
        // The chat is built: the tap asks for the history, and the window opens once it comes.
        ButtonRow{"CoopChat", [](HudButtonWiring& t) { return t.hud->coopChatButton.Get(); },
                  [](HudButtonWiring& t) { t.HoldChatHistory(); }, ""},
        // Built now: without a running story the tap opens the story list.
        ButtonRow{"Storybook", [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->storybookButton); }, {},
                  "", "default_storybook_list"},
        ButtonRow{"IslandTreasureWithNoIsland",
                  [](HudButtonWiring& t) { return t.hud->islandTreasureCollectionButton.Get(); }, {}, ""},
        ButtonRow{"SeasonEvent1",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->seasonEventType1Button); },
                  [](HudButtonWiring& t) {
                      t.map->seasonEventType1 = t.Stand<OutmapSeasonEventType1Behaviour>("season_event_1");
                  },
                  // Built now: a building without its event answers the tap with nothing.
                  ""},
        ButtonRow{"SeasonEvent1WithoutItsBuilding",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->seasonEventType1Button); },
                  // The farm's own building taken out of the registry.
                  [](HudButtonWiring& t) { t.map->seasonEventType1.Reset(); }, ""},
        ButtonRow{"SeasonEvent2",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->seasonEventType2Button); },
                  [](HudButtonWiring& t) {
                      t.map->seasonEventType2 = t.Stand<OutmapSeasonEventType2Behaviour>("season_event_2");
                  },
                  // Built now: a building without its event answers the tap with nothing.
                  ""},
        ButtonRow{"BalloonSeller",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->balloonSellerEventButton); },
                  // The seller on the farm answers the tap with its event window.
                  {}, "", "default_balloon_seller_task_event"},
        ButtonRow{"Postman", [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->postmanEventButton); },
                  {}, "", "default_postman_competition"},
        // Built now: without an offer announced the tap opens nothing.
        ButtonRow{"OfferWithTimer",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->offerWithTimerButton); }, {}, ""},
        // Built now: the animal book opens once the island's objects stand, not before.
        ButtonRow{"SanctuaryCollectionsBeforeTheIsland",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->sanctuaryCollectionsButton); }, {},
                  ""},
        ButtonRow{"SanctuaryCollections",
                  [](HudButtonWiring& t) { return HudButtonWiring::TapOf(t.hud->sanctuaryCollectionsButton); },
                  [](HudButtonWiring&) {
                      SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
                      ASSERT_NE(island, nullptr) << "the farm scene's island";
                      island->isMapObjectsPlaced = true;
                  },
                  "", "default_sanctuary_collection"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the shop button ------------------------------------------------------------------------------

struct ShopRow {
    const char* name;
    bool tutorial;
    // During a tutorial the planting hint comes first.
    bool showsThePlantingHint;
    friend void PrintTo(const ShopRow& row, std::ostream* os) { *os << row.name; }
};

class HudShopButton : public HudButtonWiring, public ::testing::WithParamInterface<ShopRow> {};

TEST_P(HudShopButton, OpensTheShopOrDuringATutorialThePlantingHintFirst) {
    const ShopRow& row = GetParam();
    EXPECT_TRUE(testsupport::StubTutorial::Set(row.tutorial));
    Press(hud->shopButton.Get());
    ASSERT_FALSE(HasFatalFailure());
    const engine::Ref<BaseUIBehaviour>& opened = row.showsThePlantingHint ? ui->tutorialShowUI : ui->shopUI;
    ASSERT_TRUE(opened);
    ASSERT_TRUE(StepUntil([&] { return ui->currentShowingBaseUIName() == opened->gameObject().name(); }, 300))
        << "showing " << ui->currentShowingBaseUIName().value_or("nothing");
    testsupport::StubTutorial::Set(false);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudShopButton,
                         ::testing::Values(ShopRow{"OnTheFarm", false, false},
                                           ShopRow{"DuringATutorial", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the start ------------------------------------------------------------------------------------

TEST_F(HudButtonWiring, TheStartSetsUpItsIconsAndTheCardInOrder) {
    // The icons the HUD owns have collected what their fades change.
    for (const auto* icon : {&hud->seasonEventType1Button, &hud->seasonEventType2Button, &hud->seasonEventType3Button,
                             &hud->balloonSellerEventButton, &hud->postmanEventButton, &hud->offerWithTimerButton}) {
        ASSERT_TRUE(*icon);
        EXPECT_FALSE((*icon)->m_CanvasRenderers.empty()) << (*icon)->gameObject().name();
    }
    ASSERT_TRUE(hud->userAvatarButton);
    EXPECT_FALSE(hud->userAvatarButton->m_CanvasRenderers.empty());
    // The offer pack's icon found its parts: the button, the time, the clip's player and the light.
    ASSERT_TRUE(hud->offerPackIcon);
    EXPECT_TRUE(hud->offerPackIcon->button && hud->offerPackIcon->timeText && hud->offerPackIcon->attentionAnimation &&
                hud->offerPackIcon->attentionLight);
    const std::vector<std::string>& labels = NotInClient::Labels();
    const auto at = [&labels](const char* label) {
        return std::find(labels.begin(), labels.end(), label) - labels.begin();
    };
    EXPECT_EQ(at("AvatarChangeIconUIBehaviour::Initialize"), static_cast<std::ptrdiff_t>(labels.size()))
        << "the avatar icon is built";
    // The visited player's card has bound its parts, its co-op button hidden.
    ASSERT_TRUE(hud->playerUI);
    const PlayerUIBehaviour* card = hud->playerUI->GetComponent<PlayerUIBehaviour>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->icon && card->nameText && card->lvlText && card->mark && card->m_MainRectTransform);
    ASSERT_TRUE(card->inviteToCoopButton);
    EXPECT_FALSE(card->inviteToCoopButton->gameObject().activeSelf());
}

}  // namespace

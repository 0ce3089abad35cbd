// Which HUD elements show: every hide type a window can ask for against
// every element, the modes, the main tutorial's switches, the co-op refuse
// rule and the quests button's clips.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/TimeManager.h"
#include "tests/ui/hud/HudFixture.h"
#include "tests/support/CoopMembership.h"

namespace hudtest {
namespace {

// The hide types a window can ask for, in the columns' order.
constexpr std::array<Type, 8> kTypes = {Type::None,       Type::DefaultWindow, Type::Right, Type::Production,
                                        Type::QuestsList, Type::Quest,         Type::Tutorial, Type::Shop};

// Farm leaves the fixture as it was set up; the other values are reached through Enter.
enum class Mode { Farm, Island, Sanctuary, Friend, Coop };

// One element and its expected visibility, one character per entry of kTypes. In "11101111" only
// index 3 is '0', so the element hides under Production alone. The test indexes the string without
// a length check, so a new hide type needs a new character in each row.
struct HideRow {
    const char* element;
    Mode mode;
    // '1' where the element shows under the hide type of that column.
    const char* shows;
};

class EveryHideType : public HudFixture, public ::testing::WithParamInterface<HideRow> {
protected:
    // The two visits only write a field on root, so the caller has to refresh the HUD afterwards
    // for them to take effect.
    void Enter(Mode mode) {
        switch (mode) {
            case Mode::Farm: break;
            case Mode::Island: hud->UpdateHUDIsland(true); break;
            case Mode::Sanctuary: hud->UpdateHUDSanctuary(true); break;
            case Mode::Friend: root->visiting = MainManager::Visiting::Friend; break;
            case Mode::Coop: root->visiting = MainManager::Visiting::Coop; break;
        }
    }
};

// Opens and closes a window of each type in turn on one fixture, so a type that left something
// behind would also spoil the columns after it.
TEST_P(EveryHideType, ShowsUnderTheTypesOfItsListAndAgainAtNone) {
    const HideRow& row = GetParam();
    EveryFeatureReady();
    // The bank's offer yields to a pack: without one it follows its own list.
    Enter(row.mode);
    hud->UpdateButtonsVisibility();
    for (std::size_t column = 0; column < kTypes.size(); ++column) {
        const Type type = kTypes[column];
        ShowWindowOfType(type);
        EXPECT_EQ(Shown(row.element), row.shows[column] == '1')
            << row.element << " under hide type " << static_cast<int>(type);
        HideWindow();
        // The HUD must fall back to None by itself once the window is gone, not keep the last type
        // asked for.
        EXPECT_EQ(hud->buttonsHideType(), Type::None);
        // Column 0 is None, so it also gives the state after closing. For "00000001" the element
        // starts hidden, appears under Shop and must hide again.
        EXPECT_EQ(Shown(row.element), row.shows[0] == '1') << row.element << " after the window closed";
    }
}

//                                                              None Def Right Prod QList Quest Tut Shop
INSTANTIATE_TEST_SUITE_P(
    Hud, EveryHideType,
    ::testing::Values(HideRow{"xpCountUI", Mode::Farm, "11001110"}, HideRow{"settingsButton", Mode::Farm, "11001110"},
                      HideRow{"newsButton", Mode::Farm, "11001110"}, HideRow{"userAvatarButton", Mode::Farm, "11001110"},
                      HideRow{"xpOffsetedCountUI", Mode::Farm, "00000001"},
                      HideRow{"coinsCountUI", Mode::Farm, "11101111"}, HideRow{"rubiesCountUI", Mode::Farm, "11111111"},
                      HideRow{"tokenCountUI", Mode::Farm, "11100011"},
                      HideRow{"pineconeCountUI", Mode::Sanctuary, "11000010"},
                      HideRow{"bankOfferIconUI", Mode::Farm, "11100011"},
                      HideRow{"questsButton", Mode::Farm, "11111101"}, HideRow{"storybookButton", Mode::Farm, "11111101"},
                      HideRow{"seasonEventType3Button", Mode::Farm, "11111101"},
                      HideRow{"balloonSellerEventButton", Mode::Farm, "11111101"},
                      HideRow{"postmanEventButton", Mode::Farm, "11111101"},
                      HideRow{"socialButton", Mode::Farm, "10000000"}, HideRow{"shopButton", Mode::Farm, "10000000"},
                      HideRow{"coopEventRefuseButton", Mode::Farm, "10000000"},
                      HideRow{"adventureButton", Mode::Farm, "10000000"}, HideRow{"homeButton", Mode::Friend, "10000000"},
                      HideRow{"visitEnergyPanel", Mode::Coop, "10000000"}, HideRow{"playerUI", Mode::Friend, "11111111"},
                      HideRow{"islandTreasureCollectionButton", Mode::Island, "11111111"},
                      HideRow{"homeButtonAtIsland", Mode::Island, "11111111"},
                      HideRow{"homeButtonAtSanctuary", Mode::Sanctuary, "11111111"},
                      HideRow{"sanctuaryOrdersButton", Mode::Sanctuary, "11111111"},
                      HideRow{"sanctuaryCollectionsButton", Mode::Sanctuary, "11111111"}),
    [](const auto& info) { return std::string(info.param.element); });

// The two icons exclude each other. The test goes both ways: a pack on offer hides the bank's
// offer, and collecting the pack's bonus brings it back.
TEST_F(HudFixture, AnOfferPackTakesTheBankOffersPlace) {
    EveryFeatureReady();
    auto pack = std::make_shared<OfferWithTimerManager::PackData>();
    // Due and holding its bonus: on offer until the bonus is collected.
    pack->startShowTime = TimeManager::time() - 10;
    // The icon refers to the same pack object as the test, so setting isBonusCollected further
    // down needs no second assignment.
    hud->offerPackIcon->offerPackData = pack;
    hud->UpdateButtonsVisibility();
    EXPECT_TRUE(Shown("offerPackIcon"));
    EXPECT_FALSE(Shown("bankOfferIconUI"));
    pack->isBonusCollected = true;
    // Refreshing the top panel alone has to be enough to swap the icons; the full button update is
    // not called again.
    hud->UpdateExtraTopPanelVisibility();
    EXPECT_FALSE(Shown("offerPackIcon"));
    EXPECT_TRUE(Shown("bankOfferIconUI"));
}

// --- modes --------------------------------------------------------------------------------

struct ModeRow {
    const char* element;
    // Shown on the own farm, at a trade island, in the sanctuary, on a
    // friend's farm, on a co-op mate's farm.
    const char* shows;
};

class EveryMode : public HudFixture, public ::testing::WithParamInterface<ModeRow> {};

// Runs the five modes in a row on one fixture. The index ties together the mode's function, its
// name in the message and the character in the row: "10011" shows on the farm, at a friend's and
// at a co-op mate's, but not at the island or in the sanctuary.
TEST_P(EveryMode, ShowsInTheModesItBelongsTo) {
    const ModeRow& row = GetParam();
    EveryFeatureReady();
    // Lambdas without captures convert to plain function pointers, which is why the fixture comes
    // in as an argument.
    const std::array<void (*)(HudFixture&), 5> modes = {
        [](HudFixture&) {},
        [](HudFixture& f) { f.hud->UpdateHUDIsland(true); },
        [](HudFixture& f) { f.hud->UpdateHUDSanctuary(true); },
        [](HudFixture& f) { f.root->visiting = MainManager::Visiting::Friend; },
        [](HudFixture& f) { f.root->visiting = MainManager::Visiting::Coop; },
    };
    const char* names[] = {"farm", "island", "sanctuary", "friend", "co-op mate"};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        modes[i](*this);
        hud->UpdateButtonsVisibility();
        EXPECT_EQ(Shown(row.element), row.shows[i] == '1') << row.element << " in " << names[i];
        // Back to the own farm.
        hud->m_IslandHudActive = hud->m_SanctuaryHudActive = false;
        // Each mode is undone here so that the next pass does not start with two modes set. No
        // refresh is needed, since the next pass calls one after entering its own mode.
        root->visiting = MainManager::Visiting::None;
    }
}

//                                                  farm island sanct friend coop
INSTANTIATE_TEST_SUITE_P(
    Hud, EveryMode,
    ::testing::Values(ModeRow{"xpCountUI", "11111"}, ModeRow{"rubiesCountUI", "11111"}, ModeRow{"coinsCountUI", "11111"},
                      ModeRow{"tokenCountUI", "10000"}, ModeRow{"pineconeCountUI", "00100"},
                      ModeRow{"bankOfferIconUI", "10000"}, ModeRow{"questsButton", "10011"},
                      ModeRow{"storybookButton", "10011"}, ModeRow{"seasonEventType3Button", "10000"},
                      ModeRow{"balloonSellerEventButton", "10011"}, ModeRow{"socialButton", "10011"},
                      ModeRow{"shopButton", "10000"}, ModeRow{"coopEventRefuseButton", "10011"},
                      ModeRow{"adventureButton", "10000"}, ModeRow{"homeButton", "00011"},
                      ModeRow{"playerUI", "00011"}, ModeRow{"visitEnergyPanel", "00001"},
                      ModeRow{"islandTreasureCollectionButton", "01000"}, ModeRow{"homeButtonAtIsland", "01000"},
                      ModeRow{"homeButtonAtSanctuary", "00100"}, ModeRow{"sanctuaryOrdersButton", "00100"}),
    [](const auto& info) { return std::string(info.param.element); });

// --- the main tutorial's switches ------------------------------------------------------------

struct TutorialRow {
    const char* element;
    // A pointer to member lets one test body flip whichever HUD switch the row names.
    bool HudUIBehaviour::*tutorialSwitch;
    // Hide type of the window that stays open during both checks. It tells elements that obey the
    // switch alone from those that also need their type.
    Type type;
    // Shown with the switch off, and on, while the main tutorial runs.
    bool off;
    // False here means the switch is not enough under this hide type.
    bool on;
};

class MainTutorialSwitch : public HudFixture, public ::testing::WithParamInterface<TutorialRow> {};

// The test never clears the switch, so the first check relies on it being off after the set-up.
// Only the switch changes between the two checks.
TEST_P(MainTutorialSwitch, DecidesItsElementWhileTheMainTutorialRuns) {
    const TutorialRow& row = GetParam();
    EveryFeatureReady();
    MainTutorialRuns();
    ShowWindowOfType(row.type);
    EXPECT_EQ(Shown(row.element), row.off) << "switch off";
    hud->*row.tutorialSwitch = true;
    // The switch is a plain field, so the element follows it only after this refresh.
    hud->UpdateButtonsVisibility();
    EXPECT_EQ(Shown(row.element), row.on) << "switch on";
}

// These rows read against the hide type table above. There the shop button is hidden under Quest
// and the quests button under Tutorial, yet the switch shows both. The social button under Quest
// and the coins under Production are hidden there too, and stay hidden with the switch on.
INSTANTIATE_TEST_SUITE_P(
    Hud, MainTutorialSwitch,
    ::testing::Values(
        // The shop and quests buttons follow the switch whatever else holds.
        TutorialRow{"shopButton", &HudUIBehaviour::isShopButtonActiveMainTutorial, Type::Quest, false, true},
        TutorialRow{"questsButton", &HudUIBehaviour::isQuestButtonActiveMainTutorial, Type::Tutorial, false, true},
        // The social button and the coins still need their hide type.
        TutorialRow{"socialButton", &HudUIBehaviour::isSocialButtonActiveMainTutorial, Type::None, false, true},
        TutorialRow{"socialButton", &HudUIBehaviour::isSocialButtonActiveMainTutorial, Type::Quest, false, false},
        TutorialRow{"coinsCountUI", &HudUIBehaviour::isCoinsButtonActiveMainTutorial, Type::Tutorial, false, true},
        TutorialRow{"coinsCountUI", &HudUIBehaviour::isCoinsButtonActiveMainTutorial, Type::Production, false, false}),
    [](const auto& info) {
        // The type is part of the name because the social button and the coins appear twice, and
        // gtest needs each name in a suite to be unique.
        return std::string(info.param.element) + "_" + std::to_string(static_cast<int>(info.param.type));
    });

// Outside the main tutorial the switch has no say: it is on throughout, and the button still
// follows the quest count, hidden at 0 and shown at 2.
TEST_F(HudFixture, WithoutTheMainTutorialTheQuestsButtonNeedsAQuest) {
    EveryFeatureReady();
    QuestsManager::activeAndWithBonusAndQueueQuestCount = 0;
    hud->isQuestButtonActiveMainTutorial = true;
    hud->UpdateButtonsVisibility();
    EXPECT_FALSE(Shown("questsButton"));
    QuestsManager::activeAndWithBonusAndQueueQuestCount = 2;
    hud->UpdateQuestButton();
    EXPECT_TRUE(Shown("questsButton"));
}

// --- the co-op event refuse button -----------------------------------------------------------

struct RefuseRow {
    // Becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    double A;  // accepted
    double R;  // refused
    int D;     // declined
    float I;   // remembered interval
    double C;  // last tap on the button
    bool shown;
};

class CoopRefuse : public HudFixture, public ::testing::WithParamInterface<RefuseRow> {};

// EveryFeatureReady comes first to meet the other conditions, then the row's times are put in, so
// the outcome depends on those times alone.
TEST_P(CoopRefuse, ShowsOnlyForADeclineAfterTheLastAcceptOrRefusal) {
    const RefuseRow& row = GetParam();
    EveryFeatureReady();
    DeclinedCoopEvent(row.A, row.R, row.D, row.I, row.C);
    hud->UpdateCoopEventRefuseButton();
    EXPECT_EQ(Shown("coopEventRefuseButton"), row.shown);
}

// A decline at 200 shows the button after an accept at 100, but not after one at 300. With no
// accept, the decline comes 150 after the refusal at 50: a remembered interval of 100 is over,
// while one of exactly 150 still hides the button. A tap at 250 hides it; a tap at 150 is older
// than the decline and does not.
INSTANTIATE_TEST_SUITE_P(Hud, CoopRefuse,
                         ::testing::Values(RefuseRow{"RefusedAcceptedDeclined", 100, 50, 200, 0, 0, true},
                                           RefuseRow{"AcceptedBeforeRefusal", 40, 50, 200, 0, 0, false},
                                           RefuseRow{"DeclinedBeforeAccept", 300, 50, 200, 0, 0, false},
                                           RefuseRow{"NeverAcceptedIntervalOver", 0, 50, 200, 100, 0, true},
                                           RefuseRow{"NeverAcceptedIntervalRunning", 0, 50, 200, 150, 0, false},
                                           RefuseRow{"TappedAfterDecline", 100, 50, 200, 0, 250, false},
                                           RefuseRow{"TappedBeforeDecline", 100, 50, 200, 0, 150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFixture, CoopRefuseButtonHidesAfterItsTapUntilTheNextDecline) {
    EveryFeatureReady();
    const int declined = static_cast<int>(TimeManager::currentTime()) - 10;
    // Counted back from now, the decline is about 10 seconds old, the accept 15, the refusal 18
    // and the last tap 30. The decline is therefore the newest event and the button starts out
    // shown.
    DeclinedCoopEvent(declined - 5, declined - 8, declined, 0, declined - 20);
    hud->UpdateButtonsVisibility();
    ASSERT_TRUE(Shown("coopEventRefuseButton"));
    // Runs the click's listeners directly. They must both record the time of the tap and hide the
    // button, as the test calls no update before checking.
    hud->coopEventRefuseButton->onClick().Emit();
    EXPECT_DOUBLE_EQ(MainManager::myUserInfo->coop_event_refuse_button_click_ts, TimeManager::currentTime());
    EXPECT_FALSE(Shown("coopEventRefuseButton"));
    // A later decline shows it again.
    CoopHouseBehaviour::data->CurrentCoopUser()->participation->declineByUserTime =
        static_cast<int>(TimeManager::currentTime()) + 10;
    // The new decline lies 10 seconds ahead of the tap's time and so counts as later. It was
    // written straight into the data, so the button needs this update to notice it.
    hud->UpdateCoopEventRefuseButton();
    EXPECT_TRUE(Shown("coopEventRefuseButton"));
}

// Each entry breaks one condition while the others hold, so each is shown to hide the button on
// its own.
TEST_F(HudFixture, CoopRefuseButtonWaitsForEveryCondition) {
    const std::vector<std::pair<const char*, void (*)(HudFixture&)>> breaks = {
        {"a tutorial runs", [](HudFixture&) { EXPECT_TRUE(testsupport::StubTutorial::Run()); }},
        {"no co-op", [](HudFixture&) { coop_test::Leave(); }},
        {"not declined", [](HudFixture&) { CoopHouseBehaviour::data->CurrentCoopUser()->participation->declineByUser = false; }},
        {"the event is active",
         [](HudFixture&) { coop_event_test::SetPhase(coop_event_test::Phase::Active); }},
        {"no event configuration", [](HudFixture&) { CoopEventBehaviour::m_Info = nullptr; }},
        {"at an island", [](HudFixture& f) { f.hud->m_IslandHudActive = true; }},
    };
    for (const auto& [name, apply] : breaks) {
        // Restores what the previous entry broke, such as the co-op membership, the event phase or
        // the event configuration. The running tutorial and the island flag are put back
        // separately below.
        EveryFeatureReady();
        testsupport::StubTutorial::EndRunning();
        hud->m_IslandHudActive = false;
        hud->UpdateCoopEventRefuseButton();
        // Without this check, a button still hidden from the previous entry would let the next one
        // pass for the wrong reason.
        ASSERT_TRUE(Shown("coopEventRefuseButton"));
        apply(*this);
        hud->UpdateCoopEventRefuseButton();
        EXPECT_FALSE(Shown("coopEventRefuseButton")) << name;
    }
}

// --- the quests button's clips ---------------------------------------------------------------

TEST_F(HudFixture, QuestButtonClipsNeverCutTheTaskClipAndStraightenAfterTheIdleOne) {
    engine::Animation& clips = *hud->completeTaskAnimation;
    engine::Transform& button = *engine::Transform::Of(hud->questsButton->gameObject());

    hud->StartQuestButtonAnimation(HudUIBehaviour::COMPLETE_TASK_ANIM);
    EXPECT_TRUE(clips.IsPlaying(HudUIBehaviour::COMPLETE_TASK_ANIM));
    // The idle clip waits for the task clip.
    hud->StartQuestButtonAnimation(HudUIBehaviour::SLEEP_USER_ANIM);
    EXPECT_TRUE(clips.IsPlaying(HudUIBehaviour::COMPLETE_TASK_ANIM));
    // A start that was turned down must not be recorded as the last clip played either.
    EXPECT_EQ(hud->lastPlayedQuestButtonAnimationName, HudUIBehaviour::COMPLETE_TASK_ANIM);

    harness->Step(64);  // the task clip is over
    // The same call as before is accepted now, because the task clip no longer plays.
    hud->StartQuestButtonAnimation(HudUIBehaviour::SLEEP_USER_ANIM);
    EXPECT_TRUE(clips.IsPlaying(HudUIBehaviour::SLEEP_USER_ANIM));
    // Set by hand to stand for the tilt an interrupted idle clip leaves on the button.
    button.SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, 12.0f});  // mid-wobble
    // The rule is one-sided: the task clip may cut the idle clip short, though not the other way
    // round.
    hud->StartQuestButtonAnimation(HudUIBehaviour::COMPLETE_TASK_ANIM);
    EXPECT_TRUE(clips.IsPlaying(HudUIBehaviour::COMPLETE_TASK_ANIM));
    // No frame has been stepped since the tilt was set, so starting the task clip must itself turn
    // the 12 degrees back to 0.
    EXPECT_FLOAT_EQ(button.localEulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace hudtest

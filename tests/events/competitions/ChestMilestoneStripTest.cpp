// The chest milestone strip in the event windows that carry it, on the farm
// the client opens against the stand-in: the chests open one after another
// while the prizes fly out, the shuffle follows the template's steps (or
// none), one tap shuffles once, the pick shows the server's prize whichever
// chest it is, credits it once and sends one "*/milestone_reward", the
// prize rests at least a second in the middle, flies to the HUD, and a
// milestone that is opened, refused by the server or never answered pays
// nothing more and leaves no window locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionData.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using competitions_test::kUid;
using competitions_test::Shows;
using competitions_test::Window;

// The harness's frame.
constexpr double kFrame = 1.0 / 32.0;

// A window carrying the strip: how to reach its strip, its record and its
// tabs, and what its request is called.
struct Owner {
    const char* name;
    const char* window;
    const char* route;
    // The request's "event", empty for none.
    const char* event;
    const char* pointsItem;
    // The default world's milestone steps.
    std::vector<int> steps;
    std::function<ChestMilestoneStrip*()> strip;
    std::function<std::shared_ptr<CompetitionData>()> record;
    std::function<std::vector<std::shared_ptr<CompetitionChestMilestoneData>>()> milestones;
    std::function<std::shared_ptr<CompetitionChestMilestoneData>()> milestone;
    std::function<bool()> leaderboardShown;
    std::function<void()> selectFirstTab;
};

template <typename Shell>
auto* BodyOf() {
    Shell* shell = Shell::Current();
    return shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
}

template <typename Shell>
bool LeaderboardShown() {
    auto* body = BodyOf<Shell>();
    return body != nullptr && body->panelLeaderboard && body->panelLeaderboard->activeInHierarchy();
}

template <typename Shell>
ChestMilestoneStrip* StripOf() {
    auto* body = BodyOf<Shell>();
    return body != nullptr ? body->chestStrip.Get() : nullptr;
}

Owner Postman() {
    using Shell = PostmanCompetitionUIBehaviour;
    return {"postman",
            competitions_test::kPostmanWindow,
            "Competitionevents/milestone_reward",
            "archi",
            CompetitionData::POSTMAN_POINT,
            {20, 40, 60, 90},
            &StripOf<Shell>,
            []() -> std::shared_ptr<CompetitionData> { return PostmanBehaviour::m_CompetitionData; },
            [] { return PostmanBehaviour::m_CompetitionData->archiMilestoneRewardList; },
            [] { return PostmanBehaviour::m_CompetitionData->GetCurrentChestMilestone(); },
            &LeaderboardShown<Shell>,
            [] { BodyOf<Shell>()->SelectTab(true); }};
}

Owner BalloonSeller() {
    using Shell = BalloonSellerTaskEventUIBehaviour;
    return {"balloon seller",
            competitions_test::kTaskEventWindow,
            "MariusCompetition/milestone_reward",
            "",
            CompetitionData::BALLOON_SELLER_POINT,
            {30, 60, 100, 150},
            &StripOf<Shell>,
            []() -> std::shared_ptr<CompetitionData> { return BalloonSellerBehaviour::m_CompetitionData; },
            [] { return BalloonSellerBehaviour::m_CompetitionData->mariusMilestoneRewardList; },
            [] { return BalloonSellerBehaviour::m_CompetitionData->GetCurrentBSMilestone(); },
            &LeaderboardShown<Shell>,
            [] { BodyOf<Shell>()->SelectTab(true); }};
}

std::vector<Owner> Owners() { return {Postman(), BalloonSeller()}; }

float OpenedAlpha(const BalloonSellerMilestoneChestElementUIBehaviour& chest) { return chest.chestOpened->color().a; }
float ClosedAlpha(const BalloonSellerMilestoneChestElementUIBehaviour& chest) { return chest.chestClosed->color().a; }

bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
}

std::string Describe(const std::optional<MainManager::Item>& item) {
    return item ? item->name_id + " x" + std::to_string(item->amount()) : "none";
}

// The HUD's flying icons of an item.
int FlightsOf(const std::string& name_id) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    int count = 0;
    if (hud != nullptr) {
        for (const auto& icon : hud->MovingIcons()) {
            count += icon && icon->m_Data.name_id == name_id ? 1 : 0;
        }
    }
    return count;
}

class ChestMilestoneStripTest : public competitions_test::EventWindowsFixture {
protected:
    ChestMilestoneStripTest() : EventWindowsFixture("chest-milestone-strip") {}

    // The player holds `points` of the event's points, on both peers.
    void HoldPoints(const Owner& owner, int points) {
        server.SetPlayerItem(kUid, owner.pointsItem, points);
        ProfileManager::AddItem(owner.pointsItem, points - ProfileManager::ItemCount(owner.pointsItem));
    }

    static int Reach(const Owner& owner, std::size_t milestones) {
        int total = 0;
        for (std::size_t i = 0; i < milestones; ++i) {
            total += owner.steps.at(i);
        }
        return total;
    }

    // The window open with `points` (by default the next milestone's and a
    // few more), its strip found.
    ChestMilestoneStrip* OpenWith(const Owner& owner, std::optional<int> points = std::nullopt) {
        std::size_t opened = 0;
        for (const auto& milestone : owner.milestones()) {
            opened += milestone->isMilestoneRewardCollected ? 1 : 0;
        }
        HoldPoints(owner, points.value_or(Reach(owner, opened + 1) + 5));
        Open(owner.window);
        if (HasFatalFailure()) {
            return nullptr;
        }
        EXPECT_TRUE(StepUntil([&] { return owner.strip() != nullptr && owner.milestone() != nullptr; }));
        return owner.strip();
    }

    // Taps the open button and waits for the row of prizes.
    void OpenPanel(ChestMilestoneStrip& strip) {
        ASSERT_TRUE(strip.openMilestoneButton);
        ASSERT_TRUE(strip.openMilestoneButton->Press());
        ASSERT_TRUE(StepUntil([&] { return Shows(strip.shuffleChestsButton); }));
    }

    // Taps shuffle and waits until a chest can be picked.
    void Shuffle(ChestMilestoneStrip& strip) {
        ASSERT_TRUE(strip.shuffleChestsButton->Press());
        ASSERT_TRUE(StepUntil([&] { return Shows(strip.chestPanelStateText); }));
    }

    // A finger on the middle of a control: true when the tap reached it.
    static bool TapOnScreen(const engine::Ref<engine::Button>& button) {
        engine::Button* b = button.Get();
        return b != nullptr && engine::EventSystem::Click(testsupport::CentreOf(*b)) == &b->gameObject();
    }

    // A finger on the dimmed background beside the panel, near its corner.
    static bool TapBackground(const engine::Ref<engine::Button>& background) {
        engine::Button* b = background.Get();
        if (b == nullptr) {
            return false;
        }
        const auto corners = engine::RectTransform::Of(b->gameObject())->GetWorldCorners();
        return engine::EventSystem::Click({corners[0].x + 20.0f, corners[0].y + 20.0f}) == &b->gameObject();
    }

    static bool Pick(ChestMilestoneStrip& strip, int k) {
        return strip.milestoneChestsElements.at(static_cast<std::size_t>(k))->chestButton->Press();
    }

    void HideWindow(const Owner& owner) {
        BaseUIBehaviour* window = Window(owner.window);
        ASSERT_NE(window, nullptr);
        window->Hide();
        StepUntilClosed(owner.window);
    }

    // Opened, shuffled and ready for a pick.
    ChestMilestoneStrip* Ready(const Owner& owner, std::optional<int> points = std::nullopt) {
        ChestMilestoneStrip* strip = OpenWith(owner, points);
        if (strip == nullptr || HasFatalFailure()) {
            return nullptr;
        }
        OpenPanel(*strip);
        if (HasFatalFailure()) {
            return nullptr;
        }
        Shuffle(*strip);
        return HasFatalFailure() ? nullptr : strip;
    }
};

// Opening: every chest closed and shut to taps at once, then each opens
// 0.1 s after the one before while its prize flies out of it to the row;
// the shuffle button comes once the last is out.
TEST_F(ChestMilestoneStripTest, TheChestsOpenOneAfterAnotherWhileThePrizesFlyOut) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        ChestMilestoneStrip* strip = OpenWith(owner);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->milestoneChestsElements.size(), 9u);
        ASSERT_EQ(strip->milestoneRewardsElements.size(), 9u);
        EXPECT_FALSE(strip->isPanelShown());
        ASSERT_TRUE(strip->openMilestoneButton->Press());
        EXPECT_TRUE(strip->isPanelShown());
        EXPECT_FALSE(Shows(strip->mainWindowPanel));
        EXPECT_FALSE(Shows(strip->shuffleChestsButton));
        EXPECT_FALSE(Shows(strip->chestPanelStateText));
        EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
        // The first chest's closed picture and first prize start at once; the rest wait their turn.
        for (std::size_t i = 0; i < 9; ++i) {
            const auto& chest = *strip->milestoneChestsElements[i];
            if (i > 0) {
                EXPECT_FLOAT_EQ(ClosedAlpha(chest), chest.chestAlphaClosed) << i;
            }
            EXPECT_FLOAT_EQ(OpenedAlpha(chest), 0.0f) << i;
            EXPECT_FALSE(chest.chestButton->IsInteractable()) << i;
            const auto& prize = *strip->milestoneRewardsElements[i];
            if (i > 0) {
                EXPECT_TRUE(Near(prize.rectTransform->localPosition(), prize.endPosition)) << i;
                EXPECT_FLOAT_EQ(prize.rectTransform->localScale().x, 0.0f) << i;
            }
        }
        // The frame each chest starts to open and each prize to grow.
        std::vector<int> opens(9, -1);
        std::vector<int> grows(9, -1);
        int frames = 0;
        while (!Shows(strip->shuffleChestsButton) && frames < 200) {
            harness->Step();
            ++frames;
            for (std::size_t i = 0; i < 9; ++i) {
                if (opens[i] < 0 && OpenedAlpha(*strip->milestoneChestsElements[i]) > 0.0f) {
                    opens[i] = frames;
                }
                if (grows[i] < 0 && strip->milestoneRewardsElements[i]->rectTransform->localScale().x > 0.0f) {
                    grows[i] = frames;
                }
            }
        }
        ASSERT_TRUE(Shows(strip->shuffleChestsButton));
        for (std::size_t i = 1; i < 9; ++i) {
            EXPECT_GT(opens[i], opens[i - 1]) << "chest " << i;
            EXPECT_GT(grows[i], grows[i - 1]) << "prize " << i;
        }
        // 0.1 s apart: eight gaps from the first to the last, within a frame.
        EXPECT_NEAR((opens[8] - opens[0]) * kFrame, 0.8, kFrame);
        EXPECT_NEAR((grows[8] - grows[0]) * kFrame, 0.8, kFrame);
        EXPECT_GE(frames * kFrame, 0.3 + 0.9 - 1e-9) << "the longest of the fades, then the stagger of all nine";
        const auto milestone = owner.milestone();
        for (std::size_t i = 0; i < 9; ++i) {
            const auto& chest = *strip->milestoneChestsElements[i];
            EXPECT_FLOAT_EQ(OpenedAlpha(chest), chest.chestAlphaOpened);
            EXPECT_FLOAT_EQ(ClosedAlpha(chest), 0.0f);
            const auto& prize = *strip->milestoneRewardsElements[i];
            EXPECT_TRUE(Near(prize.rectTransform->localPosition(), prize.startPosition)) << i;
            EXPECT_FLOAT_EQ(prize.rectTransform->localScale().x, 1.0f);
            const std::optional<MainManager::Item> shown =
                i < milestone->rewardList.size() ? std::optional(milestone->rewardList[i]) : std::nullopt;
            EXPECT_EQ(Describe(prize.rewardItemUI->item()), Describe(shown)) << "place " << i << ": the row before a pick";
        }
        EXPECT_TRUE(strip->shuffleChestsButton->IsInteractable()) << "the milestone is reached";
        strip->CloseChestsPanelClick();
        HideWindow(owner);
    }
}

// The shuffle: the prizes go into their chests, the chests close and walk
// the template's steps (a chest whose step names no place of the row stays),
// then each goes back to its own place (the even ones over the centre) and
// takes taps. Without steps the chests close, the odd ones stand still and
// the even ones hop over the centre back to their places.
TEST_F(ChestMilestoneStripTest, TheShuffleWalksTheTemplatesStepsOrNone) {
    struct Case {
        const char* name;
        bool templateSteps;
    };
    for (const Case& row : {Case{"the template's steps", true}, Case{"no steps", false}}) {
        for (const Owner& owner : Owners()) {
            SCOPED_TRACE(std::string(owner.name) + ", " + row.name);
            ChestMilestoneStrip* strip = OpenWith(owner);
            ASSERT_NE(strip, nullptr);
            const std::vector<BalloonSellerChestShuffleStepData> kept = strip->chestShuffleParams;
            ASSERT_GE(kept.size(), 2u) << "the world's template has steps";
            if (!row.templateSteps) {
                strip->chestShuffleParams.clear();
            } else {
                // One chest's entry outside the row: it stays where it stands in that step.
                strip->chestShuffleParams[1].chestPositionIndexList[0] = 42;
            }
            OpenPanel(*strip);
            ASSERT_FALSE(HasFatalFailure());
            const auto& places = strip->chestStartPositionList;
            ASSERT_EQ(places.size(), 9u);
            // Where each chest should stand, in order: each step's place, then its own.
            std::vector<std::vector<engine::Vector3>> expected(9);
            for (std::size_t i = 0; i < 9; ++i) {
                engine::Vector3 at = places[i];
                for (const auto& step : strip->chestShuffleParams) {
                    const int place = step.chestPositionIndexList[i];
                    if (place >= 0 && place < 9) {
                        at = places[static_cast<std::size_t>(place)];
                    }
                    expected[i].push_back(at);
                }
                expected[i].push_back(places[i]);
            }
            ASSERT_TRUE(strip->shuffleChestsButton->Press());
            EXPECT_TRUE(strip->isChestsShuffled);
            EXPECT_FALSE(Shows(strip->shuffleChestsButton));
            std::vector<std::size_t> reached(9, 0);
            // Whether an odd chest ever left its place.
            bool moved = false;
            bool tappableEarly = false;
            int frames = 0;
            while (!Shows(strip->chestPanelStateText) && frames < 400) {
                harness->Step();
                ++frames;
                for (std::size_t i = 0; i < 9; ++i) {
                    const auto& chest = *strip->milestoneChestsElements[i];
                    const engine::Vector3 now = chest.chestRT->localPosition();
                    moved = moved || (i % 2 == 1 && !Near(now, places[i]));
                    while (reached[i] < expected[i].size() && Near(now, expected[i][reached[i]])) {
                        ++reached[i];
                    }
                    tappableEarly = tappableEarly || (chest.chestButton->IsInteractable() && !Shows(strip->chestPanelStateText) &&
                                                      reached[i] < expected[i].size());
                }
            }
            ASSERT_TRUE(Shows(strip->chestPanelStateText));
            EXPECT_FALSE(tappableEarly) << "no chest takes a tap before the shuffle ends";
            EXPECT_EQ(moved, row.templateSteps);
            EXPECT_FALSE(Shows(strip->chestPanelRewardsContent)) << "the row of prizes stays hidden";
            for (std::size_t i = 0; i < 9; ++i) {
                const auto& chest = *strip->milestoneChestsElements[i];
                EXPECT_EQ(reached[i], expected[i].size()) << "chest " << i << " missed a place of its steps";
                EXPECT_TRUE(Near(chest.chestRT->localPosition(), places[i])) << "chest " << i << " ends on its own place";
                EXPECT_TRUE(chest.chestButton->IsInteractable());
                EXPECT_FLOAT_EQ(ClosedAlpha(chest), chest.chestAlphaClosed);
                EXPECT_FLOAT_EQ(OpenedAlpha(chest), 0.0f);
            }
            EXPECT_FALSE(strip->isWaitChestShuffleCoroutine);
            strip->CloseChestsPanelClick();
            strip->chestShuffleParams = kept;
            HideWindow(owner);
        }
    }
}

// Two taps on the shuffle button give one shuffle: the button goes at the
// first, and the strip refuses a second while one runs.
TEST_F(ChestMilestoneStripTest, ADoubleTapShufflesOnce) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        ChestMilestoneStrip* strip = OpenWith(owner);
        ASSERT_NE(strip, nullptr);
        OpenPanel(*strip);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(strip->shuffleChestsButton->Press());
        const engine::RoutineHandle first = strip->chestShuffleCoroutine;
        EXPECT_TRUE(first.IsValid());
        EXPECT_FALSE(strip->shuffleChestsButton->Press()) << "the button went with the first tap";
        harness->Step(3);
        const float shrinking = strip->milestoneRewardsElements[0]->rectTransform->localScale().x;
        // A tap the button still delivered.
        strip->ShuffleChestsButtonClick();
        EXPECT_EQ(strip->chestShuffleCoroutine, first);
        harness->Step();
        EXPECT_LE(strip->milestoneRewardsElements[0]->rectTransform->localScale().x, shrinking)
            << "the prizes did not fly out again";
        ASSERT_TRUE(StepUntil([&] { return Shows(strip->chestPanelStateText); }));
        EXPECT_FALSE(strip->isWaitChestShuffleCoroutine);
        strip->CloseChestsPanelClick();
        HideWindow(owner);
    }
}

// After the shuffle the place the finger picks shows the milestone's prize
// and the other places the rest of the shuffled list in its order, without
// the won prize again, whichever chest it is; the row of prizes stays
// hidden, the prize that flies out is the won one and is credited once.
// Each chest from a fresh farm: a pick opens the milestone.
class PickedPlace : public ChestMilestoneStripTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PickedPlace, ShowsTheWonPrizeForTheTappedChest) {
    const Owner owner = Owners().at(static_cast<std::size_t>(std::get<0>(GetParam())));
    const int k = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(owner.name) + ", chest " + std::to_string(k));
    ChestMilestoneStrip* strip = Ready(owner);
    ASSERT_NE(strip, nullptr);
    const auto milestone = owner.milestone();
    ASSERT_TRUE(milestone->rewardItem);
    ASSERT_GE(milestone->shuffledRewardList.size(), 9u) << "the world's pool shows nine prizes or more";
    // Places past the list or before it show nothing.
    EXPECT_EQ(Describe(strip->GetMilestoneRewardItem(9)),
              Describe(milestone->shuffledRewardList.size() > 9 ? std::optional(milestone->shuffledRewardList[9])
                                                                : std::nullopt));
    EXPECT_EQ(Describe(strip->GetMilestoneRewardItem(-1)), "none");
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);

    const auto& tapped = *strip->milestoneChestsElements.at(static_cast<std::size_t>(k));
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*tapped.chestButton)), &tapped.chestButton->gameObject());
    EXPECT_EQ(strip->chestSelectedIndex, k);
    ASSERT_TRUE(strip->isRewarding());
    std::vector<std::string> others;
    for (int i = 0; i < 9; ++i) {
        const auto shown = strip->milestoneRewardsElements[static_cast<std::size_t>(i)]->rewardItemUI->item();
        if (i == k) {
            EXPECT_EQ(Describe(shown), Describe(milestone->rewardItem)) << "the tapped place";
        } else {
            others.push_back(Describe(shown));
        }
    }
    std::vector<std::string> rest;
    for (std::size_t j = 1; j < 9; ++j) {
        rest.push_back(Describe(milestone->shuffledRewardList[j]));
    }
    EXPECT_EQ(others, rest);
    EXPECT_FALSE(Shows(strip->chestPanelRewardsContent)) << "the row of prizes stays hidden";

    ASSERT_TRUE(StepUntil([&] { return Shows(strip->animatedMilestoneRewardElement); }));
    EXPECT_EQ(Describe(strip->animatedMilestoneRewardElement->item()), Describe(prize)) << "the prize that flies out";
    ASSERT_TRUE(StepUntil([&] { return !strip->isRewarding(); }));
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount());
}

INSTANTIATE_TEST_SUITE_P(EveryChest, PickedPlace, ::testing::Combine(::testing::Values(0, 1), ::testing::Range(0, 9)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 0 ? "Postman" : "BalloonSeller") + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A pick: the prize is credited at once and the milestone marked opened,
// one "*/milestone_reward" goes out, the prize flies to the HUD, and the
// holdings end as the server keeps them. The first milestone opens the
// leaderboard tab; a later one keeps the tab that was shown.
TEST_F(ChestMilestoneStripTest, APickCreditsThePrizeOnceAndAsksOnce) {
    for (const Owner& owner : Owners()) {
        for (const std::size_t order : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(std::string(owner.name) + ", milestone " + std::to_string(order + 1));
            ChestMilestoneStrip* strip = OpenWith(owner, Reach(owner, order + 1) + 1);
            ASSERT_NE(strip, nullptr);
            if (order == 1) {
                // The first was opened before: the server and the record know it.
                ASSERT_TRUE(owner.milestones().at(0)->isMilestoneRewardCollected);
                owner.selectFirstTab();
                ASSERT_FALSE(owner.leaderboardShown());
            }
            const auto milestone = owner.milestone();
            ASSERT_EQ(milestone->orderInList, static_cast<int>(order));
            ASSERT_TRUE(milestone->rewardItem);
            OpenPanel(*strip);
            ASSERT_FALSE(HasFatalFailure());
            Shuffle(*strip);
            ASSERT_FALSE(HasFatalFailure());
            const MainManager::Item prize = *milestone->rewardItem;
            const int before = ProfileManager::ItemCount(prize.name_id);
            const long long serverBefore = server.PlayerHoldings(kUid).Count(prize.name_id);
            server.ClearRequests();
            ASSERT_TRUE(Pick(*strip, static_cast<int>(4 + order)));
            EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "credited at the pick";
            EXPECT_TRUE(milestone->isMilestoneRewardCollected);
            EXPECT_TRUE(strip->isRewarding());
            EXPECT_TRUE(Shows(strip->animatedMilestoneRewardPanel));
            for (const auto& chest : strip->milestoneChestsElements) {
                EXPECT_FALSE(chest->chestButton->IsInteractable());
            }
            EXPECT_FALSE(Pick(*strip, 0)) << "a second pick is refused";
            bool flew = false;
            ASSERT_TRUE(StepUntil([&] {
                flew = flew || FlightsOf(prize.name_id) > 0;
                return !strip->isRewarding();
            }));
            EXPECT_TRUE(flew) << "the prize flies to its HUD counter";
            EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
            EXPECT_FALSE(strip->isPanelShown()) << "the window's follow-up closes the panel";
            EXPECT_TRUE(Shows(strip->mainWindowPanel));
            EXPECT_EQ(owner.leaderboardShown(), order == 0);
            ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
            harness->Step(60);
            const auto requests = server.RequestsTo(owner.route);
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests.front().Param("eid").value_or(""), owner.record()->eid);
            if (*owner.event != '\0') {
                EXPECT_EQ(requests.front().Param("event").value_or(""), owner.event);
            }
            EXPECT_EQ(server.PlayerHoldings(kUid).Count(prize.name_id), serverBefore + prize.amount())
                << "the server paid the same prize";
            EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "and nothing twice";
            HideWindow(owner);
        }
    }
}

// The prize rests in the middle at least a second after it got there, the
// answer in or not; an answer later than that holds it until it comes.
TEST_F(ChestMilestoneStripTest, ThePrizeRestsAtLeastASecondForAnEarlyAndALateAnswer) {
    struct Case {
        const char* name;
        // Game time after the pick when the server lets the answer go.
        double answerAt;
    };
    for (const Case& row : {Case{"early", 0.0}, Case{"late", 4.0}}) {
        for (const Owner& owner : Owners()) {
            SCOPED_TRACE(std::string(owner.name) + ", " + row.name);
            ChestMilestoneStrip* strip = Ready(owner);
            ASSERT_NE(strip, nullptr);
            const std::string prize = owner.milestone()->rewardItem->name_id;
            server.Script(owner.route, {.hold = true});
            ASSERT_TRUE(Pick(*strip, 2));
            // At the centre after the chest's flight and the prize's.
            const double atCentre =
                strip->milestoneAnimationDurationChestFly + strip->milestoneAnimationDurationBonusFlyToCenter;
            const double pause = strip->milestoneAnimationDurationBonusPause;
            double now = 0.0;
            double answered = -1.0;
            while (FlightsOf(prize) == 0 && now < 20.0) {
                if (answered < 0.0 && now >= row.answerAt) {
                    // The request's and the answer's way over the loopback take no game time.
                    harness->SetFrameSeconds(1.0 / 1048576.0);
                    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld(owner.route, 1, 1); }));
                    server.Release(owner.route);
                    ASSERT_TRUE(StepUntilDelivered([&] { return !strip->isWaitMilestoneRewardResponse; }));
                    harness->SetFrameSeconds(kFrame);
                    answered = now;
                }
                harness->Step();
                now += kFrame;
            }
            ASSERT_GT(FlightsOf(prize), 0);
            ASSERT_GE(answered, 0.0);
            EXPECT_GE(now, atCentre + pause) << "a second at least in the middle";
            EXPECT_LE(now, std::max(atCentre + pause, answered) + 2 * kFrame)
                << "and no longer than the answer and the second";
            ASSERT_TRUE(StepUntil([&] { return !strip->isRewarding(); }));
            server.ClearScripts();
            HideWindow(owner);
        }
    }
}

// Closing the panel in the middle of a shuffle stops it; opening it again
// starts from the row of prizes.
TEST_F(ChestMilestoneStripTest, ClosingMidShuffleStopsItAndReopeningShowsTheRow) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        ChestMilestoneStrip* strip = OpenWith(owner);
        ASSERT_NE(strip, nullptr);
        OpenPanel(*strip);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(strip->shuffleChestsButton->Press());
        // Into the steps: past the prizes' flight and the chests' closing.
        ASSERT_TRUE(StepUntil([&] {
            return !Near(strip->milestoneChestsElements[0]->chestRT->localPosition(), strip->chestStartPositionList[0]);
        }));
        ASSERT_TRUE(strip->closeChestPanelButton->Press());
        EXPECT_FALSE(strip->isPanelShown());
        EXPECT_TRUE(Shows(strip->mainWindowPanel));
        EXPECT_FALSE(strip->isWaitChestShuffleCoroutine);
        EXPECT_FALSE(strip->chestShuffleCoroutine.IsValid());
        const engine::Vector3 left = strip->milestoneChestsElements[0]->chestRT->localPosition();
        harness->Step(20);
        EXPECT_TRUE(Near(strip->milestoneChestsElements[0]->chestRT->localPosition(), left))
            << "the chest stands where its last move left it";
        EXPECT_FALSE(Shows(strip->chestPanelStateText));

        ASSERT_TRUE(strip->openMilestoneButton->Press());
        EXPECT_FALSE(strip->isChestsShuffled);
        EXPECT_TRUE(Shows(strip->chestPanelRewardsContent));
        EXPECT_TRUE(Near(strip->milestoneChestsElements[0]->chestRT->localPosition(), strip->chestStartPositionList[0]));
        ASSERT_TRUE(StepUntil([&] { return Shows(strip->shuffleChestsButton); }));
        const auto milestone = owner.milestone();
        EXPECT_EQ(Describe(strip->milestoneRewardsElements[0]->rewardItemUI->item()), Describe(milestone->rewardList[0]));
        Shuffle(*strip);
        ASSERT_FALSE(HasFatalFailure()) << "a shuffle runs again after reopening";
        strip->CloseChestsPanelClick();
        HideWindow(owner);
    }
}

// A milestone opened meanwhile (a profile read while the panel is open, or
// every milestone opened, the last staying current) gives nothing: no
// shuffle, no pick, no credit, no request.
TEST_F(ChestMilestoneStripTest, AnOpenedMilestoneGivesNothing) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        const int all = Reach(owner, owner.steps.size());
        ChestMilestoneStrip* strip = Ready(owner, all + 10);
        ASSERT_NE(strip, nullptr);
        // Opened elsewhere, as the next profile section tells.
        for (const auto& milestone : owner.milestones()) {
            owner.record()->OnCollectMilestone(*milestone);
        }
        const auto current = owner.milestone();
        ASSERT_EQ(current, owner.milestones().back()) << "the last stays current";
        ASSERT_TRUE(current->rewardItem);
        const std::string prize = current->rewardItem->name_id;
        const int held = ProfileManager::ItemCount(prize);
        server.ClearRequests();
        EXPECT_TRUE(Pick(*strip, 3)) << "the chest takes the tap";
        EXPECT_FALSE(strip->isRewarding()) << "and nothing follows";
        harness->Step(30);
        EXPECT_EQ(ProfileManager::ItemCount(prize), held);
        EXPECT_TRUE(server.RequestsTo(owner.route).empty());
        EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));

        ASSERT_TRUE(TapBackground(strip->closeChestPanelBkgButton)) << "the background closes the panel";
        EXPECT_FALSE(strip->isPanelShown());
        ASSERT_TRUE(TapOnScreen(strip->openMilestoneButton));
        ASSERT_TRUE(StepUntil([&] { return Shows(strip->shuffleChestsButton); }));
        EXPECT_FALSE(strip->shuffleChestsButton->IsInteractable());
        (void)TapOnScreen(strip->shuffleChestsButton);
        EXPECT_FALSE(strip->isWaitChestShuffleCoroutine) << "the button refuses the tap";
        // And a tap that reached the strip anyway.
        strip->ShuffleChestsButtonClick();
        EXPECT_FALSE(strip->isWaitChestShuffleCoroutine) << "no shuffle of an opened milestone";
        EXPECT_FALSE(strip->isChestsShuffled);
        ASSERT_TRUE(TapOnScreen(strip->closeChestPanelButton));
        EXPECT_FALSE(strip->isPanelShown());
        HideWindow(owner);
    }
}

// The server refuses the claim (it counts fewer points): the request layer
// reads the player's state again behind its error window, the overlay goes
// and the holdings are the server's, the local credit taken back; the
// window, shown again, starts from a closed panel.
class RefusedClaim : public ChestMilestoneStripTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedClaim, TakesBackTheCredit) {
    const Owner owner = Owners().at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(owner.name);
    ChestMilestoneStrip* strip = Ready(owner);
    ASSERT_NE(strip, nullptr);
    const std::string prize = owner.milestone()->rewardItem->name_id;
    const int syncs = WWWRequestManager::synchronizeRequests;
    server.SetPlayerItem(kUid, owner.pointsItem, 0);
    server.ClearRequests();
    ASSERT_TRUE(Pick(*strip, 0));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "read again from the server";
    ASSERT_TRUE(StepUntil([&] { return !strip->isRewarding(); }));
    EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
    EXPECT_EQ(FlightsOf(prize), 0) << "nothing flies for a refused prize";
    const auto held = server.PlayerHoldings(kUid);
    ASSERT_TRUE(StepUntil([&] {
        return ProfileManager::ItemCount(prize) == held.Count(prize) &&
               ProfileManager::ItemCount(owner.pointsItem) == held.Count(owner.pointsItem);
    })) << ProfileManager::ItemCount(prize) << " held for the server's " << held.Count(prize);
    EXPECT_EQ(server.RequestsTo(owner.route).size(), 1u);
    if (Window(owner.window)->isActive()) {
        HideWindow(owner);
    }
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    Open(owner.window);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(strip->isPanelShown());
    EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
    EXPECT_TRUE(Shows(strip->mainWindowPanel));
}

INSTANTIATE_TEST_SUITE_P(BothWindows, RefusedClaim, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Postman" : "BalloonSeller"; });

// The window closed while the prize is on its way: the milestone was marked
// opened with the credit, so the chest is not offered again and pays once.
TEST_F(ChestMilestoneStripTest, AWindowClosedMidRewardDoesNotOfferTheChestAgain) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        ChestMilestoneStrip* strip = Ready(owner);
        ASSERT_NE(strip, nullptr);
        const auto milestone = owner.milestone();
        const MainManager::Item prize = *milestone->rewardItem;
        const int before = ProfileManager::ItemCount(prize.name_id);
        server.ClearRequests();
        ASSERT_TRUE(Pick(*strip, 1));
        harness->Step(5);
        HideWindow(owner);
        ASSERT_FALSE(HasFatalFailure());
        Open(owner.window);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(owner.milestone(), milestone) << "the next milestone is current";
        EXPECT_FALSE(strip->isPanelShown());
        EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
        ASSERT_TRUE(TapOnScreen(strip->openMilestoneButton));
        ASSERT_TRUE(StepUntil([&] { return Shows(strip->shuffleChestsButton); }));
        EXPECT_FALSE(strip->shuffleChestsButton->IsInteractable()) << "the next one is not reached";
        ASSERT_TRUE(TapOnScreen(strip->closeChestPanelButton));
        harness->Step(60);
        EXPECT_EQ(server.RequestsTo(owner.route).size(), 1u);
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount());
        HideWindow(owner);
    }
}


// An answer that never comes (the connection drops every time): the request
// layer's error window and its reading of the player's state end the wait,
// the overlay goes and the window is not left locked.
TEST_F(ChestMilestoneStripTest, AnAnswerThatNeverComesEndsTheWait) {
    const Owner owner = Postman();
    ChestMilestoneStrip* strip = Ready(owner);
    ASSERT_NE(strip, nullptr);
    const int syncs = WWWRequestManager::synchronizeRequests;
    server.Script(owner.route, {.drop = true});
    ASSERT_TRUE(Pick(*strip, 0));
    ASSERT_TRUE(StepUntilDelivered([&] { return !strip->isRewarding(); }, 20000))
        << WWWRequestManager::synchronizeRequests - syncs << " syncs, " << server.RequestsTo(owner.route).size()
        << " requests";
    EXPECT_GT(WWWRequestManager::synchronizeRequests, syncs);
    EXPECT_FALSE(Shows(strip->animatedMilestoneRewardPanel));
    server.ClearScripts();
}

}  // namespace

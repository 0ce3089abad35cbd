// Visits of other farms against the stand-in: the four kinds of visit and the
// way home, the visit energy on the test clock, the one gate of actions on a
// visited farm, a visit or the way home started while another loads or
// while the own farm is asked for, a visit request that fails, and a co-op
// chat help that points at its tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

using Visiting = MainManager::Visiting;

// The four uids stand for the kinds of visit. Only the mate belongs to the co-op made in SetUp,
// and only the virtual neighbour is asked for with the `virtual_friend` parameter.
constexpr const char* kCoopMate = "100003";
constexpr const char* kVisitedFriend = "100004";
constexpr const char* kStranger = "100005";
constexpr const char* kVirtual = "Vov";

using socialtests::Shows;

// A shown text of the window is that one.
bool Says(const engine::Component* window, const std::string& text) {
    // A hidden window says nothing, even if its text components still hold words from an earlier
    // showing.
    if (!Shows(window)) {
        return false;
    }
    // Inactive children are left out, and the text has to match as a whole: "+40" is not found in
    // "+400".
    for (const engine::Text* shown : window->gameObject().GetComponentsInChildren<engine::Text>(false)) {
        if (shown->text() == text) {
            return true;
        }
    }
    return false;
}

// The placed object of that server key on the farm shown, or null.
engine::GameObject* PlacedRoot(const std::string& key) {
    // The table leads from map id to server key, so finding a key means walking through it. A key
    // that is listed but whose object is not placed counts as absent, too.
    for (const auto& [mapId, serverKey] : WWWManager::Singleton().map_id_server_id) {
        if (serverKey == key) {
            return MapObjectsManager::GetPlacedMapObjectRoot(mapId);
        }
    }
    return nullptr;
}

// Tells which farm stands: "m1040" is a tree of the own farm, while the keys starting with 7
// belong to the visited ones.
bool Holds(const std::string& key) { return PlacedRoot(key) != nullptr; }

// The chef walks and takes taps on the farm shown.
bool ChefAtWork() {
    // A missing chef, a chef without a map object and one that takes no taps all count as not at
    // work, so the caller need not know in which of these ways he is away.
    const ChefBehaviour* chef = ChefBehaviour::Instance();
    const BaseMapObjectBehaviour* base = chef != nullptr ? chef->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr && base->isInteractable();
}

// Shared steps of the visit tests, which start on the opened own farm with a co-op of two.
class Visits : public testsupport::OpenFarmFixture {
protected:
    Visits() : OpenFarmFixture("visits") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal failure inside the opening step returns only from that step, so it has to be
        // checked here before the co-op is joined on a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        // The player's co-op as its membership answer would give it: the
        // player and one mate.
        coop_test::Join(7, {"100001", kCoopMate});
    }

    MainManager& Main() { return *MainManager::Singleton(); }
    HudUIBehaviour& Hud() { return *UIManager::Singleton()->hudUI.Get(); }

    bool Settled() { return !Main().isLoading && !Main().isVisitRunning(); }

    // Waits for Settled alone, which works because StartVisitingPlayer raises the loading flag at
    // once; the first test below checks exactly that. Whether the right farm is shown is left to
    // the caller.
    void Visit(const std::string& uid, bool isFriend) {
        Main().StartVisitingPlayer(uid, isFriend);
        ASSERT_TRUE(StepUntil([this] { return Settled(); })) << "the visit to " << uid << " ends";
        harness->Step(40);
    }

    // Relies in the same way on the way home counting as loading from its start, and lets the
    // travel window close during the extra steps.
    void GoHome() {
        Main().CancellVisitingPlayer();
        ASSERT_TRUE(StepUntil([this] { return Settled(); })) << "the way home ends";
        harness->Step(40);
    }
};

// The four visits run from farm to farm without going home between them, so each one also has to
// clear away the farm before it. Only after the last does the way home rebuild the own farm.
TEST_F(Visits, EachKindShowsItsFarmAndTheWayHomeRebuildsTheOwn) {
    struct Case {
        const char* name;
        std::string uid;
        bool isFriend;
        Visiting mode;
        const char* travelText;
        int ownerLevel;
        const char* visitedTree;
        bool energyPanel;
        int rewardCoins;
        int rewardExp;
    };
    // Membership in the co-op outweighs the friend flag: the mate is asked for with false and
    // still gives Visiting::Coop. For the others the flag decides between Friend and Player.
    const Case cases[] = {
        {"a co-op mate, asked as a leader", kCoopMate, false, Visiting::Coop, "Travelling to the farm...", 6, "7301", true, 40, 12},
        {"a friend outside the co-op", kVisitedFriend, true, Visiting::Friend, "Travelling to a friend...", 9, "7401", false, 40, 12},
        {"a stranger", kStranger, false, Visiting::Player, "Travelling to the farm...", 15, "7501", false, 40, 12},
        // The virtual neighbour's reward is its farm's own, not the answer's.
        {"the virtual neighbour", kVirtual, true, Visiting::Friend, "Travelling to a friend...", 4, "7601", false, 20, 5},
    };
    MessageDialogUIBehaviour* travel = UIManager::Singleton()->visitingUI.Get();
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(Holds("m1040")) << "the own farm's ripe apple tree stands";
    // The chef's state and the number of gifts are noted before the first visit, because the end
    // of the test compares the rebuilt farm with them instead of with fixed values.
    const bool chef = ChefAtWork();
    const std::size_t balloons = FriendGiftReceiveData::mapObjectByUidDict().size();
    ASSERT_GT(balloons, 0u) << "the world's gifts float beside the own farm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this visit's request to be counted, so that exactly one can be expected
        // below.
        server.ClearRequests();
        Main().StartVisitingPlayer(c.uid, c.isFriend);
        // Read before any step runs: the mode and the loading flag must be set by the call itself,
        // not by the routine it starts.
        EXPECT_EQ(Main().visiting, c.mode) << "the mode is set at the very start";
        EXPECT_TRUE(Main().isLoading);
        harness->Step();
        EXPECT_TRUE(Says(travel, c.travelText));
        ASSERT_TRUE(StepUntil([this] { return Settled(); }));
        // The travel window's closing runs its course.
        harness->Step(40);

        // The virtual neighbour is the one row that must carry `virtual_friend`; for the others
        // the parameter has to be missing altogether, not merely empty.
        const auto asked = server.RequestsTo("Guest/visit_friend");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Param("friend_id").value_or(""), c.uid);
        EXPECT_EQ(asked[0].Param("check_repeat").value_or(""), "0");
        EXPECT_EQ(asked[0].Param("virtual_friend").has_value(), c.uid == kVirtual);
        EXPECT_EQ(Main().visitingLvl, c.ownerLevel);
        EXPECT_EQ(MapObjectsManager::ownerLvl(), c.ownerLevel);
        EXPECT_TRUE(Holds(c.visitedTree));
        EXPECT_FALSE(Holds("m1040")) << "the own farm gave way";
        EXPECT_FALSE(Shows(travel)) << "the travel window closed";
        EXPECT_TRUE(Shows(Hud().homeButton.Get()));
        EXPECT_EQ(Shows(Hud().visitEnergyPanel.Get()), c.energyPanel);
        // The order matters: coins come first, experience second.
        ASSERT_EQ(Main().visitingRewards.size(), 2u);
        EXPECT_EQ(Main().visitingRewards[0].amount(), c.rewardCoins);
        EXPECT_EQ(Main().visitingRewards[1].amount(), c.rewardExp);
        EXPECT_FALSE(ChefAtWork()) << "the own farm's chef stays at home";
        EXPECT_TRUE(FriendGiftReceiveData::mapObjectByUidDict().empty()) << "the own gifts stay at home";
    }

    // Starts from the virtual neighbour's farm, the last one visited, which is why "7601" is the
    // tree that must be gone afterwards.
    Main().CancellVisitingPlayer();
    harness->Step();
    const std::string homeText = LocalizationManager::GetText("TRAVEL_TO_HOME");
    // Makes sure that a real text is looked for in the window and not the bare key.
    EXPECT_NE(homeText, "TRAVEL_TO_HOME") << "the world has the text";
    EXPECT_TRUE(Says(travel, homeText));
    ASSERT_TRUE(StepUntil([this] { return Settled(); })) << "the way home ends";
    harness->Step(40);
    EXPECT_EQ(ChefAtWork(), chef) << "the chef is back at work at home";
    EXPECT_EQ(Main().visiting, Visiting::None);
    EXPECT_TRUE(Main().visiting_uid.empty());
    EXPECT_TRUE(Holds("m1040")) << "the own farm stands again";
    EXPECT_FALSE(Holds("7601"));
    EXPECT_FALSE(Shows(Hud().homeButton.Get()));
    EXPECT_FALSE(Shows(Hud().visitEnergyPanel.Get()));
    EXPECT_EQ(MapObjectsManager::ownerLvl(), ProfileManager::level());
    EXPECT_GE(HudUIBehaviour::helpData.size(), 1u) << "the friends' help on the own farm is shown again";
    EXPECT_EQ(FriendGiftReceiveData::mapObjectByUidDict().size(), balloons) << "and the gifts float again";
}

// Every object placed on the farm shown, by its server key (a generated
// object by its map id) with its name.
std::multimap<std::string, std::string> OwnFarmObjects() {
    std::multimap<std::string, std::string> objects;
    const auto& keys = WWWManager::Singleton().map_id_server_id;
    for (const std::uint64_t id : MapObjectsManager::GetMapIdsByNamePrefix("")) {
        const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
        const BaseMapObjectBehaviour* base = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(id);
        // An id without a placed root or without the base component is skipped, so the list holds
        // only what really stands on the farm.
        if (root != nullptr && base != nullptr) {
            const auto key = keys.find(id);
            // An object with no server key is listed under its map id, for example "#12" for id
            // 12. It is therefore expected to come back under the same id.
            objects.emplace(key != keys.end() ? key->second : "#" + std::to_string(id), base->name_id());
        }
    }
    return objects;
}

// All three rounds are compared with the single list taken before the first visit, so a loss in an
// early round also shows in the later ones.
TEST_F(Visits, TheWayHomeBringsBackEveryObjectOfTheOwnFarm) {
    const auto before = OwnFarmObjects();
    ASSERT_GT(before.size(), 20u);
    for (const auto& [uid, isFriend] : {std::pair{std::string(kVisitedFriend), true},
                                        {std::string(kVirtual), true},
                                        {std::string(kStranger), false}}) {
        SCOPED_TRACE(uid);
        Visit(uid, isFriend);
        GoHome();
        const auto after = OwnFarmObjects();
        // The comparison runs in both directions. This loop finds objects of the own farm that are
        // missing or changed their name; the one after it finds objects left over from the visited
        // farm.
        for (const auto& [key, name] : before) {
            const auto found = after.find(key);
            EXPECT_TRUE(found != after.end() && found->second == name) << name << " (" << key << ") is back";
        }
        for (const auto& [key, name] : after) {
            EXPECT_TRUE(before.count(key)) << name << " (" << key << ") came from the visited farm";
        }
    }
}

// The first part feeds the visit answer with a number of helps and the start of their period.
// While the period runs, the counter is 5 minus the helps and not below 0: 2 helps give 3, 7 give
// 0. The second part then spends units and lets the clock run to the refill.
TEST_F(Visits, TheVisitEnergyFollowsThePeriodOnTheClock) {
    struct Case {
        const char* name;
        int count;
        double startAgo;  // seconds before now; < 0: no "all"
        int energy;
        bool timer;
        int delay = 3600;
    };
    // With a delay of 3600, a start 100 s ago leaves the period running, while one 3700 s ago has
    // ended and brings back the full 5.
    const Case cases[] = {
        {"two helps 100 s ago", 2, 100, 3, true},
        {"a period that ended", 2, 3700, 5, false},
        {"more helps than the counter", 7, 100, 0, true},
        // A misconfigured period of no length: the counter never refills by
        // itself and its last unit still pays.
        {"a period of no length", 2, 100, 5, false, 0},
        {"no helps this period", 0, -1, 5, false},
    };
    ASSERT_TRUE(MainManager::settings);
    // A reference into the live settings: writing to it changes the period the game uses. It is
    // put back after each row, since the second part of the test counts on 3600.
    int& delay = MainManager::settings->neighbour.delay;
    ASSERT_EQ(delay, 3600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delay = c.delay;
        // Cut to whole seconds, as the answer carries it. In the row with a start of -1 the value
        // goes unused, because no "all" is written there.
        const long long startTs = static_cast<long long>(TimeManager::currentTime() - c.startAgo);
        std::string all;
        if (c.startAgo >= 0) {
            all = R"(,"profile":{"fhelp":{"all":{"count":)" + std::to_string(c.count) + R"(,"start_ts":)" +
                  std::to_string(startTs) + "}}}";
        }
        // Replaces the whole visit answer. The bonus of 5 coins in it is the amount that the last
        // unit has to pay further down.
        server.SetAnswer("Guest/visit_friend", R"({"status":true,"UserData":{"main":{}},"FriendProfile":{"level":3},)"
                                               R"("bonus":[{"sname":"coins","count":5},{"sname":"exp","count":2}])" +
                                                   all + "}");
        // The next row visits the same mate again without going home, so the counter has to be set
        // from the new answer and not kept from the last one.
        Visit(kCoopMate, true);
        EXPECT_EQ(HudUIBehaviour::energy(), c.energy);
        if (c.timer) {
            // The period ends `delay` after its first help, 3500 s after the answer.
            EXPECT_EQ(HudUIBehaviour::restoreVisitEnergyTime, static_cast<double>(startTs + 3600));
        }
        EXPECT_EQ(HudUIBehaviour::isRestoreTimerActive, c.timer);
        EXPECT_EQ(Shows(Hud().visitEnergyTimerPanel.Get()), c.timer);
        EXPECT_EQ(Hud().visitEnergyText->text(), std::to_string(c.energy) + "/5");
        if (c.delay <= 0) {
            const int coins = ProfileManager::ItemCount("coins");
            // Spends the counter down to nothing, from 5 over 4, 3, 2 and 1 to 0. With a period of
            // no length, a help must neither refill it nor start the timer.
            for (int left = c.energy - 1; left >= 0; --left) {
                ASSERT_TRUE(MainManager::TryUse(nullptr, false));
                EXPECT_EQ(HudUIBehaviour::energy(), left) << "no refill at a help";
                EXPECT_FALSE(HudUIBehaviour::isRestoreTimerActive);
            }
            EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 5) << "the last unit paid";
            EXPECT_FALSE(MainManager::TryUse(nullptr, false));
            // The last paid unit and the refused use after it can both open a window. The steps
            // let them appear, so that they can be hidden before the next row.
            harness->Step(4);
            UIManager* ui = UIManager::Singleton();
            if (MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get(); Shows(dialog)) {
                dialog->Hide();
            }
            if (ReceivedUIBehaviour* reward = ui->rewardUI.Get(); Shows(reward) && reward->baseUI) {
                reward->baseUI->Hide();
            }
            harness->Step(40);
        }
        delay = 3600;
    }
    // The first unit of a full counter starts a period from now; later units do not move it.
    ASSERT_EQ(HudUIBehaviour::energy(), 5);
    ASSERT_TRUE(MainManager::TryUse(nullptr, false));
    const double restore = HudUIBehaviour::restoreVisitEnergyTime;
    EXPECT_NEAR(restore - TimeManager::currentTime(), 3600, 2.0);
    // The second help comes 60 s into the period. The end must stay where the first help put it,
    // and the counter stands at 5 - 2 = 3.
    PassSeconds(60);
    ASSERT_TRUE(MainManager::TryUse(nullptr, false));
    EXPECT_EQ(HudUIBehaviour::restoreVisitEnergyTime, restore);
    EXPECT_EQ(HudUIBehaviour::energy(), 3);
    // When the timer runs out the whole counter is back at once. The timer
    // runs on the server's clock, which an answer that was a step on its way
    // sets back by the step's seconds, so the steps run until the refill; a
    // step that cannot reach the period's end leaves the counter as it was.
    for (int i = 0; i < 3600 / 30 * 2 && HudUIBehaviour::energy() != 5; ++i) {
        // Has to be read before the step. With 40 s left, a step of 30 s cannot reach the end, so
        // the counter must still be 3; with 20 s left, either value is accepted.
        const bool beforeTheEnd = TimeManager::currentTime() + 30 < restore;
        PassSeconds(30);
        if (beforeTheEnd) {
            ASSERT_EQ(HudUIBehaviour::energy(), 3) << "refilled before the period's end";
        }
    }
    EXPECT_EQ(HudUIBehaviour::energy(), 5);
    EXPECT_FALSE(HudUIBehaviour::isRestoreTimerActive);
    EXPECT_FALSE(Shows(Hud().visitEnergyTimerPanel.Get()));
}

// Calls TryUse directly for each kind of farm and checks the answer, the window, the counter and
// the player's coins and experience together, so that a refusal with a side effect is found as
// well.
TEST_F(Visits, TheGateOfActionsOnAVisitedFarm) {
    UIManager* ui = UIManager::Singleton();
    // A texture made just for this test, so the reward window's picture can be recognised by its
    // pointer.
    const auto avatar = std::make_shared<engine::Texture>("avatar", 4, 4);
    struct Case {
        const char* name;
        std::string uid;
        bool isFriend;
        bool ignoreEnergy;
        int energy;
        bool allowed;
        const char* dialog;  // null: none
        bool reward;
    };
    // Rows for the same owner stand next to each other, so his farm is loaded only once. On a
    // stranger's farm even the axe is refused, without a word; on a friend's farm the axe is
    // allowed and other work is refused with a dialog.
    const Case cases[] = {
        {"a stranger's farm refuses silently", kStranger, false, false, 5, false, nullptr, false},
        {"a stranger's farm refuses the axe too", kStranger, false, true, 5, false, nullptr, false},
        {"a friend's withered tree with the axe", kVisitedFriend, true, true, 5, true, nullptr, false},
        {"a friend's farm refuses a harvest", kVisitedFriend, true, false, 5, false, "Birch Meadow is not in your co-op", false},
        {"a co-op mate's farm spends a unit", kCoopMate, true, false, 3, true, nullptr, false},
        {"the last unit pays the reward", kCoopMate, true, false, 1, true, nullptr, true},
        {"no unit left", kCoopMate, true, false, 0, false, "You have no visit energy left", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Main().visiting_uid != c.uid) {
            Visit(c.uid, c.isFriend);
        }
        // Set afresh for each row, so the result does not depend on what the row before has spent.
        HudUIBehaviour::energy(c.energy);
        if (c.reward) {
            // The visited player's avatar on the HUD's card goes with the reward.
            engine::GameObject* card = Hud().playerUI.Get();
            ASSERT_NE(card, nullptr);
            PlayerUIBehaviour* player = card->GetComponent<PlayerUIBehaviour>();
            // The card may come without the component, so it is added when missing. The icon is
            // then replaced by a picture with the known texture.
            if (player == nullptr) {
                player = card->AddComponent<PlayerUIBehaviour>();
            }
            auto* picture = harness->scene().CreateObject("Avatar")->AddComponent<engine::RawImage>();
            picture->SetTexture(avatar);
            player->icon = engine::Ref<engine::RawImage>(picture);
        }
        const int coins = ProfileManager::ItemCount("coins");
        const int xp = ProfileManager::xp();
        EXPECT_EQ(MainManager::TryUse(nullptr, c.ignoreEnergy), c.allowed);
        harness->Step(4);
        MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
        if (c.dialog != nullptr) {
            EXPECT_TRUE(Says(dialog, c.dialog));
        } else {
            EXPECT_FALSE(Shows(dialog));
        }
        // A unit is spent only by an allowed action, without the axe, on a co-op mate's farm. The
        // friend's withered tree therefore leaves 5 at 5, while the mate's rows go from 3 to 2 and
        // from 1 to 0.
        const int spent = c.allowed && !c.ignoreEnergy && Main().visiting == Visiting::Coop ? 1 : 0;
        EXPECT_EQ(HudUIBehaviour::energy(), c.energy - spent);
        // Only the use that empties the counter pays, here the mate's 40 coins and 12 experience.
        // The row that starts with 3 units must leave both unchanged.
        EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + (c.reward ? 40 : 0));
        EXPECT_EQ(ProfileManager::xp(), xp + (c.reward ? 12 : 0));
        if (c.reward) {
            EXPECT_TRUE(Says(ui->rewardUI.Get(), "Thank you for helping!"));
            EXPECT_TRUE(Says(ui->rewardUI.Get(), "+40"));
            ASSERT_TRUE(ui->rewardUI->image);
            EXPECT_EQ(ui->rewardUI->image->texture(), avatar);
        }
        // Both windows are closed, or the next row's check that no dialog is shown would see this
        // row's.
        if (dialog != nullptr && Shows(dialog)) {
            dialog->Hide();
        }
        if (ReceivedUIBehaviour* reward = ui->rewardUI.Get(); Shows(reward) && reward->baseUI) {
            reward->baseUI->Hide();
        }
        harness->Step(40);
    }
}

// Overwrites the rewards after the visit to try lists that are shorter than the usual pair of
// coins and experience.
TEST_F(Visits, AShortRewardListPaysWhatItHoldsOncePerPeriod) {
    Visit(kCoopMate, true);
    // With coins as the only entry, the last unit must pay 7 coins and leave the experience as it
    // was.
    Main().visitingRewards = {MainManager::Item("coins", 7)};
    const int coins = ProfileManager::ItemCount("coins");
    const int xp = ProfileManager::xp();
    HudUIBehaviour::energy(1);
    EXPECT_TRUE(MainManager::TryUse(nullptr, false));
    // The counter is at 0 after the first use, so the second is refused and the 7 coins are not
    // paid again.
    EXPECT_FALSE(MainManager::TryUse(nullptr, false)) << "no unit left";
    harness->Step(4);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 7);
    EXPECT_EQ(ProfileManager::xp(), xp);
    Main().visitingRewards.clear();
    // Gives one unit back so that the empty list is met by a last unit, the moment at which a
    // reward would be paid.
    HudUIBehaviour::energy(1);
    EXPECT_TRUE(MainManager::TryUse(nullptr, false)) << "an empty list pays nothing and allows the help";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 7);
}

// Starts something else while the first visit still waits for its answer, then lets that answer
// through. The farm asked for last must stand, and the first visit's tree must not appear.
TEST_F(Visits, ASecondStartDuringALoadEndsWithOneFarm) {
    struct Case {
        const char* name;
        bool homeSecond;
    };
    for (const Case c : {Case{"a second visit", false}, Case{"the home button", true}}) {
        SCOPED_TRACE(c.name);
        // Only one answer is held back, so the second visit's own request is answered normally.
        server.Script("Guest/visit_friend", {.times = 1, .hold = true});
        Main().StartVisitingPlayer(kVisitedFriend, true);
        // Waits until the request has really reached the server; otherwise the second start might
        // come before the first visit had asked for anything.
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Guest/visit_friend", 1, 1); }));
        if (c.homeSecond) {
            Main().CancellVisitingPlayer();
        } else {
            Main().StartVisitingPlayer(kStranger, false);
        }
        // Lets the replacement get under way before the old answer is released, so that this
        // answer really arrives late.
        harness->Step(3);
        server.Release("Guest/visit_friend");
        ASSERT_TRUE(StepUntil([this] { return Settled() && server.RequestsTo("Guest/visit_friend").size() >= 1; }));
        harness->Step(30);
        EXPECT_FALSE(Holds("7401")) << "the replaced visit's late answer placed nothing";
        if (c.homeSecond) {
            EXPECT_EQ(Main().visiting, Visiting::None);
            EXPECT_TRUE(Holds("m1040"));
        } else {
            EXPECT_EQ(Main().visiting, Visiting::Player);
            EXPECT_EQ(Main().visiting_uid, kStranger);
            EXPECT_TRUE(Holds("7501"));
            // Only this row ends on a visited farm, so only it has to go home to leave the own
            // farm behind.
            GoHome();
        }
        server.ClearScripts();
    }
}

// The same race in the other direction: here it is the request for the own farm that is overtaken,
// by a second way home or by a new visit.
TEST_F(Visits, TheWayHomesLateAnswerIsDroppedWhenReplaced) {
    struct Case {
        const char* name;
        bool visitSecond;
    };
    for (const Case c : {Case{"the home button again", false}, Case{"a visit", true}}) {
        SCOPED_TRACE(c.name);
        Visit(kVisitedFriend, true);
        // Scripted only after the visit has settled, so that the answer held is the one for the
        // way home.
        server.Script("flag:data", {.times = 1, .hold = true});
        Main().CancellVisitingPlayer();
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("flag:data", 1, 1); }));
        if (c.visitSecond) {
            Main().StartVisitingPlayer(kStranger, false);
        } else {
            Main().CancellVisitingPlayer();
        }
        harness->Step(3);
        server.Release("flag:data");
        ASSERT_TRUE(StepUntil([this] { return Settled(); }));
        // The held answer arrives after the replacement settled.
        harness->Step(30);
        // Waits once more, in case the late answer has set something loading during the 30 steps;
        // the checks below need a farm at rest.
        ASSERT_TRUE(StepUntil([this] { return Settled(); }));
        if (c.visitSecond) {
            EXPECT_EQ(Main().visiting, Visiting::Player);
            EXPECT_TRUE(Holds("7501"));
            EXPECT_FALSE(Holds("m1040")) << "the dropped way home rebuilt nothing";
            GoHome();
        } else {
            EXPECT_EQ(Main().visiting, Visiting::None);
            EXPECT_TRUE(Holds("m1040"));
            EXPECT_FALSE(Holds("7401"));
        }
        server.ClearScripts();
    }
}

// Lets the visit's request fail until the error handling takes over, then lets the server recover
// and expects the own farm, complete and usable, with no trace of the visit.
TEST_F(Visits, AVisitRequestThatFailsLeavesTheOwnFarm) {
    struct Case {
        const char* name;
        testserver::Behaviour behaviour;
    };
    const Case cases[] = {
        {"refused", {.refused = true}},
        {"failed", {.status = 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request fails until the error window is up, however often it
        // is sent again before; then the server answers again.
        server.Script("Guest/visit_friend", c.behaviour);
        // The counter is read before the visit; its rise is the sign that the game has given up on
        // the request and begun to synchronise.
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        Main().StartVisitingPlayer(kVisitedFriend, true);
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
        // The server may answer only from here on. If the script ended earlier, a repeated request
        // could succeed and the visit would go through.
        server.ClearScripts();
        engine::GameObject* fixing = UIManager::Singleton()->errorUI.Get();
        ASSERT_NE(fixing, nullptr);
        // The recovery is over once the error window is hidden and nothing loads any more. It
        // takes longer than a visit, hence the high limit.
        ASSERT_TRUE(StepUntil([&] { return !fixing->activeSelf() && !Main().isLoading; }, 3000));
        harness->Step(30);
        EXPECT_FALSE(Main().isVisitRunning()) << "the visit's routines stopped";
        EXPECT_FALSE(Holds("7401")) << "no visited farm placed";
        EXPECT_TRUE(Holds("m1040"));
        EXPECT_EQ(Main().visiting, Visiting::None);
        // Shows that the visiting mode is really cleared: on this friend's farm the same call
        // would be refused, as the gate test above expects.
        EXPECT_TRUE(MainManager::TryUse(nullptr, false)) << "the own farm is usable";
        server.ClearScripts();
    }
}

// The help is left in two static fields before the visit, and the visit uses it up: afterwards the
// id must be 0 and the item id empty, so that a later visit does not point at the same tree again.
TEST_F(Visits, AChatHelpPointsAtItsTree) {
    const TutorialArrowUIBehaviour* arrow = Hud().tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    // A tree on the visited map: the camera goes to it and the arrow points
    // at it; the item id is not used.
    CoopChatUIBehaviour::helpSID = 7303;
    CoopChatUIBehaviour::helpID = "material_apple";
    Visit(kCoopMate, true);
    // Can be looked up only after the visit, since the tree is not placed until the mate's farm
    // stands.
    const engine::GameObject* tree = PlacedRoot("7303");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(StepUntil([&] { return arrow->target.Get() == tree; }, 600)) << "the arrow points at the tree";
    EXPECT_EQ(CoopChatUIBehaviour::helpSID, 0u);
    EXPECT_TRUE(CoopChatUIBehaviour::helpID.empty());

    // A tree that is not on this map points at nothing.
    GoHome();
    // Takes away the arrow of the first part; its old target would otherwise spoil the check for
    // no target below.
    TutorialManager::HideArrow();
    CoopChatUIBehaviour::helpSID = 999999;
    Visit(kCoopMate, true);
    // Gives an arrow that should not come enough time to appear before its target is checked.
    harness->Step(60);
    EXPECT_EQ(arrow->target.Get(), nullptr);
    // The help is used up even when its tree is not found.
    EXPECT_EQ(CoopChatUIBehaviour::helpSID, 0u);
}

}  // namespace

// Friends' help that reaches the farm over the stand-in's web socket: chop
// bubbles over withered trees, object bubbles over what can take the help,
// nothing for another player or while visiting (a visit takes the bubbles
// away, the return home shows them again); the co-op commands held while
// the farm loaded, counted only from their own author; bubbles drawn by height.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using testserver::SocketTexts;
using SocketMessageHelp = HudUIBehaviour::SocketMessageHelp;

constexpr const char* kFriend = "100002";

// --- the help text ---------------------------------------------------------------------------

TEST(SocketMessageHelp, ReadsTheFourParametersInAnyOrder) {
    const SocketMessageHelp help("object_help=7-a,8-b&chop_help=101,102&friend_id=9&uid=5");
    ASSERT_TRUE(help.isInited);
    EXPECT_EQ(help.uid, "5");
    EXPECT_EQ(help.friend_uid, "9");
    EXPECT_EQ(help.chop_ids, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(help.object_ids, (std::vector<std::string>{"7-a", "8-b"}));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(help.objectIdKeyDict, (Pairs{{"7", "a"}, {"8", "b"}}));
    // The records carry the helping friend, the tree record as a chop.
    const HelpUIBehaviour::Data chop = help.ChopRecord("101");
    EXPECT_TRUE(chop.isChopTree);
    EXPECT_EQ(chop.server_id, "101");
    EXPECT_EQ(chop.friend_uid, "9");
    const HelpUIBehaviour::Data object = help.ObjectRecord("7", "a");
    EXPECT_FALSE(object.isChopTree);
    EXPECT_EQ(object.key, "a");
    EXPECT_EQ(object.friend_uid, "9");
}

TEST(SocketMessageHelp, TextsThatAreNoHelpAndTheRulesOfRepeats) {
    const struct {
        const char* text;
        bool inited;
        std::vector<std::pair<std::string, std::string>> objects;
        std::string friendUid;
    } cases[] = {
        {"uid=5&friend_id", false, {}, ""},
        {"", false, {}, ""},
        {"[{\"type\":\"chat\"}]", false, {}, ""},
        {"uid=5&type=market&slot=1", false, {}, ""},
        {"uid=5&friend_id=9&object_help=7-a,7-b", true, {{"7", "b"}}, "9"},
        {"friend_id=1&friend_id=2", true, {}, "2"},
        {"friend_id=9=extra&object_help=x,8-c-d", true, {{"8", "c"}}, "9"},
        {"uid=5&other=1", true, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SocketMessageHelp help(c.text);
        EXPECT_EQ(help.isInited, c.inited);
        EXPECT_EQ(help.objectIdKeyDict, c.objects);
        EXPECT_EQ(help.friend_uid, c.friendUid);
    }
    const auto array = SocketMessageHelp::ParseArray(engine::JSONNode::Parse(R"(["uid=1&chop_help=3", "x"])"));
    ASSERT_EQ(array.size(), 2u);
    EXPECT_TRUE(array[0].isInited);
    EXPECT_FALSE(array[1].isInited);
}

// --- on the farm ---------------------------------------------------------------------------------

// The farm opened against the stand-in with its web socket connected; the
// world's own two helps (a chopped tree and a crop) are showing.
class HelpFromSocket : public testsupport::OpenFarmFixture {
public:
    HelpFromSocket() : OpenFarmFixture("help-from-socket") {}

    // Socket texts come in on the socket's own thread, and a frame with no
    // transfer running does not wait: each frame still waiting gives that
    // thread a millisecond, so the bound holds on a loaded machine too.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDeliveredAndAnswered(done, maxFrames);
    }

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(StepUntil([&] { return server.SocketClientCount() >= 1; })) << "the farm's socket is open";
        me = WWWRequestManager::myUID;
        ASSERT_FALSE(me.empty());
        ASSERT_EQ(hud->m_HelpUIBehaviours.size(), 2u);
    }

    static std::uint64_t MapId(const std::string& serverKey) {
        return WWWManager::Singleton().GetClientMapId(serverKey);
    }
    HelpUIBehaviour* Bubble(const std::string& serverKey) const { return hud->GetHelpUIBehaviour(MapId(serverKey)); }
    std::size_t Bubbles() const { return hud->m_HelpUIBehaviours.size(); }
    static std::size_t SiblingIndex(const engine::GameObject& object) {
        const auto siblings = object.parent()->children();
        return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
    }

    // Pushes the texts, then a help for the player over the ripe apple tree,
    // and steps until that last one shows: everything before it was taken.
    void PushAndSettle(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            server.PushSocketText(text);
        }
        ASSERT_EQ(Bubble("m1040"), nullptr);
        server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1040", "mark"}}));
        ASSERT_TRUE(StepUntil([&] { return Bubble("m1040") != nullptr; }));
    }

    HudUIBehaviour* hud = nullptr;
    std::string me;
};

TEST_F(HelpFromSocket, AFrameForThePlayerPutsBubblesOverWhatCanTakeTheHelp) {
    server.PushSocketText(SocketTexts::Help(me, kFriend, {"m1041", "m1042"},
                                            {{"m1204", "k_field"}, {"m1301", "k_chicken"}, {"m1005", "k_statue"}, {"m1201", "k_empty"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1301") != nullptr; }));
    const struct {
        const char* object;
        bool bubble;
        bool chop;
    } expected[] = {
        {"m1041", true, true},    // withered: chopped for the player
        {"m1042", false, false},  // growing: no chop
        {"m1204", true, false},   // a crop grows
        {"m1301", true, false},   // a live chicken
        {"m1005", false, false},  // a sheep turned to stone
        {"m1201", false, false},  // an empty field
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.object);
        HelpUIBehaviour* bubble = Bubble(e.object);
        ASSERT_EQ(bubble != nullptr, e.bubble);
        if (bubble != nullptr) {
            EXPECT_EQ(bubble->data().isChopTree, e.chop);
            EXPECT_EQ(bubble->data().friend_uid, kFriend);
        }
    }
    EXPECT_EQ(Bubbles(), 5u);
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 5u) << "each new help is stored with its bubble";
    EXPECT_EQ(Bubble("m1204")->data().key, "k_field");

    // The same tree again, help meant for another player and help while
    // visiting another farm add nothing.
    PushAndSettle({SocketTexts::Help(me, kFriend, {"m1041"}, {}),
                   SocketTexts::Help("999999", kFriend, {}, {{"m1006", "k_dog"}})});
    EXPECT_EQ(Bubble("m1006"), nullptr);
    EXPECT_EQ(Bubbles(), 6u);
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1006", "k_dog"}}));
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1001", "k_wheat"}}));
    // Nothing shows while visiting, so the frames are waited for by count.
    const std::size_t taken = hud->socketHelps.size();
    ASSERT_TRUE(StepUntil([&] { return hud->socketHelps.size() >= taken + 2; }));
    EXPECT_EQ(Bubble("m1006"), nullptr);
    EXPECT_EQ(Bubble("m1001"), nullptr);
    EXPECT_EQ(Bubbles(), 6u);
}

TEST_F(HelpFromSocket, BubblesAreOrderedByHeightLowerOnesDrawnOverHigherOnes) {
    server.PushSocketText(SocketTexts::Help(me, kFriend, {"m1041"}, {{"m1204", "a"}, {"m1301", "b"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1301") != nullptr && Bubble("m1041") != nullptr; }));
    // A live frame is not re-sorted by itself; the next pass is.
    hud->ResortHelpUIBehaviours();
    const auto& bubbles = hud->m_HelpUIBehaviours;
    ASSERT_EQ(bubbles.size(), 5u);
    for (std::size_t i = 0; i + 1 < bubbles.size(); ++i) {
        const float higher = bubbles[i]->cachedTransform().position().y;
        const float lower = bubbles[i + 1]->cachedTransform().position().y;
        EXPECT_GE(higher, lower) << "list position " << i;
        EXPECT_LT(SiblingIndex(bubbles[i]->gameObject()), SiblingIndex(bubbles[i + 1]->gameObject()));
    }
    EXPECT_NE(bubbles.front()->cachedTransform().position().y, bubbles.back()->cachedTransform().position().y)
        << "the world's objects stand at different heights";
}

TEST_F(HelpFromSocket, ALowTreesBubbleStandsLowerOverItsCrownThanATallTrees) {
    // The world's shadow configuration lists the cherry as its second tree type.
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1003", "apple"}, {"m1004", "cherry"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1003") != nullptr && Bubble("m1004") != nullptr; }));
    harness->Step();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float lift = 120.f * UIManager::Singleton()->canvas->scaleFactor();
    for (const auto& [object, height] : {std::pair{"m1003", 3.05f}, std::pair{"m1004", 1.85f}}) {
        SCOPED_TRACE(object);
        BaseMapObjectBehaviour* tree = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapId(object));
        ASSERT_NE(tree, nullptr);
        engine::Vector3 crown = tree->cachedTransform().position();
        crown.y += height;
        const engine::Vector3 expected = camera->WorldToScreenPoint(crown);
        const engine::Vector3 at = Bubble(object)->cachedTransform().position();
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y + lift, 0.5f);
    }
}

// A configuration read without its tree lists takes every tree as a tall
// one; the low tree's bubble comes down over its crown once the lists come.
TEST_F(HelpFromSocket, ATreesBubbleTakesItsHeightAgainWhenTheTreeListsCome) {
    MapObjectBehaviour::Shadows::Reparse(engine::JSONNode::Parse("{}"));
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1004", "cherry"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1004") != nullptr; }));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float lift = 120.f * UIManager::Singleton()->canvas->scaleFactor();
    BaseMapObjectBehaviour* tree = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapId("m1004"));
    ASSERT_NE(tree, nullptr);
    for (const auto& [lists, height] : {std::pair{false, 3.05f}, std::pair{true, 1.85f}}) {
        SCOPED_TRACE(lists ? "with the lists" : "before the lists");
        if (lists) {
            MapObjectBehaviour::Shadows::Reparse(MainManager::shadowsConfig);
        }
        harness->Step(2);
        engine::Vector3 crown = tree->cachedTransform().position();
        crown.y += height;
        const engine::Vector3 expected = camera->WorldToScreenPoint(crown);
        const engine::Vector3 at = Bubble("m1004")->cachedTransform().position();
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y + lift, 0.5f);
    }
}

TEST_F(HelpFromSocket, HeldCoopCommandsCountOnlyFromTheirAuthorAndForThePlayer) {
    // A ship notice names the current trip of the open pier.
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SHIP_ORDERS, false, false);
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::isDataInited(); }));
    const std::string trip = std::to_string(ShipOrdersBehaviour::arrivesTS());
    ShipOrdersBehaviour::orders.emplace();
    (*ShipOrdersBehaviour::orders)[2] = ShipOrdersBehaviour::Order{};
    (*ShipOrdersBehaviour::orders)[3] = ShipOrdersBehaviour::Order{};
    const std::string sep = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    const auto command = [&](std::initializer_list<std::string> pieces) {
        std::string text = sep;
        for (const std::string& piece : pieces) {
            text += piece + sep;
        }
        return text;
    };
    const auto chat = [](const std::string& author, const std::string& message) {
        return SocketTexts::ChatLine(author, message, "77", 1700000000, true);
    };
    // The farm is setting itself up: texts from the socket are held, then
    // the set-up replays them.
    const auto heldThenReplayed = [&](const std::vector<std::string>& texts) {
        MainManager::Singleton()->isInited = false;
        for (const std::string& text : texts) {
            server.PushSocketText(text);
        }
        ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::deferredSocketMessageList.size() >= texts.size(); }));
        MainManager::Singleton()->isInited = true;
        CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    };
    const auto& orders = *ShipOrdersBehaviour::orders;

    // Typed by someone else in the helper's name, text around a command,
    // another farm's tree, a command too short: none counts.
    heldThenReplayed({
        chat("100077", command({"friend_help_to_tree", kFriend, me, "m1041"})),
        chat("100077", "hi " + command({"friend_help_to_tree", "100077", me, "m1041"})),
        chat(kFriend, command({"friend_help_to_tree", kFriend, "424242", "m1041"})),
        chat(kFriend, sep + "friend_help_to_tree" + sep + kFriend + sep + me),
        chat("100077", command({"friend_help_to_ship", kFriend, me, trip, "3"})),
        chat(kFriend, command({"friend_help_to_ship", kFriend, me, trip, "x3"})),
        chat(kFriend, command({"friend_help_to_ship", kFriend, me, trip, "-1"})),
        chat(kFriend, command({"friend_help_to_ship", kFriend, "424242", trip, "3"})),
    });
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Bubble("m1041"), nullptr);
    EXPECT_EQ(Bubbles(), 2u);
    EXPECT_FALSE(orders.at(3).isCompleted);
    EXPECT_TRUE(orders.at(3).helper_uid.empty());

    // The helping member's own commands for the player.
    heldThenReplayed({chat(kFriend, command({"friend_help_to_tree", kFriend, me, "m1041"})),
                      chat(kFriend, command({"friend_help_to_ship", kFriend, me, trip, "2"}))});
    if (HasFatalFailure()) {
        return;
    }
    HelpUIBehaviour* chopped = Bubble("m1041");
    ASSERT_NE(chopped, nullptr);
    EXPECT_TRUE(chopped->data().isChopTree);
    EXPECT_EQ(chopped->data().friend_uid, kFriend);
    EXPECT_EQ(Bubbles(), 3u);
    EXPECT_TRUE(orders.at(2).isCompleted);
    EXPECT_EQ(orders.at(2).helper_uid, kFriend);
    EXPECT_FALSE(orders.at(3).isCompleted);
}

TEST_F(HelpFromSocket, AVisitTakesTheBubblesAwayAndTheReturnHomeShowsTheOwnFarmsAgain) {
    MainManager& main = *MainManager::Singleton();
    const std::size_t stored = HudUIBehaviour::helpData.size();
    ASSERT_EQ(stored, 2u);
    const std::size_t building = hud->productionBuildProgressUIBehaviours().size();
    ASSERT_GE(building, 1u) << "the world's building under construction shows its bubble";

    main.visiting = MainManager::Visiting::Friend;

    main.visiting_uid = kFriend;

    main.StartVisitingPlayerHandler(engine::JSONNode::Object());
    EXPECT_TRUE(main.visitingSomebody());
    EXPECT_EQ(Bubbles(), 0u);
    EXPECT_FALSE(hud->helpListsMade());
    EXPECT_TRUE(hud->productionBuildProgressUIBehaviours().empty());
    EXPECT_EQ(HudUIBehaviour::helpData.size(), stored) << "the store waits for the return";

    // Help that reaches the player while away: a live frame and a co-op
    // member's held chop command from its own author; none shows or is kept.
    server.PushSocketText(SocketTexts::Help(me, kFriend, {"m1041"}, {{"m1204", "k_field"}, {"m1301", "k_chicken"}}));
    const std::size_t taken = hud->socketHelps.size();
    ASSERT_TRUE(StepUntil([&] { return hud->socketHelps.size() >= taken + 1; }));
    const std::string sep = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    hud->AddNewHelpFromSockets({SocketTexts::ChatLine(
        kFriend, sep + "friend_help_to_tree" + sep + kFriend + sep + me + sep + "m1041" + sep, "77", 1700000000, true)});
    harness->Step();
    EXPECT_EQ(Bubbles(), 0u);
    for (const char* object : {"m1041", "m1204", "m1301"}) {
        EXPECT_EQ(Bubble(object), nullptr) << object;
    }
    EXPECT_EQ(HudUIBehaviour::helpData.size(), stored);

    // Home through the HUD's own button: the own farm's data is asked for
    // again, its bubbles and the building's come back, the help sent while
    // away does not.
    server.ClearRequests();
    hud->homeButton->onClick().Emit();
    EXPECT_FALSE(main.visitingSomebody()) << "the way back starts at home";
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); })) << "the own farm is rebuilt";
    EXPECT_EQ(server.RequestsTo("flag:data").size(), 1u);
    EXPECT_TRUE(hud->helpListsMade());
    EXPECT_EQ(Bubbles(), 2u);
    EXPECT_EQ(HudUIBehaviour::helpData.size(), stored);
    EXPECT_EQ(hud->productionBuildProgressUIBehaviours().size(), building);
    EXPECT_EQ(Bubble("m1041"), nullptr);

    // At home again, the next frame shows as it comes.
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1301", "k_chicken"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1301") != nullptr; }));
}

TEST_F(HelpFromSocket, StoredHelpFollowsTheObjectsStateAndTheNextOneShowsWhenOneIsHandled) {
    // Two stored helps on the withered tree: a harvest and a chop; only the
    // chop fits a withered tree. One more on the growing crop.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    EXPECT_FALSE(hud->helpListsMade());
    EXPECT_EQ(hud->GetHelpUIBehaviour(MapId("m1501")), nullptr);
    const SocketMessageHelp help("uid=" + me + "&friend_id=" + kFriend);
    HudUIBehaviour::helpData = {help.ObjectRecord("m1041", "harvest"), help.ChopRecord("m1041"),
                                help.ObjectRecord("m1204", "first"), help.ObjectRecord("m1204", "second")};
    // While the lists are absent nothing is added.
    hud->AddNewHelpToMapObject(help.ObjectRecord("m1301", "chicken"));
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 4u);

    hud->InstantiateHelpUIBehaviours();
    ASSERT_EQ(Bubbles(), 2u);
    ASSERT_NE(Bubble("m1041"), nullptr);
    EXPECT_TRUE(Bubble("m1041")->data().isChopTree);
    ASSERT_NE(Bubble("m1204"), nullptr);
    EXPECT_EQ(Bubble("m1204")->data().key, "first");

    // The crop's bubble is handled: its next stored help shows at once.
    Bubble("m1204")->Remove();
    harness->Step();
    ASSERT_NE(Bubble("m1204"), nullptr);
    EXPECT_EQ(Bubble("m1204")->data().key, "second");
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 3u);

    // An object placed later gets its stored bubble; not while visiting.
    HudUIBehaviour::helpData.push_back(help.ObjectRecord("m1301", "chicken"));
    MapObjectBehaviour* chicken = MapObjectsManager::Singleton()->GetMapObjectBehaviour(MapId("m1301"));
    ASSERT_NE(chicken, nullptr);
    MainManager::Singleton()->visiting = MainManager::Visiting::Coop;
    hud->CheckToAddHelpUIBehaviour(chicken);
    EXPECT_EQ(Bubble("m1301"), nullptr);
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    hud->CheckToAddHelpUIBehaviour(chicken);
    EXPECT_NE(Bubble("m1301"), nullptr);
    hud->CheckToAddHelpUIBehaviour(chicken);
    EXPECT_EQ(Bubbles(), 3u) << "one bubble per object";
}

TEST_F(HelpFromSocket, AcceptingAppliesTheHelpToItsObjectAndDecliningOnlyTakesTheBubble) {
    // The neighbour's help on the growing crop: the avatar offers the choice.
    HelpUIBehaviour* crop = Bubble("m1502");
    ASSERT_NE(crop, nullptr);
    FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(MapId("m1502"));
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->canHarvest());
    crop->avaButton->onClick().Emit();
    ASSERT_TRUE(crop->isChoiceShown());
    crop->acceptButton->onClick().Emit();
    harness->Step();
    EXPECT_EQ(Bubble("m1502"), nullptr);
    EXPECT_TRUE(field->canHarvest()) << "the help grew the crop at once";
    // A help used on the farm names the friend; turning one down names them too, but only to take it back.
    const auto helped = [&] {
        for (const auto& request : server.Requests()) {
            if (request.command != "Guest/remove_help" &&
                request.Param("friend_id") == std::optional<std::string>(kFriend)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(StepUntil(helped)) << "the server is told whose help it was";

    // A help on the sheep turned down: the bubble and its record go, the sheep stays as it was.
    server.PushSocketText(SocketTexts::Help(me, kFriend, {}, {{"m1301", "k_chicken"}}));
    ASSERT_TRUE(StepUntil([&] { return Bubble("m1301") != nullptr; }));
    const std::size_t stored = HudUIBehaviour::helpData.size();
    server.ClearRequests();
    Bubble("m1301")->Decline();
    harness->Step(3);
    EXPECT_EQ(Bubble("m1301"), nullptr);
    EXPECT_EQ(HudUIBehaviour::helpData.size(), stored - 1);
    EXPECT_TRUE(StepUntil([&] { return !server.RequestsTo("Guest/remove_help").empty(); }))
        << "the server is told to drop the help";
    EXPECT_FALSE(helped());
}

}  // namespace

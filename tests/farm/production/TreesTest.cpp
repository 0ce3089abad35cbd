// Fruit trees on the farm the client opens against the stand-in: the fruit
// of each harvest, withering, one harvest per touch, a swipe's harvests as
// one command, chopping with the axe, asking friends and a friend's chop.
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/net/api/WWWManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/farm/production/TreesFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

using trees::Trees;

using productiontests::IconsOf;

// The map picture of that name a renderer shows, else "".
std::string SpriteName(const engine::SpriteRenderer* renderer) {
    // A renderer that is missing or shows no picture gives the empty string, which keeps it apart
    // from a picture that is merely unknown.
    if (renderer == nullptr || renderer->sprite() == nullptr) {
        return {};
    }
    // The name is found by trying: the four stage pictures of both kinds are loaded and compared
    // with the shown one by pointer. This works as long as loading the same name again gives the
    // same sprite object.
    for (const char* tree : {"tree_apple", "tree_cherry"}) {
        for (int stage = 1; stage <= 4; ++stage) {
            const std::string name = std::string(tree) + "_" + std::to_string(stage);
            if (MainManagerSprites::LoadSpriteBase(name, "Map", true) == renderer->sprite()) {
                return name;
            }
        }
    }
    // The prefix keeps this result from equalling a stage name, and a failed comparison then
    // prints which picture was really shown.
    return "another picture: " + renderer->sprite()->name;
}

TEST_F(Trees, TheCatalogueGivesTheAppleItsHarvestsFruitAndWood) {
    const auto found = StoreManager::trees_info.find("tree_apple");
    ASSERT_NE(found, StoreManager::trees_info.end());
    const TreeBehaviour::Info& apple = found->second;
    EXPECT_EQ(apple.harvests, 3);
    EXPECT_EQ(apple.time, 600);
    // The list sizes are asserted before their first entries are read, here and for the wood
    // below.
    ASSERT_EQ(apple.drop_resources.size(), 1u);
    EXPECT_EQ(apple.drop_resources[0].name_id, "material_apple") << "the fruit keeps its server name";
    // Interval 2 is what makes the apple fruit on its first and third harvest and not on its
    // second, as the harvest test below plays through.
    EXPECT_EQ(apple.drop_resources[0].interval, 2);
    ASSERT_EQ(apple.chop_resources.size(), 1u);
    EXPECT_EQ(apple.chop_resources[0].name_id, "material_wood");
    EXPECT_EQ(apple.chop_resources[0].count, 2);
    EXPECT_EQ(apple.increase_limit_lvls, (std::vector<int>{1, 5, 10}));
    // 2147483647 is the largest int, so no player level gets past it and the limit does not rise
    // again.
    EXPECT_EQ(StoreManager::GetTreeLimitLevels("tree_cherry"), (std::vector<int>{2, 2147483647}))
        << "a level that is no number counts as never reached";
    EXPECT_EQ(StoreManager::GetTreeFirstDropNameId("tree_cherry"), "material_cherry");
    // A kind the catalogue does not hold gives an empty optional, not an empty name.
    EXPECT_FALSE(StoreManager::GetTreeFirstDropNameId("tree_plum"));
}

TEST_F(Trees, TheWorldsTreesStandAtTheirStages) {
    struct Case {
        trees::WorldTree tree;
        bool ripe;
        bool withered;
    };
    for (const Case& c : {Case{trees::kRipeFirst, true, false}, Case{trees::kRipeLast, true, false},
                          Case{trees::kCherry, true, false}, Case{trees::kWithered, false, true},
                          Case{trees::kGrowing, false, false}}) {
        SCOPED_TRACE(c.tree.key);
        TreeBehaviour* tree = Tree(c.tree);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->harvests, c.tree.harvestsTaken);
        EXPECT_EQ(tree->canHarvest(), c.ripe);
        EXPECT_EQ(tree->isWithered(), c.withered);
        // A tree is in one of three states: ripe, withered or growing. Speeding up belongs to the
        // growing one alone, so it is expected exactly when the other two are false.
        EXPECT_EQ(tree->canSpeedUp(), !c.ripe && !c.withered);
        // The parts exclude one another: a withered tree has its withered part and no fruit, a
        // living one has a fruit. In the picture names _1 is the living tree, _2 the fruit still
        // growing, _3 the ripe fruit and _4 the withered tree.
        if (c.withered) {
            ASSERT_TRUE(tree->witheredTree);
            EXPECT_FALSE(tree->fruit);
            EXPECT_EQ(SpriteName(tree->witheredTreeSprite.Get()), tree->info().name_id + "_4");
        } else {
            ASSERT_TRUE(tree->fruit);
            EXPECT_EQ(SpriteName(tree->normalTreeSprite.Get()), tree->info().name_id + "_1");
            EXPECT_EQ(SpriteName(tree->fruit->spriteRenderer.Get()), tree->info().name_id + (c.ripe ? "_3" : "_2"));
        }
    }
    // The growing fruit counts down on the server clock.
    const double left = Tree(trees::kGrowing)->fruit->CurrentLeftTime();
    // The tree was ten minutes, 600 seconds, from ripe when the world was made. The lower bound
    // leaves 20 seconds for opening the farm, and the upper one shows that the countdown does not
    // start beyond its full time.
    EXPECT_GT(left, 580);
    EXPECT_LE(left, 600);
    // The tree's own picture shows the stage; the fruit's lies over it.
    EXPECT_EQ(SpriteName(Tree(trees::kWithered)->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get()),
              "tree_apple_4");
    EXPECT_EQ(SpriteName(Tree(trees::kGrowing)->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get()),
              "tree_apple_1");
}

TEST_F(Trees, TheFruitAndItsSwayKeepTheTreesDrawOrderHoweverTheMapSortsIt) {
    for (const trees::WorldTree& which : {trees::kRipeFirst, trees::kGrowing}) {
        SCOPED_TRACE(which.key);
        TreeBehaviour* tree = Tree(which);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->fruit);
        FruitBehaviour* fruit = tree->fruit.Get();
        // This is the renderer of the tree's own picture, the reference that the fruit and its
        // sway are compared with.
        const engine::SpriteRenderer* own = tree->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get();
        ASSERT_NE(own, nullptr);
        // The map spreads the tree's parts over its run of orders; the fruit
        // reads the tree's picture's at once, with no frame in between.
        for (const int order : {340, 12, 341}) {
            // The orders go up, down and up again, so a fruit that kept an old value or only ever
            // followed a rise would differ in one of the rounds. The comparison is with the tree's
            // renderer and not with the number set, since the map may give the parts other orders.
            tree->mapObjectBehaviour->sortingOrder(order);
            EXPECT_EQ(fruit->spriteRenderer->sortingOrder(), own->sortingOrder()) << order;
            // A fruit may have no sway picture, in which case there is nothing to compare.
            if (const engine::SpriteRenderer* sway = fruit->windSprite.Get()) {
                EXPECT_EQ(sway->sortingOrder(), own->sortingOrder()) << order;
            }
        }
        // After a whole frame the orders must still agree, so nothing that runs during the frame
        // may move one of them away from the other.
        harness->Step();
        EXPECT_EQ(fruit->spriteRenderer->sortingOrder(), own->sortingOrder());
        // The registry's list of late updates is searched for this fruit. Its absence proves that
        // the order is not copied over at the end of a frame.
        const engine::ComponentList& late = engine::ComponentRegistry::LateUpdates();
        bool listed = false;
        for (std::size_t i = 0; i < late.Size(); ++i) {
            listed = listed || late.At(i) == fruit;
        }
        EXPECT_FALSE(listed) << "a fruit looks at nothing at the end of a frame";
    }
}

TEST_F(Trees, FruitComesOnTheFirstAndThirdHarvestAndTheTreeWithersAfterTheThird) {
    TreeBehaviour* tree = Tree(trees::kRipeFirst);
    ASSERT_NE(tree, nullptr);
    const long long apples = Held("material_apple");
    // With an interval of 2 the fruit falls when the number of harvests already taken is even: 0
    // gives an apple, 1 gives none, 2 gives one again.
    const std::vector<bool> fruit = {true, false, true};
    std::vector<int> left;
    for (std::size_t harvest = 0; harvest < fruit.size(); ++harvest) {
        SCOPED_TRACE(harvest + 1);
        left.push_back(tree->blossomsLeft());
        ASSERT_TRUE(tree->canHarvest());
        // The running season event adds its own material to every harvest.
        const std::vector<MainManager::Item> drops = tree->drops();
        const bool apple = std::any_of(drops.begin(), drops.end(),
                                       [](const MainManager::Item& item) { return item.name_id == "material_apple"; });
        EXPECT_EQ(apple, fruit[harvest]);
        // The last harvest's apple lands on its own time, which a loaded
        // machine can stretch into this harvest's frames: it has gone first.
        ASSERT_TRUE(StepUntil([] { return IconsOf("material_apple") == 0; }));
        const int icons = IconsOf("material_apple");
        // Without a new touch the tree would refuse the harvest, as it gives one per touch. That
        // same rule makes the second SwipeOver below a no-op.
        Touch();
        SwipeOver(tree);
        // The moment is noted right after the harvest, as the start from which the next fruit's
        // remaining time is reckoned further down.
        const double harvestedAt = TimeManager::currentTime();
        // The same touch over the same tree again: nothing more.
        SwipeOver(tree);
        // One harvest was added, not two, although the swipe passed over the tree twice.
        EXPECT_EQ(tree->harvests, static_cast<int>(harvest) + 1);
        EXPECT_EQ(IconsOf("material_apple") - icons, fruit[harvest] ? 1 : 0);
        // Lifting the finger is what sends the harvest, so the request is awaited only after this.
        EndSwipe();
        const std::size_t sent = harvest + 1;
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Treebatch/work").size() == sent; }));
        const auto request = server.RequestsTo("Treebatch/work").back();
        EXPECT_EQ(request.Param("object_type"), "tree");
        EXPECT_EQ(request.Param("ids"), trees::kRipeFirst.key);
        // The stand-in takes the harvest before the clocks move on: taken
        // after the jump, the next fruit would not be ripe at the next harvest.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        testsupport::SettleTransfers(*harness);
        // The last round skips this block: after the third harvest the tree is withered and has no
        // fruit to wait for.
        if (harvest + 1 < fruit.size()) {
            ASSERT_TRUE(tree->canSpeedUp()) << "the next fruit grows";
            // Ten minutes, by the farm's growth factor for trees, from the
            // moment the stand-in ran the harvest, on the client's server
            // clock: an answer re-synchronises that clock to that moment, which
            // on a loaded machine lies many frames before the answer is read
            // and may lie some frames after the swipe.
            const double grow = 600 * MapObjectsManager::GetTimeMultiplier("tree_apple");
            const double since = TimeManager::currentTime() - harvestedAt;
            // The two bounds frame the time left. With a growth time of 600 seconds and 3 seconds
            // gone since the swipe, it must lie between 597 and 600, with a millisecond's
            // allowance for rounding on either side.
            EXPECT_GE(tree->fruit->CurrentLeftTime(), grow - since - 1e-3) << since;
            EXPECT_LE(tree->fruit->CurrentLeftTime(), grow + 1e-3);
            AdvanceClocks(601);
            ASSERT_TRUE(StepUntil([&] { return tree->canHarvest(); }, 10));
            EXPECT_EQ(SpriteName(tree->fruit->spriteRenderer.Get()), "tree_apple_3");
        }
    }
    left.push_back(tree->blossomsLeft());
    // blossomsLeft was read before each harvest and once after the last, which gives four values
    // for three harvests.
    EXPECT_EQ(left, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(tree->isWithered());
    EXPECT_TRUE(tree->canChop());
    EXPECT_FALSE(tree->fruit);
    ASSERT_TRUE(tree->witheredTree);
    EXPECT_EQ(SpriteName(tree->witheredTreeSprite.Get()), "tree_apple_4");
    // The withered part is there at once, while the tree's own picture is given some frames to
    // change.
    ASSERT_TRUE(StepUntil([&] {
        return SpriteName(tree->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get()) == "tree_apple_4";
    }));
    ASSERT_TRUE(StepUntil([&] { return server.Executed().size() > 0 && Held("material_apple") == apples + 2; }));
    EXPECT_EQ(Held("material_apple"), apples + 2) << "the stand-in gave the fruit of harvests one and three";
}

// The world's postman contest runs with wheat as the day's material: an apple
// harvest asks it and no points fly beside the fruit.
TEST_F(Trees, AHarvestAsksThePostmansContestForPoints) {
    TreeBehaviour* tree = Tree(trees::kRipeFirst);
    ASSERT_NE(tree, nullptr);
    // The icons are counted before the swipe, so the check below sees just those that this harvest
    // adds.
    const int apples = IconsOf("material_apple");
    Touch();
    SwipeOver(tree);
    EndSwipe();
    EXPECT_EQ(tree->harvests, 1);
    EXPECT_EQ(IconsOf("material_apple") - apples, 1);
    // No baseline is needed here, because not one icon of the contest's points may be in flight.
    EXPECT_EQ(IconsOf("material_postman_point"), 0);
}

TEST_F(Trees, OnAVisitedFarmTheHarvestIsTheOwnersAndTheNextFruitNeverRipens) {
    // The farm stays the one opened in SetUp; only the client's idea of whose farm it is changes.
    // Both fields are set before the swipe, because the request carries the owner's uid as
    // friend_id.
    MainManager* main = MainManager::Singleton();
    main->visiting = MainManager::Visiting::Coop;
    main->visiting_uid = "100002";
    // The visit's energy: a harvest on a co-op member's farm spends a unit.
    HudUIBehaviour::m_Energy = 3;
    TreeBehaviour* tree = Tree(trees::kRipeFirst);
    ASSERT_NE(tree, nullptr);
    Touch();
    SwipeOver(tree);
    EndSwipe();
    EXPECT_EQ(tree->harvests, 1);
    ASSERT_TRUE(tree->canSpeedUp());
    // 100000 seconds is far more than the 600 an apple needs at home, so a fruit with an ordinary
    // timer would be ripe by now.
    AdvanceClocks(100000);
    harness->Step(5);
    EXPECT_TRUE(tree->canSpeedUp()) << "a fruit started on a visit stays unripe for the whole visit";
    // A harvest on a visit travels by the helper's command, with the tree's id in object_ids. The
    // batch command for the player's own trees must stay unused, which the last check confirms.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Guest/save_friend_help").empty(); }));
    const auto sent = server.RequestsTo("Guest/save_friend_help");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("object_ids"), "m1040");
    EXPECT_EQ(sent[0].Param("friend_id"), "100002");
    EXPECT_EQ(sent[0].Param("object_type"), "tree");
    EXPECT_TRUE(server.RequestsTo("Treebatch/work").empty());
}

TEST_F(Trees, OneSwipeSendsItsHarvestsAsOneCommand) {
    // The order of this list matters: the ids in the command are expected in the order in which
    // the finger passed the trees.
    const std::vector<trees::WorldTree> ripe = {trees::kRipeFirst, trees::kRipeSecond, trees::kRipeLast, trees::kCherry};
    Touch();
    for (const trees::WorldTree& each : ripe) {
        TreeBehaviour* tree = Tree(each);
        ASSERT_NE(tree, nullptr);
        // Each tree is passed twice within the touch, yet its id may appear just once in the
        // command.
        SwipeOver(tree);
        SwipeOver(tree);
        // A frame passes between the trees, so the harvests are shown to gather over several
        // frames and not merely within one.
        harness->Step();
    }
    // The growing and the withered tree are passed over.
    SwipeOver(Tree(trees::kGrowing));
    SwipeOver(Tree(trees::kWithered));
    EXPECT_TRUE(server.RequestsTo("Treebatch/work").empty()) << "nothing before the finger lifts";
    const long long cherries = Held("material_cherry");
    EndSwipe();
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Treebatch/work").empty(); }));
    // Twenty more frames give a second command time to show itself. Without them the size check
    // could pass too early.
    harness->Step(20);
    const auto sent = server.RequestsTo("Treebatch/work");
    ASSERT_EQ(sent.size(), 1u);
    // Four ids joined by commas in one request. The growing m1042 and the withered m1041 were
    // swiped as well and are left out.
    EXPECT_EQ(sent[0].Param("ids"), "m1040,m1017,m1003,m1004");
    EXPECT_EQ(sent[0].Param("object_type"), "tree");
    ASSERT_TRUE(StepUntil([&] { return Held("material_cherry") == cherries + 2; }));
    EXPECT_TRUE(Tree(trees::kCherry)->isWithered()) << "the cherry bears once";
    EXPECT_TRUE(Tree(trees::kRipeLast)->isWithered());
}

TEST_F(Trees, TheAxeChopsAWitheredTreeAndNothingElse) {
    // The wood held is noted first, since the gain is checked as a difference at the end.
    const long long wood = Held("material_wood");
    // The player owns a single axe, so the counts below can tell a spent axe (0) from a kept one
    // (1).
    ASSERT_EQ(ProfileManager::ItemCount("recipe_axe"), 1);
    // A living tree: nothing chopped, the axe put away all the same.
    hud->selectedNameId(std::string("recipe_axe"));
    MapTapRouter::ClickSelected(*hud, Root(Tree(trees::kGrowing)));
    EXPECT_FALSE(hud->selectedNameId());
    EXPECT_EQ(ProfileManager::ItemCount("recipe_axe"), 1);

    TreeBehaviour* tree = Tree(trees::kWithered);
    ASSERT_NE(tree, nullptr);
    // The first click put the axe away, so it has to be selected again before it can be used on
    // another tree.
    hud->selectedNameId(std::string("recipe_axe"));
    MapTapRouter::ClickSelected(*hud, Root(tree));
    EXPECT_FALSE(hud->selectedNameId());
    EXPECT_EQ(ProfileManager::ItemCount("recipe_axe"), 0);
    ASSERT_TRUE(tree->cutDownBehaviour);
    EXPECT_TRUE(tree->cutDownBehaviour->isChopping());
    EXPECT_GT(IconsOf("material_wood"), 0);
    // The tree leaves the map some frames later, when its chopping is over. From then on the
    // pointer taken above must not be used, which is why Tree() looks the tree up anew.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/remove").empty() && Tree(trees::kWithered) == nullptr; }));
    const auto sent = server.RequestsTo("Tree/remove");
    ASSERT_EQ(sent.size(), 1u);
    // The tree's id is part of the command's path here, unlike the batch harvest, which sends its
    // ids as a parameter.
    EXPECT_EQ(sent[0].command, "Tree/remove/m1041");
    EXPECT_FALSE(sent[0].Param("tutorial"));
    // Two pieces of wood, the chop count the catalogue gives the apple.
    ASSERT_TRUE(StepUntil([&] { return Held("material_wood") == wood + 2; }));
    EXPECT_EQ(Held("recipe_axe"), 0) << "the stand-in took the axe too";
}

TEST_F(Trees, TheMenuOffersWhatTheTreesStageAllows) {
    RadialUIBehaviour* menu = hud->radialUIBehaviour.Get();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* what;
        trees::WorldTree tree;
        MainManager::Visiting visiting;
        std::vector<std::string> items;
        bool panel;
        bool speedup;
        bool help;
    };
    using V = MainManager::Visiting;
    // At home a living tree opens the panel, with a speed-up while it grows. A withered one offers
    // the axe and the help button instead. On a co-op member's farm the harvest remains, but
    // panel, speed-up and help are all gone.
    const std::vector<Case> cases = {
        {"ripe at home", trees::kRipeFirst, V::None, {"harvest"}, true, false, false},
        {"growing at home", trees::kGrowing, V::None, {}, true, true, false},
        {"withered at home", trees::kWithered, V::None, {"recipe_axe"}, false, false, true},
        {"ripe on a co-op member's farm", trees::kRipeFirst, V::Coop, {"harvest"}, false, false, false},
        {"growing on a co-op member's farm", trees::kGrowing, V::Coop, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The visiting state is set before the menu opens, because what the menu offers depends on
        // it.
        MainManager::Singleton()->visiting = c.visiting;
        // A click on nothing closes the menu of the case before, so the next click opens it afresh
        // and does not meet a tree that is still pressed.
        menu->click(nullptr);
        menu->click(Root(Tree(c.tree)));
        ASSERT_EQ(menu->m_Press.Get(), Root(Tree(c.tree)));
        std::vector<std::string> names;
        for (const MainManager::Item& item : menu->items) {
            names.push_back(item.name_id);
        }
        EXPECT_EQ(names, c.items);
        EXPECT_EQ(menu->isPanelShown, c.panel);
        EXPECT_EQ(menu->panel.isSpeedup, c.speedup);
        EXPECT_EQ(menu->isHelpButtonShown, c.help);
        if (c.panel) {
            // All trees in these cases are apples, hence the fixed 3. A tree with no harvest taken
            // reads "Harvests 0 of 3".
            EXPECT_EQ(menu->panel.desc, "Harvests " + std::to_string(c.tree.harvestsTaken) + " of 3");
        }
    }
    // A withered tree on a friend's farm opens only once its owner asked.
    MainManager::Singleton()->visiting = V::Friend;
    // The friend case is checked apart from the table because no menu opens at all: the pressed
    // object stays null, so there are no items to compare.
    menu->click(nullptr);
    menu->click(Root(Tree(trees::kWithered)));
    EXPECT_EQ(menu->m_Press.Get(), nullptr);
    // The speed-up panel's timer is the fruit's.
    MainManager::Singleton()->visiting = V::None;
    engine::GameObject* growing = Root(Tree(trees::kGrowing));
    // The two values are read with no frame in between, so they can be compared as equal. The ripe
    // tree's timer is 0, as nothing is left to wait for.
    EXPECT_DOUBLE_EQ(RadialUIBehaviour::TreeTimers(*menu, *growing).main, Tree(trees::kGrowing)->fruit->CurrentLeftTime());
    EXPECT_EQ(RadialUIBehaviour::TreeTimers(*menu, *Root(Tree(trees::kRipeFirst))).main, 0);
}

TEST_F(Trees, AskingFriendsMarksTheTreeAndTellsTheCoopChat) {
    // The co-op data is made new and joined before the menu is used, since the request for help is
    // also to go to the chat of a co-op.
    CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
    coop_test::Join(77);
    RadialUIBehaviour* menu = hud->radialUIBehaviour.Get();
    ASSERT_NE(menu, nullptr);
    TreeBehaviour* tree = Tree(trees::kWithered);
    ASSERT_NE(tree, nullptr);
    // HelpHandler takes no tree, it works on the one pressed in the menu. The press therefore has
    // to come first.
    menu->click(Root(tree));
    EXPECT_EQ(menu->m_Press.Get(), Root(tree));
    ASSERT_FALSE(menu->items.empty());
    EXPECT_EQ(menu->items[0].name_id, "recipe_axe");
    EXPECT_TRUE(menu->isHelpButtonShown);
    menu->HelpHandler();
    // The mark is set on the tree at once, ahead of the requests awaited below.
    EXPECT_TRUE(tree->help());
    EXPECT_EQ(menu->m_Press.Get(), nullptr) << "the menu closed";
    EXPECT_TRUE(tree->isHelpActive) << "the shield shows once the tree is no longer pressed";
    EXPECT_TRUE(tree->helpShield->activeSelf());
    // Asking sends two separate requests, one that marks the tree on the server and one for the
    // chat. Both are awaited, as their order is not fixed here.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Tree/ask_friends_to_remove").empty() && !server.RequestsTo("Coop/chat_send").empty();
    }));
    EXPECT_EQ(server.RequestsTo("Tree/ask_friends_to_remove")[0].command, "Tree/ask_friends_to_remove/m1041");
    const auto chat = server.RequestsTo("Coop/chat_send");
    ASSERT_EQ(chat.size(), 1u);
    // The chat line is a command naming the tree's server id, built with the same function the
    // client offers for it, so the test does not repeat its format.
    EXPECT_EQ(chat[0].Param("message"), CoopHouseBehaviour::CommandLine("help_tree_remove", {"m1041"}));
    EXPECT_FALSE(chat[0].Param("system")) << "the player's own message";

    // Pressed again, the tree hides its shield and offers the axe alone.
    menu->click(Root(tree));
    // The shield depends on two things, the request and the press: it hides while the menu holds
    // the tree and returns when the menu is closed, with the request still standing.
    EXPECT_FALSE(tree->isHelpActive);
    // Help has been asked for already, so the button is not offered a second time.
    EXPECT_FALSE(menu->isHelpButtonShown);
    menu->click(nullptr);
    EXPECT_TRUE(tree->isHelpActive);
}

TEST_F(Trees, AFriendsVisitChopsTheTreeTheOwnerAskedHelpFor) {
    // The neighbour's cherry, withered, its owner asking for help, as the
    // visit shows it.
    TreeBehaviour* tree = Tree(trees::kWithered);
    ASSERT_NE(tree, nullptr);
    MainManager* main = MainManager::Singleton();
    main->visiting = MainManager::Visiting::Friend;
    main->visiting_uid = "100002";
    const std::uint64_t map_id = tree->mapObjectBehaviour->baseMapObjectBehaviour->map_id;
    // The tree gets the server id of one on the neighbour's farm, which the command below must
    // carry. The fixture's Tree() searches by server id, so the pointer taken before this line is
    // used from here on.
    WWWManager::Singleton().map_id_server_id[map_id] = "u2001";
    // The record is a copy of the tree's own, so the harvests taken stay as they are and the tree
    // remains withered. Only the help flag differs between the two SetData calls.
    TreeBehaviour::Data record = tree->data();
    record.help = false;
    tree->SetData(record, false);
    // The same withered tree can be chopped at home without a request; on a friend's farm the
    // owner's flag decides.
    EXPECT_FALSE(tree->canChop()) << "without the owner's request a visitor cannot chop";
    record.help = true;
    tree->SetData(record, false);
    ASSERT_TRUE(tree->canChop());
    // Wood and experience are noted before the chop, so that the gain of one and the standstill of
    // the other can be told apart.
    const long long wood = Held("material_wood");
    const long long exp = Held("exp");
    hud->selectedNameId(std::string("recipe_axe"));
    MapTapRouter::ClickSelected(*hud, Root(tree));
    // The axe has to be selected for the chop, but the count stays at 1, whereas a chop at home
    // takes it to 0.
    EXPECT_EQ(ProfileManager::ItemCount("recipe_axe"), 1) << "a visitor's chop takes no axe";
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/help_remove_tree").empty(); }));
    const auto sent = server.RequestsTo("Tree/help_remove_tree");
    ASSERT_EQ(sent.size(), 1u);
    // A visitor's chop has a command of its own: the tree's id is in the path and the owner's uid
    // goes along as friend_uid.
    EXPECT_EQ(sent[0].command, "Tree/help_remove_tree/u2001");
    EXPECT_EQ(sent[0].Param("friend_uid"), "100002");
    ASSERT_TRUE(StepUntil([&] { return Held("material_wood") == wood + 3; }));
    EXPECT_EQ(Held("exp"), exp) << "the helper earns the wood, not the experience";
}

}  // namespace

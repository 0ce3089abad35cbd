/*
 * Checks how the wallet routes items by id: adding, counting, taking, listing what is short,
 * testing storage room, choosing drops and animating them. The fixture adds a small UI to the farm
 * scene, so a failed take or a full storage can be followed to the window it opens. Most tests set
 * balances or capacities first, call one ProfileManager method, then read the holder, the recorded
 * events and the window state. Steps inside a test often build on the balances left by earlier
 * steps, so their order matters.
 */
#include "src/net/ProfileManager.h"

#include "src/adventure/story/AdventureCollections.h"
#include "src/bank/BankUIBehaviour.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MaterialInfo.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "tests/net/ProfileManagerFixture.h"

namespace {

using Item = MainManager::Item;

// Extends the farm scene with a UIManager, the bank, the HUD and two windows. The pointers below
// don't own anything; the objects belong to the engine scene.
class ProfileManagerItems : public ProfileManagerFixture {
protected:
    void SetUp() override {
        ProfileManagerFixture::SetUp();
        auto* object = engine::GameObject::Create("Ui");
        ui = object->AddComponent<UIManager>();
        bank = object->AddComponent<BankUIBehaviour>();
        // A real window of the registry, opened through its queue.
        auto* buyObject = object->CreateChild("default_buy_resources");
        // Switched off before its components are added, so the window starts closed and a test can
        // tell that the wallet opened it.
        buyObject->SetActive(false);
        buyObject->AddComponent<BaseUIBehaviour>();
        buy = buyObject->AddComponent<BuyResourcesUIBehaviour>();
        // The storage-full notice, a real window of the registry too.
        auto* dialogObject = object->CreateChild("default_message_dialog");
        dialogObject->SetActive(false);
        dialogObject->AddComponent<BaseUIBehaviour>();
        dialog = dialogObject->AddComponent<MessageDialogUIBehaviour>();
        hud = object->AddComponent<HudUIBehaviour>();
        // The windows are assigned before Initialize, so they are already in place when the
        // manager sets itself up.
        ui->bankUI = bank;
        ui->buyResourcesUI = buy;
        ui->messageDialogUI = dialog;
        ui->hudUI = hud;
        ui->Initialize();
    }

    UIManager* ui = nullptr;
    BankUIBehaviour* bank = nullptr;
    BuyResourcesUIBehaviour* buy = nullptr;
    MessageDialogUIBehaviour* dialog = nullptr;
    HudUIBehaviour* hud = nullptr;
};

// Where each kind of id is held, read back through ItemCount and one direct
// reading of the holder.
struct Holding {
    const char* name_id;
    // A lambda without captures converts to a plain function pointer, so the table needs no stored
    // state.
    int (*read)();
};

// Each row pairs an id with its own holder. The last four rows show how the storages are split:
// crops in 0, building materials in 1, speed-ups in 2 and decorations in 3. A new wallet id that
// can be added, counted and taken fits in as one more row.
const Holding kHoldings[] = {
    {"coins", [] { return ProfileManager::coins(); }},
    {"ruby", [] { return ProfileManager::rubies(); }},
    {"trophy", [] { return ProfileManager::trophies; }},
    {"pet_token", [] { return ProfileManager::petTokens; }},
    {"envelop", [] { return ProfileManager::envelopes; }},
    {"material_balloon_seller_point", [] { return ProfileManager::balloonSellerCurrency; }},
    {"material_postman_point", [] { return ProfileManager::postmanEventCurrency; }},
    {"material_season_event_from_board_orders", [] { return ProfileManager::seasonEventOrdersCurrency; }},
    {"material_season_event_from_trees", [] { return ProfileManager::seasonEventTreesCurrency; }},
    {"flag_yellow", [] { return ProfileManager::dirigibleYellowStar; }},
    {"flag_violet", [] { return ProfileManager::dirigibleVioletStar; }},
    {"flag_blue", [] { return ProfileManager::dirigibleBlueStar; }},
    {"amber_key", [] { return ProfileManager::island_amber_key; }},
    {"granite_key", [] { return ProfileManager::island_granite_key; }},
    {"pine_key", [] { return ProfileManager::island_pine_key; }},
    {"sequoia_key", [] { return ProfileManager::island_sequoia_key; }},
    {"quartz_key", [] { return ProfileManager::island_quartz_key; }},
    {"opal_key", [] { return ProfileManager::island_opal_key; }},
    {"captain_point", [] { return CaptainsClubManager::pointsCount; }},
    {"pinecone", [] { return SanctuaryManager::pineconeCount; }},
    {"agro_wheat", [] { return StoragesManager::storages[0]->ItemCount("agro_wheat"); }},
    {"material_plank", [] { return StoragesManager::storages[1]->ItemCount("material_plank"); }},
    {"material_speedgrow", [] { return StoragesManager::storages[2]->ItemCount("material_speedgrow"); }},
    {"decoration_bench", [] { return StoragesManager::storages[3]->ItemCount("decoration_bench"); }},
};

// Runs one cycle for every row: 7 are added, a take of 8 fails and leaves 7, then a take of 5
// leaves 2. Reading the holder directly as well as through ItemCount catches an id that is added
// to one place and counted in another.
TEST_F(ProfileManagerItems, AddHasTakeReachTheRightHolderAndRaiseEvents) {
    for (const auto& holding : kHoldings) {
        SCOPED_TRACE(holding.name_id);
        // The event records are shared by all rows, so they are emptied before each one; the
        // comparisons below expect exactly one entry.
        added.clear();
        taken.clear();
        ProfileManager::AddItem(holding.name_id, 7);
        EXPECT_EQ(holding.read(), 7);
        EXPECT_EQ(ProfileManager::ItemCount(holding.name_id), 7);
        EXPECT_TRUE(ProfileManager::HasItem(holding.name_id, 7));
        EXPECT_FALSE(ProfileManager::HasItem(holding.name_id, 8));

        EXPECT_FALSE(ProfileManager::TakeItem(holding.name_id, 8));  // cannot be paid: nothing taken
        EXPECT_EQ(holding.read(), 7);
        EXPECT_TRUE(ProfileManager::TakeItem(holding.name_id, 5));
        EXPECT_EQ(holding.read(), 2);
        // The refused take of 8 must raise no event, which is why the taken list holds only the 5.
        EXPECT_EQ(added, (std::vector<Taken>{{holding.name_id, 7}}));
        EXPECT_EQ(taken, (std::vector<Taken>{{holding.name_id, 5}}));
    }
}

TEST_F(ProfileManagerItems, AddOnlyIdsGoToTheirOwnCounters) {
    // The maximum is set before the current value, and leaves room for 10 + 5 = 15.
    ProfileManager::SetMaxAdventureEnergy(100);
    ProfileManager::SetAdventureEnergy(10);
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList["fish_perch"] = 12;
    engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
    // Starts at 2 cards, so the 3 added below must give 5, which shows that cards are added and
    // not overwritten.
    SanctuaryManager::collectionDict["wildanimal_fox"].cardsCollected = 2;

    ProfileManager::AddItem("xp", 30);
    ProfileManager::AddItem("energy", 5);
    ProfileManager::AddItem("bomb", 2);
    ProfileManager::AddItem("competition_token", 4);
    ProfileManager::AddItem("competition_point", 3);
    ProfileManager::AddItem("fish_perch", 1);
    ProfileManager::AddItem("wildanimal_fox", 3);

    EXPECT_EQ(ProfileManager::xp(), 30);
    EXPECT_EQ(xpChanged, 1);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 15);
    EXPECT_EQ(ProfileManager::BombsAmount(), 2);
    EXPECT_EQ(Adventures::AdventureCompetitionEventManager::tokensCount.Get(), 4);
    EXPECT_EQ(SanctuaryManager::collectionDict["wildanimal_fox"].cardsCollected, 5);
    // Counting and taking send these ids to the storages: none hold them.
    EXPECT_EQ(ProfileManager::ItemCount("xp"), 0);
    EXPECT_EQ(ProfileManager::ItemCount("fish_perch"), 0);
    EXPECT_EQ(StoragesManager::storages[1]->count, 0);
    // Events come in the order of the calls. The 30 xp are absent because experience is reported
    // through its own event, counted in xpChanged.
    EXPECT_EQ(added, (std::vector<Taken>{{"energy", 5},
                                         {"bomb", 2},
                                         {"competition_token", 4},
                                         {"competition_point", 3},
                                         {"fish_perch", 1},
                                         {"wildanimal_fox", 3}}));
}

TEST_F(ProfileManagerItems, EnvelopesAreCutToTheLimitAndTakesOffTheFarmRaiseNothing) {
    ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>();
    // Both rounds start from 8 envelopes and add 5, making 13. A limit of 10 cuts that to 10,
    // while a limit of 0 means no limit, so 13 stays.
    for (const auto& [limit, expected] : {std::pair{10, 10}, std::pair{0, 13}}) {
        ParcelOpenUIBehaviour::info->envelopes_limit = limit;
        ProfileManager::envelopes = 8;
        ProfileManager::AddItem("envelop", 5);
        EXPECT_EQ(ProfileManager::envelopes, expected);
    }
    // Off the main scene a take raises no inventory event. The list was empty before this, since
    // the test has only added items so far.
    MainManager::SetIsOnMainScene(false);
    ProfileManager::TakeItem("envelop", 1);
    EXPECT_TRUE(taken.empty());
}

// Follows a take that can't be paid to the window it opens: coins lead to the bank, other goods to
// the purchase window. The last argument decides whether a window may open at all. The wallet
// holds 300 coins and 4 planks throughout, until the final order succeeds.
TEST_F(ProfileManagerItems, TryTakeOpensTheRightWindowAndTakesNothingWhenShort) {
    ProfileManager::SetCoins(300);
    ProfileManager::AddItem("material_plank", 4);
    // Being on this list is what gives the item the lure description; the plank further down gets
    // the general one.
    FishingSpotBehaviour::Info::lureSnameList = {"material_lure_red"};
    // The catalogue prices what the window offers: an unpriced good is never offered.
    MainManager::materials_info["material_lure_red"].instant = {Item("ruby", 3)};
    MainManager::materials_info["material_plank"].instant = {Item("ruby", 2)};
    // The window speaks the server's text table, as the loading chain applies it.
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(engine::JSONNode::Parse(R"({"locale":{
        "material_lure_red":"Red lure","material_plank":"Plank",
        "BUY_RESOURCE_WINDOW_LURE_DESC":"Catch fish with {0}","BUY_RESOURCE_WINDOW_DESC":"Not enough {0}"}})")));
    taken.clear();

    // A take of zero succeeds and still raises an event with count 0.
    EXPECT_TRUE(ProfileManager::TryTakeItem("coins", 0, true));
    EXPECT_EQ(taken, (std::vector<Taken>{{"coins", 0}}));
    // 500 against 300 fails both times. Only the call with the flag set moves the bank from None
    // to the coins tab.
    EXPECT_FALSE(ProfileManager::TryTakeItem("coins", 500, false));
    EXPECT_EQ(bank->selectedTabDelayed(), BankUIBehaviour::SelectedTab::None);
    EXPECT_FALSE(ProfileManager::TryTakeItem("coins", 500, true));
    EXPECT_EQ(bank->selectedTabDelayed(), BankUIBehaviour::SelectedTab::Coins) << "short of coins: the bank opens on coins";
    // This item is given no price above, so the take fails and the window receives no row.
    EXPECT_FALSE(ProfileManager::TryTakeItem("material_speedgrow", 1, true));
    EXPECT_TRUE(buy->items().empty());

    // None are held, so the window offers the full 2 that are missing.
    EXPECT_FALSE(ProfileManager::TryTakeItem("material_lure_red", 2, true));
    ASSERT_EQ(buy->items().size(), 1u);
    EXPECT_EQ(buy->headerText->text(), "Red lure");
    EXPECT_EQ(buy->descriptionText->text(), "Catch fish with Red lure");
    EXPECT_EQ(buy->items()[0].amount(), 2);
    EXPECT_EQ(ui->currentShowingBaseUIName(), std::optional<std::string>("default_buy_resources"));

    // All or nothing: the first item is there, the second one short.
    const ProfileManager::Items order{Item("coins", 100), Item("material_plank", 6), Item("material_lure_red", 1)};
    // The 100 coins could be paid, but 4 planks don't cover 6, so the coins stay at 300. The
    // window shows the missing 2 planks only; the lure, also short, isn't listed because the first
    // short item decides what is offered.
    EXPECT_FALSE(ProfileManager::TryTakeItems(order, true));
    EXPECT_EQ(ProfileManager::coins(), 300);
    ASSERT_EQ(buy->items().size(), 1u);
    EXPECT_EQ(buy->items()[0].name_id, "material_plank");
    EXPECT_EQ(buy->items()[0].amount(), 2);
    EXPECT_EQ(buy->headerText->text(), "Plank");
    EXPECT_EQ(buy->descriptionText->text(), "Not enough Plank");

    // Here both stacks are covered, the planks exactly: 300 - 100 leaves 200 coins and 4 - 4
    // leaves no planks.
    EXPECT_TRUE(ProfileManager::TryTakeItems({Item("coins", 100), Item("material_plank", 4)}, true));
    EXPECT_EQ(ProfileManager::coins(), 200);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 0);
}

// Either stack of 60 would pass alone against 100 coins, but together they need 120. The check
// therefore has to sum stacks of one id before anything is taken. The second order, 60 + 40, uses
// up the balance exactly.
TEST_F(ProfileManagerItems, TakeItemsIsAllOrNothingAcrossStacksOfOneId) {
    ProfileManager::SetCoins(100);
    EXPECT_FALSE(ProfileManager::TakeItems({Item("coins", 60), Item("coins", 60)}));
    EXPECT_EQ(ProfileManager::coins(), 100);
    EXPECT_TRUE(ProfileManager::TakeItems({Item("coins", 60), Item("coins", 40)}));
    EXPECT_EQ(ProfileManager::coins(), 0);
}

TEST_F(ProfileManagerItems, NeedItemsAndHasStartWith) {
    ProfileManager::AddItem("material_plank", 3);
    ProfileManager::AddItem("material_planet", 2);
    // Stacks are compared one by one here, unlike in TakeItems. With 3 planks held, the stack of 5
    // lacks 2, the stack of 1 is covered and isn't listed, and the ruby stack is missing.
    const auto missing = ProfileManager::NeedItems({Item("material_plank", 5), Item("material_plank", 1), Item("ruby", 2)});
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].amount(), 2);
    EXPECT_EQ(missing[1].name_id, "ruby");
    // Counts are summed over every id that begins with the prefix: 3 planks and 2 of the other
    // material give 5, so 5 passes and 6 fails.
    EXPECT_TRUE(ProfileManager::HasStartWith("material_plan", 5));
    EXPECT_FALSE(ProfileManager::HasStartWith("material_plan", 6));
    // An empty list asks for nothing, so it counts as held.
    EXPECT_TRUE(ProfileManager::HasItems({}));
}

// Passes one mixed list through each member of the add family; the balances carry over from call
// to call, so each expected number includes the earlier credits.
TEST_F(ProfileManagerItems, AddFamilyFiltersAsNamed) {
    const ProfileManager::Items items{Item("coins", 1), Item("xp", 1), Item("trophy", 1), Item("material_plank", 1),
                                      Item("", 1)};
    // Coins and xp are the main resources. Each has a count of 1, and the second argument of 1
    // raises the credit to 2; trophies are left alone.
    ProfileManager::AddMainResourceItems(items, 1);
    EXPECT_EQ(ProfileManager::coins(), 2);
    EXPECT_EQ(ProfileManager::xp(), 2);
    EXPECT_EQ(ProfileManager::trophies, 0);
    ProfileManager::AddNonMainResourceItems(items);
    EXPECT_EQ(ProfileManager::trophies, 1);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 1);
    // Coins go from 2 to 3, which also proves that the previous call didn't credit them. The
    // planks go from 1 to 2.
    ProfileManager::AddNonSyncedItems(items);
    EXPECT_EQ(ProfileManager::coins(), 3);
    EXPECT_EQ(ProfileManager::trophies, 1);  // synced with the profile: not added
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 2);
    added.clear();
    ProfileManager::AddItemsIgnoreNull(items);
    EXPECT_EQ(added.size(), 3u);  // coins, trophy, plank; xp raises its own event; the nameless one is skipped
}

TEST_F(ProfileManagerItems, DeferredCreditMovesTheHudByTheDeltaWithNewCoinCounter) {
    MainManager::settings->is_new_coins_counter = true;
    // Taken before the credit, because the counter is cumulative and only its change tells whether
    // a capacity bar was refreshed.
    const std::size_t refreshes = NotInClient::Count("CapacityUIBehaviour::Set");
    const int shown = hud->coinsCountUI->target();
    ProfileManager::AddItemsFromDefferedResponseToUI({Item("coins", 40), Item("material_plank", 2)});
    // An absent item is accepted and changes nothing: the balance checked next is just the 40 from
    // the list.
    ProfileManager::AddItemFromDefferedResponseToUI(std::nullopt);
    EXPECT_EQ(ProfileManager::coins(), 40);
    EXPECT_EQ(hud->coinsCountUI->target(), shown + 40) << "by the delta, not to the wallet";
    EXPECT_EQ(NotInClient::Count("CapacityUIBehaviour::Set"), refreshes) << "no increase shown: no bar refresh";

    MainManager::settings->is_new_coins_counter = false;
    // With the old counter the wallet moves at once, 40 + 1 = 41, but the HUD target stays where
    // the previous credit left it.
    ProfileManager::AddItemFromDefferedResponseToUI(Item("coins", 1));
    EXPECT_EQ(ProfileManager::coins(), 41);
    EXPECT_EQ(hud->coinsCountUI->target(), shown + 40) << "the old counter waits for the icons";
}

// Crops are checked against storage 0 and materials against storage 1, both empty here. What a
// refusal shows depends on whether the matching lesson is still due, so the order of the steps
// matters.
TEST_F(ProfileManagerItems, StorageRoomCountsItemsTogetherAndOpensTutorialOrDialog) {
    StoragesManager::storages[0]->capacity = 50;
    StoragesManager::storages[1]->capacity = 10;
    const ProfileManager::Items crops{Item("agro_wheat", 30), Item("agro_corn", 30), Item("coins", 999)};
    // The two crops need 30 + 30 = 60 places against a capacity of 50, so the storage is reported,
    // though either crop alone would fit. The coins take no room. With an ignoreCount of 10 the
    // same list just fits.
    EXPECT_EQ(ProfileManager::FullStorage(crops, 0), StoragesManager::storages[0]);
    EXPECT_EQ(ProfileManager::FullStorage(Item("agro_wheat", 30)), nullptr);
    EXPECT_EQ(ProfileManager::FullStorage(crops, 10), nullptr);  // ignoreCount at every test

    // A lesson handed in is at the engine's gate, running, or queued.
    const auto lessonsHandedIn = [](const std::string& name) {
        const TutorialRoutine current = TutorialManager::TutorialCoroutine();
        // The current routine and the queue are both counted, so a lesson handed in twice would
        // show up as 2.
        std::size_t count = current && current.name() == name ? 1 : 0;
        for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
            count += queued.name() == name ? 1 : 0;
        }
        return count;
    };
    // The flag only controls what is shown. The answer is false in both calls, and the lesson is
    // handed in by the second one alone.
    EXPECT_FALSE(ProfileManager::HasPlaces(crops, false));
    EXPECT_EQ(lessonsHandedIn("TutorialManager::SiloIsFullTutorial"), 0u);
    EXPECT_FALSE(ProfileManager::HasPlaces(crops, true));
    EXPECT_EQ(lessonsHandedIn("TutorialManager::SiloIsFullTutorial"), 1u);

    // Marks the silo lesson as done, so the next refusal opens the notice instead.
    MainManager::myUserInfo->silo_tutorial = true;
    EXPECT_FALSE(ProfileManager::HasPlaces(crops, true));
    // The notice is filled with its upgrade action and opened through its queue.
    EXPECT_TRUE(static_cast<bool>(dialog->OnOk));
    EXPECT_EQ(ui->currentShowingBaseUIName(), std::optional<std::string>("default_message_dialog"));

    // HasPlacesType starts the due tutorial whatever `ui` says.
    EXPECT_EQ(ProfileManager::HasPlacesType({Item("material_plank", 11)}, false), -1);
    EXPECT_EQ(lessonsHandedIn("TutorialManager::BarnIsFullTutorial"), 1u);
    // The result has three values: -1 above, where 11 planks exceed 10 and the barn lesson was
    // still due; 0 here, where the crops don't fit and the silo lesson is done; and 1 below, where
    // 10 planks fill the barn exactly.
    EXPECT_EQ(ProfileManager::HasPlacesType(crops, false), 0);
    EXPECT_EQ(ProfileManager::HasPlacesType({Item("material_plank", 10)}, false), 1);

    // A storage perk raises the room.
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 20, 0, static_cast<int>(kNow) + 100);
    EXPECT_EQ(ProfileManager::FullStorage(crops, 0), nullptr);
}

TEST_F(ProfileManagerItems, DropsByIntervalChanceAndSelectedIndex) {
    // The third value is read in two ways: as an interval between drop numbers when the flag is
    // false, and as a percentage when it is true. Zero therefore means "at every number" in the
    // first row and "never" in the last.
    const ProfileManager::Resources resources{
        {"material_a", 1, 0, false},   // every drop number
        {"material_b", 2, 3, false},   // every third
        {"material_c", 3, 100, true},  // 100 %: always
        {"material_d", 4, 0, true},    // 0 %: never
    };
    int draw = 100;
    // The draw is replaced by a local read by reference, so the chance results are fixed and can
    // be changed later by assigning to it.
    ProfileManager::SetChanceDraw([&draw] { return draw; });
    struct Case {
        int dropNumber, selectedIndex;
        std::vector<std::string> ids;
    };
    // The interval of 3 lets the second resource drop at 0 and 6 but not at 4. An index of -1
    // keeps all the drops; an index of 1 picks the second one alone.
    const Case cases[] = {
        {0, -1, {"material_a", "material_b", "material_c"}},
        {4, -1, {"material_a", "material_c"}},
        {6, -1, {"material_a", "material_b", "material_c"}},
        {6, 1, {"material_b"}},
        {6, 5, {"material_a"}},  // past the end: the first
    };
    for (const auto& c : cases) {
        const auto drops = ProfileManager::GetDrops(resources, c.dropNumber, 10, c.selectedIndex);
        std::vector<std::string> ids;
        for (const auto& drop : drops) {
            ids.push_back(drop.name_id);
        }
        EXPECT_EQ(ids, c.ids) << c.dropNumber << "/" << c.selectedIndex;
        ASSERT_FALSE(drops.empty());
        // The third argument of GetDrops is added to the amount, so the first resource gives 1 +
        // 10 = 11 and the second 2 + 10 = 12.
        EXPECT_EQ(drops[0].amount(), (c.selectedIndex == 1 ? 2 : 1) + 10);
    }
    EXPECT_TRUE(ProfileManager::GetDrops({}, 0, 0, 2).empty());  // no resource to pick from
    // A chance passes when the draw isn't above it: 1 against 1 passes and 1 against 0 fails, as
    // 100 against 100 did before.
    draw = 1;
    EXPECT_TRUE(ProfileManager::IsDropChance(1));
    EXPECT_FALSE(ProfileManager::IsDropChance(0));

    // Drop number 3 matches the interval of 3, so the first two resources drop, and the third
    // passes its 100 percent chance. The bonus is 0, so the second is credited with its plain 2.
    const auto credited = ProfileManager::AddItems(resources, 3, 0);
    EXPECT_EQ(credited.size(), 3u);
    EXPECT_EQ(ProfileManager::ItemCount("material_b"), 2);
}

TEST_F(ProfileManagerItems, AnimatedDropSpawnsOneFlightPerItemWithTheDropSoundSpacedAndAddsNothing) {
    CheckInternetManager::hasInternet = true;  // sounds play only online
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    const int before = ProfileManager::ItemCount("agro_wheat");
    const std::vector<Item> items{Item("agro_wheat", 2), Item("coins", 5), Item("xp", 3)};

    auto* map = engine::GameObject::Create("MapObjectsManager")->AddComponent<MapObjectsManager>();
    // The flights are parented to this object, so it has to exist before the drop is started.
    map->temp_objects = engine::GameObject::Create("TempObjects");
    const auto drops = ProfileManager::AddAnimatedDrop({1.f, 2.f}, {3.f, 4.f}, items, 0.1f,
                                                       [](const std::string&, int) {});

    // Each item flies on its own, under the map's transient objects.
    ASSERT_EQ(drops.size(), items.size());
    for (std::size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i]->gameObject().parent(), map->temp_objects.Get());
        // The label shows the amount with a minus sign: "-2", "-5" and "-3".
        EXPECT_EQ(drops[i]->text(), "-" + std::to_string(items[i].amount()));
    }
    // The first sound plays now, the next two wait 0.25 s and 0.5 s.
    EXPECT_FLOAT_EQ(audio->SoundDelay("put_goods"), 0.25f + 0.5f);
    // The animation is display only: neither the storage nor the event record may change.
    EXPECT_EQ(ProfileManager::ItemCount("agro_wheat"), before);
    EXPECT_TRUE(added.empty());

    // With no items there is nothing to fly, so the null callback and zero delay are accepted and
    // the result is empty.
    EXPECT_TRUE(ProfileManager::AddAnimatedDrop({}, {}, {}, 0.f, nullptr).empty());
}

}  // namespace

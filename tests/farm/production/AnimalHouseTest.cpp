// Animal houses on the farm the client opens against the stand-in: the
// catalogue's slots and levels, the window's rows by slot, and a slot bought
// through the window, which the server checks by its own rules.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseElementUIBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/farm/objects/SimpleKindsFixture.h"
#include "tests/farm/production/ProductionTestHelpers.h"

namespace {

using simplekinds::SimpleKinds;
using RowKind = AnimalHouseElementUIBehaviour::Kind;

using productiontests::Json;

// "slot_start" 1 and seven slots of levels 5 ... 30 at 10, 20, ... rubies.
constexpr const char* kHouseRow = R"({"sname": "building_dog_house", "type": "rarebuildings", "level": 4,
    "cost": {"rubys": 30, "pet_token": 2}, "slot_start": 1, "slot_conf": {
    "slot_1": {"level": 5, "count": 10}, "slot_2": {"level": 8, "count": 20}, "slot_3": {"level": 12, "count": 30},
    "slot_4": {"level": 15, "count": 40}, "slot_5": {"level": 20, "count": 50}, "slot_6": {"level": 25, "count": 60},
    "slot_7": {"level": 30, "count": 70}}})";

// Needs no open farm: Info is built straight from a JSON node, so a failure here points at the
// parsing and not at the window or the server.
TEST(AnimalHouseInfo, TheCatalogueRowGivesSlotsLevelsAndPrices) {
    const AnimalHouseBehaviour::Info info(Json(kHouseRow));
    // The id is rebuilt from the row's "building_dog_house"; the fixture below looks the house up
    // on the map under this form.
    EXPECT_EQ(info.name_id, "animalhouse_dog");
    EXPECT_EQ(info.GetLvl(), 4);
    // Asserted, not expected, because the next lines index the list. The prices keep the order in
    // which the row writes them, rubies before tokens.
    ASSERT_EQ(info.cost.size(), 2u);
    EXPECT_EQ(info.cost[0].name_id, "ruby") << "the plural loses its last letter";
    EXPECT_EQ(info.cost[1].name_id, "pet_token") << "the token keeps its name";
    EXPECT_EQ(info.slots.slots_start, 1);
    // One starting slot plus the seven that can be bought gives 8.
    EXPECT_EQ(info.slots.maxSlots(), 8);
    // The list counts from 0 while the catalogue's names count from 1, so index 2 is "slot_3" with
    // its 30 rubies.
    EXPECT_EQ(info.slots.upgrades[2].items[0].name_id, "ruby");
    EXPECT_EQ(info.slots.upgrades[2].items[0].amount(), 30);
    // The requirement by row: none for the starting slot and past the last.
    const std::vector<std::pair<int, int>> rows = {{-3, 0}, {0, 0}, {1, 5}, {3, 12}, {7, 30}, {8, 0}, {100, 0}};
    // With one starting slot, row 0 is free and row n asks for the level of "slot_n": row 3 gives
    // 12 and row 7 gives 30. Rows -3, 8 and 100 lie outside the slots and must answer 0, not read
    // past the list.
    for (const auto& [row, level] : rows) {
        EXPECT_EQ(info.RequiredLevel(row), level) << "row " << row;
    }
    // A configuration without slots: levels 0 and free slots, never out of range.
    const AnimalHouseBehaviour::Info bare(Json(R"({"sname": "building_dog_house", "slot_conf": [1, 2]})"));
    // "slot_conf" is an array here instead of an object and "slot_start" is absent. The seven
    // slots still exist, so the total is 0 + 7.
    EXPECT_EQ(bare.slots.slots_start, 0);
    EXPECT_EQ(bare.slots.maxSlots(), 7);
    EXPECT_EQ(bare.RequiredLevel(3), 0);
    // Index 6 is the last of the seven. Callers may index a slot's first item directly because it
    // is filled in, with amount 0, even when the row configures nothing.
    EXPECT_EQ(bare.slots.upgrades[6].items[0].amount(), 0);
}

// Opens the farm through SimpleKinds, then finds the dog house placed in the world and the one
// window that serves animal houses. Tests change the house's record, the player's level or the
// window's count and read the result back from the rows, the local holdings and the server.
class AnimalHouseWindow : public SimpleKinds {
public:
    void SetUp() override {
        SimpleKinds::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would use a manager that may not be set.
        if (HasFatalFailure()) {
            return;
        }
        house = manager->GetMapObjectByName<AnimalHouseBehaviour>("animalhouse_dog");
        ASSERT_NE(house, nullptr);
        BaseUIBehaviour* base = UIManager::Singleton()->animalHouseUI.Get();
        ASSERT_NE(base, nullptr);
        // The UI manager hands the window out by its base type; the animal house part is a
        // component on the same object.
        window = base->gameObject().GetComponent<AnimalHouseUIBehaviour>();
        ASSERT_NE(window, nullptr);
    }

    // Both are borrowed from the running farm and stay null until SetUp has found them. A test
    // that removes the house must stop using this pointer and look up the new one.
    AnimalHouseBehaviour* house = nullptr;
    AnimalHouseUIBehaviour* window = nullptr;
};

// The record's level counts the bought slots, so the usable slots are the catalogue's start plus
// that level: 1 + 2 = 3. The maximum of 8 comes from the catalogue and does not depend on what was
// bought.
TEST_F(AnimalHouseWindow, TheWorldsHouseComesWithItsRecordAndBoughtSlots) {
    EXPECT_EQ(house->info().slots.slots_start, 1);
    EXPECT_EQ(house->boughtSlots(), 2) << "two entries under the house's id in the profile's unlock slots";
    EXPECT_EQ(house->slots(), 3);
    EXPECT_EQ(house->data().lvl, 2);
    EXPECT_EQ(StoreManager::GetAnimalHouseMaxSlots("animalhouse_dog"), 8);
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), 3);
    // A level past the last slot from a changed catalogue stays within it.
    MainManager::Upgradable record = house->data();
    // Level 40 is far past the seven slots on sale: the bought count is held at 7 and the total at
    // 1 + 7 = 8, so there is no next price and an upgrade is refused.
    record.lvl = 40;
    house->SetData(record, false);
    EXPECT_EQ(house->boughtSlots(), 7);
    EXPECT_EQ(house->slots(), 8);
    EXPECT_FALSE(house->upgradableBehaviour().upgradeItems().has_value());
    EXPECT_FALSE(house->MakeUpgrade()) << "no slot left to buy";
}

// The rare animals' limit reads the slots of the house that exists: placed,
// or still being placed (made but not in the map's registry yet); an inactive
// or destroyed one counts for nothing.
TEST_F(AnimalHouseWindow, TheLimitReadsAPlacedHouseAndOneStillBeingPlaced) {
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), 3);
    // An empty optional means that no such house exists, which differs from a house with a count
    // of slots.
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_none"), std::nullopt);

    house->mapObjectBehaviour->Remove();
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), std::nullopt)
        << "a removed house is gone from the frame it is removed in";
    // The check above ran before any frame passed. This frame goes by before a second house of the
    // same name is made.
    harness->Step();

    MapObjectBehaviour* placing = MapObjectBehaviour::Instantiate("animalhouse_dog");
    ASSERT_NE(placing, nullptr);
    auto* fresh = placing->baseMapObjectBehaviour->gameObject().GetComponentInChildren<AnimalHouseBehaviour>(true);
    ASSERT_NE(fresh, nullptr);
    // Pins the state under test: the map's lookup by name finds nothing, so the count below can
    // only come from the house being placed.
    ASSERT_EQ(manager->GetMapObjectByName<AnimalHouseBehaviour>("animalhouse_dog"), nullptr)
        << "the new house is not registered yet";
    // Compared with the new house's own count, not with 3, since the removed house's bought slots
    // are not assumed to carry over.
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), fresh->slots());

    // Switching the object off and on again shows that the answer follows its present state and is
    // not remembered from the earlier call.
    placing->baseMapObjectBehaviour->gameObject().SetActive(false);
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), std::nullopt);
    placing->baseMapObjectBehaviour->gameObject().SetActive(true);
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), fresh->slots());
    engine::Object::Destroy(&placing->baseMapObjectBehaviour->gameObject());
    // Asked in the same frame as the destruction, with no step between, so a destroyed house must
    // already be skipped.
    EXPECT_EQ(MapObjectsManager::GetPlacedAnimalHouseSlots("animalhouse_dog"), std::nullopt);
}

TEST_F(AnimalHouseWindow, EightRowsShowAnimalsFreeSlotsTheNextSlotAndLockedOnes) {
    // The literal row replaces the world's own so that the expected levels and prices are known
    // here. With record level 2, rows 0 to 2 are usable, row 3 is the next slot (level 12, 30
    // rubies) and row 4 follows with level 15.
    house->info(AnimalHouseBehaviour::Info(Json(kHouseRow)));
    MainManager::Upgradable record = house->data();
    record.lvl = 2;
    house->SetData(record, false);

    // Per row: kind, picture, shop button, requirement text (empty: none),
    // ruby price (empty: none), lock cover, grey.
    struct Row {
        RowKind kind;
        bool picture, shop;
        const char* require;
        const char* price;
        bool lock, grey;
    };
    struct Case {
        const char* what;
        int level;
        int animals;
        std::vector<Row> rows;
    };
    const Row animal{RowKind::Open, true, false, "", "", false, false};
    const Row free{RowKind::Open, false, true, "", "", false, false};
    const Row greyLocked{RowKind::Locked, false, false, "", "", true, true};
    // At most one requirement text shows at a time. At level 12 the next slot is within reach and
    // shows its price, so the row after it names level 15; at level 11 the next slot itself names
    // level 12 and the rows behind it stay blank.
    const std::vector<Case> cases = {
        {"level 12, two animals", 12, 2,
         {animal, animal, free, {RowKind::Next, false, false, "", "30", true, false},
          {RowKind::Locked, false, false, "Level 15", "", true, true}, greyLocked, greyLocked, greyLocked}},
        {"level 11: the next slot waits for level 12", 11, 2,
         {animal, animal, free, {RowKind::Next, false, false, "Level 12", "", true, false}, greyLocked, greyLocked,
          greyLocked, greyLocked}},
        {"more animals than slots: the extra one stays under the cover", 12, 4,
         {animal, animal, animal, {RowKind::Next, false, false, "", "30", true, false},
          {RowKind::Locked, false, false, "Level 15", "", true, true}, greyLocked, greyLocked, greyLocked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one window, so each must overwrite what the previous one left. The level
        // is set first because the rows choose between price and requirement by it.
        ProfileManager::SetLevel(c.level);
        window->Set(house);
        // Written after Set so that the case's number stands without real animals on the map;
        // UpdateElements then redraws the rows from it.
        window->animalsCount = c.animals;
        window->UpdateElements();
        ASSERT_EQ(window->m_Elements.size(), c.rows.size());
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            SCOPED_TRACE("row " + std::to_string(k));
            const Row& want = c.rows[k];
            AnimalHouseElementUIBehaviour* row = window->m_Elements[k].Get();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->kind, want.kind);
            EXPECT_EQ(row->itemImage->gameObject().activeSelf(), want.picture);
            EXPECT_EQ(row->button->gameObject().activeSelf(), want.shop);
            // Wrapped in a string because comparing the bare pointers would compare addresses, not
            // text.
            const bool require = std::string(want.require) != "";
            EXPECT_EQ(row->requireText->gameObject().activeSelf(), require);
            if (require) {
                EXPECT_EQ(row->requireText->text(), want.require);
            }
            const bool price = std::string(want.price) != "";
            EXPECT_EQ(row->rubyApproveBehaviour->gameObject().activeSelf(), price);
            // A row can be bought exactly when it shows a price; the requirement text and the
            // price exclude each other.
            EXPECT_EQ(row->buyable, price);
            if (price) {
                EXPECT_EQ(row->priceText->text(), want.price);
                ASSERT_TRUE(row->m_Price.has_value());
                EXPECT_EQ(row->m_Price->name_id, "ruby");
            }
            EXPECT_EQ(row->lockCover->activeSelf(), want.lock);
            EXPECT_EQ(row->grey, want.grey);
            ASSERT_FALSE(row->m_Graphics.empty());
            // Checks the drawn result beside the flag: a grey row's first graphic carries the UI
            // manager's shared grayscale material, and a coloured row's does not.
            EXPECT_EQ(row->m_Graphics.front()->material() == UIManager::Singleton()->grayscaleMaterial, want.grey &&
                                                                                                    UIManager::Singleton()->grayscaleMaterial != nullptr);
        }
    }
}

// Follows one purchase end to end: the tap is routed to the window, the ruby button is pressed
// twice, the client changes its own slots and rubies at once, and the server's request and
// holdings are awaited afterwards.
TEST_F(AnimalHouseWindow, ATapOpensTheWindowAndTheRubyButtonBuysSlot4) {
    ProfileManager::SetLevel(3);
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    engine::GameObject& root = house->mapObjectBehaviour->baseMapObjectBehaviour->gameObject();
    ASSERT_EQ(root.tag(), "AnimalHouse");
    engine::GameObject* tapArea = root.FindChild("TapAreaFrame")->FindChild("TapArea");
    ASSERT_NE(tapArea, nullptr);
    MapTapRouter::ClickDefault(*hud, tapArea);
    // The window is tied to the house during the tap itself; only its appearance on screen takes
    // further frames, hence the wait below.
    EXPECT_EQ(window->animalHouseBehaviour.Get(), house);
    EXPECT_EQ(window->animalsNameId, "rareanimal_dog");
    // The count comes from the local copy of the player's map.
    EXPECT_EQ(window->animalsCount, MapObjectsManager::GetMapObjectsCountByName("rareanimal_dog"));
    ASSERT_TRUE(StepUntil([&] { return UIManager::Singleton()->animalHouseUI->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(MapTapRouter::UnroutedCount("AnimalHouse"), 0u);

    // slot_3 of the world's house needs level 3 and 6 rubies: the fourth row.
    AnimalHouseElementUIBehaviour* next = window->m_Elements[3].Get();
    ASSERT_EQ(next->kind, RowKind::Next);
    ASSERT_TRUE(next->buyable);
    EXPECT_EQ(next->priceText->text(), "6");
    // Server and client rubies are noted separately because they fall at different moments, the
    // client's on the second tap and the server's when it handles the request.
    const long long rubies = Held("ruby");
    const int clientRubies = ProfileManager::ItemCount("ruby");
    next->rubyApproveBehaviour->OnClick();
    EXPECT_EQ(house->slots(), 3) << "the first tap only asks";
    next->rubyApproveBehaviour->OnClick();
    EXPECT_EQ(house->slots(), 4);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), clientRubies - 6);
    // With four usable slots, row 3 turns open and row 4 becomes the next one for sale.
    EXPECT_EQ(window->m_Elements[3]->kind, RowKind::Open) << "the window refreshed";
    EXPECT_EQ(window->m_Elements[4]->kind, RowKind::Next);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Rarebuildings/unlock_slot").empty(); }));
    const auto sent = server.RequestsTo("Rarebuildings/unlock_slot");
    // Two taps must make one purchase, so exactly one request is allowed.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("building_id"), "m1007");
    // The request counts the starting slot: 1 + 3 bought is "slot_4", although the price came from
    // the catalogue's "slot_3" and the server's list gains "3".
    EXPECT_EQ(sent[0].Param("slot_id"), "slot_4");
    ASSERT_TRUE(StepUntil([&] { return Held("ruby") == rubies - 6; }));
    EXPECT_EQ(server.PlayerFarm(simplekinds::kUid).unlockSlots.at("m1007"),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(house->data().lvl, 3);
}

TEST_F(AnimalHouseWindow, WithoutTheRubiesNothingIsBoughtAndTheWindowClosesForTheBank) {
    ProfileManager::SetLevel(3);
    // Leaves exactly 5 rubies, one short of the price. The level is high enough, so only the money
    // can stop the purchase.
    ASSERT_TRUE(ProfileManager::TryTakeItem("ruby", ProfileManager::ItemCount("ruby") - 5, false));
    window->Set(house);
    BaseUIBehaviour* base = UIManager::Singleton()->animalHouseUI.Get();
    UIManager::Singleton()->Show(base->gameObject().name());
    // The window must really be open first, or the later check that it closes would pass without
    // anything having happened.
    ASSERT_TRUE(StepUntil([&] { return base->gameObject().activeInHierarchy(); }));
    AnimalHouseElementUIBehaviour* next = window->m_Elements[3].Get();
    // Whether a row can be bought does not look at the rubies held; the shortage comes out only
    // when the purchase is confirmed.
    ASSERT_TRUE(next->buyable) << "6 rubies, 5 held";
    next->rubyApproveBehaviour->OnClick();
    next->rubyApproveBehaviour->OnClick();
    EXPECT_EQ(house->slots(), 3);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 5);
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "short of rubies: the bank opens";
    EXPECT_TRUE(MainManager::block_curtain_hide);
    EXPECT_TRUE(StepUntil([&] { return !base->gameObject().activeInHierarchy(); }));
    // A request may leave some frames after the tap, so a few more pass before its absence is
    // taken as proof.
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Rarebuildings/unlock_slot").empty());
}

}  // namespace

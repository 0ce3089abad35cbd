// Reward flights and guidance on the island the client opens from the
// stand-in's default world, drawn off-screen.
#include <cmath>
#include <cstdint>
#include <map>
#include <type_traits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/adventure/ui/AdventureUIEnergyConfirm.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/hud/MainSceneEnergyBar.h"

#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"
#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/FormCodec.h"

namespace flightsontheisland {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using testsupport::OffscreenFrame;

class AdventureFlightsOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureFlightsOnTheIsland() : AdventureOnTheFarmDrawn("adventure-flights") {}

    void SetUp() override {
        AdventureOnTheFarmDrawn::SetUp();
        // A fatal failure inside a called function returns from that function alone. Without this
        // check SetUp would carry on to the sailing with a farm that never opened.
        ASSERT_FALSE(HasFatalFailure());
        SailToTheIsland("campaign_1");
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(2);
        // Asked for after the sailing, since the registry belongs to the island's scene. The scene
        // owns it, and the tests borrow the pointer.
        registry = AdventureMapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
    }

    // Whether one of the island's clouds is drawn over the world point.
    bool UnderACloud(engine::Vector3 at) const {
        // An island without a cloud layer has nothing to hide the point.
        if (!registry->cloudsOrigin) return false;
        for (const engine::SpriteRenderer* cloud :
             registry->cloudsOrigin->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // A margin for the icons that drop beside the object.
            engine::Bounds box = cloud->bounds();
            // The size grows by 2 on each axis, so the box reaches 1 unit further on each side: a
            // cloud from -2 to 2 also covers a point at x 2.5.
            box.size = box.size + engine::Vector3{2.f, 2.f, 0.f};
            if (box.Contains(engine::Vector2{at.x, at.y})) return true;
        }
        return false;
    }

    // The visible object of a template nearest the middle of the screen, no
    // cloud over it.
    AdventureObject* Visible(const std::string& templateId) const {
        // Stays null when no object of the template qualifies, so callers check the result before
        // using it.
        AdventureObject* best = nullptr;
        const engine::Camera* camera = Adventures::AdventureCameraManager::Singleton()->Camera();
        float bestDistance = 1e9f;
        for (const auto& ref : registry->GetObjectsPerTemplate(templateId)) {
            if (ref && ref->IsVisible() && camera != nullptr && !UnderACloud(ref->GetPosition())) {
                const engine::Vector3 p = camera->WorldToScreenPoint(ref->GetPosition());
                // The distance is in pixels from the middle of the frame. On a tie the first
                // object found stays, because the comparison below is strict.
                const float d = std::hypot(p.x - OffscreenFrame::kWidth / 2.f, p.y - OffscreenFrame::kHeight / 2.f);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = ref.Get();
                }
            }
        }
        return best;
    }

    // No reward icon on the map or in the interface, and none waiting for its frame.
    bool NoIconInFlight() const {
        for (engine::GameObject* child : registry->temp_objects->children()) {
            // A destroyed object can still be listed among its parent's children, so it is skipped
            // here instead of counting as an icon in flight.
            if (!child->IsDestroyed() &&
                child->GetComponent<Adventures::AdventureMovingObjectBehaviour>() != nullptr) {
                return false;
            }
        }
        const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        if (ui != nullptr && ui->canvasRectTransform) {
            for (engine::GameObject* child : ui->canvasRectTransform->gameObject().children()) {
                if (!child->IsDestroyed() &&
                    child->GetComponent<Adventures::AdventureMovingUIAnimatedItem>() != nullptr) {
                    return false;
                }
            }
        }
        // Units held back for icons that haven't started yet. An entry may stay in the map at 0,
        // so the value matters and not the presence of the key.
        for (const auto& [item, units] : AdventureMapObjectsManager::blockedItems) {
            if (units != 0) return false;
        }
        return true;
    }
    // The units of an item the HUD was told of as they landed.
    static int Landed(const Adventures::UIComponents::AdventureHUD& hud, const std::string& item) {
        // Icons land one by one and each adds its own entry, so the units of an item are a sum:
        // entries of 2, 2 and 1 coins count as 5.
        int units = 0;
        for (const auto& change : hud.valuesChanges) {
            if (change.name_id == item) units += change.deltaCount;
        }
        return units;
    }

    AdventureMapObjectsManager* registry = nullptr;
};

// The backpack gains the wood at once, and the icons and the HUD follow over the next seconds. The
// test follows that order: amount, drop, flight, landing, and then the same for a chest with two
// kinds of reward.
TEST_F(AdventureFlightsOnTheIsland, APalmsWoodDropsBesideItAsThreeIconsAndFliesIntoTheHudAndTheBackpack) {
    AdventureObject* palm = Visible("tree_palm");
    ASSERT_NE(palm, nullptr) << "a palm in the open";
    const auto state = palm->GetCurrentState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRewards().size(), 1u) << "the world's palm gives wood";
    // Read before the reward, so the check holds whatever wood the world starts with.
    const int before = Adventures::AdventureInventory::GetItemAmount("adv_wood");
    // The palm in the middle of the screen, clear of the HUD's buttons.
    LookAt(palm->GetPosition());
    // What a paid palm does when it leaves its state.
    palm->GiveReward();
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_wood"), before + 3);

    // Resting beside the palm, each icon the world's wood picture.
    harness->StepSeconds(Adventures::AdventureMovingObjectBehaviour::kDropSeconds + 0.2);
    std::vector<Adventures::AdventureMovingObjectBehaviour*> icons;
    for (engine::GameObject* child : registry->temp_objects->children()) {
        if (auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>()) {
            icons.push_back(icon);
        }
    }
    ASSERT_EQ(icons.size(), 3u);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-reward-drop.png");
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (auto* icon : icons) {
        const auto* renderer = icon->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_TRUE(renderer != nullptr && renderer->sprite());
        EXPECT_EQ(renderer->sprite()->name, "adv_wood");
        // The middle of the icon on the screen: a log's brown or its rim.
        const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Transform::Of(icon->gameObject())->position());
        // Screen points count y from the bottom and the picture's rows from the top, so y is
        // turned over: y 0 is row kHeight - 1.
        const auto pixel = OffscreenFrame::At(shot, static_cast<int>(screen.x),
                                              OffscreenFrame::kHeight - 1 - static_cast<int>(screen.y));
        // Brown has more red than blue, while sea and sky have more blue. The comparison needs no
        // exact colour, so shading and the icon's rim don't break it.
        EXPECT_GT(pixel.r, pixel.b) << "wood, not sea or sky, at " << screen.x << "," << screen.y;
    }
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI);
    // Forgets the changes recorded so far, so the sums below hold what lands from here on.
    ui->hudUI->valuesChanges.clear();
    harness->StepSeconds(0.5);
    Keep(frames->Capture(*harness), "adventure-reward-flight.png");
    // Waits for at least 3, not exactly 3: one unit too many then ends the wait and fails the
    // exact count below, instead of running into the wait's limit.
    ASSERT_TRUE(StepUntil([&] { return Landed(*ui->hudUI.Get(), "adv_wood") >= 3 && NoIconInFlight(); }))
        << "the wood lands";
    int landed = 0;
    for (const auto& change : ui->hudUI->valuesChanges) {
        EXPECT_EQ(change.name_id, "adv_wood");
        landed += change.deltaCount;
    }
    EXPECT_EQ(landed, 3) << "every unit reached the HUD";
    EXPECT_EQ(AdventureMapObjectsManager::blockedItems["adv_wood"], 0);

    // The chest's coins and experience fly with the island's pictures too,
    // two units an icon.
    AdventureObject* chest = Visible("chest_wooden");
    ASSERT_NE(chest, nullptr);
    // The wood's entries are cleared, or they would show up among the chest's.
    ui->hudUI->valuesChanges.clear();
    chest->GiveReward();
    harness->Step(2);
    std::vector<int> coinIcons;
    for (engine::GameObject* child : registry->temp_objects->children()) {
        // Experience icons may lie in the same container, so the icons are filtered by item before
        // their units are noted.
        if (auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>();
            icon != nullptr && !child->IsDestroyed() && icon->params().itemId == "coins") {
            coinIcons.push_back(icon->params().count);
            EXPECT_TRUE(icon->params().isQueue && icon->params().isDropCircle);
        }
    }
    // Five coins at two units an icon make two full icons and one with the remaining coin.
    EXPECT_EQ(coinIcons, (std::vector<int>{2, 2, 1}));
    ASSERT_TRUE(StepUntil([&] {
        return Landed(*ui->hudUI.Get(), "coins") >= 5 && Landed(*ui->hudUI.Get(), "xp") >= 2 && NoIconInFlight();
    }))
        << "the chest's coins land";
    // Summed per item and compared as a whole map, so a wrong amount fails and so does an item the
    // chest shouldn't give.
    std::map<std::string, int> arrived;
    for (const auto& change : ui->hudUI->valuesChanges) {
        arrived[change.name_id] += change.deltaCount;
    }
    EXPECT_EQ(arrived, (std::map<std::string, int>{{"coins", 5}, {"xp", 2}}));
    // The list has an entry for each picture that couldn't be found. None may contain the name of
    // one of these three items, or its icon flew without its own picture.
    for (const std::string& missing : MissingContent::Pictures()) {
        for (const char* item : {"adv_wood", "coins", "xp"}) {
            EXPECT_EQ(missing.find(item), std::string::npos) << missing;
        }
    }
}

// With the pile's own reward object the wood skips the drop on the map: its icons start in the
// interface layer, and the map's container must not gain any.
TEST_F(AdventureFlightsOnTheIsland, ALogPilesWoodWithItsOwnObjectFliesOverTheInterfaceStraightFromThePile) {
    // The piles wait under the fog at the start: where it stands plays no part.
    const auto piles = registry->GetObjectsPerTemplate("log_pile");
    ASSERT_FALSE(piles.empty()) << "the island has log piles";
    AdventureObject* pile = piles.front().Get();
    ASSERT_NE(pile, nullptr);
    // This flag of the state is the precondition of the test: it marks the pile as one whose
    // reward comes with its own object.
    ASSERT_TRUE(pile->GetCurrentState()->needCheckRewardItemPrefab);
    engine::GameObject* layer = registry->movingUIContainer.Get();
    ASSERT_NE(layer, nullptr);
    // Counts the living children that carry a component. The second argument is a null pointer
    // that serves as a type tag: its type picks the component and it is never dereferenced.
    const auto count = [](engine::GameObject& parent, auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        int n = 0;
        for (engine::GameObject* child : parent.children()) {
            n += child->GetComponent<Kind>() != nullptr && !child->IsDestroyed() ? 1 : 0;
        }
        return n;
    };
    // Taken before the reward, so icons already lying on the map don't disturb the comparison.
    const int dropped = count(*registry->temp_objects, static_cast<Adventures::AdventureMovingObjectBehaviour*>(nullptr));
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ui->hudUI->valuesChanges.clear();
    pile->GiveReward();
    harness->Step();
    // Checked after a single frame, while both icons are still flying: one for each unit of wood.
    EXPECT_EQ(count(*layer, static_cast<Adventures::AdventureMovingUIAnimatedItem*>(nullptr)), 2);
    EXPECT_EQ(count(*registry->temp_objects, static_cast<Adventures::AdventureMovingObjectBehaviour*>(nullptr)),
              dropped)
        << "nothing dropped on the map";
    // Time enough for both icons to land. The sum below must then be exactly 2, all of it wood.
    harness->StepSeconds(3.0);
    int landed = 0;
    for (const auto& change : ui->hudUI->valuesChanges) {
        EXPECT_EQ(change.name_id, "adv_wood");
        landed += change.deltaCount;
    }
    EXPECT_EQ(landed, 2);
}

// Nails are a material of the farm, so the reward goes past the island's backpack into the farm's
// storage, although it was earned on the island.
TEST_F(AdventureFlightsOnTheIsland, AWrecksNailsFlyHomeWithTheIslandsOwnPictureOfThem) {
    const auto barrels = registry->GetObjectsPerTemplate("barrel_wreck");
    ASSERT_FALSE(barrels.empty());
    AdventureObject* barrel = barrels.front().Get();
    ASSERT_NE(barrel, nullptr);
    const int held = StoragesManager::ItemCount("material_nail");
    barrel->GiveReward();
    // Checked before any frame runs: the storage has the nails at once, and the flight merely
    // shows it.
    EXPECT_EQ(StoragesManager::ItemCount("material_nail"), held + 2) << "into the farm's barn";
    EXPECT_EQ(Adventures::AdventureInventory::GetActualDict().count("material_nail"), 0u) << "not into the backpack";
    // Lets the icons be created and fly, so that a picture they lack would be on the list by now.
    harness->StepSeconds(4.0);
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(missing.find("material_nail"), std::string::npos) << missing;
    }
}

// One call, AddItemAmount, sorts a gain by its item into one of three places. Each case adds 3
// units and checks all three, so a gain in the wrong place or in two at once fails.
TEST_F(AdventureFlightsOnTheIsland, AGainGoesToTheFarmTheIslandsEnergyOrTheBackpackAndLeavesWithASave) {
    // A material of the farm's own catalogue, which the island's barrels give.
    const std::string material = "material_nail";
    ASSERT_EQ(MainManager::materials_info.count(material), 1u) << "the world's farm knows " << material;
    // Room for the energy: the stand-in keeps energy within its cap.
    ProfileManager::SetAdventureEnergy(ProfileManager::MaxAdventureEnergy() - 20);
    // The three numbers are the changes expected in each place, not totals.
    struct Case {
        const char* item;
        int farm;
        int energy;
        int backpack;
        bool asksForASave;         // the energy is the profile's: the next save carries it
        const char* inventoryUpd;  // the save's farm inventory change; null for none
    };
    const Case cases[] = {
        {"energy", 0, 3, 0, false, nullptr},
        {"material_nail", 3, 0, 0, true, R"({"material_nail":3})"},
        {"adv_wood", 0, 0, 3, true, nullptr},
    };
    // Looks the item up without creating an entry, and an item the backpack has never held counts
    // as 0.
    const auto inBackpack = [](const std::string& item) {
        const auto& backpack = Adventures::AdventureInventory::GetActualDict();
        const auto held = backpack.find(item);
        return held != backpack.end() ? held->second.amount() : 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Requests of the case before must be answered first. The count taken next is then a clean
        // base, and a new save can be put down to this gain.
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        const std::size_t saves = server.CountOfRequestsTo("Adventures/save");
        const int farm = StoragesManager::ItemCount(c.item);
        const int energy = ProfileManager::AdventureEnergy();
        const int backpack = inBackpack(c.item);
        Adventures::AdventureInventory::AddItemAmount(c.item, 3);
        EXPECT_EQ(StoragesManager::ItemCount(c.item) - farm, c.farm);
        EXPECT_EQ(ProfileManager::AdventureEnergy() - energy, c.energy);
        EXPECT_EQ(inBackpack(c.item) - backpack, c.backpack);
        if (!c.asksForASave) {
            // An absence can't be waited for, so half a second is allowed in which a save would
            // have gone out. The rest of the loop needs a save and is skipped.
            harness->StepSeconds(0.5);
            EXPECT_EQ(server.CountOfRequestsTo("Adventures/save"), saves) << "no save of its own";
            continue;
        }
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Adventures/save") > saves; }))
            << "a save is asked";
        // The latest save is the one this gain asked for. Its body is a form whose values are
        // decoded from base64 before they are compared.
        const auto sent = server.RequestsTo("Adventures/save").back();
        bool found = false;
        for (const auto& [name, value] : testserver::FormCodec::Parse(sent.body)) {
            std::string decoded;
            if (name == "energy" && testserver::AdventureSaveCheck::Decode64(value, decoded)) {
                // The energy gained in the first case asked for no save, so it travels with the
                // saves of the later cases, which carry the profile's current value.
                EXPECT_EQ(decoded, std::to_string(ProfileManager::AdventureEnergy())) << "the energy gained goes along";
            }
            if (c.inventoryUpd != nullptr && name == "inventory_upd" &&
                testserver::AdventureSaveCheck::Decode64(value, decoded)) {
                // Compared as text: the change must name the nails alone, with the 3 units gained
                // and not the total held.
                EXPECT_EQ(decoded, c.inventoryUpd);
                found = true;
            }
        }
        EXPECT_EQ(found, c.inventoryUpd != nullptr) << "the farm's change leaves with the save";
    }
}

// Two separate rules: interface icons are children of the scene's own layer, and the energy bar
// counts units that are still waiting as energy on its way.
TEST_F(AdventureFlightsOnTheIsland, InterfaceIconsFlyInTheScenesOwnLayerAndWaitingEnergyCountsAsOnItsWay) {
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->canvasRectTransform);
    engine::GameObject* container = registry->movingUIContainer.Get();
    ASSERT_NE(container, nullptr) << "the scene gives the icons their layer";
    EXPECT_EQ(container->name(), "MovingIcons");
    EXPECT_EQ(container->parent(), &ui->canvasRectTransform->gameObject());
    // The layer may already have children, so the new icons are counted as a difference.
    const std::size_t before = container->children().size();
    AdventureObject* palm = Visible("tree_palm");
    ASSERT_NE(palm, nullptr);
    // Two units become two icons here, and the call returns that number.
    EXPECT_EQ(AdventureMapObjectsManager::TweenUIRewardInventory("adv_wood", 2, palm->GetPosition(), false, nullptr, 0),
              2);
    harness->Step();
    EXPECT_EQ(container->children().size(), before + 2) << "both icons in the layer";

    // Energy icons still waiting for their frame are on their way for the bar.
    struct Case {
        const char* name;
        int waiting;
    };
    const Case cases[] = {{"none waiting", 0}, {"five waiting", 5}, {"back to none", 0}};
    // Read while no energy is waiting, so each case expects this base plus its own units: with
    // five waiting, base + 5.
    const int base = MainSceneEnergyBar::GetEnergyInIcons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the amount, not a change to it, so the cases don't add up. The last one puts the
        // shared map back to 0 for energy.
        AdventureMapObjectsManager::blockedItems["energy"] = c.waiting;
        EXPECT_EQ(MainSceneEnergyBar::GetEnergyInIcons(), base + c.waiting);
    }
}

// The arrow has its target as soon as the call returns, while the camera needs frames to get
// there. So the target is checked first and the place after the glide.
TEST_F(AdventureFlightsOnTheIsland, AskingWhereWoodComesFromPointsAtTheNearestObjectGivingItAndGlidesThere) {
    Adventures::AdventureCameraManager* camera = Adventures::AdventureCameraManager::Singleton();
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->arrowUI);
    registry->MoveCameraAndShowArrow("adv_wood", false);
    engine::GameObject* target = ui->arrowUI->Target();
    ASSERT_NE(target, nullptr) << "the island has wood";
    // An energy object shown this way gets its bubble, and the arrow stands on it.
    const AdventureObject* chosen = target->GetComponent<AdventureObject>();
    if (const auto* bubble = target->GetComponent<Adventures::UIComponents::AdventureUIEnergyConfirm>()) {
        chosen = bubble->Object();
    }
    ASSERT_NE(chosen, nullptr);
    // Both templates give wood, and which of them is nearest depends on the world, so either is
    // right.
    EXPECT_TRUE(chosen->TemplateId == "tree_palm" || chosen->TemplateId == "log_pile") << chosen->TemplateId;
    // The loop below stops as soon as the camera isn't moving. Entered before the glide has
    // started, it would end at once, so a short time passes first.
    harness->StepSeconds(0.2);
    // At most 600 frames, so a glide that never ends fails at the position checks instead of
    // hanging.
    for (int i = 0; i < 600 && camera->IsMoving(); ++i) {
        harness->Step();
    }
    // Over an open bubble the camera frames the object's top, where the bubble stands.
    const bool withBubble = target->GetComponent<Adventures::UIComponents::AdventureUIEnergyConfirm>() != nullptr;
    // The goal is clamped like the camera's own target: an object near the island's edge can't be
    // brought to the middle of the screen, and the bare position would then never be reached.
    const engine::Vector3 goal =
        camera->ClampPosition(withBubble ? chosen->GetSpriteTop() : chosen->GetSpriteCenter());
    EXPECT_NEAR(camera->Position().x, goal.x, 0.05f);
    EXPECT_NEAR(camera->Position().y, goal.y, 0.05f);
    // The arrow is checked a moment after the camera has come to rest, and the picture is taken
    // with it in view.
    harness->StepSeconds(0.3);
    EXPECT_TRUE(ui->arrowUI->IsShown());
    Keep(frames->Capture(*harness), "adventure-guidance.png");
}

}  // namespace flightsontheisland

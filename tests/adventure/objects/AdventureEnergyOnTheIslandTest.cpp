// Energy objects on the island the client opens from the farm, against
// the stand-in: a finger's tap on a palm, a birch, a rock or a mound opens
// its bubble, the press sends the character to work it with its tool, the
// need leaves the counter on arrival and the save the stand-in receives
// carries the new "energy" and the change.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "src/adventure/map/AdventureInputManager.h"

#include "engine/ui/Button.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/net/CheckInternetManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace energyontheisland {

using Adventures::AdventureObjectEnergy;
using engine::JSONNode;

constexpr const char* kIsland = "campaign_1";
// The world's adventure_objects_content: the palm in the start's look.
constexpr const char* kStone = "tree_palm_1";
// The world's adventure_energy_content: a birch for the axe (10), a rock for
// the pick (60), a mound for the shovel (120), and a second birch beside the first.
constexpr const char* kBirch = "tree_birch_1";
constexpr const char* kBirchBeside = "tree_birch_2";
constexpr const char* kRock = "rock_grey_1";
constexpr const char* kMound = "mound_sand_1";

class AdventureEnergyOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureEnergyOnTheIsland() : AdventureOnTheFarmDrawn("adventure-energy") {}

    void OnTheIsland() {
        TravelUntilStartedUp(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        harness->StepSeconds(1.5);
        Settle();
    }

    static AdventureObjectEnergy* Energy(const std::string& id) { return dynamic_cast<AdventureObjectEnergy*>(Object(id)); }
    static int Owed(const AdventureObjectEnergy& object) {
        return dynamic_cast<const Adventures::AdventureObjectStateEnergy&>(*object.GetCurrentState()).energy();
    }
    // A world point of the object's picture that no other object's covers:
    // a finger's tap there is the object's whatever the input's pick among
    // overlapping pictures.
    static std::optional<engine::Vector3> OwnPoint(const Adventures::AdventureObject& object) {
        const engine::Bounds bounds = object.GetObjectBounds();
        const engine::Vector3 low = bounds.min();
        constexpr int kSteps = 10;
        for (int row = kSteps / 2; row > 0; --row) {
            for (int col = 1; col < kSteps; ++col) {
                const engine::Vector2 at{low.x + bounds.size.x * static_cast<float>(col) / kSteps,
                                         low.y + bounds.size.y * static_cast<float>(row) / kSteps};
                const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(
                    at, Adventures::AdventureInputManager::DEFAULT_ADVENTURE_OBJECT_LAYER_MASK);
                const bool own = !hits.empty() && std::all_of(hits.begin(), hits.end(), [&](engine::Collider2D* hit) {
                    return hit->gameObject().GetComponentInParent<Adventures::AdventureObject>() == &object;
                });
                if (own) {
                    return engine::Vector3{at.x, at.y, 0.f};
                }
            }
        }
        return std::nullopt;
    }
    // The object's own bubble, opened by a finger's tap on its picture.
    Adventures::UIComponents::AdventureUIEnergyConfirm* TapForBubble(AdventureObjectEnergy& object) {
        EXPECT_TRUE(StepUntil([&] { return object.IsVisible(); }));
        const std::optional<engine::Vector3> at = OwnPoint(object);
        EXPECT_TRUE(at.has_value()) << object.Id << " is wholly under other pictures";
        if (!at) {
            return nullptr;
        }
        TapAt(*at);
        Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = object.GetConfirmUI();
        EXPECT_TRUE(bubble != nullptr && !bubble->IsTransparent()) << "the tap opens " << object.Id << "'s own bubble";
        return bubble;
    }
};

// Every energy object of the world stands where the island opens clear: the
// player reaches it without first clearing fog that nothing on the island
// would clear.
TEST_F(AdventureEnergyOnTheIsland, TheWorldsEnergyObjectsStandInTheOpenAndTakeATap) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetAdventureEnergy(500);
    const Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    for (const char* id : {kBirch, kBirchBeside, kRock, kMound}) {
        SCOPED_TRACE(id);
        AdventureObjectEnergy* object = Energy(id);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(fog->IsClearToClick(object->GetPosition())) << "under fog";
        ui->CloseEnergyConfirm();
        harness->Step();
        EXPECT_NE(TapForBubble(*object), nullptr) << "a tap opens its bubble";
    }
    ui->CloseEnergyConfirm();
}

// Each tool's object tapped with a finger, its bubble pressed: the character
// works it with the object's clip, its need leaves the counter, it moves on,
// and the save the stand-in receives carries the balance and the change.
TEST_F(AdventureEnergyOnTheIsland, EachToolsObjectIsWorkedThroughFromAFingersTap) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    struct Row {
        const char* id;
        const char* clip;
        int need;
        const char* next;  // the state it moves to; none: removed
    } rows[] = {{kBirch, "axe", 10, "stump"}, {kRock, "pick", 60, nullptr}, {kMound, "shovel", 120, nullptr}};
    for (const Row& row : rows) {
        // A little over the need: the balance the save reports stays under
        // the stand-in's cap on a restored balance.
        const int kHeld = row.need + 5;
        SCOPED_TRACE(row.id);
        AdventureObjectEnergy* object = Energy(row.id);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(Owed(*object), row.need);
        const std::string template_ = object->TemplateId;
        ProfileManager::SetAdventureEnergy(kHeld);
        const std::size_t saves = SavesReceived();
        Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = TapForBubble(*object);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->CostText(), std::to_string(row.need));
        auto* button = bubble->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Press());
        const engine::Ref<Adventures::AdventureObject> ref(object);
        bool worked = false;
        // The balance of the frame before the visit ends, and of its last:
        // the restore adds to it over the walk, the arrival takes the need.
        int beforeArrival = ProfileManager::AdventureEnergy();
        int atArrival = beforeArrival;
        ASSERT_TRUE(StepUntil([&] {
            worked = worked || player->currentAnim == row.clip;
            const bool arrived = ref.Get() == nullptr || !ref->isWaitingForPlayer;
            (arrived ? atArrival : beforeArrival) = ProfileManager::AdventureEnergy();
            return arrived;
        })) << "the character never arrived";
        EXPECT_EQ(beforeArrival - atArrival, row.need) << "the need paid on arrival";
        EXPECT_TRUE(worked) << "the character works with the " << row.clip;
        // The change ends after its rewards fly; its save follows.
        const auto changeKept = [&] {
            const JSONNode kept = Kept();
            return row.next != nullptr ? DeltaOf(kept, row.id)["state"].Value() == row.next
                                       : kept["map"]["objects_removed"][template_].IsArray();
        };
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves && changeKept(); })) << Kept().ToString();
        Settle();
        // The balance after the payment, as the stand-in received it.
        EXPECT_EQ(FieldOf(LastForm(), "energy"), std::to_string(ProfileManager::AdventureEnergy()));
        EXPECT_LT(ProfileManager::AdventureEnergy(), kHeld) << "the need is not given back";
        const JSONNode kept = Kept();
        if (row.next != nullptr) {
            ASSERT_NE(Object(row.id), nullptr);
            EXPECT_EQ(Object(row.id)->GetCurrentStateID(), row.next);
            EXPECT_EQ(DeltaOf(kept, row.id)["state"].Value(), row.next);
        } else {
            EXPECT_EQ(Object(row.id), nullptr) << "cleared away";
            EXPECT_TRUE(DeltaOf(kept, row.id).IsNull());
            EXPECT_EQ(kept["map"]["objects_removed"][template_].ToString(), "[1]") << kept.ToString();
        }
    }
}

// A bubble that would stand above the top of the screen brings the camera
// over, in half a second, when both camera flags ask for it; the tap asks,
// the guidance's camera move does not.
TEST_F(AdventureEnergyOnTheIsland, ABubbleLeavingTheTopMovesTheCameraOnlyWhenBothFlagsAsk) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObjectEnergy* birch = Energy(kBirch);
    ASSERT_NE(birch, nullptr);
    Adventures::AdventureCameraManager* camera = Adventures::AdventureCameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    const engine::Camera* view = Adventures::AdventureCameraManager::MapCamera();
    ASSERT_NE(view, nullptr);
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    const float height = static_cast<float>(view->pixelHeight());
    struct Row {
        bool check, move, moves;
    } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "check " << row.check << " move " << row.move);
        ui->CloseEnergyConfirm();
        // The birch's top just under the top of the screen.
        LookAt(birch->GetSpriteTop() - engine::Vector3{0.f, view->orthographicSize() * 0.95f, 0.f});
        const engine::Vector3 before = camera->Position();
        ASSERT_TRUE(birch->isActive);
        birch->TryShowConfirm(false, row.check, false, row.move);
        Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = birch->GetConfirmUI();
        ASSERT_NE(bubble, nullptr);
        ASSERT_GT(bubble->OverTheTop(), 0.f) << "the bubble starts above the screen";
        EXPECT_EQ(camera->IsMoving(), row.moves);
        harness->StepSeconds(Adventures::AdventureUIManager::kBubbleCameraSeconds + 0.1);
        EXPECT_FALSE(camera->IsMoving()) << "the move takes half a second";
        if (row.moves) {
            EXPECT_GT(camera->Position().y, before.y);
            EXPECT_LE(bubble->OverTheTop(), 0.f) << "the bubble is inside the screen";
            EXPECT_NEAR(bubble->ScreenCentre().y, height * 0.75f, 2.f);
        } else {
            EXPECT_EQ(camera->Position().y, before.y);
            EXPECT_GT(bubble->OverTheTop(), 0.f);
        }
    }
    ui->CloseEnergyConfirm();
}

// Too little energy for the birch: what is held is spent, the birch keeps
// the rest of its cost, and it still owes that after the island is left and
// opened again from what the stand-in kept.
TEST_F(AdventureEnergyOnTheIsland, APartPaymentIsKeptAcrossAReload) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObjectEnergy* birch = Energy(kBirch);
    ASSERT_NE(birch, nullptr);
    const int need = Owed(*birch);
    ASSERT_EQ(need, 10);
    ProfileManager::SetAdventureEnergy(4);
    const std::size_t saves = SavesReceived();
    Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = TapForBubble(*birch);
    ASSERT_NE(bubble, nullptr);
    auto* button = bubble->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Press());
    ASSERT_TRUE(birch->isWaitingForPlayer);
    ASSERT_TRUE(StepUntil([&] { return !birch->isWaitingForPlayer; })) << "the character never arrived";
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
    Settle();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 0);
    EXPECT_EQ(Owed(*birch), 6);
    EXPECT_EQ(birch->GetCurrentStateID(), "standing");
    // As the stand-in received it: the balance, and the birch owing 6.
    EXPECT_EQ(FieldOf(LastForm(), "energy"), "0");
    const JSONNode kept = DeltaOf(Kept(), kBirch);
    ASSERT_TRUE(kept.IsObject()) << Kept().ToString();
    EXPECT_EQ(kept["state"].Value(), "standing");
    EXPECT_EQ(kept["energy"].Value(), "6");

    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObjectEnergy* again = Energy(kBirch);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCurrentStateID(), "standing");
    EXPECT_EQ(Owed(*again), 6) << "the part paid is not owed again";
}

// The character at the birch, swinging the axe, its loop heard; the bubble of
// the birch beside it stays open. The loop ends with the work.
TEST_F(AdventureEnergyOnTheIsland, TheCharacterSwingsTheAxeAtTheBirchAndTheLoopEndsWithTheWork) {
    CheckInternetManager::hasInternet = true;
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObjectEnergy* birch = Energy(kBirch);
    AdventureObjectEnergy* beside = Energy(kBirchBeside);
    ASSERT_NE(birch, nullptr);
    ASSERT_NE(beside, nullptr);
    ProfileManager::SetAdventureEnergy(100);
    Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = TapForBubble(*birch);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(beside->GetConfirmUI(), nullptr) << "the birch beside shows its bubble";
    bubble->Press();
    ASSERT_TRUE(birch->isWaitingForPlayer);
    Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    AudioManager* audio = AudioManager::Singleton();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(StepUntil([&] { return audio->LoopedSource("anim_axe") != nullptr || !birch->isWaitingForPlayer; }));
    ASSERT_NE(audio->LoopedSource("anim_axe"), nullptr) << "the axe is heard at work";
    EXPECT_EQ(player->currentAnim, "axe");
    // Mid-swing, the camera over the birch.
    LookAt(birch->GetPosition());
    harness->StepSeconds(0.25);
    ASSERT_TRUE(birch->isWaitingForPlayer);
    ASSERT_NE(beside->GetConfirmUI(), nullptr);
    Keep(view->frames().Capture(*harness), "adventure-character-work.png");
    ASSERT_TRUE(StepUntil([&] { return !birch->isWaitingForPlayer; }));
    EXPECT_EQ(audio->LoopedSource("anim_axe"), nullptr) << "the loop ends with the work";
    EXPECT_EQ(birch->GetCurrentStateID(), "stump");
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 90);
}

TEST_F(AdventureEnergyOnTheIsland, ATapOpensTheBubbleThePressPaysOnArrivalAndTheSaveReportsTheEnergy) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    auto* stone = dynamic_cast<AdventureObjectEnergy*>(Object(kStone));
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(stone->IsVisible());
    ProfileManager::SetAdventureEnergy(40);
    const std::size_t saves = SavesReceived();

    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    TapAt(stone->GetSpriteCenter());
    // The finger lands on the palm or on the energy object drawn over it;
    // the one tapped shows its bubble.
    ASSERT_EQ(ui->energyConfirms.size(), 1u) << "the tap opens one bubble";
    Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = ui->energyConfirms.back().Get();
    ASSERT_NE(bubble, nullptr);
    stone = dynamic_cast<AdventureObjectEnergy*>(bubble->Object());
    ASSERT_NE(stone, nullptr);
    const std::string tapped = stone->Id;
    const int need = stone->GetEnergy();
    ASSERT_GT(need, 0);
    EXPECT_EQ(bubble->CostText(), std::to_string(need));
    EXPECT_FALSE(stone->isActive);
    harness->Step();
    Keep(view->frames().Capture(*harness), "adventure-energy-bubble.png");

    auto* button = bubble->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(stone->isWaitingForPlayer);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
    Settle();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 40 - need);
    const Adventures::AdventureObject* after = Object(tapped);
    EXPECT_TRUE(after == nullptr || after->GetEnergy() != need || after->IsLastState()) << "it moved on once paid";
    // The save carries the balance after the payment, as the stand-in received it.
    EXPECT_EQ(FieldOf(LastForm(), "energy"), std::to_string(40 - need));
}

}  // namespace energyontheisland

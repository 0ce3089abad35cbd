// The default world's free objects, scenery and idle character on the
// island the client opens from the farm, against the stand-in: a finger's
// tap on a crate and on a berry bush as the input hands it on, what they
// pay, the save the stand-in receives and keeps and the next trip built from
// it, a crate in its last state and a bush under the fog that a tap leaves
// alone, the swaying oak drawn among them, the fisherman playing the
// island's clips and the ripe bush's fireflies.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/assets/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

namespace freeobjectsontheisland {

using Adventures::AdventureObject;
using engine::JSONNode;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

// Both trips of a case go to this one campaign, so what the first trip saved is what the second is
// built from.
constexpr const char* kIsland = "campaign_1";

// The cases find objects by id once OnTheIsland has run. They compare differences in coins, xp and
// items instead of totals, so they don't depend on what the profile holds at the start.
class AdventureFreeObjectsOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureFreeObjectsOnTheIsland() : AdventureOnTheFarmDrawn("adventure-free-objects") {}

    // A fatal assertion in a helper only returns from that helper. That is why this method checks
    // HasFatalFailure after the travel, and why each case checks again after calling it. Without
    // the check a case would go on looking up objects on an island that never opened.
    void OnTheIsland() {
        TravelUntilStartedUp(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        // The fog's fades run out.
        harness->StepSeconds(1.5);
        Settle();
    }

    // The island is built again here, so object pointers taken before this call must be looked up
    // anew. The crate case assigns its pointer a second time for this reason.
    void NextTrip() {
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        OnTheIsland();
    }
};

TEST_F(AdventureFreeObjectsOnTheIsland, ACrateOpensAtATapPaysOnceAndTheStandInKeepsItOpen) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObject* crate = Object("crate_supply_1");
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(crate->IsVisible()) << "beside the palm the start's look reaches";
    const int coins = ProfileManager::coins();
    const int planks = Adventures::AdventureInventory::GetItemAmount("adv_plank");
    // Taken before the tap, so UntilSaved has a baseline that can't already include the save the
    // tap causes.
    const std::size_t saves = SavesReceived();

    TapAt(crate->GetSpriteCenter());
    EXPECT_EQ(crate->currentStateID, "empty");
    EXPECT_EQ(ProfileManager::coins(), coins + 4);
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_plank"), planks + 1);
    EXPECT_TRUE(Adventures::AdventureSaveManager::SaveLockCheck()) << "the change ended in its frame: no lock held";
    UntilSaved(saves);
    const JSONNode progress = LastProgress();
    // The comparison is on the record's whole text, so it also fixes the order of the keys and the
    // fact that energy and start time are written as strings. A field added to the record makes
    // this check fail.
    EXPECT_EQ(DeltaOf(progress, "crate_supply_1").ToString(),
              R"({"id":"crate_supply_1","state":"empty","energy":"-1","start_time":"0"})");
    // The form field holds JSON as text and has to be parsed before a resource can be read. The 4
    // is the crate's own pay, the same 4 as in the coins check above.
    EXPECT_EQ(JSONNode::Parse(FieldOf(LastForm(), "resources_upd"))["coins"].AsInt(), 4);
    EXPECT_EQ(Kept(), progress) << "the stand-in keeps what it received";

    // Empty now: a tap gives nothing and asks for no save.
    const std::size_t sent = SavesReceived();
    TapAt(crate->GetSpriteCenter());
    // The wait gives a save sent late the time to arrive. Without it the equal count below could
    // pass only because it was read too soon.
    harness->StepSeconds(4.0);
    Settle();
    EXPECT_EQ(crate->currentStateID, "empty");
    EXPECT_EQ(ProfileManager::coins(), coins + 4);
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_plank"), planks + 1);
    EXPECT_EQ(SavesReceived(), sent);

    // The next trip builds it open, and it still gives nothing.
    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    crate = Object("crate_supply_1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->currentStateID, "empty");
    ASSERT_TRUE(crate->IsVisible());
    // Read again because a whole trip home and back lies since the first reading; only this last
    // tap is under test.
    const int back = ProfileManager::coins();
    TapAt(crate->GetSpriteCenter());
    EXPECT_EQ(ProfileManager::coins(), back);
}

TEST_F(AdventureFreeObjectsOnTheIsland, ABushIsPickedThenClearedAwayAndTheOneUnderTheFogIsLeftAlone) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObject* hidden = Object("bush_berry_2");
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->IsVisible()) << "far out under the fog";
    // The baseline for both bushes: the tap under the fog must leave it as it is, picking adds 3
    // and clearing away adds 1 more, hence berries + 4 at the end.
    const int berries = Adventures::AdventureInventory::GetItemAmount("adv_berry");
    TapAt(hidden->GetPosition() + engine::Vector3{0.f, 0.4f, 0.f});
    EXPECT_EQ(hidden->currentStateID, "ripe");
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_berry"), berries);

    AdventureObject* bush = Object("bush_berry_1");
    ASSERT_NE(bush, nullptr);
    ASSERT_TRUE(bush->IsVisible());
    // Kept as a value because both taps go to the same spot, the second one after the bush has
    // changed its state.
    const engine::Vector3 at = bush->GetSpriteCenter();
    const int xp = ProfileManager::xp();
    std::size_t saves = SavesReceived();
    TapAt(at);
    EXPECT_EQ(bush->currentStateID, "picked");
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_berry"), berries + 3);
    EXPECT_EQ(ProfileManager::xp(), xp + 2);
    UntilSaved(saves);
    EXPECT_EQ(DeltaOf(LastProgress(), "bush_berry_1")["state"].Value(), "picked");

    harness->StepSeconds(3.5);
    // The count is read after the wait, so a late save from the picking isn't taken for the one
    // that clearing away must cause.
    saves = SavesReceived();
    TapAt(at);
    // Looked up by id: the second tap removes the bush, so the pointer from before must not be
    // followed any more.
    EXPECT_EQ(Object("bush_berry_1"), nullptr) << "cleared away";
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_berry"), berries + 4);
    UntilSaved(saves);
    const JSONNode progress = LastProgress();
    EXPECT_TRUE(DeltaOf(progress, "bush_berry_1").IsNull()) << "a removed object keeps no record";
    // Removals are grouped by template and list only the number in the id: bush_berry_1 becomes 1
    // under bush_berry.
    EXPECT_EQ(progress["map"]["objects_removed"]["bush_berry"].ToString(), "[1]");
    EXPECT_EQ(Kept(), progress);

    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Object("bush_berry_1"), nullptr) << "not built again";
    ASSERT_NE(Object("bush_berry_2"), nullptr);
    // The second bush shares the template, so this shows that the record removes one numbered
    // object and not its whole kind.
    EXPECT_EQ(Object("bush_berry_2")->currentStateID, "ripe");
}

TEST_F(AdventureFreeObjectsOnTheIsland, TheOakIsDrawnByItsMeshAndTheFishermanStandsBesideIt) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureObject* oak = Object("tree_oak_1");
    AdventureObject* fisher = Object("character_fisher_1");
    ASSERT_TRUE(oak != nullptr && fisher != nullptr);
    ASSERT_TRUE(oak->IsVisible());
    ASSERT_NE(oak->meshRenderer(), nullptr) << "the tree mesh draws it";
    // The sprite has to be off while the mesh draws the oak, or the tree would appear twice.
    EXPECT_FALSE(oak->mainSpriteRenderer()->enabled());
    EXPECT_TRUE(fisher->IsVisible());
    EXPECT_EQ(fisher->myCollider.Get(), nullptr) << "an idle character takes no taps";
    EXPECT_EQ(oak->myCollider.Get(), nullptr) << "nor does scenery that ignores them";

    // The same point aims the camera and picks the pixel to compare, so the sample falls on the
    // crown wherever the map places the tree.
    const engine::Vector3 middle = oak->GetObjectBounds().center;
    LookAt(middle);
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-free-objects.png");
    const Rgb leaf = At(shot, middle);
    // The colour is compared within a tolerance of 12, so small differences in shading don't fail
    // the case.
    EXPECT_TRUE(leaf.Near(Rgb{40, 100, 50}, 12)) << "the oak's crown: " << leaf.r << "," << leaf.g << "," << leaf.b;
}

TEST_F(AdventureFreeObjectsOnTheIsland, TheFishermanPlaysTheIslandsOwnClipsAndTheRipeBushHasFireflies) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The cast gives null both when the object is missing and when it was built as another kind,
    // so one assertion covers the two.
    auto* fisher = dynamic_cast<Adventures::AdventureObjectInactiveCharacter*>(Object("character_fisher_1"));
    ASSERT_NE(fisher, nullptr);
    engine::Animator* animator = fisher->animator();
    ASSERT_NE(animator, nullptr) << "the island's blueprint of idle characters carries one";
    const auto* overrides =
        dynamic_cast<const engine::AnimatorOverrideController*>(animator->runtimeAnimatorController().get());
    ASSERT_NE(overrides, nullptr) << "the loaded clips go into an override of his controller";
    for (const char* id : Adventures::AdventureObjectInactiveCharacter::animation_ids) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const engine::AnimationClip> clip = overrides->Get(id);
        ASSERT_NE(clip, nullptr) << "from Animations/adventure_character_character_fisher";
        EXPECT_TRUE(clip->hasCurves());
        EXPECT_EQ(overrides->ResolveClip(id), clip);
    }
    EXPECT_EQ(fisher->animationFolderName, "adventure_character_character_fisher");
    // He breathes: his height moves, his width (the map's mirroring) stays.
    const engine::Transform* body = engine::Transform::Of(fisher->gameObject());
    const float width = body->localScale().x;
    // The two start values lie on the wrong sides on purpose: with a height of 1 the first step
    // sets both to 1. Had no step replaced them, the difference would be -2 and the check after
    // the loop would fail.
    float lowest = 2.f;
    float highest = 0.f;
    for (int i = 0; i < 64; ++i) {
        harness->Step();
        lowest = std::min(lowest, body->localScale().y);
        highest = std::max(highest, body->localScale().y);
        EXPECT_FLOAT_EQ(body->localScale().x, width);
    }
    EXPECT_GT(highest - lowest, 0.02f) << lowest << " to " << highest;

    AdventureObject* bush = Object("bush_berry_1");
    ASSERT_NE(bush, nullptr);
    ASSERT_TRUE(bush->IsVisible());
    ASSERT_NE(bush->particle.Get(), nullptr);
    // This asks for the whole chain of parents, since fireflies under an inactive parent would not
    // show. The crate's check below reads the node's own flag instead, so an inactive parent can't
    // make it pass.
    EXPECT_TRUE(bush->particle->gameObject().activeInHierarchy()) << "\"particle_type\": 1 of the ripe bush";
    EXPECT_GT(bush->particle->particleCount(), 0);
    EXPECT_GT(bush->particle->shape().scale.x, 0.f);
    AdventureObject* crate = Object("crate_supply_1");
    // The particle node must exist and be switched off; a missing one fails here instead of
    // counting as no fireflies.
    ASSERT_TRUE(crate != nullptr && crate->particle);
    EXPECT_FALSE(crate->particle->gameObject().activeSelf()) << "a state without them";
}

}  // namespace freeobjectsontheisland

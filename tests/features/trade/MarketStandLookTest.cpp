// The stand's look on the farm: its three parts play their own clips, shown
// or hidden by what the stand holds, and answer the pointer passing over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

// Drives a market stand through empty, on sale and sold, and checks at each stage which animated
// parts are active, or which state number a skeletal animator receives in their place. The table
// ties a part's object name to the stand member holding its animator and to two clip lengths, so
// one loop can check the parts alike. A trade runs in a fixed order: PlaceOrder, a wait for the
// add_product request, Buy, a wait for the slot to sell out, then a few steps before the look is
// read. The screenshot test makes no trade and compares captured frames instead.
struct PartRow {
    const char* name;
    // A pointer to member, since the table is built before a stand exists; the loop binds it to
    // the live stand with stand.*row.animator.
    engine::Ref<engine::Animator> MarketStandBehaviour::*animator;
    // No length occurs twice in the table, so a part with idle and hover swapped fails too, as 0.6
    // against 1.2 for the fruits.
    float idleLength;
    float hoverLength;
};
// The lengths the world's clips have, so a clip of the wrong part shows.
const PartRow kParts[] = {
    {"Fruits", &MarketStandBehaviour::fruitsAnimator, 1.2f, 0.6f},
    {"Bag", &MarketStandBehaviour::bagAnimator, 1.6f, 0.8f},
    {"Scales", &MarketStandBehaviour::scalesAnimator, 2.0f, 1.0f},
};

class MarketStandLookOnTheFarm : public testsupport::MarketStandFixture {
protected:
    MarketStandLookOnTheFarm() : MarketStandFixture("market_stand_look") {}

    // A null animator counts as not shown, so a false result alone does not prove that the part
    // exists. The parts test asserts each animator before it relies on this.
    static bool Shown(const engine::Ref<engine::Animator>& part) {
        return part && part->gameObject().activeSelf();
    }
};

TEST_F(MarketStandLookOnTheFarm, ThePartsPlayTheirOwnClipsShownByWhatTheStandHolds) {
    MarketStandBehaviour& stand = *Stand();
    ASSERT_TRUE(stand.partAnimations) << "the part animations are made under the stand";
    ASSERT_EQ(stand.animators.size(), 3u);
    // Clips may not resolve at first, so a missing animator or clip means keep stepping. Waiting
    // for the length 2.0 rather than for just a clip holds the loop below back until the scales'
    // own idle has arrived.
    ASSERT_TRUE(StepUntil([&] {
        const auto clip = stand.scalesAnimator ? stand.scalesAnimator->runtimeAnimatorController()->ResolveClip("idle")
                                               : nullptr;
        return clip && clip->length == 2.0f;
    })) << "the parts' clips load";
    // The index walks the table and stand.animators together, so the rows must stay in the stand's
    // order. The size check above keeps animators[i] in range.
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
        const PartRow& row = kParts[i];
        SCOPED_TRACE(row.name);
        const engine::Ref<engine::Animator>& part = stand.*row.animator;
        ASSERT_TRUE(part);
        EXPECT_EQ(part->gameObject().name(), row.name);
        EXPECT_EQ(stand.animators[i].Get(), part.Get()) << "kept in the order fruits, bag, scales";
        const auto idle = part->runtimeAnimatorController()->ResolveClip("idle");
        const auto hover = part->runtimeAnimatorController()->ResolveClip("hover");
        ASSERT_TRUE(idle && hover);
        EXPECT_FLOAT_EQ(idle->length, row.idleLength);
        EXPECT_FLOAT_EQ(hover->length, row.hoverLength);
    }
    // An empty stand: the scales alone.
    EXPECT_FALSE(Shown(stand.fruitsAnimator));
    EXPECT_FALSE(Shown(stand.bagAnimator));
    EXPECT_TRUE(Shown(stand.scalesAnimator));

    // The wait below looks for growth over this count, so requests recorded earlier cannot end it
    // too soon.
    const std::size_t before = MarketRequests("Market/add_product").size();
    // Slot 1 gets 4 wheat for 12. The 12 is for the whole lot, not for each piece: GatherOrder(1)
    // further down returns 12, not 48.
    ASSERT_TRUE(stand.PlaceOrder(1, MainManager::Item("material_wheat", 4), 12, false));
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() > before; }));
    harness->Step(3);
    EXPECT_TRUE(Shown(stand.fruitsAnimator)) << "goods on sale show the fruits";
    EXPECT_FALSE(Shown(stand.bagAnimator));
    EXPECT_TRUE(Shown(stand.scalesAnimator));

    ASSERT_TRUE(Accepted(Buy(2)));
    // The slot can be null while the sale is still coming through, so it is tested before
    // isSoldOut is asked.
    ASSERT_TRUE(StepUntil([] { return Slot(1) != nullptr && Slot(1)->isSoldOut(); }));
    harness->Step(3);
    EXPECT_TRUE(Shown(stand.bagAnimator)) << "a sale shows the coin bag";
    EXPECT_FALSE(Shown(stand.scalesAnimator));

    // Gathering the coins clears the sale, and the look returns to that of the empty stand.
    EXPECT_EQ(stand.GatherOrder(1), 12);
    harness->Step(3);
    EXPECT_FALSE(Shown(stand.fruitsAnimator));
    EXPECT_FALSE(Shown(stand.bagAnimator));
    EXPECT_TRUE(Shown(stand.scalesAnimator));
}

TEST_F(MarketStandLookOnTheFarm, ThePointerOverTheStandPlaysEveryPartsHover) {
    MarketStandBehaviour& stand = *Stand();
    ASSERT_EQ(stand.animators.size(), 3u);
    ASSERT_TRUE(stand.baseMapObjectBehaviour);
    for (const auto& part : stand.animators) {
        ASSERT_TRUE(part);
        // The trigger has to be clear beforehand, or finding it set later would say nothing about
        // OnTouchEnter.
        EXPECT_FALSE(part->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID));
    }
    // No step runs between this call and the checks, so the triggers are read just as the call
    // left them.
    stand.baseMapObjectBehaviour->OnTouchEnter();
    for (const auto& part : stand.animators) {
        EXPECT_TRUE(part->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID)) << part->gameObject().name();
    }
    stand.baseMapObjectBehaviour->OnTouchExit();
}

TEST_F(MarketStandLookOnTheFarm, AStandWithASkeletalAnimationShowsItsStateThroughStateI) {
    MarketStandBehaviour& stand = *Stand();
    ASSERT_TRUE(stand.baseMapObjectBehaviour);
    BaseMapObjectBehaviour& base = *stand.baseMapObjectBehaviour;
    // A baked skeletal look put on the stand, as a skeletal template brings it.
    engine::GameObject* baked = engine::GameObject::Create("Baked");
    baked->SetParent(&base.gameObject());
    auto* skeleton = baked->AddComponent<engine::Animator>();
    // Both fields are set before InitializeContent runs again, because that call is where the
    // stand swaps its parts for the skeletal look.
    base.bakedSpineAnimation = baked;
    base.bakedSpineAnimationAnimator = skeleton;
    stand.InitializeContent();
    harness->Step(3);
    EXPECT_FALSE(stand.partAnimations) << "the part animations go";
    EXPECT_TRUE(stand.animators.empty());
    // The same trade as in the parts test is followed here as one number: 0 when empty, 1 with
    // goods on sale, 2 once they are sold.
    EXPECT_EQ(skeleton->GetInteger(MarketStandBehaviour::animatorStateI_ID()), 0) << "an empty stand";

    const std::size_t before = MarketRequests("Market/add_product").size();
    ASSERT_TRUE(stand.PlaceOrder(1, MainManager::Item("material_wheat", 4), 12, false));
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() > before; }));
    harness->Step(3);
    EXPECT_EQ(skeleton->GetInteger(MarketStandBehaviour::animatorStateI_ID()), 1) << "goods on sale";
    // The same order turns the fruits on in the parts test; here look() must keep them off
    // although goods are on sale.
    EXPECT_FALSE(stand.look().fruits) << "no part shows beside a skeletal look";

    ASSERT_TRUE(Accepted(Buy(2)));
    ASSERT_TRUE(StepUntil([] { return Slot(1) != nullptr && Slot(1)->isSoldOut(); }));
    harness->Step(3);
    EXPECT_EQ(skeleton->GetInteger(MarketStandBehaviour::animatorStateI_ID()), 2) << "a sale waits";
}

class MarketStandLookScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandLookScreenshot() : OffscreenFarmFixture("market_stand_look_screenshot") {}
};

TEST_F(MarketStandLookScreenshot, ThePartsMoveOnTheCounter) {
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    ASSERT_NE(objects, nullptr);
    MarketStandBehaviour* stand = objects->marketStandBehaviour.Get();
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->scalesAnimator);
    const engine::Vector3 at = engine::Transform::Of(stand->scalesAnimator->gameObject())->position();
    view->LookAt(engine::Vector3{at.x, at.y + 0.5f, 0.f}, 0.6f);
    harness->Step(2);
    const std::vector<std::uint8_t> first = view->Capture();
    view->Keep(first, "market-stand-parts-1.png");
    // Taken after LookAt, since the pixel depends on where the view points. The view stays put
    // afterwards, so the three frames can be compared pixel by pixel.
    const engine::Vector2 centre = view->PixelOf(at);
    const auto differingFromFirst = [&](const std::vector<std::uint8_t>& later) {
        int differing = 0;
        // The window is 120 by 80 pixels, 9600 at most, and reaches 60 to one side of the scales
        // in y but only 20 to the other.
        for (int y = static_cast<int>(centre.y) - 60; y < static_cast<int>(centre.y) + 20; ++y) {
            for (int x = static_cast<int>(centre.x) - 60; x < static_cast<int>(centre.x) + 60; ++x) {
                // InFrame comes first so that At is not asked for a pixel outside the picture; a
                // window over the edge just counts fewer. Colour changes within the tolerance of 8
                // are not movement.
                if (testsupport::OffscreenView::InFrame(x, y) &&
                    !testsupport::OffscreenView::At(first, x, y).Near(testsupport::OffscreenView::At(later, x, y), 8)) {
                    ++differing;
                }
            }
        }
        return differing;
    };
    // The rock goes up and back down, so one later frame may catch the
    // scales at the very tilt of the first on the other side of their swing;
    // two later frames at different gaps never both do.
    harness->StepSeconds(0.4);
    const std::vector<std::uint8_t> second = view->Capture();
    view->Keep(second, "market-stand-parts-2.png");
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> third = view->Capture();
    // The later frames lie 0.4 and 0.9 seconds after the first. The larger count decides, so one
    // of them differing in more than 20 pixels is enough.
    const int differing = std::max(differingFromFirst(second), differingFromFirst(third));
    EXPECT_GT(differing, 20) << "the scales on the counter rock from one frame to the next";
}

}  // namespace

// The workshops as the player sees them, drawn in the off-screen frame: the
// finished product hops up from its place and back with the building's own
// jump; a workshop mirrored on the map shows its finished product the same
// way round as a plain one does, not as its mirror image; the workshop of the east
// end, placed once the plateau's fog clears, stands there as a workshop.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

namespace workshoplook {

using Adventures::AdventureObjectProduction;
using Adventures::AdventureProductionManager;
using engine::JSONNode;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

constexpr const char* kWorkshop = "workshop_1";
// Half the side of the square around the product that is compared, in pixels.
constexpr int kHalf = 40;

class AdventureWorkshopLook : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureWorkshopLook() : AdventureOnTheFarmDrawn("adventure-workshop-look") {}

    // The island started, the workshop out of the fog, and no product
    // jumping on its own while frames are taken.
    void OnTheIslandUncovered(AdventureObjectProduction*& workshop) {
        TravelUntilStartedUp("campaign_1");
        ASSERT_FALSE(HasFatalFailure());
        Settle();
        if (MainManager::settings)
            MainManager::settings->product_jump_animation_interval = 0;
        workshop = dynamic_cast<AdventureObjectProduction*>(Object(kWorkshop));
        ASSERT_NE(workshop, nullptr);
        Uncover(*workshop, true);
    }

    // The product's own pixels around its middle: those that change when
    // its picture is hidden, keyed by their offset from the middle.
    using Picture = std::map<std::pair<int, int>, Rgb>;
    Picture PictureOf(Adventures::AdventureMapObjectProduct& product, const char* name) {
        engine::SpriteRenderer* sprite = product.spriteRenderer.Get();
        // The sparkle moves from frame to frame: it is kept out of both.
        product.SetShine(false);
        harness->Step();
        const auto shown = view->frames().Capture(*harness);
        Keep(shown, name);
        sprite->SetEnabled(false);
        harness->Step();
        const auto hidden = view->frames().Capture(*harness);
        sprite->SetEnabled(true);
        product.SetShine(true);
        const engine::Vector3 middle =
            engine::Camera::main()->WorldToScreenPoint(engine::Transform::Of(product.gameObject())->position());
        const int cx = static_cast<int>(middle.x);
        const int cy = OffscreenFrame::kHeight - 1 - static_cast<int>(middle.y);
        Picture out;
        for (int dy = -kHalf; dy <= kHalf; ++dy) {
            for (int dx = -kHalf; dx <= kHalf; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= OffscreenFrame::kWidth || y >= OffscreenFrame::kHeight)
                    continue;
                const Rgb a = OffscreenFrame::At(shown, x, y);
                if (!a.Near(OffscreenFrame::At(hidden, x, y), 10))
                    out[{dx, dy}] = a;
            }
        }
        return out;
    }

    // How many pixels of `a` show in `b` at the same offset (or, mirrored,
    // at the offset's mirror image), in the same colour.
    static int Alike(const Picture& a, const Picture& b, bool mirrored) {
        int n = 0;
        for (const auto& [at, colour] : a) {
            const auto found = b.find({mirrored ? -at.first : at.first, at.second});
            if (found != b.end() && found->second.Near(colour, 24))
                ++n;
        }
        return n;
    }
};

TEST_F(AdventureWorkshopLook, TheFinishedProductHopsUpFromItsPlaceAndLandsBackOnIt) {
    AdventureObjectProduction* workshop = nullptr;
    OnTheIslandUncovered(workshop);
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_tools","timestamp":)" + std::to_string(t - 5) + "}]}"),
        JSONNode());
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    Adventures::AdventureMapObjectProduct* product = workshop->productBehaviours.front().Get();
    const engine::Vector3 rest = engine::Transform::Of(product->gameObject())->position();
    LookAt(rest);
    product->SetShine(false);
    harness->StepSeconds(0.3);
    engine::SpriteRenderer* sprite = product->spriteRenderer.Get();
    sprite->SetEnabled(false);
    const auto ground = view->frames().Capture(*harness);
    sprite->SetEnabled(true);
    // The middle row (from the top of the frame) of the product's pixels.
    const engine::Vector3 middle = engine::Camera::main()->WorldToScreenPoint(rest);
    const int cx = static_cast<int>(middle.x), cy = OffscreenFrame::kHeight - 1 - static_cast<int>(middle.y);
    auto rowOf = [&](const std::vector<std::uint8_t>& frame) {
        long sum = 0, n = 0;
        for (int y = std::max(0, cy - 3 * kHalf); y < std::min(OffscreenFrame::kHeight, cy + kHalf); ++y) {
            for (int x = std::max(0, cx - kHalf); x < std::min(OffscreenFrame::kWidth, cx + kHalf); ++x) {
                if (!OffscreenFrame::At(frame, x, y).Near(OffscreenFrame::At(ground, x, y), 10)) {
                    sum += y;
                    ++n;
                }
            }
        }
        return n > 200 ? static_cast<double>(sum) / static_cast<double>(n) : -1.0;
    };
    const auto atRest = view->frames().Capture(*harness);
    const double restRow = rowOf(atRest);
    ASSERT_GT(restRow, 0) << "the product is drawn";
    workshop->productJumpingTime = 0.6f;
    workshop->jumpingProduct = product;
    workshop->StartJumpAnimation();
    // Frames through the jump: the highest the product is drawn.
    double highest = restRow;
    bool drawn = true;
    while (workshop->isProductJumping) {
        const auto frame = view->frames().Capture(*harness);
        const double row = rowOf(frame);
        drawn = drawn && row > 0;
        if (row > 0 && row < highest) {
            highest = row;
            Keep(frame, "adventure-workshop-hop.png");
        }
    }
    EXPECT_TRUE(drawn) << "it never shrinks away during the jump";
    const double pixelsPerUnit = std::abs(
        engine::Camera::main()->WorldToScreenPoint(rest + engine::Vector3{0.f, 1.f, 0.f}).y - middle.y);
    EXPECT_GT(restRow - highest, 0.15 * pixelsPerUnit) << "it rises off its place";
    EXPECT_LT(restRow - highest, 0.5 * pixelsPerUnit) << "a hop";
    const double landed = rowOf(view->frames().Capture(*harness));
    EXPECT_NEAR(landed, restRow, 0.5) << "and lands back on it";
}

TEST_F(AdventureWorkshopLook, AMirroredWorkshopShowsItsFinishedProductTheWayAPlainOneDoes) {
    AdventureObjectProduction* workshop = nullptr;
    OnTheIslandUncovered(workshop);
    ASSERT_FALSE(HasFatalFailure());
    engine::Transform* own = engine::Transform::Of(workshop->gameObject());
    const engine::Vector3 plain = own->localScale();
    Picture pictures[2];
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        SCOPED_TRACE(mirrored);
        for (const auto& ref : workshop->productBehaviours)
            if (ref.Get()) ref.Get()->DestroyProduct();
        workshop->productBehaviours.clear();
        harness->Step();
        // The map mirrors an object placed flipped on its own node.
        own->SetLocalScale({mirrored ? -plain.x : plain.x, plain.y, plain.z});
        workshop->flip = mirrored != 0;
        const std::int32_t t = Adventures::AdventureMainManager::Now();
        AdventureProductionManager::LoadDataProduction(
            JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_tools","timestamp":)" + std::to_string(t - 5) +
                            "}]}"),
            JSONNode());
        ASSERT_EQ(workshop->productBehaviours.size(), 1u);
        Adventures::AdventureMapObjectProduct* product = workshop->productBehaviours.front().Get();
        ASSERT_TRUE(product->isProduced());
        LookAt(engine::Transform::Of(product->gameObject())->position());
        harness->StepSeconds(0.3);
        pictures[mirrored] =
            PictureOf(*product, mirrored ? "adventure-workshop-mirrored.png" : "adventure-workshop-plain.png");
    }
    const Picture& straight = pictures[0];
    const Picture& beside = pictures[1];
    ASSERT_GT(straight.size(), 400u) << "the product is drawn";
    ASSERT_GT(beside.size(), 400u) << "the product is drawn beside the mirrored workshop";
    // The tools are no mirror image of themselves: the check can tell.
    ASSERT_LT(Alike(straight, straight, true), static_cast<int>(straight.size()) * 7 / 10);
    const int same = Alike(straight, beside, false);
    const int reversed = Alike(straight, beside, true);
    EXPECT_GT(same, static_cast<int>(straight.size()) * 8 / 10) << "the same picture, the same way round";
    EXPECT_GT(same, reversed) << "not its mirror image";
}

TEST_F(AdventureWorkshopLook, TheEastEndsWorkshopStandsThereAsAWorkshopOnceTheFogIsGone) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    using Adventures::AdventureMapObjectsManager;
    AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_TRUE(registry != nullptr && fog != nullptr && fog->sectorsDict.contains("sector_plateau"));
    engine::Task<> opening = registry->UnlockAreaObjectsBySector(*fog->sectorsDict.at("sector_plateau"), false);
    ASSERT_TRUE(
        StepUntil([&] { return opening.IsDone() && registry->GetObjectByID("workshop_east_1") != nullptr; }));
    Adventures::AdventureObject* east = registry->GetObjectByID("workshop_east_1");
    // The fog over the east end goes, sector by sector, as the player's
    // clearing would take it.
    std::vector<std::string> sectors;
    for (const auto& [id, sector] : fog->sectorsDict)
        sectors.push_back(id);
    for (const std::string& id : sectors)
        fog->StartRoutine(fog->ClearSectorById(id, 0.f, true));
    harness->StepSeconds(3.0);
    Uncover(*east, true);
    ASSERT_FALSE(HasFatalFailure());
    LookAt(east->GetPosition());
    harness->StepSeconds(0.5);
    const auto frame = view->frames().Capture(*harness);
    Keep(frame, "adventure-workshop-east.png");
    // The mended workshop's blue roof and timber walls, where a crate would
    // show neither; the fog at the island's east edge may still hide a part.
    const engine::Bounds bounds = east->GetObjectBounds();
    int roof = 0, timber = 0;
    const engine::Vector3 low = engine::Camera::main()->WorldToScreenPoint(bounds.min());
    const engine::Vector3 high = engine::Camera::main()->WorldToScreenPoint(bounds.max());
    for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(OffscreenFrame::kWidth, static_cast<int>(high.x));
         ++x) {
        for (int sy = std::max(0, static_cast<int>(low.y)); sy < std::min(OffscreenFrame::kHeight, static_cast<int>(high.y));
             ++sy) {
            const Rgb c = OffscreenFrame::At(frame, x, OffscreenFrame::kHeight - 1 - sy);
            roof += c.Near({70, 110, 150}, 20) ? 1 : 0;
            timber += c.Near({176, 122, 66}, 20) ? 1 : 0;
        }
    }
    EXPECT_GT(roof, 40) << "its roof";
    EXPECT_GT(timber, 40) << "its walls";
}

}  // namespace workshoplook

// The production window's drags on the feed mill of the default world
// against the stand-in, through the engine's pointer input: the ingredient
// carried onto the queue or the building, and the recipe list beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Input;
using engine::Vector2;

class ProductionQueueDrop : public testsupport::OpenFarmFixture {
public:
    ProductionQueueDrop() : OpenFarmFixture("production-queue-drop") {}
    void SetUp() override {
        // Wheat for four batches of chicken feed, and slots for them.
        server.SetPlayerItem(standinplayer::kUid, "material_wheat", 12);
        OpenTheFarmOnTheStandIn();
        window = ProductionUIBehaviour::Registered();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        Input::ResetStaticParams();
        OpenFarmFixture::TearDown();
    }
    static ProductionBehaviour* Mill() {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(
            WWWManager::Singleton().GetClientMapId("building_feed_mill_1"));
    }
    BaseUIBehaviour& Base() const { return *window->baseUI.Get(); }
    bool OpenMill() {
        // The first tap collects the feed the world left ready in it.
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &Mill()->gameObject());
        StepUntil([] { return false; }, 120);
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &Mill()->gameObject());
        return StepUntil([&] { return Base().isActive() && !Base().isInTransition() && window->product().has_value(); });
    }
    static Vector2 At(const engine::Component& c) {
        const engine::Vector3 p = engine::Transform::Of(c.gameObject())->position();
        return {p.x, p.y};
    }
    void Drag(Vector2 from, Vector2 to, int steps = 20) {
        Input::FeedTouchDown(0, from);
        harness->Step();
        for (int s = 1; s <= steps; ++s) {
            Input::FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
            harness->Step();
        }
        Input::FeedTouchUp(0, to);
        harness->Step();
    }
    void Tap(Vector2 at) {
        Input::FeedTouchDown(0, at);
        harness->Step();
        Input::FeedTouchUp(0, at);
        harness->Step();
    }
    bool ShowRecipe(const std::string& recipe) {
        const auto& names = window->mainScrollRectNameIds();
        const auto at = std::find(names.begin(), names.end(), recipe);
        if (at == names.end()) {
            return false;
        }
        window->mainScrollRect->MoveToElement(static_cast<int>(at - names.begin()), false, true);
        return StepUntil(
            [&] { return window->product() && window->product()->name_id == recipe && window->mainScrollRect->isIdle(); },
            600);
    }
    ProductionUIBehaviour* window = nullptr;
};

// The recipe list flicked by a drag on a card (the player carrying the
// recipe itself towards the queue) comes to rest, and the ingredients answer
// the next drag instead of staying put until the window is opened again.
TEST_F(ProductionQueueDrop, AFlickOfTheRecipeListNeverLeavesTheIngredientsStuck) {
    ASSERT_TRUE(OpenMill());
    ScrollRectUIBehaviour* list = window->mainScrollRect.Get();
    ProductionElementUIBehaviour2* slot = window->slotElements()[0].Get();
    for (int flick = 0; flick < 4; ++flick) {
        SCOPED_TRACE(flick);
        ScrollRectElementUIBehaviour* card = list->GetElementByRealNumber(flick % 2);
        ASSERT_NE(card, nullptr);
        const Vector2 from = At(*card);
        // Sideways and down towards the queue, let go in motion.
        Drag(from, from + Vector2{flick % 2 == 0 ? -120.0f : 120.0f, -250.0f}, 6);
        ASSERT_TRUE(StepUntil([&] { return list->isIdle(); }, 600))
            << "the list still moves in state " << static_cast<int>(list->state());
        EXPECT_FALSE(window->isPlacing()) << "a card is no drag source: the list only scrolls";
    }
    ASSERT_TRUE(ShowRecipe("recipe_chicken_feed"));
    Drag(At(*window->GetElementByNumber(0)), At(*slot));
    EXPECT_TRUE(window->isPlacing()) << "the ingredient took the drag";
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Crafting/add_to_queue").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("Crafting/add_to_queue")[0].Param("recipe_sname"), "recipe_chicken_feed");
}

// Outside the tutorial, the mill's chicken feed is taken wherever on the
// queue or the building the player lets its ingredient go.
TEST_F(ProductionQueueDrop, TheMillTakesTheChickenFeedDroppedOnAnySlotOfTheQueueOrOnTheBuilding) {
    ASSERT_TRUE(OpenMill());
    ASSERT_TRUE(ShowRecipe("recipe_chicken_feed"));
    BaseProductionBehaviour* queue = window->baseProductionBehaviour();
    ASSERT_NE(queue, nullptr);
    struct Case {
        const char* where;
        std::function<Vector2()> point;
    };
    const auto slotAt = [&](std::size_t n) { return At(*window->slotElements()[n].Get()); };
    const std::vector<Case> cases = {
        {"the free slot", [&] { return slotAt(static_cast<std::size_t>(queue->freeSlot())); }},
        {"the first slot, taken", [&] { return slotAt(0); }},
        {"the building above the queue", [&] {
             const engine::Vector3 p = window->placeStartArea->position();
             return Vector2{p.x, p.y};
         }},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(queue->hasFreeSlots());
        ASSERT_TRUE(StepUntil([&] { return window->GetElementByNumber(0)->isIdle() && !window->isPlacing(); }, 600));
        const std::size_t queued = queue->productBehaviours.size();
        Drag(At(*window->GetElementByNumber(0)), c.point());
        EXPECT_TRUE(window->isPlacing());
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Crafting/add_to_queue").size() == sent + 1; }));
        ++sent;
        ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
        EXPECT_EQ(queue->productBehaviours.size(), queued + 1);
    }
}

}  // namespace

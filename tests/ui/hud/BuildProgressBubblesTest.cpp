// The HUD's bubbles over buildings under construction on the farm opened
// against the stand-in: one per building, drawn by height, following the
// camera every frame, gone for good with a finished or sold building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using MapId = MapObjectsManager::MapId;
using Data = ProductionBuildProgressUIBehaviour::Data;

// The cases watch two lists side by side: the bubbles the HUD holds, and the class-level store of
// records from which a rebuild makes them. Checking just one would miss a stale record, which
// shows no bubble until the next rebuild brings it up. Buildings are found by their server ids,
// while the HUD and the store go by client map ids, so IdOf stands between the two.
class BuildProgressBubbles : public testsupport::OpenFarmFixture {
public:
    BuildProgressBubbles() : OpenFarmFixture("build-progress-bubbles") {}

    void SetUp() override {
        OpenTheFarm();
        // An ASSERT inside OpenTheFarm returns from that function alone, so SetUp has to stop here
        // itself before it reads the UI manager.
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        dairy = Building("m1009");
        bakery = Building("m1008");
        ASSERT_NE(dairy, nullptr);
        ASSERT_NE(bakery, nullptr);
        // The cases start from this dairy's single bubble and single record; with a finished dairy
        // the counts they expect would be off from the first check.
        ASSERT_FALSE(dairy->isCompleted()) << "the default farm builds its dairy";
    }

    // Asks the map anew at each call, so after the map is placed again it gives the new object
    // where a kept pointer would be stale.
    static ProductionBehaviour* Building(const char* serverId) {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId(serverId));
    }
    static MapId IdOf(const ProductionBehaviour& building) { return building.data().tile.map_id; }
    // Counts rather than searches, so a building stored twice shows up as 2. The record to compare
    // with is made from the id alone.
    static std::size_t Stored(MapId id) {
        const auto& list = HudUIBehaviour::productionBuildProgresDataList();
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), Data(id)));
    }
    // The object must have a parent. The child list is held in a local so that both iterators
    // belong to the same list; an object not found would give the list's size.
    static std::size_t SiblingIndex(const engine::GameObject& object) {
        const auto siblings = object.parent()->children();
        return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
    }

    // Filled by SetUp. The derived fixture below sets the HUD alone and leaves both building
    // pointers null, so its cases must look buildings up with Building.
    HudUIBehaviour* hud = nullptr;
    ProductionBehaviour* dairy = nullptr;
    ProductionBehaviour* bakery = nullptr;
};

TEST_F(BuildProgressBubbles, AddingAndRemovingChangeOnlyWhatTheyShould) {
    ASSERT_EQ(hud->productionBuildProgressUIBehaviours().size(), 1u);
    struct Step {
        const char* name;
        void (*act)(HudUIBehaviour&, MapId dairy);
        std::size_t bubbles;
        std::size_t storedDairy;
    };
    // The steps share one HUD and run in order, each count resting on the step before. The dairy
    // starts with one bubble, so adding it again stays at 1; after its removal a rebuild stays at
    // 0, which shows that the record went too; adding it once more returns to 1.
    const std::vector<Step> steps = {
        {"the dairy again", [](HudUIBehaviour& h, MapId d) { h.AddNewProductionBuildProgressUIBehaviour(d); }, 1, 1},
        {"an id without an object", [](HudUIBehaviour& h, MapId) { h.AddNewProductionBuildProgressUIBehaviour(987654321); }, 1, 1},
        {"removing an id without a bubble", [](HudUIBehaviour& h, MapId) { h.RemoveProductionBuildProgressUI(987654321); }, 1, 1},
        {"a rebuild", [](HudUIBehaviour& h, MapId) { h.InstantiateProductionBuildProgressUIBehaviours(); }, 1, 1},
        {"removing the dairy", [](HudUIBehaviour& h, MapId d) { h.RemoveProductionBuildProgressUI(d); }, 0, 0},
        {"a rebuild after", [](HudUIBehaviour& h, MapId) { h.InstantiateProductionBuildProgressUIBehaviours(); }, 0, 0},
        {"the dairy once more", [](HudUIBehaviour& h, MapId d) { h.AddNewProductionBuildProgressUIBehaviour(d); }, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*hud, IdOf(*dairy));
        harness->Step();
        EXPECT_EQ(hud->productionBuildProgressUIBehaviours().size(), step.bubbles);
        // Ties the count to the dairy: a single bubble must be the dairy's own, and with none the
        // lookup must give null.
        EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(IdOf(*dairy)) != nullptr, step.bubbles == 1);
        EXPECT_EQ(Stored(IdOf(*dairy)), step.storedDairy);
        // Checked after every step, since the refused id must not linger in the store even though
        // it never had a bubble.
        EXPECT_EQ(Stored(987654321), 0u);
    }
}

TEST_F(BuildProgressBubbles, AFinishedBuildingNeverGetsItsBubbleBack) {
    const MapId id = IdOf(*dairy);
    dairy->CompleteByTimer();
    // No frame runs between the completion and this check, so a removal put off to the next frame
    // would fail here.
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(id), nullptr) << "at once";
    EXPECT_EQ(Stored(id), 0u);
    // A re-synchronisation or any other rebuild of the bubbles.
    HudUIBehaviour::CreateBuildProgressUIBehaviours();
    harness->Step();
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(id), nullptr);

    // The bubble that takes itself away takes its record along too.
    hud->AddNewProductionBuildProgressUIBehaviour(IdOf(*bakery));
    ProductionBuildProgressUIBehaviour* bubble = hud->GetProductionBuildProgressUIBehaviour(IdOf(*bakery));
    ASSERT_NE(bubble, nullptr);
    // The bubble is told to go directly, not through the HUD's removal by id. Its pointer is not
    // used afterwards; the checks ask the HUD again.
    bubble->Remove();
    harness->Step();
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(IdOf(*bakery)), nullptr);
    EXPECT_EQ(Stored(IdOf(*bakery)), 0u);
}

TEST_F(BuildProgressBubbles, ASoldBuildingTakesItsRecordAlong) {
    // The id is copied while the building still stands, because the checks after the sale must not
    // read it through the removed object.
    const MapId id = IdOf(*dairy);
    ASSERT_NE(hud->GetProductionBuildProgressUIBehaviour(id), nullptr);
    ASSERT_EQ(Stored(id), 1u);
    MapObjectBehaviour* building = MapObjectsManager::GetMapObject<MapObjectBehaviour>(id);
    ASSERT_NE(building, nullptr);
    building->Remove();
    harness->Step(2);
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(id), nullptr);
    EXPECT_EQ(Stored(id), 0u);
    // A rebuild of the bubbles (a re-synchronisation) shows nothing for it.
    HudUIBehaviour::CreateBuildProgressUIBehaviours();
    harness->Step();
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(id), nullptr);
    EXPECT_TRUE(hud->productionBuildProgressUIBehaviours().empty());
}

TEST_F(BuildProgressBubbles, BubblesFollowTheCameraEveryFrameAndLowerOnesAreDrawnOnTop) {
    hud->AddNewProductionBuildProgressUIBehaviour(IdOf(*bakery));
    const auto& bubbles = hud->productionBuildProgressUIBehaviours();
    ASSERT_EQ(bubbles.size(), 2u);
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    // The start position is kept as a value and each move is measured from it, so the offsets run
    // 0.25, 0.5 and so on up to 1.25 instead of piling up.
    const engine::Vector3 from = camera->position();
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        camera->position(engine::Vector3{from.x + 0.25f * static_cast<float>(frame), from.y, from.z});
        harness->Step();
        for (ProductionBehaviour* building : {dairy, bakery}) {
            const ProductionBuildProgressUIBehaviour* bubble =
                hud->GetProductionBuildProgressUIBehaviour(IdOf(*building));
            ASSERT_NE(bubble, nullptr);
            const engine::Vector3 at = engine::Transform::Of(bubble->gameObject())->position();
            // The building's point is read after the same frame that moved the bubble, so both
            // belong to the camera's newest position. Depth is left out of the comparison.
            const engine::Vector3 point = building->baseMapObjectBehaviour()->uiPositionTransform();
            EXPECT_NEAR(at.x, point.x, 1e-3);
            EXPECT_NEAR(at.y, point.y, 1e-3);
        }
    }
    hud->ResortProductionBuildProgressUIBehaviours();
    ASSERT_EQ(bubbles.size(), 2u);
    // Zero is allowed for two bubbles that compare equal, but the sibling indexes below must
    // differ strictly. A later sibling is drawn over an earlier one.
    EXPECT_LE(ProductionBuildProgressUIBehaviour::Compare(bubbles[0].Get(), bubbles[1].Get()), 0)
        << "the higher one first";
    EXPECT_LT(SiblingIndex(bubbles[0]->gameObject()), SiblingIndex(bubbles[1]->gameObject()))
        << "so the lower one is drawn over it";
}

TEST_F(BuildProgressBubbles, AVisitTakesEveryBubbleAndKeepsTheStore) {
    // This call clears the bubbles and leaves the records, unlike RemoveProductionBuildProgressUI,
    // which drops the record of its building as well.
    hud->RemoveProductionBuildProgressUIBehaviours();
    harness->Step();
    EXPECT_TRUE(hud->productionBuildProgressUIBehaviours().empty());
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(IdOf(*dairy)), nullptr);
    EXPECT_EQ(Stored(IdOf(*dairy)), 1u);
    // Home again: rebuilt from the store.
    hud->InstantiateProductionBuildProgressUIBehaviours();
    EXPECT_NE(hud->GetProductionBuildProgressUIBehaviour(IdOf(*dairy)), nullptr);
}

// The farm on the stand-in alone, its start finished, so that a refused
// request re-synchronises it.
class BuildProgressAfterAResync : public BuildProgressBubbles {
public:
    // Replaces the base SetUp without calling it, since the farm is opened in another way here.
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        MainManager::m_Initialized = true;
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
    }
};

TEST_F(BuildProgressAfterAResync, TheMapPlacedAgainStoresOnlyItsOwnBuildingsUnderConstruction) {
    ProductionBehaviour* builtBakery = Building("m1008");
    ASSERT_NE(builtBakery, nullptr);
    ASSERT_TRUE(builtBakery->isCompleted());
    // Records the class-level store still holds from before: one for a
    // building finished since, one for an id no object stands on now (the
    // next object given that id would show a bubble at the next rebuild).
    const MapId noObject = MapObjectsManager::Singleton()->map_id_counter + 40;
    // Pushed straight into the store, because AddNewProductionBuildProgressUIBehaviour turns away
    // an id without an object. With the dairy's own record the store now holds at least three.
    HudUIBehaviour::productionBuildProgresDataList().push_back(Data(IdOf(*builtBakery)));
    HudUIBehaviour::productionBuildProgresDataList().push_back(Data(noObject));
    ASSERT_EQ(Stored(IdOf(*Building("m1009"))), 1u);

    UIManager* ui = UIManager::Singleton();
    server.SetAnswer("Shop/buy", R"({"status":false})");
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                    {"uid", WWWRequestManager::myUID, "url_path", "Shop/buy"});
    // Two waits are needed: the sync starts some frames after the request, and waiting for its end
    // alone could be satisfied before it had begun.
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive(); }));
    harness->Step();

    // The sync has placed the map again, so the buildings are looked up afresh and builtBakery is
    // not used past this point.
    ProductionBehaviour* placedDairy = Building("m1009");
    ProductionBehaviour* placedBakery = Building("m1008");
    ASSERT_NE(placedDairy, nullptr);
    ASSERT_NE(placedBakery, nullptr);
    // Comparing the whole list rules out the two stale records and a second record for the dairy
    // in one check.
    EXPECT_EQ(HudUIBehaviour::productionBuildProgresDataList(), std::vector<Data>{Data(IdOf(*placedDairy))});
    EXPECT_EQ(Stored(noObject), 0u);
    EXPECT_EQ(hud->GetProductionBuildProgressUIBehaviour(IdOf(*placedBakery)), nullptr);
    EXPECT_NE(hud->GetProductionBuildProgressUIBehaviour(IdOf(*placedDairy)), nullptr);
    // Any later rebuild of the bubbles agrees.
    hud->InstantiateProductionBuildProgressUIBehaviours();
    EXPECT_EQ(hud->productionBuildProgressUIBehaviours().size(), 1u);
}

}  // namespace

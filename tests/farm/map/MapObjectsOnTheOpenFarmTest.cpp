// Map objects on the farm the client opens against the stand-in: a new animal
// made from its template for the shop takes its catalogue record, and a production
// building sold with the tools leaves the working list and the HUD's bubbles
// at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "engine/ui/Button.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// Each test starts with the farm already open and the map objects manager at hand. The manager
// pointer is taken from the singleton after the farm opens, so it is null until SetUp has got that
// far.
class MapObjectsOnTheOpenFarm : public testsupport::OpenFarmFixture {
protected:
    MapObjectsOnTheOpenFarm() : OpenFarmFixture("map-objects-open-farm") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside a helper returns only from that helper, so without this check
        // SetUp would go on to use a farm that failed to open.
        if (HasFatalFailure()) {
            return;
        }
        manager = MapObjectsManager::Singleton();
        ASSERT_NE(manager, nullptr);
    }

    // Compares addresses only and never reads through the argument. A null argument would match a
    // list entry whose reference has gone empty, so callers assert the pointer first.
    bool InWorkingList(const ProductionBehaviour* production) const {
        const auto& list = manager->sortedBaseProductionBehaviours;
        return std::any_of(list.begin(), list.end(), [production](const auto& ref) { return ref.Get() == production; });
    }

    MapObjectsManager* manager = nullptr;
};

TEST_F(MapObjectsOnTheOpenFarm, ANewAnimalFromTheShopTakesItsCatalogueRecord) {
    // The cases below dereference begin() of both catalogues, which is undefined on an empty
    // container.
    ASSERT_FALSE(StoreManager::animals_info.empty());
    ASSERT_FALSE(StoreManager::rareAnimals_info.empty());
    struct Case {
        std::string nameType;
        std::string name_id;
    };
    const Case cases[] = {
        {"animal", StoreManager::animals_info.begin()->first},
        {"rareanimal", StoreManager::rareAnimals_info.begin()->first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_id);
        manager->InstantiateNew(c.name_id, c.nameType);
        MapObjectBehaviour* made = manager->newMapObjectBehaviour();
        ASSERT_NE(made, nullptr);
        // Stays empty when neither component holds a record, so the comparison below reports the
        // failure instead of a null info being read.
        std::string bound;
        if (const auto* animal = made->gameObject().GetComponent<AnimalBehaviour>(); animal && animal->info()) {
            bound = animal->info()->name_id;
        }
        if (const auto* rare = made->gameObject().GetComponent<RareAnimalBehaviour>(); rare && rare->info()) {
            bound = rare->info()->name_id;
        }
        EXPECT_EQ(bound, c.name_id) << "fed and grown by its own record before any map record";
        // The new object is cleared and a frame run before the next case, so that
        // newMapObjectBehaviour() is not still answering with the previous one.
        manager->RemoveNew();
        harness->Step();
    }
}

TEST_F(MapObjectsOnTheOpenFarm, ASoldProductionLeavesTheWorkingListAndTheBubblesAtOnce) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    // The bakery stands built, the dairy is still being built.
    for (const char* serverId : {"m1008", "m1009"}) {
        SCOPED_TRACE(serverId);
        const MapObjectsManager::MapId id = WWWManager::Singleton().GetClientMapId(serverId);
        auto* production = MapObjectsManager::GetMapObject<ProductionBehaviour>(id);
        auto* mapObject = MapObjectsManager::GetMapObject<MapObjectBehaviour>(id);
        ASSERT_NE(production, nullptr);
        ASSERT_NE(mapObject, nullptr);
        // Read before the sale because it decides both expectations: a finished building is in the
        // working list with no progress bubble, an unfinished one has the bubble and is not
        // listed.
        const bool built = production->isCompleted();
        EXPECT_EQ(InWorkingList(production), built);
        EXPECT_EQ(hud->GetProductionBuildProgressUI(id) != nullptr, !built);

        // ToolsSell takes no argument and works on the object being moved, so the building has to
        // be selected first.
        manager->SelectMoving(nullptr, mapObject);
        ASSERT_EQ(manager->movingMapObjectBehaviour(), mapObject);
        manager->ToolsSell();
        MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
        ASSERT_NE(dialog, nullptr);
        BaseUIBehaviour* window = dialog->gameObject().GetComponent<BaseUIBehaviour>();
        // All conditions must hold in the same frame: the window open, its transition over and the
        // button showing. A missing window keeps this false, so the wait fails.
        ASSERT_TRUE(StepUntil([&] {
            return window != nullptr && window->isActive() && !window->isInTransition() &&
                   dialog->okButton->gameObject().activeInHierarchy();
        })) << "a building is sold only after asking";
        // The test steps no frame between this press and the next two checks, so they see the
        // press's own effect. The list check tells for the finished building, the bubble check for
        // the unfinished one.
        ASSERT_TRUE(dialog->okButton->Press());
        // Still on the scene until the frame ends, but no longer worked or watched.
        EXPECT_FALSE(InWorkingList(production));
        EXPECT_EQ(hud->GetProductionBuildProgressUI(id), nullptr);
        harness->Step(2);
        // Looked up again by id, since the pointers taken before the sale may no longer be valid
        // after these frames.
        EXPECT_EQ(MapObjectsManager::GetMapObject<MapObjectBehaviour>(id), nullptr);
    }
}

}  // namespace

// The default farm's animals as the client draws them: a hungry chicken under
// its food bubble, a cow producing, a chicken with its egg waiting, a cow
// turned to stone, the rare dog with its bone waiting and a hungry one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class AnimalsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    AnimalsScreenshot() : OffscreenFarmFixture("animals-screenshot") {}

    static BaseAnimalBehaviour* Animal(const std::string& key) {
        return MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(WWWManager::Singleton().GetClientMapId(key));
    }
    static engine::Vector3 PositionOf(engine::GameObject& object) {
        return engine::Transform::Of(object)->position();
    }
};

// Every stage in one view, each checked by the colours inside its own
// pictures' rectangles: the animal's top, its bubble with the food in it,
// its product, the statue's stone.
TEST_F(AnimalsScreenshot, EachStageOfTheCycleShowsItsOwnPicture) {
    harness->Step(3);
    BaseAnimalBehaviour* hungry = Animal("i_animal_chicken");
    BaseAnimalBehaviour* producing = Animal("i_animal_cow");
    BaseAnimalBehaviour* ready = Animal("m1301");
    BaseAnimalBehaviour* statue = Animal("m1302");
    BaseAnimalBehaviour* dogReady = Animal("m1006");
    BaseAnimalBehaviour* dogHungry = Animal("m1303");
    const std::vector<BaseAnimalBehaviour*> all{hungry, producing, ready, statue, dogReady, dogHungry};
    for (BaseAnimalBehaviour* animal : all) {
        ASSERT_NE(animal, nullptr);
    }
    ASSERT_TRUE(hungry->isFoodShieldShown());
    ASSERT_TRUE(producing->isProducing());
    ASSERT_NE(ready->product.Get(), nullptr);
    ASSERT_TRUE(statue->isStone());
    ASSERT_TRUE(statue->stoneSpriteRenderer);
    ASSERT_NE(dogReady->product.Get(), nullptr);
    ASSERT_TRUE(dogHungry->isFoodShieldShown());

    // All six in the middle of the view.
    engine::Vector3 lo = PositionOf(hungry->gameObject()), hi = lo;
    for (BaseAnimalBehaviour* animal : all) {
        const engine::Vector3 p = PositionOf(animal->gameObject());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0.f};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0.f};
    }
    camera->StopMove();
    view->LookAt({(lo.x + hi.x) / 2.f, (lo.y + hi.y) / 2.f + 1.f, 0.f});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "animals.png");

    // The world's pictures: each kind's top face, the bubble's white face and
    // the foods in it, the products and the statue's stone.
    const Rgb chickenTop{250, 250, 250}, cowTop{245, 245, 240}, dogTop{200, 150, 90}, stoneTop{176, 176, 184};
    const Rgb bubble{255, 255, 255}, chickenFeed{230, 190, 80}, dogFood{170, 100, 60};
    const Rgb eggShell{250, 244, 230}, eggRim{150, 110, 70}, bone{246, 240, 222};
    // (The bubble is a little see-through: its face takes some of the ground.)
    const auto in = [&](const engine::SpriteRenderer* picture, Rgb colour, int tolerance = 4) {
        return picture != nullptr ? view->CountNear(frame, picture->bounds(), colour, tolerance) : -1;
    };
    const auto top = [](BaseAnimalBehaviour* animal) { return animal->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get(); };
    struct Row {
        const char* what;
        const engine::SpriteRenderer* picture;
        Rgb colour;
        int least;
        int tolerance = 4;
    };
    const Row rows[] = {
        {"the hungry chicken", top(hungry), chickenTop, 3000},
        {"its bubble", hungry->foodShieldSpriteRenderer.Get(), bubble, 300, 12},
        {"the chicken feed in it", hungry->foodSpriteRenderer.Get(), chickenFeed, 150},
        {"the producing cow", top(producing), cowTop, 3000},
        {"the ready chicken", top(ready), chickenTop, 1600},
        {"its egg's shell", ready->product->spriteRenderer.Get(), eggShell, 200},
        {"its egg's rim", ready->product->spriteRenderer.Get(), eggRim, 100},
        {"the statue's stone", statue->stoneSpriteRenderer.Get(), stoneTop, 1500},
        {"the ready dog", top(dogReady), dogTop, 2500},
        {"its bone", dogReady->product->spriteRenderer.Get(), bone, 180},
        {"the hungry dog", top(dogHungry), dogTop, 2500},
        {"its bubble", dogHungry->foodShieldSpriteRenderer.Get(), bubble, 300, 12},
        {"the dog food in it", dogHungry->foodSpriteRenderer.Get(), dogFood, 240},
    };
    for (const Row& row : rows) {
        EXPECT_GE(in(row.picture, row.colour, row.tolerance), row.least) << row.what;
    }

    // What a stage does not show: no bubble over a producing, ready or stone
    // animal, no product beside a hungry or producing one, and the statue
    // shows none of the cow it was.
    for (BaseAnimalBehaviour* animal : {producing, ready, statue, dogReady}) {
        EXPECT_FALSE(animal->isFoodShieldShown()) << animal->mapObjectBehaviour->baseMapObjectBehaviour->name_id();
    }
    for (BaseAnimalBehaviour* animal : {hungry, producing, statue, dogHungry}) {
        EXPECT_EQ(animal->product.Get(), nullptr) << animal->mapObjectBehaviour->baseMapObjectBehaviour->name_id();
    }
    EXPECT_FALSE(top(statue)->IsDrawn()) << "the stone stands in the cow's place";
    EXPECT_LT(in(statue->stoneSpriteRenderer.Get(), Rgb{60, 50, 45}), 20) << "no dark cow wall";
}

}  // namespace

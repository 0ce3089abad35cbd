// The flagpole, the trophy stand and the mine on the farm opened against the
// stand-in, drawn off-screen: the player's sunflower flag flies on the pole
// (its blue cloth and golden petals where the cloth hangs), the stand shows a
// gold and a silver trophy with their counts, the mine has just been worked
// with a hammer and its yield lies out beside it, and a flag taken down
// leaves the plinth alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class OuterMapAdventureScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    OuterMapAdventureScreenshot() : OffscreenFarmFixture("outer-map-adventure-screenshot") {}
    static MapObjectsManager& Map() { return *MapObjectsManager::Singleton(); }

    // Pixels of the colour inside a renderer's box on the screen.
    int CountIn(const std::vector<std::uint8_t>& frame, const engine::Renderer& renderer, Rgb colour,
                int tolerance = 24) const {
        return view->CountNear(frame, renderer.bounds(), colour, tolerance);
    }
    // The icons of the mine's yield on the map.
    static std::vector<MovingObjectBehaviour*> MinedIcons() {
        std::vector<MovingObjectBehaviour*> icons;
        for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
            if (icon->data().name_id == "material_silver_ore" || icon->data().name_id == "material_iron") {
                icons.push_back(icon);
            }
        }
        return icons;
    }
};

constexpr Rgb kAdvClothBlue{50, 110, 200};
constexpr Rgb kAdvPetalGold{250, 200, 60};
constexpr Rgb kAdvSilver{205, 205, 215};

TEST_F(OuterMapAdventureScreenshot, TheFlagFliesOverThePlinthAndTheTrophiesStandOnTheStand) {
    ASSERT_TRUE(StepUntil([] {
        OutmapAdventureCollections* pole = Map().adventureCollections.Get();
        OutmapAdventureCompetitionTrophyStand* stand = Map().adventureCompetitionTrophyStand.Get();
        return Adventures::AdventureMainManager::flagParams && pole != nullptr && pole->flagMesh &&
               pole->flagMesh->gameObject().activeInHierarchy() && stand != nullptr && stand->mapObjectFromPrefab;
    }));
    ASSERT_TRUE(StepUntil([] {
        const OutmapMineBehaviour* mine = Map().mine.Get();
        return mine != nullptr && mine->baseMapObjectBehaviour &&
               mine->baseMapObjectBehaviour->GetClipLength(OutmapMineBehaviour::ANIMATION_CLIP_MINE) > 0.0f;
    }));
    OutmapAdventureCollections& pole = *Map().adventureCollections;
    OutmapAdventureCompetitionTrophyStand& stand = *Map().adventureCompetitionTrophyStand;
    OutmapMineBehaviour& mine = *Map().mine;
    const engine::Vector3 a = pole.baseMapObjectBehaviour->spriteRenderer->bounds().center;
    const engine::Vector3 b = stand.baseMapObjectBehaviour->spriteRenderer->bounds().center;
    const engine::Vector3 m = engine::Transform::Of(mine.baseMapObjectBehaviour->gameObject())->position();
    view->LookAt(engine::Vector3{(a.x + b.x + m.x) / 3.f, (a.y + b.y + m.y) / 3.f + 0.6f, 0.f}, 1.0f);
    harness->Step(5);

    // A mining with one of the world player's hammers: once its clip is
    // over and the stand-in has answered, the yield pops out of the mine on
    // its way to the storages.
    const int hammers = ProfileManager::ItemCount("recipe_hammer");
    ASSERT_GT(hammers, 0);
    mine.StartMine(MainManager::Item("recipe_hammer", 1));
    EXPECT_EQ(ProfileManager::ItemCount("recipe_hammer"), hammers - 1) << "the hammer is used up";
    ASSERT_TRUE(StepUntilAnswered([] {
        const std::vector<MovingObjectBehaviour*> icons = MinedIcons();
        return !icons.empty() && std::none_of(icons.begin(), icons.end(), [](const MovingObjectBehaviour* icon) {
                   return icon->phase() == MovingObjectBehaviour::Phase::Pop;
               });
    }));
    const std::vector<std::uint8_t> shown = view->Capture();
    view->Keep(shown, "outer-map-adventure.png");
    for (const MovingObjectBehaviour* icon : MinedIcons()) {
        const auto* picture = icon->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(picture->sprite())) << icon->data().name_id;
        const engine::Vector2 at = view->PixelOf(picture->bounds().center);
        EXPECT_TRUE(at.x > 0 && at.x < OffscreenView::kWidth && at.y > 0 && at.y < OffscreenView::kHeight)
            << icon->data().name_id << " lies out on the frame";
    }

    // The cloth: the flag's blue field and its golden flower, drawn where
    // the mesh hangs, on the pole's picture.
    const engine::MeshRenderer& cloth = *pole.flagMesh;
    const engine::Bounds clothBox = cloth.bounds();
    const engine::Vector2 c0 = view->PixelOf(clothBox.min());
    const engine::Vector2 c1 = view->PixelOf(clothBox.max());
    const int clothArea = static_cast<int>(std::abs((c1.x - c0.x) * (c1.y - c0.y)));
    ASSERT_GT(clothArea, 200) << "the cloth is big enough on the screen to look at";
    EXPECT_GT(CountIn(shown, cloth, kAdvClothBlue), clothArea / 3);
    EXPECT_GT(CountIn(shown, cloth, kAdvPetalGold), clothArea / 20);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(pole.flagpoleSprite->sprite()));

    // The stand: a gold first and a silver second place with their counts
    // (the world's player has won one first and two second places).
    const OutmapAdventureCompetitionTrophyStandPrefab& display = *stand.mapObjectFromPrefab;
    const auto* gold = display.place1->trophy->GetComponent<engine::SpriteRenderer>();
    const auto* silver = display.place2->trophy->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(silver, nullptr);
    EXPECT_GT(CountIn(shown, *gold, kAdvPetalGold), 20);
    EXPECT_GT(CountIn(shown, *silver, kAdvSilver), 20);
    EXPECT_EQ(display.place1->text(), "1");
    EXPECT_EQ(display.place2->text(), "2");
    const auto* digit = display.place2->countObject->FindChild("Digit0")->GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(CountIn(shown, *digit, Rgb{255, 255, 255}, 8), 4) << "the count is drawn in white";

    // The flag taken down: where the cloth hung the ground shows again.
    Adventures::AdventureMainManager::adventureCollections->SaveFlag("");
    harness->Step(2);
    const std::vector<std::uint8_t> bare = view->Capture();
    EXPECT_LT(view->CountNear(bare, clothBox, kAdvClothBlue, 24), clothArea / 20);
}

}  // namespace

// The island's start-up drawn off-screen as the client builds it, against
// the stand-in's default world: the loading screen with its bar part-way
// through the build, then the island it brought up, its character at the
// map's start; and the farm the home button brings back, drawn as it was
// before the trip. The frames are kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

class AdventureScreenshot : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureScreenshot() : AdventureOnTheFarmDrawn("adventure-shot") {}
};

// What a picture shows: its sprite's name, whether that sprite is still a
// real one (an unloaded bundle leaves its sprites destroyed), and its tint.
struct Look {
    std::string sprite;
    bool real = false;
    engine::Color color;
    // Drawn: its object and every parent switched on.
    bool shown = false;
    bool operator==(const Look& o) const {
        return sprite == o.sprite && real == o.real && color.r == o.color.r && color.g == o.color.g &&
               color.b == o.color.b && color.a == o.color.a;
    }
};

// The frame's pixel at the middle of a control.
Rgb Middle(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const int x = std::clamp(static_cast<int>((corners[0].x + corners[2].x) / 2.f), 0, OffscreenFrame::kWidth - 1);
    const int y = std::clamp(OffscreenFrame::kHeight - 1 - static_cast<int>((corners[0].y + corners[2].y) / 2.f), 0,
                             OffscreenFrame::kHeight - 1);
    return OffscreenFrame::At(frame, x, y);
}

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << look.sprite << (look.real ? "" : " (not real)") << " tinted " << look.color.r << "," << look.color.g
               << "," << look.color.b << "," << look.color.a << (look.shown ? "" : " (hidden)");
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

// Every picture of the farm's interface (windows not shown included) and of
// its map objects, by the object's path; objects of one name are told apart
// by their order.
std::map<std::string, Look> FarmLooks() {
    std::map<std::string, Look> looks;
    const auto add = [&looks](const engine::GameObject& object, Look look) {
        std::string key = PathOf(object);
        for (int n = 2; looks.count(key) != 0; ++n) {
            key = PathOf(object) + "#" + std::to_string(n);
        }
        looks.emplace(std::move(key), std::move(look));
    };
    if (const UIManager* ui = UIManager::Singleton()) {
        for (const engine::Image* image : ui->gameObject().GetComponentsInChildren<engine::Image>(true)) {
            add(image->gameObject(), Look{image->spriteName(), MainManagerSprites::IsRealSprite(image->sprite()),
                                          image->color(), image->gameObject().activeInHierarchy()});
        }
    }
    if (const MapObjectsManager* registry = MapObjectsManager::Singleton()) {
        for (const engine::Ref<engine::GameObject>* parent : {&registry->player_objects, &registry->static_objects}) {
            if (const engine::GameObject* objects = parent->Get()) {
                for (const engine::SpriteRenderer* renderer :
                     objects->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                    add(renderer->gameObject(),
                        Look{renderer->spriteName(), MainManagerSprites::IsRealSprite(renderer->sprite()),
                             renderer->color(), renderer->gameObject().activeInHierarchy()});
                }
            }
        }
    }
    return looks;
}

TEST_F(AdventureScreenshot, TheLoadingScreenFillsThenTheIslandShowsItsCharacter) {
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    ASSERT_TRUE(StepUntilAnswered([] {
        const AdventureMainManager* manager = AdventureMainManager::Singleton();
        const Adventures::AdventureLoadingScreen* screen = Adventures::AdventureLoadingScreen::Singleton();
        return manager != nullptr && screen != nullptr && screen->Progress() >= 0.3f;
    })) << "the bar moves through the build";
    ASSERT_FALSE(AdventureMainManager::isInitialized);
    const std::vector<std::uint8_t> loading = frames->Capture(*harness);
    Keep(loading, "adventure-loading.png");
    // The bar's fill (gold) left of the middle, its empty frame right of the end.
    const Rgb filled = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2 - 330, OffscreenFrame::kHeight - 120);
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.b, 120);
    const Rgb empty = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2 + 330, OffscreenFrame::kHeight - 120);
    EXPECT_LT(empty.r, 60);
    // The island's icon from its icons bundle between the title and the bar,
    // over the dusk sea of the screen's back.
    const Adventures::AdventureLoadingScreen* screen = Adventures::AdventureLoadingScreen::Singleton();
    ASSERT_TRUE(screen->islandPicture);
    EXPECT_TRUE(screen->islandPicture->gameObject().activeSelf()) << "the island's icon was found";
    const Rgb sea = OffscreenFrame::At(loading, 40, OffscreenFrame::kHeight * 6 / 10);
    const Rgb icon = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2, OffscreenFrame::kHeight * 6 / 10);
    EXPECT_NE(std::tuple(icon.r, icon.g, icon.b), std::tuple(sea.r, sea.g, sea.b)) << "the icon is drawn";

    LandOnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> island = frames->Capture(*harness);
    Keep(island, "adventure-island.png");
    // The loading screen has gone and the opening glided back: the camera
    // stands over the character at the map's start, its picture above the screen's middle, the ground
    // (green) around it.
    const Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    const auto* picture = player->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->spriteName(), engine::SpriteRenderer::kPlaceholderName) << "the character's own picture";
    // The middle of its picture: its coat.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(picture->bounds().center);
    const Rgb body = OffscreenFrame::At(island, static_cast<int>(at.x), OffscreenFrame::kHeight - 1 - static_cast<int>(at.y));
    EXPECT_GT(body.b, body.g) << "the character's coat";
    EXPECT_GT(body.b, body.r);
    // The home button wears the island bundle's picture.
    const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->homeImage);
    EXPECT_EQ(ui->hudUI->homeImage->spriteName(), Adventures::UIComponents::AdventureHUD::kHomeSprite);
    const Rgb ground = OffscreenFrame::At(island, OffscreenFrame::kWidth / 2 - 300, OffscreenFrame::kHeight / 2);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
}

TEST_F(AdventureScreenshot, TheFarmBackFromTheIslandShowsEveryPictureItShowedBefore) {
    harness->Step();
    const std::map<std::string, Look> before = FarmLooks();
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    const engine::Image* coin = HudLayoutTemplate::Find<engine::Image>(hud->gameObject(), "Coins/Icon");
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(coin->sprite())) << "the farm shows its coin before the trip";
    const std::size_t realBefore = static_cast<std::size_t>(
        std::count_if(before.begin(), before.end(), [](const auto& entry) { return entry.second.real; }));
    ASSERT_GT(realBefore, 20u);
    const std::size_t shownBefore = static_cast<std::size_t>(
        std::count_if(before.begin(), before.end(), [](const auto& entry) { return entry.second.shown; }));
    const std::vector<std::uint8_t> first = frames->Capture(*harness);
    Keep(first, "farm-before-island.png");
    const std::string coinSprite = coin->spriteName();
    const Rgb coinBefore = Middle(first, coin->rectTransform());

    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    // The kept islands' icons bundles reopen once the farm is back: the
    // timed island's icon takes its picture from them.
    harness->StepSeconds(2.0);

    // Every picture drawn before the trip and drawn again shows the same
    // sprite, still a real one, in the same tint. (What the farm shows or
    // hides by its state, a visitor's bubble or a badge, may change.)
    const std::map<std::string, Look> after = FarmLooks();
    std::size_t compared = 0;
    for (const auto& [path, look] : before) {
        const auto found = after.find(path);
        if (!look.shown || found == after.end() || !found->second.shown) {
            continue;
        }
        ++compared;
        EXPECT_TRUE(found->second == look) << path << ": " << look << " before, " << found->second << " after";
    }
    EXPECT_GT(compared, shownBefore * 9 / 10) << "the farm's pictures are drawn again";
    HudUIBehaviour* hudAfter = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hudAfter, nullptr);
    const engine::Image* coinAfter = HudLayoutTemplate::Find<engine::Image>(hudAfter->gameObject(), "Coins/Icon");
    ASSERT_NE(coinAfter, nullptr);
    EXPECT_EQ(coinAfter->spriteName(), coinSprite);
    const std::vector<std::uint8_t> back = frames->Capture(*harness);
    Keep(back, "farm-after-island.png");
    const Rgb coinBack = Middle(back, coinAfter->rectTransform());
    EXPECT_TRUE(coinBack.Near(coinBefore)) << "the coin's middle: " << coinBefore.r << "," << coinBefore.g << ","
                                           << coinBefore.b << " before, " << coinBack.r << "," << coinBack.g << ","
                                           << coinBack.b << " after";
}

// The island opened with its fog: the ground cleared around the character,
// the fog's edge around it drawn at three quarters, the fog beyond whole.
TEST_F(AdventureScreenshot, TheIslandOpensWithItsStartClearedAndTheFogAroundIt) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    const Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->initialized) << "the start's clear drew the fog";
    EXPECT_TRUE(fog->fogTemplate) << "the island's bundle holds the fog's template";
    // The pictures' fades run out.
    harness->StepSeconds(1.0);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-fog.png");

    const Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    const engine::Vector3 start = engine::Transform::Of(player->gameObject())->position();
    const auto* under = fog->GetCell(start);
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->isFog) << "the character stands on cleared ground";
    EXPECT_FALSE(under->cellOver);

    // Each picture as the fog's cells ask: the edge's at 0.75, the rest whole,
    // every one wearing one of the island's own fog sprites.
    int edges = 0;
    int inner = 0;
    for (const auto& [key, cell] : fog->cellsMechDict) {
        if (!cell->isFog || !cell->cellOver || !cell->cellOver->spriteRenderer || cell->isFence) {
            continue;
        }
        const auto& picture = *cell->cellOver;
        EXPECT_NE(picture.spriteRenderer->spriteName(), engine::SpriteRenderer::kPlaceholderName);
        EXPECT_EQ(picture.spriteRenderer->sortingLayerName(), "Sky") << "drawn where its template says";
        EXPECT_EQ(picture.spriteRenderer->spriteName().rfind("adventure_fog_", 0), 0u)
            << picture.spriteRenderer->spriteName();
        if (cell->isEdge) {
            ++edges;
            EXPECT_EQ(picture.lastAlpha, 0.75f);
        } else {
            ++inner;
            EXPECT_EQ(picture.spriteRenderer->color().a, 1.f);
        }
    }
    EXPECT_GT(edges, 0) << "the cleared ground has its edge";
    EXPECT_GT(inner, 0) << "the fog goes on beyond the edge";

    // On the screen: the ground (green) where the character stands, the fog
    // (pale) over a cell deep in it.
    const engine::Camera* camera = engine::Camera::main();
    const auto pixel = [&](engine::Vector3 world) {
        const engine::Vector3 at = camera->WorldToScreenPoint(world);
        return OffscreenFrame::At(shot, static_cast<int>(at.x), OffscreenFrame::kHeight - 1 - static_cast<int>(at.y));
    };
    const Rgb ground = pixel(start + engine::Vector3{0.f, -0.15f, 0.f});
    EXPECT_GT(ground.g, ground.b) << ground.r << "," << ground.g << "," << ground.b;
    int deep = 0;
    for (const auto& [key, cell] : fog->cellsMechDict) {
        const engine::Vector3 at = camera->WorldToScreenPoint(cell->position);
        // The HUD's buttons stand over the left edge and the bottom right corner.
        const bool underQuestButton = at.x > OffscreenFrame::kWidth - 200 && at.y < 200;
        const bool inFrame = at.x > 200 && at.x < OffscreenFrame::kWidth - 50 && at.y > 50 &&
                             at.y < OffscreenFrame::kHeight - 50 && !underQuestButton;
        if (!inFrame || !cell->isFog || cell->isEdge || cell->isFence) {
            continue;
        }
        // Deep: no neighbour on the edge either.
        const auto& n = cell->GetNeighbours();
        if (std::any_of(n.begin(), n.end(), [](const auto* c) { return c == nullptr || !c->isFog || c->isEdge; })) {
            continue;
        }
        ++deep;
        const Rgb fogged = pixel(cell->position);
        EXPECT_GT(std::min({fogged.r, fogged.g, fogged.b}), 170) << fogged.r << "," << fogged.g << "," << fogged.b;
    }
    EXPECT_GT(deep, 0) << "some fog lies in view";
}

}  // namespace

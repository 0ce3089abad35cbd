// The farm as the client draws it after a cold start against the stand-in
// world: the ground over the tile grid, the camera at its start, and the
// player's map objects with their shadows over the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/render/ImageDecoder.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using AppTestShared::kBorder;
using AppTestShared::kLand;
using AppTestShared::World;
using testsupport::Rgb;

class FarmScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FarmScreenshot() : OffscreenFarmFixture("farm-screenshot") {}

    // The map is looked at without the HUD's counters and buttons over it.
    static void HideHudElements() {
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            for (const auto& [name, element] : hud->Elements()) {
                element->SetActive(false);
            }
            // The adventure energy under the counters, shown once the adventures are open.
            if (MainSceneEnergyBar* energy = hud->mainSceneEnergyBar.Get()) {
                energy->gameObject().SetActive(false);
            }
        }
    }

    std::vector<std::uint8_t> Frame() { return view->Capture(); }
    static Rgb At(const std::vector<std::uint8_t>& frame, int x, int y) { return testsupport::OffscreenView::At(frame, x, y); }
    engine::Vector3 WorldAt(int x, int y) const { return view->WorldAt(x, y); }
    engine::Vector2 PixelOf(engine::Vector3 world) const { return view->PixelOf(world); }
    void Keep(const std::vector<std::uint8_t>& frame, const std::string& name) {
        view->Keep(frame, name);
    }

    // The camera's own colour, where nothing is drawn.
    static constexpr Rgb kBackground{49, 77, 121};

    struct GroundCount {
        int checked = 0;
        int land = 0;
        int border = 0;
        int wrong = 0;
        std::string firstWrong;
    };

    // What the ground shows at a world point, or nothing near a tile's edge.
    static std::optional<Rgb> GroundAt(engine::Vector3 world) {
        const engine::Vector2Int indexes = TerrainManager::GetIndexes(world);
        const engine::Vector3 centre = TerrainManager::GetPosition(indexes);
        if (std::fabs(world.x - centre.x) + 2.f * std::fabs(world.y - centre.y) > 0.8f) {
            return std::nullopt;
        }
        return VisitorsRoad::IsGround(indexes) ? kLand : kBorder;
    }

    // The screen boxes of every picture that is not the ground's.
    std::vector<engine::Rect> PicturesOverTheGround() const {
        const engine::GameObject& floor = TerrainManager::Singleton()->floor->gameObject();
        std::vector<engine::Rect> boxes;
        for (const engine::SpriteRenderer* r : engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>()) {
            if (!r->IsDrawn() || r->gameObject().parent() == &floor) {
                continue;
            }
            const engine::Bounds b = r->bounds();
            const engine::Vector2 lo = PixelOf({b.min().x, b.max().y, 0.f});
            const engine::Vector2 hi = PixelOf({b.max().x, b.min().y, 0.f});
            boxes.push_back({lo.x - 2.f, lo.y - 2.f, hi.x - lo.x + 4.f, hi.y - lo.y + 4.f});
        }
        return boxes;
    }

    GroundCount CheckGround(const std::vector<std::uint8_t>& frame) const {
        const std::vector<engine::Rect> covered = PicturesOverTheGround();
        GroundCount count;
        for (int y = 4; y < kHeight; y += 12) {
            for (int x = 4; x < kWidth; x += 12) {
                const bool under = std::any_of(covered.begin(), covered.end(), [&](const engine::Rect& r) {
                    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
                });
                const std::optional<Rgb> expected = under ? std::nullopt : GroundAt(WorldAt(x, y));
                if (!expected) {
                    continue;
                }
                ++count.checked;
                (expected->r == kLand.r ? count.land : count.border) += 1;
                const Rgb shown = At(frame, x, y);
                if (!shown.Near(*expected, 2)) {
                    if (count.wrong++ == 0) {
                        count.firstWrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                                           std::to_string(shown.r) + "," + std::to_string(shown.g) + "," +
                                           std::to_string(shown.b);
                    }
                }
            }
        }
        return count;
    }

    static int CountColour(const std::vector<std::uint8_t>& frame, Rgb colour) {
        return testsupport::OffscreenView::Count(frame, [colour](Rgb p) { return p.Near(colour, 0); });
    }

    struct Texel {
        Rgb rgb;
        int a = 0;
    };
    // The picture's pixel that a simple sprite draws at a world point
    // (tinted), or nothing off the picture or for a renderer that draws nothing.
    std::optional<Texel> TexelAt(const engine::SpriteRenderer* r, engine::Vector3 world) {
        if (r == nullptr || !r->IsDrawn() || r->drawMode() != engine::SpriteRenderer::DrawMode::Simple) {
            return std::nullopt;
        }
        const engine::Sprite& sprite = *r->sprite();
        engine::Vector3 local = r->transform().InverseTransformPoint(world);
        local.x = r->flipX() ? -local.x : local.x;
        local.y = r->flipY() ? -local.y : local.y;
        const float w = sprite.rect.width / sprite.pixelsPerUnit;
        const float h = sprite.rect.height / sprite.pixelsPerUnit;
        const float u = (local.x + sprite.pivot.x * w) / w;
        const float v = (local.y + sprite.pivot.y * h) / h;
        if (!(u >= 0.f && u < 1.f && v >= 0.f && v < 1.f) || !sprite.texture) {
            return std::nullopt;
        }
        const std::vector<std::uint8_t>& pixels = PixelsOf(*sprite.texture);
        const int tx = static_cast<int>(sprite.rect.x + u * sprite.rect.width);
        const int ty = sprite.texture->height - 1 - static_cast<int>(sprite.rect.y + v * sprite.rect.height);
        const std::size_t at = (static_cast<std::size_t>(ty) * sprite.texture->width + tx) * 4;
        if (at + 3 >= pixels.size()) {
            return std::nullopt;
        }
        const engine::Color tint = r->color();
        const auto channel = [](std::uint8_t value, float k) { return static_cast<int>(std::lround(value * k)); };
        return Texel{{channel(pixels[at], tint.r), channel(pixels[at + 1], tint.g), channel(pixels[at + 2], tint.b)},
                     channel(pixels[at + 3], tint.a)};
    }
    // The picture's colour at a world point away from its edges and from
    // edges inside it (one and a half pixels each way show the same).
    std::optional<Rgb> SolidAround(const engine::SpriteRenderer* r, engine::Vector3 world) {
        const float step = 1.5f * 2.f * camera->orthographicSize() / static_cast<float>(kHeight);
        const std::optional<Texel> centre = TexelAt(r, world);
        if (!centre || centre->a != 255) {
            return std::nullopt;
        }
        for (const engine::Vector3 d : {engine::Vector3{step, 0.f, 0.f}, engine::Vector3{-step, 0.f, 0.f},
                                        engine::Vector3{0.f, step, 0.f}, engine::Vector3{0.f, -step, 0.f}}) {
            const std::optional<Texel> near = TexelAt(r, world + d);
            if (!near || near->a != 255 || !near->rgb.Near(centre->rgb, 0)) {
                return std::nullopt;
            }
        }
        return centre->rgb;
    }
    const std::vector<std::uint8_t>& PixelsOf(const engine::Texture& texture) {
        if (texture.pixels) {
            return *texture.pixels;
        }
        auto& decoded = decodedTextures[&texture];
        if (decoded.empty()) {
            engine::ImageDecodeResult image = engine::ImageDecoder::Decode(texture.encoded);
            if (image) {
                decoded = std::move(image.image->rgba);
            }
        }
        return decoded;
    }

    // The player's placed map. The cold start places it once map loading
    // is in the client; until then it is placed here as the load would:
    // the land zones of the game settings, the grid and its ground again,
    // then every record of the start answer from its category template.
    // The player's objects alone, without the generated land zones, so the
    // picture shows them over the ground.
    std::vector<MapObjectBehaviour*> PlayersMap() {
        std::vector<MapObjectBehaviour*> placed;
        if (MapObjectsManager* registry = MapObjectsManager::Singleton()) {
            registry->ClearMapObjects();
        }
        harness->Step();
        if (GrassBehaviour::GrassCoords::grassCoords.empty()) {
            for (const auto& [key, rect] : ReadJson(World() / "endpoints/game_settings.php")["zoneRectsList"].Children()) {
                (void)key;
                GrassBehaviour::GrassCoords zone;
                // Server x and y of the corner; the width runs along server x.
                zone.pos = {rect[0].AsInt(), rect[1].AsInt()};
                zone.size = {rect[3].AsInt(), rect[2].AsInt()};
                GrassBehaviour::GrassCoords::grassCoords.push_back(zone);
            }
            TerrainManager::Initialize();
            TerrainManager::InitializeContent();
        }
        std::map<MapObjectsManager::MapId, std::string> keys;
        const MapObjectsManager::PlayerObjects records(ReadJson(World() / "commands/Sync/start.json"), keys, false,
                                                       MapObjectsManager::PlayerObjects::Visibility::All, 0);
        std::vector<MapObjectBehaviour::Data> tiles;
        const auto add = [&tiles](const auto& list) {
            for (const auto& record : list) {
                tiles.push_back(record.tile);
            }
        };
        add(records.fields);
        add(records.trees);
        add(records.animals);
        add(records.productions);
        add(records.decorations);
        add(records.upgradable);
        add(records.autoBuildings);
        for (const MapObjectBehaviour::Data& tile : tiles) {
            if (MapObjectBehaviour* object = MapObjectBehaviour::Instantiate(tile.name_id)) {
                object->data(tile);
                placed.push_back(object);
            }
        }
        harness->Step();
        return placed;
    }
    static engine::JSONNode ReadJson(const std::filesystem::path& path) {
        std::ifstream in(path);
        return engine::JSONNode::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    std::map<const engine::Texture*, std::vector<std::uint8_t>> decodedTextures;

};

// A pixel that shows the ground shows its tile's picture: the land's colour
// on a playable tile, the border's elsewhere (beyond the grid too). Points
// near a tile's edge are left out, and so are points under any picture
// that is not the ground's.
TEST_F(FarmScreenshot, TheGroundFillsTheStartViewAndTheViewAtEachEdgeOfTheFloor) {
    HideHudElements();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), camera->minOrthographicSize());
    EXPECT_FLOAT_EQ(camera->position().x, CameraManager::START_POSITION.x);
    EXPECT_FLOAT_EQ(camera->position().y, CameraManager::START_POSITION.y);
    const std::optional<engine::Bounds> floor = TerrainManager::FloorBounds();
    ASSERT_TRUE(floor);
    // The floor lies under every tile of the grid.
    for (const auto& [indexes, tile] : TerrainManager::m_Tiles) {
        ASSERT_TRUE(floor->Contains({tile.position.x, tile.position.y})) << indexes.x << "," << indexes.y;
    }

    const std::vector<std::uint8_t> start = Frame();
    Keep(start, "farm.png");
    const GroundCount atStart = CheckGround(start);
    EXPECT_GT(atStart.checked, 1000);
    EXPECT_EQ(atStart.wrong, 0) << atStart.firstWrong;
    EXPECT_EQ(CountColour(start, kBackground), 0);

    // Sent far beyond each corner, the view stops at that corner of the
    // camera's area, over the floor, and the ground still reaches the
    // frame's edges.
    struct Corner {
        const char* name;
        float sx, sy;
        int px, py;  // the frame's corner pixel on that side
    };
    const Corner corners[] = {
        {"bottom left", -1.f, -1.f, 0, kHeight - 1},
        {"bottom right", 1.f, -1.f, kWidth - 1, kHeight - 1},
        {"top left", -1.f, 1.f, 0, 0},
        {"top right", 1.f, 1.f, kWidth - 1, 0},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        camera->position({c.sx * 10000.f, c.sy * 10000.f, 0.f});
        const std::vector<std::uint8_t> frame = Frame();
        const engine::Vector3 corner = WorldAt(c.px, c.py);
        EXPECT_NEAR(camera->position().x, c.sx < 0 ? camera->minX : camera->maxX, 1e-3f);
        EXPECT_NEAR(camera->position().y, c.sy < 0 ? camera->minY : camera->maxY, 1e-3f);
        EXPECT_TRUE(floor->Contains({corner.x, corner.y})) << corner.x << ", " << corner.y;
        const GroundCount ground = CheckGround(frame);
        EXPECT_GT(ground.checked, 1500);
        EXPECT_EQ(ground.wrong, 0) << ground.firstWrong;
        EXPECT_EQ(CountColour(frame, kBackground), 0);
    }
}

// The player's map of the default world over the ground: every object's
// picture where it stands, the one in front over the one behind, shadows
// darkening the ground under the objects.
TEST_F(FarmScreenshot, TheMapObjectsStandOverTheGroundInFrontOfWhatIsBehindThemOverTheirShadows) {
    HideHudElements();
    const std::vector<MapObjectBehaviour*> placed = PlayersMap();
    ASSERT_GT(placed.size(), 20u);
    // The friends' help bubbles float over the map: the map alone is looked at.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    camera->SetToStartPosition();
    const std::vector<std::uint8_t> frame = Frame();
    Keep(frame, "farm-map.png");

    // The ground between the objects, land and border both in view.
    const GroundCount ground = CheckGround(frame);
    EXPECT_GT(ground.land, 300);
    EXPECT_GT(ground.border, 300);
    EXPECT_EQ(ground.wrong, 0) << ground.firstWrong;

    std::vector<const engine::SpriteRenderer*> pictures;
    for (const MapObjectBehaviour* object : placed) {
        pictures.push_back(object->baseMapObjectBehaviour->spriteRenderer.Get());
    }
    // A tree's fruit lies over the tree's picture; where one is drawn, the
    // objects' own pictures are not what shows.
    std::vector<const engine::SpriteRenderer*> fruits;
    for (const FruitBehaviour* fruit : engine::SceneManager::FindObjectsOfType<FruitBehaviour>()) {
        fruits.push_back(fruit->spriteRenderer.Get());
    }
    int alone = 0;
    int aloneRight = 0;
    int overlaps = 0;
    int overlapsRight = 0;
    int shaded = 0;
    int shadedRight = 0;
    std::string firstWrong;
    // One overlap seen right: where the object behind is covered.
    struct Covered {
        int x = 0, y = 0;
        std::size_t back = 0;
        engine::Vector3 world{};
    };
    std::optional<Covered> covered;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            const engine::Vector3 world = WorldAt(x, y);
            const Rgb shown = At(frame, x, y);
            // The objects whose picture is solid here, and whether any is faint.
            std::vector<std::size_t> solid;
            bool faint = false;
            for (const engine::SpriteRenderer* fruit : fruits) {
                const std::optional<Texel> t = TexelAt(fruit, world);
                faint = faint || (t && t->a > 0);
            }
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const std::optional<Texel> t = TexelAt(pictures[i], world);
                if (t && t->a == 255) {
                    solid.push_back(i);
                } else if (t && t->a > 0) {
                    faint = true;
                }
            }
            if (faint) {
                continue;
            }
            if (solid.size() == 1) {
                const std::optional<Rgb> inside = SolidAround(pictures[solid[0]], world);
                if (!inside) {
                    continue;
                }
                ++alone;
                aloneRight += shown.Near(*inside) ? 1 : 0;
            } else if (solid.size() == 2) {
                const MapObjectBehaviour& a = *placed[solid[0]];
                const MapObjectBehaviour& b = *placed[solid[1]];
                const bool aFront = a.IsInFront(b) && !b.IsInFront(a);
                const bool bFront = b.IsInFront(a) && !a.IsInFront(b);
                const std::size_t front = aFront ? solid[0] : solid[1];
                const std::optional<Rgb> inside = SolidAround(pictures[front], world);
                if ((aFront || bFront) && inside) {
                    ++overlaps;
                    const bool right = shown.Near(*inside);
                    overlapsRight += right ? 1 : 0;
                    const std::size_t back = aFront ? solid[1] : solid[0];
                    if (right && !covered && SolidAround(pictures[back], world)) {
                        covered = Covered{x, y, back, world};
                    }
                    if (!right && firstWrong.empty()) {
                        firstWrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows the back of " +
                                     placed[aFront ? solid[1] : solid[0]]->baseMapObjectBehaviour->name_id() +
                                     " over " + placed[front]->baseMapObjectBehaviour->name_id();
                    }
                }
            } else if (solid.empty()) {
                // A shadow on bare ground: the ground's colour darkened by it.
                const std::optional<Rgb> bare = GroundAt(world);
                if (!bare) {
                    continue;
                }
                std::vector<Texel> shadows;
                for (const MapObjectBehaviour* object : placed) {
                    if (const std::optional<Texel> t = TexelAt(object->shadow.Get(), world); t && t->a > 0) {
                        shadows.push_back(*t);
                    }
                }
                // Where one shadow falls alone.
                for (const Texel* t = shadows.size() == 1 ? &shadows[0] : nullptr; t != nullptr; t = nullptr) {
                    {
                        ++shaded;
                        const float k = static_cast<float>(t->a) / 255.f;
                        const auto mix = [k](int under, int over) {
                            return static_cast<int>(std::lround(under * (1.f - k) + over * k));
                        };
                        shadedRight += shown.Near({mix(bare->r, t->rgb.r), mix(bare->g, t->rgb.g),
                                                   mix(bare->b, t->rgb.b)}, 8)
                                           ? 1
                                           : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(alone, 5000);
    EXPECT_GE(aloneRight * 100, alone * 99) << aloneRight << " of " << alone;
    EXPECT_GT(overlaps, 100);
    EXPECT_EQ(overlapsRight, overlaps) << firstWrong;
    EXPECT_GT(shaded, 300);
    EXPECT_GE(shadedRight * 100, shaded * 99) << shadedRight << " of " << shaded;

    // Picked up, the object behind is drawn over the map ("Sky"), over the
    // one that covered it.
    ASSERT_TRUE(covered);
    MapObjectBehaviour& lifted = *placed[covered->back];
    lifted.MovingStart();
    harness->Step();
    EXPECT_EQ(lifted.sortingLayerName(), "Sky");
    const std::vector<std::uint8_t> moving = Frame();
    Keep(moving, "farm-moving.png");
    const std::optional<Rgb> liftedColour = SolidAround(pictures[covered->back], covered->world);
    ASSERT_TRUE(liftedColour);
    EXPECT_TRUE(At(moving, covered->x, covered->y).Near(*liftedColour))
        << lifted.baseMapObjectBehaviour->name_id() << " at (" << covered->x << ", " << covered->y << ")";
}

}  // namespace

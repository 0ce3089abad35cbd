// A map object at the farm's first tiles is shaded as it is anywhere else:
// its shadow has the size and the drawn area of the same object's shadow
// further in, not one stretched over the water around the farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

struct Corner {
    const char* name;
    const char* key;      // the world's map item moved there ("m<n>", map id 9000 + n)
    const char* nameId;   // its kind; the world holds another one further in
    int x;
    int y;
};

void PrintTo(const Corner& c, std::ostream* out) { *out << c.nameId << " at " << c.x << "," << c.y; }

class ShadowAtTheCorner : public testsupport::OffscreenFarmFixture, public testing::WithParamInterface<Corner> {
protected:
    ShadowAtTheCorner() : OffscreenFarmFixture("shadow-corner") {}

    void SetUp() override {
        std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // One of the world's objects of a kind goes to the tile under test.
        data["map"]["main"][GetParam().key]["x"] = GetParam().x;
        data["map"]["main"][GetParam().key]["y"] = GetParam().y;
        server.SetAnswer("flag:data", data.dump());
        OffscreenFarmFixture::SetUp();
    }

    // The screen box of the pixels the shadow changes in the view on its
    // object (the frame with it against the frame without it), looked for
    // within `reach` world units of the shadow's centre (what else moves on
    // the farm stays out): its width and height, 0 when it changes none.
    std::pair<int, int> BoxTheShadowChanges(MapObjectBehaviour& object, engine::Vector3 reach,
                                            const std::string& picture) {
        engine::SpriteRenderer& shadow = *object.shadow.Get();
        const engine::Vector3 centre = engine::Transform::Of(shadow.gameObject())->position();
        view->LookAt(centre, 2.f);
        // Nothing animated (a swaying balloon nearby) moves between the two frames.
        const double scale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0);
        const std::vector<std::uint8_t> with = view->Capture();
        view->Keep(with, picture);
        shadow.gameObject().SetActive(false);
        const std::vector<std::uint8_t> without = view->Capture();
        shadow.gameObject().SetActive(true);
        engine::Time::SetTimeScale(scale);
        const engine::Vector2 lo = view->PixelOf({centre.x - reach.x, centre.y + reach.y, 0.f});
        const engine::Vector2 hi = view->PixelOf({centre.x + reach.x, centre.y - reach.y, 0.f});
        int left = kWidth, top = kHeight, right = -1, bottom = -1;
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(kHeight, static_cast<int>(hi.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(kWidth, static_cast<int>(hi.x)); ++x) {
                if (!testsupport::OffscreenView::At(with, x, y).Near(testsupport::OffscreenView::At(without, x, y), 6)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? std::pair{0, 0} : std::pair{right - left + 1, bottom - top + 1};
    }
};

TEST_P(ShadowAtTheCorner, ShadowIsTheSizeOfTheSameObjectsShadowElsewhere) {
    const Corner& c = GetParam();
    const auto objects = MapObjectsManager::Singleton()->GetMapObjects(c.nameId);
    ASSERT_GE(objects.size(), 2u);
    const std::uint64_t mapId = 9000 + std::stoull(std::string(c.key).substr(1));
    MapObjectBehaviour* corner = nullptr;
    MapObjectBehaviour* elsewhere = nullptr;
    for (MapObjectBehaviour* object : objects) {
        if (object->data().map_id == mapId) {
            corner = object;
        } else if (elsewhere == nullptr) {
            elsewhere = object;
        }
    }
    ASSERT_NE(corner, nullptr) << "no " << c.nameId << " at " << c.x << "," << c.y;
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_TRUE(corner->shadow && elsewhere->shadow);

    const engine::Bounds shaded = corner->shadow->bounds();
    const engine::Bounds reference = elsewhere->shadow->bounds();
    EXPECT_NEAR(shaded.size.x, reference.size.x, 0.01f) << "tile " << c.x << "," << c.y;
    EXPECT_NEAR(shaded.size.y, reference.size.y, 0.01f) << "tile " << c.x << "," << c.y;

    // Far enough to see a shadow three times the reference's size.
    const engine::Vector3 reach = reference.size * 1.5f;
    const auto [cornerWidth, cornerHeight] =
        BoxTheShadowChanges(*corner, reach, std::string("shadow-") + c.name + ".png");
    const auto [width, height] = BoxTheShadowChanges(*elsewhere, reach, "shadow-reference.png");
    EXPECT_GT(width * height, 0) << "the reference object casts a shadow";
    // A pixel or two either way: the shadow lands on other pixels there.
    EXPECT_LE(cornerWidth, width + 2) << "tile " << c.x << "," << c.y;
    EXPECT_LE(cornerHeight, height + 2) << "tile " << c.x << "," << c.y;
}

const Corner kCorners[] = {
    {"FlowerbedAtOrigin", "m1018", "decoration_flowerbed", 0, 0},
    {"FlowerbedAtOneOne", "m1018", "decoration_flowerbed", 1, 1},
    {"TreeAtOrigin", "m1003", "tree_apple", 0, 0},
    {"TreeAtOneOne", "m1003", "tree_apple", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, ShadowAtTheCorner, testing::ValuesIn(kCorners),
                         [](const testing::TestParamInfo<Corner>& info) { return std::string(info.param.name); });

}  // namespace

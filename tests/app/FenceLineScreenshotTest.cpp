// The farm's fence line as the client loads and draws it against the stand-in
// world: fences of one group joined end to end show one post at every joint,
// in the frame as in their pieces.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

// The world's white fence: rails and the two posts' faces.
constexpr Rgb kRails{246, 246, 240};
constexpr Rgb kBottomPost{226, 226, 218};
constexpr Rgb kTopPost{200, 200, 192};
constexpr Rgb kGateBottomPost{214, 192, 146};
constexpr Rgb kGateTopPost{190, 166, 120};

class FenceLineScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FenceLineScreenshot() : OffscreenFarmFixture("fence-screenshot") {}
};

TEST_F(FenceLineScreenshot, TheLoadedFenceLineShowsOnePostAtEveryJoint) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    const std::vector<FenceBehaviour*> fences = manager->GetMapObjects<FenceBehaviour>("fence_white");
    ASSERT_EQ(fences.size(), 6u) << "five white fences and the gate";

    // Every end tile of the line: the posts standing there and how many show.
    struct End {
        int posts = 0;
        int shown = 0;
        const engine::SpriteRenderer* drawn = nullptr;
    };
    std::map<std::pair<int, int>, End> ends;
    for (FenceBehaviour* fence : fences) {
        ASSERT_EQ(fence->spriteRenderers.size(), 3u);
        const MapObjectBehaviour* mapObject = fence->mapObjectBehaviour();
        const engine::Vector2Int bottom = mapObject->bottomIndexes();
        const engine::Vector2Int top{bottom.x + mapObject->size().x - 1, bottom.y + mapObject->size().y - 1};
        for (const auto& [tile, piece] : {std::pair{bottom, std::size_t{1}}, std::pair{top, std::size_t{3}}}) {
            End& end = ends[{tile.x, tile.y}];
            ++end.posts;
            if (fence->PieceShown(piece)) {
                ++end.shown;
                end.drawn = fence->spriteRenderers[piece - 1].Get();
            }
        }
        EXPECT_TRUE(fence->PieceShown(2)) << "the rails always show";
    }
    int joints = 0;
    for (const auto& [tile, end] : ends) {
        EXPECT_EQ(end.shown, 1) << "tile " << tile.first << "," << tile.second << " has " << end.posts << " posts";
        joints += end.posts == 2 ? 1 : 0;
    }
    EXPECT_EQ(joints, 5) << "six fences in one line";

    // The line in the middle of the view.
    engine::Vector3 centre{};
    for (FenceBehaviour* fence : fences) {
        centre = centre + engine::Transform::Of(fence->spriteRenderers[1]->gameObject())->position();
    }
    centre = centre * (1.f / static_cast<float>(fences.size()));
    camera->orthographicSize(camera->minOrthographicSize() * 0.5f);
    camera->position({centre.x, centre.y, camera->position().z});
    // The friend's bubble over the helped tree's crown floats in front of the
    // line at this size; the posts are what is looked at here.
    for (const engine::Ref<HelpUIBehaviour>& bubble : UIManager::Singleton()->hudUI->m_HelpUIBehaviours) {
        if (bubble) {
            bubble->gameObject().SetActive(false);
        }
    }
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fences.png");

    // Each shown post's face above the rails, and each fence's lower rail at
    // its middle, in the frame (a picture pixel is 1/32 of a unit).
    int postsSeen = 0;
    for (const auto& [tile, end] : ends) {
        if (end.drawn == nullptr) {
            continue;
        }
        const engine::Vector3 foot = engine::Transform::Of(end.drawn->gameObject())->position();
        const Rgb face = view->ShownAt(frame, {foot.x, foot.y + 30.f / 32.f, 0.f});
        const bool post = face.Near(kBottomPost, 8) || face.Near(kTopPost, 8) || face.Near(kGateBottomPost, 8) ||
                          face.Near(kGateTopPost, 8);
        // The line's first post stands behind the workshop.
        if (tile == std::pair{8, 6}) {
            continue;
        }
        EXPECT_TRUE(post) << "tile " << tile.first << "," << tile.second << " shows " << face.r << "," << face.g << ","
                          << face.b;
        postsSeen += post ? 1 : 0;
    }
    EXPECT_EQ(postsSeen, static_cast<int>(ends.size()) - 1);
    int railsSeen = 0;
    for (FenceBehaviour* fence : fences) {
        const engine::SpriteRenderer* rails = fence->spriteRenderers[1].Get();
        const engine::Vector3 middle = engine::Transform::Of(rails->gameObject())->position();
        // The lower rail's face, 6 to 11 pixels above the line's foot.
        const Rgb shown = view->ShownAt(frame, {middle.x, middle.y + 8.5f / 32.f, 0.f});
        railsSeen += shown.Near(kRails, 8) ? 1 : 0;
    }
    // Of the six fences the gate's rails are of its own colour, and the
    // storybook's beehive stands in front of one fence's rails.
    EXPECT_GE(railsSeen, 4) << "the gate's rails are of its own colour";
}

}  // namespace

// A visitor of the default world standing with its offer on the farm opened
// against the stand-in, drawn off-screen: its bubble carries the icon of the
// goods it wants, drawn over the bubble's disc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class VisitorBubbleScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    VisitorBubbleScreenshot() : OffscreenFarmFixture("visitor-bubble-screenshot") {}

    static VisitorBehaviour* Visitor(int server_id) {
        return MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS +
                                                                 static_cast<std::uint64_t>(server_id));
    }
};

// Pixels inside a world box that differ between two frames.
int Changed(const OffscreenView& view, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
            const engine::Bounds& box, int* area) {
    const engine::Vector2 lo = view.PixelOf({box.min().x, box.max().y, 0.f});
    const engine::Vector2 hi = view.PixelOf({box.max().x, box.min().y, 0.f});
    int count = 0;
    *area = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            if (OffscreenView::InFrame(x, y)) {
                ++*area;
                count += OffscreenView::At(a, x, y).Near(OffscreenView::At(b, x, y), 4) ? 0 : 1;
            }
        }
    }
    return count;
}

TEST_F(VisitorBubbleScreenshot, TheBubbleShowsTheWantedGoods) {
    // Kevin walks in wanting wheat and stands with his offer.
    VisitorBehaviour* kevin = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            kevin = Visitor(2);
            return kevin != nullptr && kevin->currentState() == VisitorBehaviour::State::Idle && kevin->canDeal();
        },
        12000));
    ASSERT_NE(kevin->data(), nullptr);
    const std::string wanted = kevin->data()->product.name_id;
    ASSERT_FALSE(wanted.empty());
    ASSERT_TRUE(kevin->productBubble);
    ASSERT_TRUE(kevin->productBubble->activeInHierarchy()) << "the bubble of a visitor that deals";

    engine::SpriteRenderer* icon = kevin->productIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(icon->sprite())) << "the icon of " << wanted;
    auto* disc = kevin->productBubble->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(disc, nullptr);

    view->LookAt(engine::Transform::Of(*kevin->productBubble)->position());
    harness->Step(2);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "visitor-bubble.png");

    // What the icon adds to the bubble: the same view with the icon left out.
    icon->gameObject().SetActive(false);
    harness->Step(1);
    const std::vector<std::uint8_t> bare = view->Capture();
    icon->gameObject().SetActive(true);
    view->Keep(bare, "visitor-bubble-without-icon.png");
    int area = 0;
    const int drawn = Changed(*view, frame, bare, icon->bounds(), &area);
    ASSERT_GT(area, 100) << "the icon has a size on the screen";
    EXPECT_GT(drawn, area / 6) << "the goods' picture shows in the bubble";
    EXPECT_GT(view->CountNear(frame, disc->bounds(), view->ShownAt(bare, disc->bounds().center), 6), 0)
        << "the disc shows around it";
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(missing.find(wanted), std::string::npos) << missing;
    }
}

}  // namespace

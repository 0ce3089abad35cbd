// The friends' gift balloons beside the farm opened against the stand-in, as
// the off-screen frame draws them: our own balloon picture on each gift's tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/services/MissingContent.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;

// Looks up two senders' balloons, checks their avatar sprites, then captures one frame and
// searches it for red pixels around each gift's position. The lookups come first in the test body,
// so the balloons must exist once the fixture's setup is done. The view is aimed before the
// capture, and the same view then turns world positions into pixels of that frame.
class FriendsOnFarmScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FriendsOnFarmScreenshot() : OffscreenFarmFixture("friends-on-farm-screenshot") {}
};

TEST_F(FriendsOnFarmScreenshot, TheGiftBalloonsStandOnTheirTilesInTheirOwnPicture) {
    FriendGiftBehaviour* friendGift = FriendGiftReceiveData::GetFriendGiftGO("100002");
    FriendGiftBehaviour* vov = FriendGiftReceiveData::GetFriendGiftGO("Vov");
    ASSERT_NE(friendGift, nullptr);
    ASSERT_NE(vov, nullptr);
    for (const FriendGiftBehaviour* balloon : {friendGift, vov}) {
        ASSERT_TRUE(balloon->m_Ava) << "the balloon has no place for its sender's avatar";
        EXPECT_TRUE(balloon->m_Ava->sprite()) << "the sender's avatar (or its placeholder) is not shown";
    }
    EXPECT_NE(friendGift->m_Ava->sprite()->texture, vov->m_Ava->sprite()->texture)
        << "the virtual neighbour shows its own picture, the friend the placeholder";
    const engine::Vector3 a = friendGift->data()->positionOnMap;
    const engine::Vector3 b = vov->data()->positionOnMap;
    // Aims midway between the two gifts, raised by the same one unit as the points probed below,
    // so one frame can serve both.
    view->LookAt(engine::Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 1.f, 0.f}, 1.3f);
    harness->Step(2);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "friends-on-farm.png");
    // The balloon's red over each gift's place.
    for (const engine::Vector3& at : {a, b}) {
        const engine::Vector2 screen = view->PixelOf(engine::Vector3{at.x, at.y + 1.f, 0.f});
        bool red = false;
        // Searches up to 40 pixels above and below and 20 to each side, stopping at the first hit:
        // around (300, 200) that is x 280 to 320, y 160 to 240.
        for (int dy = -40; dy <= 40 && !red; ++dy) {
            for (int dx = -20; dx <= 20 && !red; ++dx) {
                const int x = static_cast<int>(screen.x) + dx;
                const int y = static_cast<int>(screen.y) + dy;
                if (OffscreenView::InFrame(x, y)) {
                    const auto c = OffscreenView::At(frame, x, y);
                    // Green and blue are capped so that bright neutral pixels fail: (220, 60, 70)
                    // counts as red, white does not.
                    red = c.r > 200 && c.g < 110 && c.b < 130;
                }
            }
        }
        EXPECT_TRUE(red) << "no balloon near " << at.x << ", " << at.y;
    }
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

}  // namespace

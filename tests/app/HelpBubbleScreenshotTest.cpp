// The friends' help bubbles on the farm opened against the stand-in, as the
// off-screen frame draws them: each shows the helping friend's farm name and
// avatar picture from the default world, never a bare square.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// Judges the help bubbles by the pixels of a captured farm frame as well as by their fields. Both
// tests follow one path: the bubble comes from the HUD by client map id, the view moves onto the
// map object it belongs to, a few frames pass, and the corners of a UI rect become a pixel box
// whose colours are counted. The first test waits for name and avatar before it looks, the second
// opens the choice by the avatar's click. Each ends by requiring that no picture was recorded as
// missing.
class HelpBubbleScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    HelpBubbleScreenshot() : OffscreenFarmFixture("help-bubble-screenshot") {}
};

TEST_F(HelpBubbleScreenshot, EachBubbleShowsTheHelpingFriendsNameAndAvatar) {
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    for (const char* helped : {"m1502", "m1501"}) {
        SCOPED_TRACE(helped);
        // The names in the list are the world's own ids, while the HUD finds bubbles by the
        // client's map id, so each is translated first.
        HelpUIBehaviour* bubble = hud->GetHelpUIBehaviour(WWWManager::Singleton().GetClientMapId(helped));
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(bubble->avaImage.Get(), nullptr);
        ASSERT_NE(bubble->nameText.Get(), nullptr);
        // The friend's record and then the friend's own avatar (a picture of
        // the avatar atlas, a part of its texture) arrive from the stand-in.
        ASSERT_TRUE(StepUntil([&] {
            // A uvRect of 0,0,1,1 shows a whole texture. Waiting for a different one tells the
            // atlas picture from a texture shown whole, which a check for a non-null texture alone
            // would accept.
            const engine::RawImage& avatar = *bubble->avaImage;
            return bubble->nameText->text() == "Maple Hollow" && avatar.texture() != nullptr &&
                   avatar.uvRect() != engine::Rect{0.f, 0.f, 1.f, 1.f};
        })) << "name '" << bubble->nameText->text() << "'";

        const MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(bubble->data().map_id);
        ASSERT_NE(object, nullptr);
        view->LookAt(engine::Transform::Of(object->gameObject())->position(), 1.f);
        // The corners below are read, and the frame captured, only after the view has moved and
        // frames have run; corners taken earlier could belong to the old view.
        harness->Step(2);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, std::string("help-bubble-") + helped + ".png");
        const std::array<engine::Vector3, 4> corners = engine::RectTransform::Of(bubble->avaImage->gameObject())->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right. Their y grows upward while the
        // frame's rows grow downward, hence the subtraction from kHeight. The 2 pixels keep the
        // rect's blended edges out: x from 100.7 to 160.2 gives columns 102 up to, not including,
        // 158.
        const int left = static_cast<int>(corners[0].x) + 2;
        const int right = static_cast<int>(corners[2].x) - 2;
        const int top = kHeight - static_cast<int>(corners[2].y) + 2;
        const int bottom = kHeight - static_cast<int>(corners[0].y) - 2;
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);
        ASSERT_TRUE(OffscreenView::InFrame(left, top) && OffscreenView::InFrame(right, bottom)) << "the bubble is on the screen";
        // A picture: several colours, none of them filling the rect the way
        // a plain square would.
        std::map<int, int> colours;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb c = OffscreenView::At(frame, x, y);
                // Packs the channels into one key, so that 80,190,70 becomes 0x50BE46 and two
                // colours share a key only when they are equal.
                ++colours[(c.r << 16) | (c.g << 8) | c.b];
            }
        }
        int most = 0;
        for (const auto& [colour, count] : colours) {
            most = std::max(most, count);
        }
        const int area = (right - left) * (bottom - top);
        EXPECT_GE(colours.size(), 3u);
        // For a box of 56 by 56 the area is 3136 and the limit 2822 after integer division, so the
        // commonest colour may cover 2821 pixels at most.
        EXPECT_LT(most, area * 9 / 10) << "one colour fills the avatar";
    }
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

// An avatar tapped opens the choice: accept is the check mark, decline the
// refusal's cross, each its own picture, white on its disc, never a bare
// coloured square.
TEST_F(HelpBubbleScreenshot, TheOpenChoiceShowsTheCheckMarkAndTheCross) {
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    HelpUIBehaviour* bubble = hud->GetHelpUIBehaviour(WWWManager::Singleton().GetClientMapId("m1502"));
    ASSERT_NE(bubble, nullptr);
    const MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(bubble->data().map_id);
    ASSERT_NE(object, nullptr);
    view->LookAt(engine::Transform::Of(object->gameObject())->position(), 1.f);
    // The click is emitted on the button itself, so no touch has to hit the avatar. No frame runs
    // before the next check: the choice must open within the click's own handlers.
    bubble->avaButton->onClick().Emit();
    ASSERT_TRUE(bubble->isChoiceShown());
    harness->Step(2);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "help-bubble-choice.png");
    struct Choice {
        const char* name;
        const engine::Button* button;
        Rgb disc;
    };
    for (const Choice& choice : {Choice{"accept", bubble->acceptButton.Get(), {80, 190, 70}},
                                 Choice{"decline", bubble->declineButton.Get(), {220, 60, 60}}}) {
        SCOPED_TRACE(choice.name);
        ASSERT_NE(choice.button, nullptr);
        const std::array<engine::Vector3, 4> corners =
            engine::RectTransform::Of(choice.button->gameObject())->GetWorldCorners();
        // No inset here, unlike the avatar's box: the counts below are lower limits, so a few edge
        // pixels of other colours do no harm.
        const int left = static_cast<int>(corners[0].x);
        const int right = static_cast<int>(corners[2].x);
        const int top = kHeight - static_cast<int>(corners[2].y);
        const int bottom = kHeight - static_cast<int>(corners[0].y);
        ASSERT_TRUE(OffscreenView::InFrame(left, top) && OffscreenView::InFrame(right, bottom));
        const int area = (right - left) * (bottom - top);
        // Keeps the shares below meaningful. At 401 pixels the disc needs more than 80 and the
        // mark more than 20; in a much smaller rect a handful of stray pixels would pass.
        ASSERT_GT(area, 400);
        EXPECT_GT(OffscreenView::CountInRect(frame, left, top, right, bottom, choice.disc, 12), area / 5) << "its disc";
        EXPECT_GT(OffscreenView::CountInRect(frame, left, top, right, bottom, Rgb{255, 255, 255}, 12), area / 20)
            << "its white mark";
    }
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

}  // namespace

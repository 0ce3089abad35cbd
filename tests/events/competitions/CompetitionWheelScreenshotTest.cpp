// The balloon seller's wheel window as the drawn client shows it over the
// farm opened against the stand-in, its record the wheel race of the
// stand-in's "Competitionevents/get" ("event" "marius"): the wheel panel
// open on the first milestone's 14 prizes, the spin allowed
// (docs/competition-wheel.png); before it opens, the animated seller in the
// still picture's place (docs/competition-wheel-window.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/MariusCompetitionData.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/TabLooks.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

// Opens the seller's window over a farm drawn offscreen, then checks its layout and samples pixels
// of the captured frame before it opens the wheel and spins. The order matters: the layout and
// colour checks belong to the frame taken before the wheel panel opens, and the spin needs the 30
// points set at the start. Three pictures are kept on the way: the window, the open wheel and the
// prize in its sparkles. The last step looks through the names of missing texts and pictures, so
// it covers what the whole run asked for.
constexpr const char* kWindow = "default_balloon_seller_competition";

// Adds only a name to the offscreen farm; the server, harness and view used below are inherited.
class CompetitionWheelScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionWheelScreenshot() : OffscreenFarmFixture("competition-wheel-screenshot") {}
};

TEST_F(CompetitionWheelScreenshot, TheWheelPanelOnTheFirstMilestone) {
    // Waits until no other window is up or queued, so that the farm's own windows do not get in
    // the way of this one.
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    server.SetPlayerItem(WWWRequestManager::myUID, CompetitionData::BALLOON_SELLER_POINT, 30);
    // AddItem takes a difference, not a total: a client holding 12 points gets 18 more. Both sides
    // then stand at 30, the first milestone's threshold.
    ProfileManager::AddItem(CompetitionData::BALLOON_SELLER_POINT,
                            30 - ProfileManager::ItemCount(CompetitionData::BALLOON_SELLER_POINT));

    ASSERT_TRUE(UIManager::Singleton()->Show(kWindow));
    BaseUIBehaviour* window = UIManager::Singleton()->GetBaseUI(kWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    BalloonSellerCompetitionUIBehaviour* shell = BalloonSellerCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The window may be up before its body came from the bundle and read the wheel race.
    ASSERT_TRUE(StepUntil([shell] {
        return shell->mainPrefabWindow &&
               std::dynamic_pointer_cast<MariusCompetitionData>(shell->mainPrefabWindow->data()) != nullptr;
    }));
    auto* body = shell->mainPrefabWindow.Get();
    ASSERT_NE(body, nullptr);
    // Thirty more frames let the window settle before the picture that the pixel checks below
    // read.
    harness->Step(30);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "competition-wheel-window.png");
    competitions_test::ExpectTabLooks(frame, *body->tabDescription, *body->tabLeaderboard,
                                      competitions_test::kSellerTabs, "the rules tab");
    // The still picture stands where the character's window placement puts
    // it in its frame, left of the tabs and the description; the animated
    // seller has taken its place.
    ASSERT_TRUE(body->characterImage);
    // Only the sprite is checked here; the image's object is expected to be inactive further down,
    // but its rectangle still serves as the measure for the figure.
    EXPECT_NE(body->characterImage->sprite(), nullptr);
    const auto& placements = TutorialUIBehaviour::characterPositionDict();
    ASSERT_TRUE(placements.contains("balloon_seller"));
    const auto& placement = *placements.at("balloon_seller");
    const engine::RectTransform& still = body->characterImage->rectTransform();
    const engine::Vector2 place{static_cast<float>(placement.pos_x), static_cast<float>(placement.pos_y)};
    const engine::Vector2 size{static_cast<float>(placement.size_x), static_cast<float>(placement.size_y)};
    EXPECT_EQ(still.anchoredPosition(), place);
    EXPECT_EQ(still.sizeDelta(), size);
    const std::optional<engine::Rect> shown = engine::RectMask2D::ClipRectFor(body->characterImage->gameObject());
    ASSERT_TRUE(shown.has_value()) << "the picture is cut to its frame";
    // The part left after the mask's cut. The checks below use it rather than the full rectangle,
    // which may reach past the frame.
    const engine::Rect seen =
        engine::RectMask2D::Intersect(*shown, engine::RectMask2D::WorldRectOf(still));
    EXPECT_GT(seen.height, 250.0f) << "most of the character shows";
    for (const engine::Component* other : {static_cast<const engine::Component*>(body->tabDescription.Get()),
                                           static_cast<const engine::Component*>(body->descriptionText.Get())}) {
        ASSERT_NE(other, nullptr);
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(other->gameObject()));
        // Right edge against left edge: touching passes, one unit of overlap fails.
        EXPECT_LE(seen.x + seen.width, box.x) << other->gameObject().name() << " stays clear of the character";
    }
    engine::SkeletonGraphic* figure = body->characterSkeletonGraphic.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject().activeInHierarchy()) << "the seller's own figure";
    EXPECT_FALSE(figure->freeze());
    EXPECT_FALSE(body->characterImage->gameObject().activeInHierarchy());
    const engine::Rect stillBox = engine::RectMask2D::WorldRectOf(still);
    // The sample points are in the figure's own space. At four times the still's pixels, y 300 is
    // 75 still pixels above the origin and y -100 is 25 below it.
    const engine::RectTransform* figurePlace = engine::RectTransform::Of(figure->gameObject());
    // The figure's space is the still picture's at four times its pixels.
    for (const auto& [x, y, colour, what] : {std::tuple{0.0f, -100.0f, testsupport::Rgb{200, 60, 110}, "the waistcoat"},
                                             std::tuple{0.0f, 300.0f, testsupport::Rgb{250, 222, 188}, "the face"}}) {
        const engine::Vector3 at = figurePlace->TransformPoint(engine::Vector3{x, y, 0.0f});
        EXPECT_TRUE(at.x > stillBox.x && at.x < stillBox.x + stillBox.width && at.y > stillBox.y && at.y < stillBox.y + stillBox.height)
            << what << " stands in the still picture's place";
        const int px = static_cast<int>(at.x);
        // World y counts up from the bottom, frame rows count down from the top: y 0 becomes row
        // kHeight - 1.
        const int py = testsupport::OffscreenView::kHeight - 1 - static_cast<int>(at.y);
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(px, py)) << what;
        // Reads the frame captured before the wheel opened; the tolerance of 24 allows for shading
        // and filtering around the sampled colour.
        EXPECT_TRUE(testsupport::OffscreenView::At(frame, px, py).Near(colour, 24)) << what;
    }
    ASSERT_TRUE(body->openWheelButton->Press());
    harness->Step(60);
    // Interactable because the 30 points reach the first milestone; with fewer the press below
    // would start no spin.
    EXPECT_TRUE(body->rotateWheelButton->interactable());
    view->Keep(view->Capture(), "competition-wheel.png");
    // The spin: the won prize flies in over the wheel in its sparkles, drawn
    // in the wheel's own sparkle picture at the window's particle scale.
    ASSERT_TRUE(body->rotateWheelButton->Press());
    ASSERT_TRUE(body->animatedBonusParticles);
    auto* sparkles = body->animatedBonusParticles->gameObject().GetComponent<engine::CanvasParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    const float full = body->giftImageAnimationParticleScale;
    // Waits for enough particles and for nearly full scale together, since either alone could let
    // the picture be taken while the prize is still growing. The 0.99 leaves room for float
    // rounding at the end of the growth.
    ASSERT_TRUE(StepUntil([body, sparkles, full] {
        return sparkles->gameObject().activeInHierarchy() && sparkles->particleCount() >= 12 &&
               body->animatedBonusParticles->localScale().x >= full * 0.99f;
    }));
    ASSERT_NE(sparkles->sprite(), nullptr);
    EXPECT_EQ(sparkles->sprite()->name, "competition_wheel_sparkle");
    view->Keep(view->Capture(), "competition-wheel-prize.png");

    // The missing names may include some from the rest of the farm, so only those that match this
    // window's texts or pictures count.
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("BALLOON_SELLER") != std::string::npos ||
                name.find("competition_wheel") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // missing names.
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace

// The balloon seller's wheel window as the drawn client shows it over the
// farm opened against the stand-in, its record the wheel race of the
// stand-in's "Competitionevents/get" ("event" "marius"): the wheel panel
// open on the first milestone's 14 prizes, the spin allowed
// (docs/competition-wheel.png); before it opens, the animated seller in the
// still picture's place (docs/competition-wheel-window.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/MariusCompetitionData.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

constexpr const char* kWindow = "default_balloon_seller_competition";

class CompetitionWheelScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionWheelScreenshot() : OffscreenFarmFixture("competition-wheel-screenshot") {}
};

TEST_F(CompetitionWheelScreenshot, TheWheelPanelOnTheFirstMilestone) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    server.SetPlayerItem(WWWRequestManager::myUID, CompetitionData::BALLOON_SELLER_POINT, 30);
    ProfileManager::AddItem(CompetitionData::BALLOON_SELLER_POINT,
                            30 - ProfileManager::ItemCount(CompetitionData::BALLOON_SELLER_POINT));
    engine::JSONNode node;
    bool answered = false;
    WWWManager::Singleton().CoroutineReloadable(
        [&](const engine::JSONNode& answer) {
            node = answer.Clone();
            answered = true;
        },
        {WWWManager::FIELD_UID, WWWRequestManager::myUID, WWWManager::FIELD_CHECK_REPEAT, "0", WWWManager::FIELD_EVENT,
         "marius", WWWManager::FIELD_ZONE, std::to_string(TimezoneConfig::ZonePositiveOrZero()),
         WWWManager::FIELD_URL_PATH, "Competitionevents/get"});
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    BalloonSellerBehaviour::m_CompetitionData = std::make_shared<MariusCompetitionData>(node);

    ASSERT_TRUE(UIManager::Singleton()->Show(kWindow));
    BaseUIBehaviour* window = UIManager::Singleton()->GetBaseUI(kWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    BalloonSellerCompetitionUIBehaviour* shell = BalloonSellerCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The window may be up before its body came from the bundle and took the record.
    ASSERT_TRUE(StepUntil([shell] {
        return shell->mainPrefabWindow && shell->mainPrefabWindow->data() == BalloonSellerBehaviour::m_CompetitionData;
    }));
    auto* body = shell->mainPrefabWindow.Get();
    ASSERT_NE(body, nullptr);
    harness->Step(30);
    // The animated seller has taken the still picture's place, standing where it stood.
    engine::SkeletonGraphic* figure = body->characterSkeletonGraphic.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject().activeInHierarchy()) << "the seller's own figure";
    EXPECT_FALSE(figure->freeze());
    EXPECT_FALSE(body->characterImage->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> shot = view->Capture();
    view->Keep(shot, "competition-wheel-window.png");
    const engine::Rect still = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(body->characterImage->gameObject()));
    const engine::RectTransform* place = engine::RectTransform::Of(figure->gameObject());
    // The figure's space is the still picture's at four times its pixels.
    for (const auto& [x, y, colour, what] : {std::tuple{0.0f, -100.0f, testsupport::Rgb{200, 60, 110}, "the waistcoat"},
                                             std::tuple{0.0f, 300.0f, testsupport::Rgb{250, 222, 188}, "the face"}}) {
        const engine::Vector3 at = place->TransformPoint(engine::Vector3{x, y, 0.0f});
        EXPECT_TRUE(at.x > still.x && at.x < still.x + still.width && at.y > still.y && at.y < still.y + still.height)
            << what << " stands in the still picture's place";
        const int px = static_cast<int>(at.x);
        const int py = testsupport::OffscreenView::kHeight - 1 - static_cast<int>(at.y);
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(px, py)) << what;
        EXPECT_TRUE(testsupport::OffscreenView::At(shot, px, py).Near(colour, 24)) << what;
    }
    ASSERT_TRUE(body->openWheelButton->Press());
    harness->Step(60);
    EXPECT_TRUE(body->rotateWheelButton->interactable());
    view->Keep(view->Capture(), "competition-wheel.png");

    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("BALLOON_SELLER") != std::string::npos ||
                name.find("competition_wheel") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace

// The co-op house on the player's farm as the drawn client shows it: the
// co-op's logo leaning on its gable and the shield over its roof, since
// players wait to be taken in: docs/coop-house.png. Every picture and text
// it asks for is in the default world.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// The logos' colours as the world draws them, by logo number (1 first).
constexpr std::array<Rgb, 10> kLogoColours{Rgb{200, 60, 60},  Rgb{60, 120, 200}, Rgb{70, 160, 80},  Rgb{230, 170, 40},
                                           Rgb{140, 80, 180}, Rgb{40, 160, 170}, Rgb{220, 110, 40}, Rgb{120, 120, 130},
                                           Rgb{200, 80, 140}, Rgb{100, 70, 40}};

class CoopHouseScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopHouseScreenshot() : OffscreenFarmFixture("coop-house-screenshot") {}
};

TEST_F(CoopHouseScreenshot, TheHouseShowsItsCoopsLogoAndTheShield) {
    coop_test::EnsureRoles();
    CoopHouseBehaviour* house = CoopHouseBehaviour::House();
    ASSERT_NE(house, nullptr);
    MissingContent::ResetStaticParams();
    if (!CoopHouseBehaviour::data->HasCoop()) {
        // The player's co-op as the server holds it: he leads co-op 7.
        WWWManager::CallbackBase(engine::JSONNode::Parse(
            R"({"status":true,"profile":{"coop":{"role":"owner","id":7,"join_ts":)" +
            std::to_string(static_cast<long long>(TimeManager::currentTime())) + R"(,"mailbox":[]}}})"));
    }
    const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(7);
    ASSERT_TRUE(StepUntil([&] {
        const engine::SpriteRenderer* sign = house->coopIcon.Get();
        return coop->isMembersInited && sign != nullptr && sign->sprite() && sign->spriteName() == coop->logo.localeTitle;
    })) << "members " << coop->isMembersInited << ", sign " << (house->coopIcon.Get() != nullptr) << " showing "
        << (house->coopIcon.Get() != nullptr ? house->coopIcon->spriteName() : std::string("-")) << ", logo "
        << coop->logo.localeTitle << ", in co-op " << CoopHouseBehaviour::data->coopId;
    ASSERT_TRUE(StepUntil([&] { return house->messageShield.Get() != nullptr; }))
        << "count " << CoopHouseBehaviour::ShieldCount() << ", applicants " << coop->joinList.size() << ", members "
        << coop->memberCount() << " of " << CoopHouseBehaviour::info()->maxMemberCount;
    view->LookAt(engine::Transform::Of(house->baseMapObjectBehaviour->gameObject())->position() +
                     engine::Vector3{0.f, 2.f, 0.f},
                 1.6f);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "coop-house.png");
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({196, 150, 96}, 8); }), 2000) << "the log walls";
    const int logo = coop->logo.localTitleIndex();
    ASSERT_GE(logo, 0);
    const Rgb colour = kLogoColours[static_cast<std::size_t>(logo) % kLogoColours.size()];
    EXPECT_GT(OffscreenView::Count(frame, [&](Rgb c) { return c.Near(colour, 10); }), 150) << "the logo";
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({236, 120, 30}, 10); }), 40) << "the shield's mark";
    for (const std::string& name : MissingContent::Pictures()) {
        ADD_FAILURE() << "no picture for " << name;
    }
    for (const std::string& key : MissingContent::Texts()) {
        ADD_FAILURE() << "no text for " << key;
    }
}

}  // namespace

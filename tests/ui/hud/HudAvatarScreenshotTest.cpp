// The HUD's avatar button at the farm's start, drawn off-screen: it shows the
// avatar the player chose (kept in his settings on the stand-in), or his start
// picture when he chose none, and never the grey stand-in of a player
// without a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "src/core/ClientReset.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarElementUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// The world's settings record of its player, with the avatar he chose.
std::string SettingsChoosingAvatar(const std::string& avatarId) {
    std::string record =
        R"({"farm_name":"Willow Creek","ben_greet":true,"chef_tutorial":true,"barn_tutorial":true,)"
        R"("dirigible_tutorial":true,"avatar_tutorial":true,"ava_default_index":2,"friend_send_gift_tutorial":true,)"
        R"("visitor_tutorial":true,"newspaper_tutorial":true,"pirate_drake_tutorial":true,"ship_orders_tutorial":true,)"
        R"("silo_tutorial":true,"tree_withered_chop_tutorial":true,"wild_sanctuary_reach_level_tutorial":true,)"
        R"("ruby_approve":true,"balloon_seller_task_event_start_eid":"bs_1","postman_start_eid":"archi_1")";
    if (!avatarId.empty()) {
        record += R"(,"ava_id":")" + avatarId + "\"";
    }
    return record + "}";
}

struct AvatarCase {
    const char* name;
    const char* chosen;  // the avatar id in the settings, empty for none
    Rgb background;      // the picture's own ground colour in the world's avatar atlas
    bool again;          // a second start, from the first one's data folder and bundle cache
};

// Each picture has a ground colour of its own: the one the button shows
// tells which picture it holds.
const Rgb kAvatarOrange{230, 120, 90};   // avatar_0
const Rgb kAvatarGreen{120, 200, 120};   // avatar_2, the player's start picture
const Rgb kAvatarPurple{170, 110, 210};  // avatar_fox
const Rgb kAvatarGrey{200, 206, 214};    // the picture of a player without one

const AvatarCase kAvatarCases[] = {
    {"ChosenFox", "fox", kAvatarPurple, false},
    {"ChosenStartPicture", "level_start_0", kAvatarOrange, false},
    {"NoneChosen", "", kAvatarGreen, false},
    {"ChosenFoxSecondStart", "fox", kAvatarPurple, true},
    {"NoneChosenSecondStart", "", kAvatarGreen, true},
};

class HudAvatarFarm : public testsupport::OffscreenFarmFixture {
protected:
    HudAvatarFarm() : OffscreenFarmFixture("hud-avatar-screenshot") {}

    // The player closes the game and starts it again, from the same data
    // folder and bundle cache, against the same stand-in.
    void Restart() {
        view.reset();
        harness.reset();
        ClientReset::ResetAll();
        testsupport::OffscreenView::PrepareEngine();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        view = std::make_unique<OffscreenView>(*harness, folder.Path());
    }

    static HudUIBehaviour* Hud() {
        return UIManager::Singleton() != nullptr ? UIManager::Singleton()->hudUI.Get() : nullptr;
    }

    // The frame shows the button filled with the picture of that ground
    // colour and none of the others'.
    void ExpectTheButtonShows(Rgb background, const std::string& shot) {
        HudUIBehaviour* hud = Hud();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->userAvatarButton);
        // The avatar list and its pictures come with their own bundle.
        ASSERT_TRUE(StepUntil([] { return !ChoosenUserAvatarData::allInnerAvatarList.empty(); }));
        harness->Step(30);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, shot);
        engine::RawImage* image = hud->userAvatarButton->avatarImage.Get();
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->gameObject().activeInHierarchy());
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(image->gameObject()));
        const int area = static_cast<int>(box.width * box.height);
        ASSERT_GT(area, 400);
        EXPECT_GT(OffscreenView::CountInControl(frame, *image, background, 12), area / 4)
            << "the chosen picture's ground fills the button";
        for (const Rgb other : {kAvatarOrange, kAvatarGreen, kAvatarPurple, kAvatarGrey}) {
            if (!other.Near(background, 12)) {
                EXPECT_LT(OffscreenView::CountInControl(frame, *image, other, 12), area / 20)
                    << "another picture shows: " << OffscreenView::Text(other);
            }
        }
        for (const std::string& missing : MissingContent::Pictures()) {
            EXPECT_EQ(missing.find("Avatar"), std::string::npos) << missing;
        }
    }
};

class HudAvatarScreenshot : public HudAvatarFarm, public ::testing::WithParamInterface<AvatarCase> {
protected:

    void SetUp() override {
        server.SetPlayerSettings("100001", SettingsChoosingAvatar(GetParam().chosen));
        OffscreenFarmFixture::SetUp();
        if (!HasFatalFailure() && GetParam().again) {
            Restart();
        }
    }
};
TEST_P(HudAvatarScreenshot, TheButtonShowsTheChosenPictureAtTheStart) {
    ExpectTheButtonShows(GetParam().background, std::string("hud-avatar-") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Avatars, HudAvatarScreenshot, ::testing::ValuesIn(kAvatarCases),
                         [](const ::testing::TestParamInfo<AvatarCase>& info) { return std::string(info.param.name); });

// The player picks another picture in the avatar window the HUD button
// opens; the next start shows it on the button.
TEST_F(HudAvatarFarm, APictureChosenInTheWindowShowsAtTheNextStart) {
    const auto tap = [](engine::Button& button) {
        return engine::EventSystem::Click(testsupport::CentreOf(button)) != nullptr;
    };
    const auto body = [] {
        ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow() : nullptr;
    };
    const auto windowUp = [&] {
        ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
        return shell != nullptr && testsupport::AtRest(shell->baseUI.Get()) && body() != nullptr;
    };
    const auto cellOf = [&](const std::string& id) -> ChooseAvatarElementUIBehaviour* {
        ScrollRectUIBehaviour* grid = body() != nullptr ? body()->scrollRectAvatars.Get() : nullptr;
        for (int i = 0; grid != nullptr && i < grid->poolSize(); ++i) {
            auto* cell = dynamic_cast<ChooseAvatarElementUIBehaviour*>(grid->GetElement(i));
            if (cell != nullptr && cell->gameObject().activeInHierarchy() && cell->avatarData() &&
                cell->avatarData()->id == id) {
                return cell;
            }
        }
        return nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(ExpectTheButtonShows(kAvatarGreen, "hud-avatar-before-the-choice.png"));
    ASSERT_TRUE(tap(*Hud()->userAvatarButton->button));
    ASSERT_TRUE(StepUntil(windowUp, 600));
    harness->Step(10);
    ChooseAvatarElementUIBehaviour* orange = cellOf("level_start_0");
    ASSERT_NE(orange, nullptr);
    ASSERT_TRUE(tap(*orange->selectButton));
    harness->Step(3);
    const std::size_t saves = server.RequestsTo("flag:save_settings").size();
    ASSERT_TRUE(tap(*body()->chooseButton));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("flag:save_settings").size() > saves; }, 600));
    testsupport::SettleTransfers(*harness);
    ASSERT_NO_FATAL_FAILURE(ExpectTheButtonShows(kAvatarOrange, "hud-avatar-after-the-choice.png"));

    ASSERT_NO_FATAL_FAILURE(Restart());
    ExpectTheButtonShows(kAvatarOrange, "hud-avatar-next-start.png");
}

}  // namespace

// The two-tap ruby confirmation: tap by tap on a bare button, and on the
// farm the client opens against the stand-in, with the farm's and the
// island's makers of the rising text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace ruby_approve_test {

// The two-tap confirmation, tap by tap.
TEST(RubyApprove, TheFirstTapArmsTheSecondActsAndAResetOrHidingDisarms) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    // One button and one behaviour serve all the cases below. No animation is handed over here, so
    // the one read back later as the pulse is whatever the behaviour provided for itself on
    // arming.
    engine::GameObject* root = engine::GameObject::Create("RubyButton");
    engine::GameObject* look = root->CreateChild("TapAgain");
    auto* button = root->AddComponent<engine::Button>();
    auto* approve = root->AddComponent<RubyApproveBehaviour>();
    approve->button = button;
    approve->approveObject = look;
    // One press or interruption and what must hold right after it. The two numbers are running
    // totals since the case began: for "two taps" acted goes 0, 1, 1 and armedRuns 1, 1, 2,
    // because the third tap starts a new round and arms again.
    struct Step {
        const char* tap;  // "tap", "reset", "hide"
        int acted;
        int armedRuns;
        bool armed;
    };
    // One way of configuring the confirmation. When skip is true or the stored setting is off,
    // every tap acts at once, so armedRuns stays 0 and the look is never shown.
    struct Case {
        const char* what;
        bool skip;
        // The player's stored "ruby_approve"; none: no stored record read yet.
        std::optional<bool> setting;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"two taps", false, true, {{"tap", 0, 1, true}, {"tap", 1, 1, false}, {"tap", 1, 2, true}}},
        {"a reset between", false, true,
         {{"tap", 0, 1, true}, {"reset", 0, 1, false}, {"tap", 0, 2, true}, {"tap", 1, 2, false}}},
        {"hidden between", false, true, {{"tap", 0, 1, true}, {"hide", 0, 1, false}, {"tap", 0, 2, true}}},
        {"skipped", true, true, {{"tap", 1, 0, false}, {"tap", 2, 0, false}}},
        {"setting off", false, false, {{"tap", 1, 0, false}, {"tap", 2, 0, false}}},
        {"no record yet", false, std::nullopt, {{"tap", 0, 1, true}, {"tap", 1, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        // An unread record leaves ruby_approve false as well, yet its row still expects two taps.
        // The setting may therefore switch the confirmation off only once isInited is true.
        MainManager::myUserInfo->isInited = c.setting.has_value();
        MainManager::myUserInfo->ruby_approve = c.setting.value_or(false);
        int acted = 0;
        int armedRuns = 0;
        const bool skip = c.skip;
        // The callbacks hold references to this iteration's counters, so no tap may come between
        // the end of one case and the next Initialize. The skip answer is captured by value.
        approve->Initialize([&acted] { ++acted; }, [skip] { return skip; }, [&armedRuns] { ++armedRuns; });
        for (const Step& step : c.steps) {
            const std::string tap = step.tap;
            if (tap == "tap") {
                ASSERT_TRUE(button->Press());
            } else if (tap == "reset") {
                approve->ResetState();
            } else {
                // Off and on again with no frame in between, so the disarming has to come from the
                // deactivation itself and not from a later update. Being shown again must not
                // bring the armed state back.
                root->SetActive(false);
                root->SetActive(true);
            }
            EXPECT_EQ(acted, step.acted) << tap;
            EXPECT_EQ(armedRuns, step.armedRuns) << tap;
            EXPECT_EQ(approve->isSecondClick(), step.armed) << tap;
            // activeSelf is the look's own flag and does not follow its parent, so hiding the
            // button is not enough to pass here: the behaviour has to switch the look off itself.
            EXPECT_EQ(look->activeSelf(), step.armed) << tap;
            // Armed, the button swells until it is disarmed, and stands at
            // its own size again then.
            engine::Animation* pulse = approve->animation.Get();
            // The null check covers the steps where nothing has been armed yet and there may be no
            // animation at all; an armed step needs one that exists and plays the clip.
            EXPECT_EQ(pulse != nullptr && pulse->IsPlaying(RubyApproveBehaviour::kAttentionClip), step.armed) << tap;
            if (!step.armed) {
                // Compared exactly and before any further frame: disarming has to put the size
                // back at once, not ease towards it.
                EXPECT_EQ(engine::RectTransform::Of(*root)->localScale().x, 1.f) << tap;
            }
            // Frames for the pulse to move the scale away from 1, so that the size check after the
            // next disarming tap has something to prove.
            harness.Step(5);
        }
        // "Two taps" and "hidden between" end armed. Disarming here keeps their last tap from
        // counting as the first one of the next case.
        approve->ResetState();
    }
    engine::Object::Destroy(root);
    harness.Step();
    ClientReset::ResetAll();
}

// A button whose animation brings a default clip of its own plays that clip
// when armed, and stands at its first pose again when disarmed; one whose
// animation has no clip plays the pulse.
TEST(RubyApprove, TheFirstTapPlaysTheAnimationsDefaultClipElseThePulse) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::myUserInfo->isInited = true;
    MainManager::myUserInfo->ruby_approve = true;
    struct Case {
        const char* what;
        const char* ownClip;  // none: an animation without clips
        const char* played;
    };
    const std::vector<Case> cases = {
        {"its own clip", "button_glow", "button_glow"},
        {"no clip", nullptr, RubyApproveBehaviour::kAttentionClip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* root = engine::GameObject::Create("RubyButton");
        BuiltInLook::Place(*root, {0.0f, 0.0f}, {200.0f, 80.0f});
        auto* button = root->AddComponent<engine::Button>();
        auto* approve = root->AddComponent<RubyApproveBehaviour>();
        auto* player = root->AddComponent<engine::Animation>();
        if (c.ownClip != nullptr) {
            auto clip = std::make_shared<engine::AnimationClip>(c.ownClip);
            clip->length = 1.0f;
            // The scale runs from 1 at the start to 1.5 at one second. Its first key is the pose
            // expected after disarming, and stopping part way without rewinding would leave a
            // value above 1.
            clip->curves.push_back(engine::AnimationClip::Curve{
                "", engine::AnimationClip::Property::LocalScaleX, {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 0.0f, 0.0f}}});
            player->AddClip(c.ownClip, clip, engine::Animation::WrapMode::Loop);
        }
        approve->button = button;
        approve->animation = player;
        int acted = 0;
        // Only the action is given, with no skip condition and no armed callback, so the two-tap
        // flow has to work without them.
        approve->Initialize([&acted] { ++acted; });
        // The second round shows that a disarmed button can be armed and played again; acted must
        // read 1 and then 2.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(button->Press());
            EXPECT_TRUE(player->IsPlaying(c.played)) << "armed, the button plays";
            harness.Step(10);
            ASSERT_TRUE(button->Press());
            EXPECT_EQ(acted, round + 1);
            EXPECT_FALSE(player->isPlaying()) << "disarmed, it stops";
            EXPECT_EQ(engine::RectTransform::Of(*root)->localScale().x, 1.f) << "at its first pose";
        }
        engine::Object::Destroy(root);
        harness.Step();
    }
    ClientReset::ResetAll();
}

// The text's offset: 25 over half the pivot's first rectangle, its own or a
// child's (inactive ones included).
TEST(RubyApprove, TheTextRisesFromHalfThePivotsHeightAndTwentyFive) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    engine::GameObject* root = engine::GameObject::Create("Pivot");
    // Without any rectangle the half height counts as 0 and only the fixed 25 remains.
    EXPECT_EQ(RubyApproveBehaviour::PixelsOffsetOf(root), 25.0f) << "no rectangle";
    engine::GameObject* child = root->CreateChild("Face");
    BuiltInLook::Place(*child, {0.0f, 0.0f}, {300.0f, 90.0f});
    child->SetActive(false);
    EXPECT_EQ(RubyApproveBehaviour::PixelsOffsetOf(root), 25.0f + 45.0f) << "an inactive child's";
    // The root gets its rectangle last, while the child still has one: 130 / 2 + 25 = 90 must now
    // replace the child's 90 / 2 + 25 = 70.
    BuiltInLook::Place(*root, {0.0f, 0.0f}, {200.0f, 130.0f});
    EXPECT_EQ(RubyApproveBehaviour::PixelsOffsetOf(root), 25.0f + 65.0f) << "its own first";
    engine::Object::Destroy(root);
    harness.Step();
    ClientReset::ResetAll();
}

// Opens the farm and keeps plain pointers to its interface and buy window, which are good only
// while that farm is open. Setup also insists that the player's setting asks twice, since
// otherwise a first tap would already spend.
class RubyApproveOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    RubyApproveOnTheFarm() : OpenFarmFixture("ruby-approve") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal failure inside a helper returns only from that helper, so it has to be asked for
        // here before the interface is touched.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        buy = ui->buyResourcesUI.Get();
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->ruby_approve)
            << "the world's player asks twice";
    }

    // Fills the window with one plank and shows it, setting the callback anew each time. The
    // counter is kept by pointer and must outlive every purchase the window can still make.
    // Callers wrap the call to stop on a failed show.
    void ShowPlanks(int* bought) {
        buy->Set("Planks", "", {MainManager::Item("material_plank", 1)}, [bought] { ++*bought; }, {}, true,
                 "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
        ASSERT_TRUE(ui->Show(buy->gameObject().name()));
        harness->StepSeconds(1.0);
    }

    UIManager* ui = nullptr;
    BuyResourcesUIBehaviour* buy = nullptr;
};

// The buy window's button asks on the first tap with the farm's rising text,
// spends on the second, and asks again after the window closed in between.
TEST_F(RubyApproveOnTheFarm, TheFarmsTextOnTheFirstTapAndClosingBetweenTapsAsksAgain) {
    int bought = 0;
    ASSERT_NO_FATAL_FAILURE(ShowPlanks(&bought));
    RubyApproveBehaviour& approve = *buy->rubyApproveBehaviour;
    EXPECT_EQ(approve.pixelsOffset(), 25.0f + 50.0f) << "half the 100-high button";
    const int rubies = ProfileManager::rubies();
    ASSERT_TRUE(buy->m_Button()->Press());
    ASSERT_TRUE(approve.isSecondClick());
    ASSERT_NE(approve.flyingTextBehaviour(), nullptr);
    EXPECT_EQ(approve.flyingTextBehaviour()->textUI->text(), "Tap again to spend rubies");
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(ProfileManager::rubies(), rubies);
    // Closed between the taps: the next showing starts over.
    buy->baseUI->Hide();
    harness->StepSeconds(1.0);
    EXPECT_FALSE(approve.isSecondClick());
    EXPECT_EQ(approve.flyingTextBehaviour(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowPlanks(&bought));
    ASSERT_TRUE(buy->m_Button()->Press());
    EXPECT_EQ(bought, 0) << "a first tap again";
    ASSERT_TRUE(buy->m_Button()->Press());
    EXPECT_EQ(bought, 1);
    // Three taps over two showings cost 2 rubies in total, the price of a single purchase, so the
    // tap before the closing spent nothing.
    EXPECT_EQ(ProfileManager::rubies(), rubies - 2);
    // With the setting off one tap spends.
    MainManager::myUserInfo->ruby_approve = false;
    harness->StepSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(ShowPlanks(&bought));
    ASSERT_TRUE(buy->m_Button()->Press());
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(approve.flyingTextBehaviour(), nullptr);
    MainManager::myUserInfo->ruby_approve = true;
}

// On an island the island's interface makes the text, over its own canvas.
TEST_F(RubyApproveOnTheFarm, TheIslandsMakerRaisesTheTextOverItsCanvas) {
    engine::GameObject* island = engine::GameObject::Create("AdventureUI");
    auto* adventureUI = island->AddComponent<Adventures::AdventureUIManager>();
    engine::GameObject* canvas = island->CreateChild("Canvas");
    BuiltInLook::Place(*canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    adventureUI->canvasRectTransform = engine::RectTransform::Of(*canvas);
    // The maker of the rising text is shared by all these behaviours, not set per button, so the
    // farm's own buy window now raises its text through the island.
    RubyApproveBehaviour::BindAdventureCreateFlyingText();
    int bought = 0;
    ASSERT_NO_FATAL_FAILURE(ShowPlanks(&bought));
    RubyApproveBehaviour& approve = *buy->rubyApproveBehaviour;
    ASSERT_TRUE(buy->m_Button()->Press());
    FlyingTextBehaviour* text = approve.flyingTextBehaviour();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textUI->text(), "Tap again to spend rubies");
    EXPECT_EQ(text->gameObject().parent(), canvas) << "on the island's canvas";
    ASSERT_TRUE(buy->m_Button()->Press());
    EXPECT_EQ(bought, 1);
    // The farm's maker goes back in before the island is destroyed, so no later tap asks for a
    // text on a canvas that is gone.
    RubyApproveBehaviour::BindCreateFlyingText();
    engine::Object::Destroy(island);
    harness->Step();
}

}  // namespace ruby_approve_test

// The start screen at the end of the loading, on the farm the client opens
// against the stand-in: it fades out over its hide transition instead of
// vanishing, lets go of its logo at once and of its background picture only
// when the fade is over; back from a pause it goes at once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/lib/ClientApp.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

class PreloaderAtTheEndOfLoading : public testsupport::OpenFarmFixture {
protected:
    PreloaderAtTheEndOfLoading() : OpenFarmFixture("preloader-hide") {}

    // The cold start as the client runs it, stopped at the first frame in
    // which the start-up has ended (a first run's terms accepted on the way
    // as a player accepts them).
    void StartUntilTheLoadingEnds() {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(testsupport::LoadFarmScene(server));
        for (int frame = 0; frame < 100000 && !MainManager::isInitialized(); ++frame) {
            harness->Step();
            if (engine::HttpClient::ActiveCount() > 0) {
                engine::HttpClient::Wait(4);
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            const UIManager* ui = UIManager::Singleton();
            const BaseUIBehaviour* terms = ui != nullptr ? ui->termsUI.Get() : nullptr;
            const TermsUIBehaviour* body = terms != nullptr ? terms->gameObject().GetComponent<TermsUIBehaviour>() : nullptr;
            if (body != nullptr && body->button && testsupport::AtRest(terms) && terms->isInteractable()) {
                engine::EventSystem::Click(testsupport::CentreOf(*body->button));
            }
        }
        ASSERT_TRUE(MainManager::isInitialized());
        preloader = MainManager::Singleton()->startUI.Get();
        ASSERT_NE(preloader, nullptr);
    }

    PreloaderUIBehaviour* preloader = nullptr;
};

TEST_F(PreloaderAtTheEndOfLoading, FadesOutOverItsHideTransitionThenLetsGoOfItsPicture) {
    ASSERT_NO_FATAL_FAILURE(StartUntilTheLoadingEnds());
    const double frame = harness->frameSeconds();
    // The frame that ended the loading already took the fade's first step.
    EXPECT_TRUE(preloader->shown) << "still on the screen, fading";
    EXPECT_TRUE(preloader->isHiding());
    EXPECT_FALSE(preloader->logoShown) << "the logo goes at once";
    EXPECT_LT(preloader->alpha, 1.f);
    EXPECT_GT(preloader->alpha, 0.9f);
    EXPECT_FALSE(preloader->backgroundName.empty()) << "the picture stays while it is seen";

    // Half way the farm shows through it.
    int frames = 1;
    for (; frames * frame < 0.4; ++frames) harness->Step();
    EXPECT_TRUE(preloader->shown);
    EXPECT_NEAR(preloader->alpha, 0.5f, 0.05f);

    for (; preloader->shown && frames < 200; ++frames) harness->Step();
    EXPECT_FALSE(preloader->shown);
    EXPECT_FALSE(preloader->isHiding());
    EXPECT_NEAR(frames * frame, PreloaderUIBehaviour::DefaultHideEffect().duration, frame)
        << "the fade lasts its transition, counted in frames of the test clock";
    EXPECT_FLOAT_EQ(preloader->alpha, 0.f);
    EXPECT_TRUE(preloader->backgroundName.empty()) << "the picture goes once nothing shows it";

    // Away and back: the preloader covers the farm, laid out anew, and goes
    // in the frame of the return, with no fade.
    harness->Pause();
    EXPECT_TRUE(preloader->shown);
    EXPECT_TRUE(preloader->logoShown);
    EXPECT_FLOAT_EQ(preloader->alpha, 1.f);
    EXPECT_FALSE(preloader->backgroundName.empty());
    harness->Resume();
    EXPECT_FALSE(preloader->shown);
    EXPECT_FALSE(preloader->isHiding());
    EXPECT_TRUE(preloader->backgroundName.empty());
}

// Away while it still fades: it covers the farm whole again, and the return
// hides it at once.
TEST_F(PreloaderAtTheEndOfLoading, APauseDuringTheFadeCoversTheFarmAgain) {
    ASSERT_NO_FATAL_FAILURE(StartUntilTheLoadingEnds());
    // The farm counts as up (a pause then covers it) once a first run's
    // terms window has gone too, while the fade still runs.
    const MainManager* root = MainManager::Singleton();
    const auto up = [root] { return root->isInited && !TermsUIBehaviour::isActive(); };
    for (int frame = 0; frame < 20 && !up(); ++frame) harness->Step();
    ASSERT_TRUE(up());
    ASSERT_TRUE(preloader->isHiding());
    harness->Pause();
    EXPECT_TRUE(preloader->shown);
    EXPECT_FALSE(preloader->isHiding()) << "the fade is given up";
    EXPECT_FLOAT_EQ(preloader->alpha, 1.f);
    harness->Step();
    EXPECT_TRUE(preloader->shown) << "the given-up fade does not end it later";
    harness->Resume();
    EXPECT_FALSE(preloader->shown);
}

}  // namespace

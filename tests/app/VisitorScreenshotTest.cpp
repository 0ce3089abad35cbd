// The visitor window as the farm opened against the stand-in draws it,
// opened by a tap on Kevin standing in the visitors' area: his portrait, the
// greeting, the wheat he wants against what the player holds, the coins and
// experience he pays, and the sell, refuse and later buttons. And Kevin on
// the map: his walk, his greetings and the deal each play their clip, which
// moves his picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class VisitorScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    VisitorScreenshot() : OffscreenFarmFixture("visitor-screenshot") {}

    static VisitorBehaviour* Kevin() {
        return MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS + 2);
    }
    static std::string AnimatorState() {
        const engine::Animator* animator = Kevin() != nullptr ? Kevin()->animator.Get() : nullptr;
        return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).name : std::string();
    }
    // The picture the clips move: its height scale and lean.
    static engine::Transform* Picture() {
        BaseMapObjectBehaviour* base = Kevin()->mapObjectBehaviour()->baseMapObjectBehaviour.Get();
        return engine::Transform::Of(base->spriteRenderer->gameObject());
    }
    // The most the picture leaves its rest pose while the state lasts, at
    // most `frames` frames: the least height scale and the widest lean.
    struct Motion {
        float lowest = 1.f;
        float widestLean = 0.f;
    };
    Motion WatchWhile(const std::string& stateName, int frames) {
        Motion seen;
        for (int i = 0; i < frames && Kevin() != nullptr && AnimatorState() == stateName; ++i) {
            const engine::Transform* picture = Picture();
            seen.lowest = std::min(seen.lowest, picture->localScale().y);
            float lean = picture->localEulerAngles().z;
            lean = lean > 180.f ? lean - 360.f : lean;
            seen.widestLean = std::max(seen.widestLean, std::abs(lean));
            harness->Step();
        }
        return seen;
    }
    static bool WindowAtRest() {
        const BaseUIBehaviour* window = UIManager::Singleton()->visitorUI.Get();
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
};

TEST_F(VisitorScreenshot, KevinsOfferIsDrawnWithHisPortraitGoodsAndPay) {
    ASSERT_TRUE(StepUntil(
        [] { return Kevin() != nullptr && Kevin()->currentState() == VisitorBehaviour::State::Idle && Kevin()->canDeal(); },
        12000));
    MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &Kevin()->gameObject());
    ASSERT_TRUE(StepUntil(WindowAtRest));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "visitor.png");

    const VisitorUIBehaviour* window = VisitorUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->characterImage->gameObject().activeInHierarchy());
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->characterImage->sprite())) << "Kevin's portrait";
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->productUI->itemImage->sprite())) << "the wheat";
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->costUI->itemImage->sprite())) << "the coins";
    EXPECT_EQ(window->dealButtonText->text(), LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_ACCEPT"));
    EXPECT_EQ(window->cancelButtonText->text(), LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_DENY"));
    EXPECT_EQ(window->waitButtonText->text(), LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_WAIT"));
    EXPECT_FALSE(window->descText->text().empty());

    // Kevin's shirt and cap in the portrait; the sell button's green, the
    // refuse button's red, the later button's grey-blue.
    const int shirt = view->Count(frame, [](Rgb p) { return p.Near({60, 150, 90}, 6); });
    const int cap = view->Count(frame, [](Rgb p) { return p.Near({60, 90, 170}, 6); });
    const int sell = view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 8); });
    const int refuse = view->Count(frame, [](Rgb p) { return p.Near({204, 84, 64}, 8); });
    const int later = view->Count(frame, [](Rgb p) { return p.Near({115, 140, 173}, 8); });
    EXPECT_GT(shirt, 1500) << "the portrait";
    EXPECT_GT(cap, 500);
    EXPECT_GT(sell, 8000);
    EXPECT_GT(refuse, 8000);
    EXPECT_GT(later, 8000);

    // Nothing the visitors or their window asked for is missing from the
    // world, on the map or in the window, through the deal and the walk out.
    ASSERT_TRUE(window->dealButton->Press());
    ASSERT_TRUE(StepUntil([] { return Kevin() == nullptr; }, 12000));
    for (const MissingContent::Kind kind : {MissingContent::Kind::Picture, MissingContent::Kind::Text}) {
        for (const std::string& name : MissingContent::Labels(kind)) {
            EXPECT_EQ(name.find("visitor"), std::string::npos) << name;
            EXPECT_EQ(name.find("VISITOR"), std::string::npos) << name;
            EXPECT_EQ(name.find("Characters"), std::string::npos) << name;
        }
    }
}

TEST_F(VisitorScreenshot, KevinsWalkGreetingsAndDealEachPlayTheirClip) {
    ASSERT_TRUE(StepUntil([] { return Kevin() != nullptr && AnimatorState() == "walk"; }, 12000));
    // Walking in: he bobs on each step and waddles.
    const Motion walking = WatchWhile("walk", 40);
    EXPECT_LT(walking.lowest, 0.97f);
    EXPECT_GT(walking.widestLean, 2.f);
    ASSERT_TRUE(StepUntil([] {
        return Kevin()->currentState() != VisitorBehaviour::State::AppearWorld && AnimatorState() == "walk" &&
               Picture()->localScale().y < 0.96f;
    }, 12000));
    // Close up on him mid-step, squashed on a footfall.
    view->LookAt(Picture()->position(), 1.f);
    harness->Step();
    ASSERT_TRUE(StepUntil([] { return AnimatorState() == "walk" && Picture()->localScale().y < 0.96f; }, 600));
    view->LookAt(Picture()->position(), 1.f);
    view->Keep(view->Capture(), "visitor-walk.png");
    ASSERT_TRUE(StepUntil(
        [] { return Kevin()->currentState() == VisitorBehaviour::State::Idle && Kevin()->canDeal(); }, 12000));
    EXPECT_EQ(AnimatorState(), "idle");

    // Standing, he greets after every short idle, either of his two greetings.
    VisitorBehaviour::Settings& visitors = MainManager::settings->visitors;
    visitors.greet_probability = 100;
    visitors.greet_time_min = 0.f;
    visitors.idle_time_min = 0.2f;
    visitors.idle_time_max = 0.2f;
    std::set<std::string> greetings;
    for (int round = 0; round < 40 && greetings.size() < 2; ++round) {
        ASSERT_TRUE(StepUntil([] { return AnimatorState().starts_with("greet"); }, 600));
        const std::string greeting = AnimatorState();
        greetings.insert(greeting);
        EXPECT_GT(WatchWhile(greeting, 200).widestLean, 5.f) << greeting;
        EXPECT_EQ(AnimatorState(), "idle") << "back to idle after " << greeting;
    }
    EXPECT_EQ(greetings, (std::set<std::string>{"greet", "greet_wave"}));

    // The deal, from his window: two nods, then he walks off.
    visitors.greet_probability = 0;
    visitors.greet_time_min = 1000.f;
    MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &Kevin()->gameObject());
    ASSERT_TRUE(StepUntil(WindowAtRest));
    ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
    ASSERT_TRUE(StepUntil([] { return AnimatorState() == "deal"; }, 600));
    EXPECT_TRUE(Kevin()->isDealing());
    const Motion dealing = WatchWhile("deal", 200);
    EXPECT_LT(dealing.lowest, 0.97f);
    EXPECT_GT(dealing.widestLean, 8.f);
    ASSERT_TRUE(StepUntil([] { return Kevin() == nullptr || AnimatorState() == "walk"; }, 600));
}

}  // namespace

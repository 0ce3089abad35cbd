// The event icon base: badge, fades of what it draws, the attention clip on
// the server clock's one-second tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "tests/ui/hud/HudSceneFixture.h"

namespace {

class EventIcon : public hudtest::HudSceneFixture {
protected:
    void SetUp() override {
        HudSceneFixture::SetUp();
        engine::GameObject* object = ControlAt(engine::Vector2{200.0f, 900.0f}, "EventIcon");
        icon = object->AddComponent<BaseEventIconUIBehaviour>();
        icon->iconImage = object->CreateChild("Icon")->AddComponent<engine::Image>();
        background = object->CreateChild("Background")->AddComponent<engine::Image>();
        icon->iconBackgroundImage = background;
        engine::GameObject* badge = object->CreateChild("Badge");
        badgeImage = badge->AddComponent<engine::Image>();
        icon->indicatorText = badge->CreateChild("Count")->AddComponent<engine::Text>();
        // A state graphic that fades its own target.
        engine::GameObject* state = object->CreateChild("State");
        target = state->AddComponent<TargetUIBehaviour>();
        engine::GameObject* driven = state->CreateChild("Driven");
        drivenImage = driven->AddComponent<engine::Image>();
        // The driven image is listed as a target of the state graphic, which makes that graphic
        // responsible for its fade. The icon must reach it through the state graphic and not
        // through its own list of renderers.
        TargetUIBehaviour::Target entry;
        entry.graphic = drivenImage;
        target->targets.push_back(entry);
        engine::GameObject* toggleObject = object->CreateChild("Toggle");
        toggle = toggleObject->AddComponent<engine::Toggle>();
        check = toggleObject->CreateChild("Check")->AddComponent<engine::Image>();
        toggle->SetGraphic(check);
        icon->m_Toggles.emplace_back(toggle);

        icon->animation = object->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "hud_attention";
        clip->length = 1.5f;
        icon->animationClip = clip;
        icon->animation->AddClip(clip, clip->name);
        // Initialize comes after the whole hierarchy is built, with the badge, the state graphic,
        // the toggle and the clip in place, so that the icon is set up with all of them.
        icon->Initialize();
        // The server clock at a real date: a start time of 0 is long past.
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1798675200000})"));
        icon->showEffect.alpha = true;
        icon->showEffect.duration = 0.5f;
        icon->hideEffect.alpha = true;
        icon->hideEffect.duration = 0.5f;
        // The hide curve falls from 1 to 0, so its value is the alpha itself: after a tenth of the
        // duration the icon stands at 0.9. The show keeps its default curve, which rises.
        icon->hideEffect.easying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    }

    // Server times at which the attention clip started, over `seconds` of frames.
    std::vector<double> PlaysOver(double seconds) {
        std::vector<double> at;
        // Counting starts from the plays already made, so a clip started before the call, such as
        // the appear clip, is not reported.
        int plays = icon->animation->playCount();
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            harness->Step();
            if (icon->animation->playCount() != plays) {
                plays = icon->animation->playCount();
                at.push_back(TimeManager::currentTime());
            }
        }
        return at;
    }
    static std::vector<int> Gaps(const std::vector<double>& times) {
        std::vector<int> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) {
            // Adding 0.5 before the cast rounds to the nearest second, so a gap of 9.97 s, off by
            // a frame, still reads as 10. Fewer than two times give no gaps.
            gaps.push_back(static_cast<int>(times[i] - times[i - 1] + 0.5));
        }
        return gaps;
    }

    BaseEventIconUIBehaviour* icon = nullptr;
    engine::Image* background = nullptr;
    engine::Image* badgeImage = nullptr;
    TargetUIBehaviour* target = nullptr;
    engine::Image* drivenImage = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Image* check = nullptr;
};

TEST_F(EventIcon, TheBadgeShowsACountOrATextAndHidesOtherwise) {
    struct Row {
        const char* name;
        int count;
        const char* text;  // the text form when set
        const char* shown;
        bool visible;
    };
    const std::vector<Row> rows = {
        {"zero", 0, nullptr, "0", false},   {"negative", -4, nullptr, "0", false}, {"twelve", 12, nullptr, "12", true},
        {"one", 1, nullptr, "1", true},     {"empty text", 0, "", "", false},      {"a text", 0, "new", "new", true},
    };
    // The object switched on and off is the text's parent, so the badge's picture goes away
    // together with its count.
    engine::GameObject* badge = icon->indicatorText->gameObject().parent();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Null picks the count form. An empty text is not null and goes to the text form, where it
        // hides the badge and stays empty, while a count of zero or below hides it and writes "0".
        if (row.text != nullptr) {
            icon->SetIndicatorText(std::string(row.text));
        } else {
            icon->SetIndicatorText(row.count);
        }
        EXPECT_EQ(icon->indicatorText->text(), row.shown);
        EXPECT_EQ(badge->activeSelf(), row.visible);
    }
}

TEST_F(EventIcon, SettingUpSplitsWhatFadesByRendererFromWhatFadesByStateGraphic) {
    // Looks for a graphic by identity in the list of those the icon fades directly.
    const auto has = [this](const engine::Graphic* graphic) {
        for (const auto& ref : icon->m_CanvasRenderers) {
            if (ref.Get() == graphic) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(icon->iconImage.Get()));
    EXPECT_TRUE(has(background));
    EXPECT_TRUE(has(icon->indicatorText.Get()));
    // Neither the state graphic nor the image it drives may be in the direct list. The state
    // graphic stands in m_TargetsUI instead, and the last check below shows the alpha passing
    // through it to the driven image.
    EXPECT_FALSE(has(target));
    EXPECT_FALSE(has(drivenImage));
    ASSERT_EQ(icon->m_TargetsUI.size(), 1u);

    toggle->SetIsOn(true);
    // Values above one are cut to 1, and lastAlpha keeps the cut value, not the 1.7 passed in.
    icon->alpha(1.7f);
    EXPECT_FLOAT_EQ(icon->lastAlpha, 1.0f);
    icon->alpha(0.25f);
    EXPECT_FLOAT_EQ(background->canvasAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(icon->indicatorText->canvasAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(check->canvasAlpha(), 0.25f) << "the check of a toggle that is on";
    EXPECT_FLOAT_EQ(drivenImage->canvasAlpha(), 0.25f) << "through its state graphic";
}

TEST_F(EventIcon, FadesFollowTheirCurvesFrameByFrame) {
    // Not in the scene: at once, no routine.
    icon->gameObject().SetActive(false);
    // An inactive object gets the end value straight away: 1 for a show, 0 for a hide, with no
    // fade left running.
    icon->Show();
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
    EXPECT_FALSE(icon->isFading());
    icon->Hide();
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    icon->gameObject().SetActive(true);

    // The linear show: a step per frame of frame time / duration.
    icon->Show();
    EXPECT_TRUE(icon->isFading());
    // The first step of the fade is taken inside Show itself, before any frame has passed. That is
    // why three more frames make four steps, not three.
    EXPECT_NEAR(icon->alpha(), kFrame / 0.5, 1e-5);
    harness->Step(3);
    EXPECT_NEAR(icon->alpha(), 4 * kFrame / 0.5, 1e-5);
    EXPECT_NEAR(background->canvasAlpha(), 4 * kFrame / 0.5, 1e-5);

    // A hide during the show starts its own curve from its start.
    icon->Hide();
    // The hide does not go on from the low alpha the show had reached. It jumps to the top of its
    // own curve, less the first step, and then runs its full half second.
    EXPECT_NEAR(icon->alpha(), 1.0 - kFrame / 0.5, 1e-5);
    harness->Step(static_cast<int>(0.5 / kFrame));
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    EXPECT_FALSE(icon->isFading());

    // Fully shown, a show only stops a running fade.
    icon->Show();
    ASSERT_TRUE(icon->isFading());
    // The alpha is set to full by hand while the show is still near its start. The next Show finds
    // nothing left to fade and stops the routine, and the two frames stepped after it prove that
    // the old fade no longer writes its low values.
    icon->alpha(1.0f);
    icon->Show();
    EXPECT_FALSE(icon->isFading());
    harness->Step(2);
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
}

TEST_F(EventIcon, TheAttentionClipComesEveryIntervalPlusItsLength) {
    struct Row {
        const char* name;
        float own;
        std::vector<int> gaps;  // seconds between plays over 21.5 s
    };
    // Ticks come each whole second: 8 + 1.5 s plays every 10 s, 3 + 1.5 s every 5 s.
    const std::vector<Row> rows = {
        {"the class-level 8 s", -1.0f, {10, 10}},
        {"an own 0.3 s follows the class-level", 0.3f, {10, 10}},
        {"an own 3 s", 3.0f, {5, 5, 5, 5}},
    };
    BaseEventIconUIBehaviour::SetAnimationIntervalGlobal(8.0f);
    icon->alpha(1.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        icon->animationInterval = row.own;
        // A start time of 0 makes the clip due at once. Without this reset the row would still
        // wait on the last play of the row before.
        icon->animationStartTime = 0.0;
        const double on = TimeManager::currentTime();
        icon->SetAnimate(true);
        const std::vector<double> plays = PlaysOver(21.5);
        ASSERT_FALSE(plays.empty());
        EXPECT_LE(plays[0] - on, 1.0 + kFrame) << "due on the first tick";
        EXPECT_EQ(Gaps(plays), row.gaps);
        icon->SetAnimate(false);
        // Twelve seconds are longer than the longest wait of ten, so a clip that was still being
        // scheduled would show up here.
        EXPECT_TRUE(PlaysOver(12).empty()) << "off";
    }
}

TEST_F(EventIcon, ATickDuringTheAppearClipAFadeOrWhileHiddenRestartsTheWait) {
    struct Row {
        const char* name;
        std::function<void(BaseEventIconUIBehaviour&)> hold;
        std::function<void(BaseEventIconUIBehaviour&)> release;
    };
    // Each row holds the icon in a state that keeps the attention clip back, then lets it go. The
    // appear clip and the slowed hide both take 3 s, so they outlast the 1.5 s for which the hold
    // is watched.
    const std::vector<Row> rows = {
        {"appear clip", [](BaseEventIconUIBehaviour& t) { t.animation->Play("hud_appear"); },
         [](BaseEventIconUIBehaviour& t) { t.animation->Stop(); }},
        {"fading",
         [](BaseEventIconUIBehaviour& t) {
             t.hideEffect.duration = 3.0f;
             t.Hide();
         },
         [](BaseEventIconUIBehaviour& t) {
             t.hideEffect.duration = 0.5f;
             // The show from the half-hidden state takes half a second and is over well before the
             // next play is due, so this fade does not hold the clip back again.
             t.Show();
         }},
        {"hidden", [](BaseEventIconUIBehaviour& t) { t.alpha(0.0f); }, [](BaseEventIconUIBehaviour& t) { t.alpha(1.0f); }},
    };
    icon->animation->AddClip("hud_appear", 3.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        icon->alpha(1.0f);
        icon->animationInterval = 3.0f;
        icon->animationStartTime = 0.0;
        // The hold is in place before the animation is switched on, so that the first tick, which
        // is already due, meets it.
        row.hold(*icon);
        icon->SetAnimate(true);
        EXPECT_TRUE(PlaysOver(1.5).empty());
        // The held tick moved the start time from 0 to its own server time, although nothing
        // played. The next wait is measured from here.
        const double heldAt = icon->animationStartTime;
        EXPECT_GT(heldAt, 0.0) << "the due time counted";
        row.release(*icon);
        const std::vector<double> plays = PlaysOver(6.0);
        // The wait of 3 + 1.5 s ends on the fifth tick after the held one. That falls inside the
        // six seconds watched, while the play after it, five seconds later, falls outside, so
        // exactly one is seen.
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_NEAR(plays[0] - heldAt, 5.0, 2 * kFrame) << "a full interval after the held tick";
        icon->SetAnimate(false);
        // Stops whatever clip is still playing, so the next row starts with no animation running.
        icon->animation->Stop();
    }
}

}  // namespace

// The counts a collection shows as its drops fly off, on the farm the client
// builds against the stand-in: the lemonade stand gives experience and coins
// at once, whose "+10" and "+25" stay where the drops landed while the icons
// fly to their counters. Drops land at random around the stand; wherever
// they land, each count is read: the later one stands on top of the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

struct Shown {
    std::string text;
    float left, bottom, right, top;
};

class DropCountTexts : public testsupport::OpenFarmFixture {
public:
    DropCountTexts() : OpenFarmFixture("drop-count-texts") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        MainManager::m_Initialized = true;
        server.SetTime(server.Now());
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        stand = MapObjectsManager::Singleton()->GetMapObjectByName<AutoBuildingBehaviour>(
            "autobuilding_lemonade_stand");
        ASSERT_NE(stand, nullptr);
    }

    // The counts on screen now, as boxes as wide as their letters.
    std::vector<Shown> CountsShown() const {
        std::vector<Shown> shown;
        for (const engine::Ref<MovingUIBehaviour>& icon : hud->MovingIcons()) {
            const MovingUIBehaviour* flying = icon.Get();
            const engine::Text* text = flying != nullptr ? flying->countText.Get() : nullptr;
            if (text == nullptr || !text->gameObject().activeInHierarchy() || text->text().empty()) {
                continue;
            }
            const engine::RectTransform& rect = *engine::RectTransform::Of(text->gameObject());
            const auto corners = rect.GetWorldCorners();
            const float scale = (corners[2].x - corners[0].x) / rect.rect().width;
            const float half = std::min(corners[2].x - corners[0].x, text->preferredWidth() * scale) * 0.5f;
            const float middle = (corners[0].x + corners[2].x) * 0.5f;
            shown.push_back({text->text(), middle - half, corners[0].y, middle + half, corners[2].y});
        }
        return shown;
    }

    HudUIBehaviour* hud = nullptr;
    AutoBuildingBehaviour* stand = nullptr;
};

TEST_F(DropCountTexts, TheCountsOfOneCollectionStandOneAboveTheOther) {
    // Several landings: each seed lays the drops out anew.
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        if (!stand->canCollect()) {
            // The next product, on both clocks (the stand-in follows the client's).
            harness->AdvanceRealtime(610.0);
            ASSERT_TRUE(StepUntil([&] { return stand->canCollect(); }));
        }
        engine::Random::InitState(seed);
        stand->Collect();
        bool both = false;
        // Every frame while the two counts are up: never over each other.
        ASSERT_TRUE(StepUntil(
            [&] {
                const std::vector<Shown> shown = CountsShown();
                if (shown.size() == 2) {
                    both = true;
                    const Shown& a = shown[0];
                    const Shown& b = shown[1];
                    const bool over = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                    EXPECT_FALSE(over) << a.text << " and " << b.text << " drawn over each other";
                    return over;
                }
                return both && shown.empty();
            },
            600));
        ASSERT_TRUE(both) << "experience and coins show their counts at the same time";
        EXPECT_TRUE(CountsShown().empty()) << "the counts go with their icons";
    }
}

// A pile of counts starting at one point: each new one climbs over every
// count already up, however many lifts that takes.
TEST_F(DropCountTexts, APileOfCountsFromOnePointStandsClearOfEachOther) {
    const char* items[] = {"coins", "xp", "ruby", "coins", "xp", "ruby"};
    for (int i = 0; i < 6; ++i) {
        MovingUIBehaviour::Data data;
        data.name_id = items[i];
        data.resourceCount = 10 + i;
        data.withCountText = true;
        data.flyText = "+" + std::to_string(data.resourceCount);
        data.hasSpread = false;
        data.flyTime = 3600.0f;
        data.minFlyTime = 3600.0f;
        hud->InstateMovingBaseWithoutRectTransform(data, engine::Vector2{400.0f, 300.0f});
    }
    harness->Step(2);
    const std::vector<Shown> shown = CountsShown();
    ASSERT_EQ(shown.size(), 6u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                << a.text << " and " << b.text << " drawn over each other";
        }
    }
}

// A count already up whose letters change (a wider number, a larger font)
// is measured anew: a count that then lands where only the new letters
// reach stands on top of it.
TEST_F(DropCountTexts, ACountWhoseLettersChangedIsMeasuredAnew) {
    struct Case {
        const char* what;
        void (*change)(engine::Text&);
    };
    const Case cases[] = {
        {"a wider number", [](engine::Text& text) { text.SetText("+1000000"); }},
        {"a larger font", [](engine::Text& text) { text.SetFontSize(text.fontSize() * 3); }},
    };
    const auto instate = [&](engine::Vector2 at) {
        MovingUIBehaviour::Data data;
        data.name_id = "coins";
        data.resourceCount = 1;
        data.withCountText = true;
        data.flyText = "+1";
        data.hasSpread = false;
        data.flyTime = 3600.0f;
        data.minFlyTime = 3600.0f;
        return hud->InstateMovingBaseWithoutRectTransform(data, at);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A probe far below gives the screen's scale to the counts' units.
        MovingUIBehaviour* probe = instate({700.0f, 600.0f});
        MovingUIBehaviour* first = instate({400.0f, 300.0f});
        harness->Step(2);
        std::vector<Shown> shown = CountsShown();
        ASSERT_EQ(shown.size(), 2u);
        const Shown narrow = shown[1];
        const float scale = ((shown[0].left + shown[0].right) - (narrow.left + narrow.right)) * 0.5f / 300.0f;
        ASSERT_GT(scale, 0.0f);
        const float half = (narrow.right - narrow.left) * 0.5f;

        c.change(*first->countText.Get());
        harness->Step(1);
        shown = CountsShown();
        ASSERT_EQ(shown.size(), 2u);
        const Shown wide = shown[1];
        const float wideHalf = (wide.right - wide.left) * 0.5f;
        ASSERT_GT(wideHalf, half * 1.5f) << "the change widens the count";

        // Beside the old letters' reach, inside the new ones'.
        const float apart = (wideHalf + 3.0f * half) * 0.5f;
        MovingUIBehaviour* second = instate({400.0f + apart / scale, 300.0f});
        harness->Step(2);
        shown = CountsShown();
        ASSERT_EQ(shown.size(), 3u);
        const Shown& a = shown[1];
        const Shown& b = shown[2];
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
            << a.text << " and " << b.text << " drawn over each other";
        EXPECT_GE(b.bottom, a.top - 0.5f) << "the later count stands on top of the changed one";

        for (MovingUIBehaviour* icon : {probe, first, second}) {
            icon->EndAction();
        }
        harness->Step(2);
        ASSERT_TRUE(CountsShown().empty());
    }
}

}  // namespace

// A field harvest in the running client against the stand-in on 127.0.0.1:
// the crop flies over the map to the silo, the experience goes on as the
// HUD's icon to its bar, the counters move only as the icons land, and the
// capacity bar is asked to show once per item and to refresh per arrival.
#include <gtest/gtest.h>

#include "src/farm/storage/CapacityUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"
#include "tests/support/HudFlights.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

class HarvestFlights : public fields::Fields {
public:
    HarvestFlights() : Fields("harvest-flights") {}
};

TEST_F(HarvestFlights, TheCropFliesToTheSiloAndTheExperienceToItsBarMovingTheCountersOnLanding) {
    {
        // The old counter mode: a landing shows the wallet's amount (the new
        // one, adding what each icon carried, is driven in FlyingIconsTest).
        const bool newCounter = false;
        MainManager::settings->is_new_coins_counter = newCounter;
        FieldBehaviour* field = Field("m1206");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->plant->hasGrown());
        const std::vector<MainManager::Item> drops = field->plant->GetDrops();
        const std::string crop = drops.front().name_id;
        const engine::GameObject* silo = StoragesManager::TryGetTarget(crop);
        ASSERT_NE(silo, nullptr) << "the silo takes " << crop;
        const engine::Vector3 siloAt = engine::Transform::Of(const_cast<engine::GameObject&>(*silo))->position();
        const int cropXp = field->plant->info.xp;
        ASSERT_GT(cropXp, 0);
        CapacityUIBehaviour* bar = hud->capacityUI.Get();
        ASSERT_NE(bar, nullptr);
        const int xp = ProfileManager::xp();
        const int xpShown = ProfileManager::xpShow();
        const long long heldCrop = Held(crop);

        Swipe({field}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
        // Credited at once; shown only as the icons land.
        EXPECT_EQ(ProfileManager::xp(), xp + cropXp);
        EXPECT_EQ(ProfileManager::xpShow(), xpShown);
        EXPECT_TRUE(bar->isShown()) << "the silo's bar opens for the crop";
        EXPECT_EQ(bar->times(), static_cast<float>(drops.size())) << "one arrival expected for each item of the drop";

        bool cropToSilo = false;
        bool xpInTheHud = false;
        bool xpShownEarly = false;
        for (int frame = 0; frame < 32 * 20; ++frame) {
            // The stand-in answers in real time.
            engine::HttpClient::Wait(2);
            harness->Step();
            for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
                if (icon->data().name_id == crop && icon->phase() == MovingObjectBehaviour::Phase::Flight) {
                    cropToSilo = cropToSilo || (std::abs(icon->endPosition().x - siloAt.x) < 1e-3f &&
                                                std::abs(icon->endPosition().y - (siloAt.y + 1.0f)) < 1e-3f);
                }
            }
            for (MovingUIBehaviour* icon : testsupport::FlyingIcons(*hud)) {
                if (icon->m_Data.name_id == "xp") {
                    xpInTheHud = true;
                    EXPECT_EQ(icon->m_Data.endRectTransform.Get(), hud->xpCountUI->targetRectTransform.Get());
                    EXPECT_EQ(icon->m_Data.resourceCount, cropXp);
                    xpShownEarly = xpShownEarly || ProfileManager::xpShow() != xpShown;
                }
            }
            if (xpInTheHud && testsupport::FlyingIcons(*hud).empty() &&
                engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>().empty()) {
                break;
            }
        }
        EXPECT_TRUE(cropToSilo) << "the crop flew to the silo";
        EXPECT_TRUE(xpInTheHud) << "the experience went on as the HUD's icon";
        EXPECT_FALSE(xpShownEarly) << "the bar waits for the icon";
        EXPECT_TRUE(testsupport::FlyingIcons(*hud).empty());
        EXPECT_EQ(ProfileManager::xpShow(), newCounter ? xpShown + cropXp : ProfileManager::xp());
        EXPECT_EQ(bar->times(), 0.0f) << "each arriving piece refreshed the bar once";
        ASSERT_TRUE(StepUntil([&] { return Held(crop) > heldCrop; })) << "the stand-in counted the harvest";
    }
}

// The harvest's own local answer, alone: the stand-in holds the real answer
// for the whole test, so every flight, landing and counter step below comes
// from the client's local copy, on the frame clock, in the new counter mode.
TEST_F(HarvestFlights, TheLocalAnswerAloneFliesTheHarvestAndTheCountersMoveOnlyAsTheIconsLand) {
    MainManager::settings->is_new_coins_counter = true;
    testserver::Behaviour held;
    held.delayMs = 10 * 60 * 1000;
    held.times = 1;
    server.Script("Agrobatch/work", held);

    FieldBehaviour* field = Field("m1206");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->plant->hasGrown());
    const std::vector<MainManager::Item> drops = field->plant->GetDrops();
    const std::string crop = drops.front().name_id;
    const engine::GameObject* silo = StoragesManager::TryGetTarget(crop);
    ASSERT_NE(silo, nullptr);
    const engine::Vector3 siloAt = engine::Transform::Of(const_cast<engine::GameObject&>(*silo))->position();
    const int cropXp = field->plant->info.xp;
    CapacityUIBehaviour* bar = hud->capacityUI.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isShown());
    CountUIBehaviour& coins = *hud->coinsCountUI;
    CountUIBehaviour& xpBar = *hud->xpCountUI;
    const int coinsHeld = ProfileManager::coins();
    const int coinsShown = coins.target();
    const int xpShown = ProfileManager::xpShow();
    const int xpBarAt = xpBar.target();
    const int xpHeld = ProfileManager::xp();
    const long long heldCrop = Held(crop);
    // Items of the drop the bar's storage takes: each is one arrival there.
    const int siloNumber = StoragesManager::GetSiloBarnNumber(crop);
    int intoTheSilo = 0;
    for (const MainManager::Item& item : drops) {
        intoTheSilo += StoragesManager::GetSiloBarnNumber(item.name_id) == siloNumber ? 1 : 0;
    }

    Swipe({field}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
    EXPECT_EQ(ProfileManager::xp(), xpHeld + cropXp) << "credited at once";
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->times(), static_cast<float>(intoTheSilo)) << "the bar is asked once per item of its storage";

    // Each item icon of the silo, by instance id, with the last phase seen.
    std::map<std::uint64_t, MovingObjectBehaviour::Phase> itemIcons;
    bool cropToSilo = false;
    bool xpSeen = false;
    bool xpLanded = false;
    int arrivals = 0;
    float expectedTimes = bar->times();
    bool barHidden = false;
    for (int frame = 0; frame < 32 * 10 && !(xpLanded && itemIcons.empty()); ++frame) {
        harness->Step();
        // The stand-in holds the request before carrying it out: it has not
        // counted the harvest, so no answer of its own came. All of this is
        // the local answer's.
        ASSERT_EQ(Held(crop), heldCrop);
        EXPECT_EQ(coins.target(), coinsShown) << "a field gives no coins";
        barHidden = barHidden || !bar->isShown();

        std::map<std::uint64_t, MovingObjectBehaviour::Phase> live;
        for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
            if (StoragesManager::GetSiloBarnNumber(icon->data().name_id) != siloNumber) {
                continue;
            }
            live[icon->InstanceId()] = icon->phase();
            if (icon->data().name_id == crop && icon->phase() == MovingObjectBehaviour::Phase::Flight) {
                cropToSilo = cropToSilo || (std::abs(icon->endPosition().x - siloAt.x) < 1e-3f &&
                                            std::abs(icon->endPosition().y - (siloAt.y + 1.0f)) < 1e-3f);
            }
        }
        for (auto it = itemIcons.begin(); it != itemIcons.end();) {
            if (live.count(it->first) == 0) {
                // Gone: it arrived, and the bar was refreshed for it.
                EXPECT_EQ(it->second, MovingObjectBehaviour::Phase::Flight) << "only a flight ends in the silo";
                ++arrivals;
                expectedTimes -= 1.0f;
                it = itemIcons.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [id, phase] : live) {
            itemIcons[id] = phase;
        }
        EXPECT_EQ(bar->times(), expectedTimes) << "the bar moves once per arrival, and only then";

        const auto flying = testsupport::FlyingIcons(*hud);
        const bool xpFlying = std::any_of(flying.begin(), flying.end(),
                                          [](const MovingUIBehaviour* icon) { return icon->m_Data.name_id == "xp"; });
        if (xpFlying) {
            xpSeen = true;
            EXPECT_EQ(ProfileManager::xpShow(), xpShown) << "the bar waits for the icon";
            EXPECT_EQ(xpBar.target(), xpBarAt);
        }
        xpLanded = xpSeen && !xpFlying;
    }
    EXPECT_TRUE(cropToSilo) << "the crop flew to the silo";
    EXPECT_EQ(arrivals, intoTheSilo);
    EXPECT_TRUE(xpLanded) << "the experience flew to its bar and landed";
    EXPECT_FALSE(barHidden) << "shown once, up until the last arrival";
    EXPECT_EQ(bar->times(), 0.0f);
    // Landed: the shown experience took exactly what the icon carried.
    EXPECT_EQ(ProfileManager::xpShow(), xpShown + cropXp);
    const int levelMax = ProfileManager::maxXpByLevels.count(ProfileManager::levelShow()) != 0
                             ? ProfileManager::maxXpByLevels.at(ProfileManager::levelShow())
                             : ProfileManager::cap;
    EXPECT_EQ(xpBar.target(), std::min(levelMax, xpShown + cropXp));
    EXPECT_EQ(ProfileManager::coins(), coinsHeld);
    EXPECT_EQ(coins.target(), coinsShown);
    // The real request went to the stand-in all the same, once.
    EXPECT_TRUE(StepUntil([&] { return !server.RequestsTo("Agrobatch/work").empty(); }));
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 1u);
}

}  // namespace

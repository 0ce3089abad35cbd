// A field harvest in the running client against the stand-in on 127.0.0.1:
// the crop flies over the map to the silo, the experience goes on as the
// HUD's icon to its bar, the counters move only as the icons land, and the
// capacity bar is asked to show once per item and to refresh per arrival.
#include <gtest/gtest.h>

#include "src/farm/storage/CapacityUIBehaviour.h"

#include <algorithm>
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

}  // namespace

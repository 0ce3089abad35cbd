/*
 * Checks how adventure energy is paid back over time: from an old timestamp in profile data, by
 * the routine that runs with the frames, and in one go after a pause. These paths share static
 * state, namely the energy, its cap, the cooldown per point and the timestamp of the last credited
 * point. Most checks therefore look at the amount and the timestamp together, because the
 * timestamp carries a partly elapsed cooldown over to the next point.
 */
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"

#include <optional>

#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "tests/net/ProfileManagerFixture.h"

namespace {

// The expected numbers in the first three tables rest on the cap of 200 and the cooldown of 30 s
// set here.
class ProfileManagerEnergy : public ProfileManagerFixture {
protected:
    void SetUp() override {
        ProfileManagerFixture::SetUp();
        engine::GameObject::Create("Clock")->AddComponent<TimeManager>();
        ProfileManager::SetMaxAdventureEnergy(200);
        ProfileManager::adventureEnergyCooldownSeconds = 30;
    }

    // Window edges are cut to whole seconds. A percent of 50 halves the cooldown, so a point takes
    // 15 s instead of 30 inside the window.
    static void SetRestorePerk(float percent, double start, double end) {
        PerkManager::SetPerkInfo(PerkAbilityType::EnergyRestoreTime, false);
        PerkManager::SetActivePerk(PerkAbilityType::EnergyRestoreTime, percent, static_cast<int>(start),
                                   static_cast<int>(end));
    }
};

TEST_F(ProfileManagerEnergy, SetAdventureParamsCatchesUpFromAnOldTimestamp) {
    struct Case {
        const char* name;
        // Decides where the timestamp lands when the catch-up fills the energy. From 195 the cap
        // is 5 points away: held at 100, the timestamp moves to now; held at 200, it stays at the
        // fifth point, 5 * 30 = 150 s after the old one.
        int held;  // energy before the call
        int energy;
        double tsAgo;
        int expectedEnergy;
        // In the first case 95 s pay 3 points, 50 to 53, and the timestamp moves by 90 s, so the
        // remaining 5 s still count toward the next point.
        double expectedTsAfterEnergyTs;  // NaN: "now"
    };
    // NaN serves as the marker because no real offset can equal it; it has to be tested with
    // isnan, as it does not compare equal even to itself.
    const double now = std::nan("");
    const Case cases[] = {
        {"below cap, 95 s", 10, 50, 95, 53, 90},
        {"refill, held below cap", 100, 195, 3600, 200, now},
        {"refill, held at cap", 200, 195, 3600, 200, 150},
        {"timestamp in the future", 10, 50, -40, 50, 0},
        {"above cap", 10, 250, 95, 250, now},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetAdventureEnergy(c.held);
        // A negative tsAgo puts the timestamp in the future, where nothing is credited and the
        // timestamp stays put.
        const double energyTs = TimeManager::currentTime() - c.tsAgo;
        ProfileManager::SetAdventureParams(c.energy, energyTs, 4, 11, 12);
        EXPECT_EQ(ProfileManager::AdventureEnergy(), c.expectedEnergy);
        if (std::isnan(c.expectedTsAfterEnergyTs)) {
            // An exact match needs the clock to stand still between the call and this check, so no
            // frame is stepped in between.
            EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyTs, TimeManager::currentTime());
        } else {
            EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyTs, energyTs + c.expectedTsAfterEnergyTs);
        }
        EXPECT_EQ(ProfileManager::BombsAmount(), 4);
        EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyAdsTs(), 11);
        EXPECT_DOUBLE_EQ(ProfileManager::adventureBombAdsTs(), 12);
    }
}

TEST_F(ProfileManagerEnergy, RestoreCyclesFollowThePerkPhases) {
    const double now = TimeManager::currentTime();
    struct Case {
        const char* name;
        std::optional<std::pair<double, double>> perkWindow;  // relative to now
        double startAgo;
        // A capped result also stops the reported time at the last point paid: 5 points without a
        // perk end at 150 s, however long the gap was. In the capped perk case the first point
        // takes 30 s and the second 15 s, hence 45.
        int maxRestore;
        int restored;
        double lastAfterStart;
    };
    const Case cases[] = {
        {"no perk", std::nullopt, 95, 100, 3, 90},
        {"no perk, capped", std::nullopt, 3600, 5, 5, 150},
        {"half cooldown over the whole gap", std::pair{-200.0, 1000.0}, 95, 100, 6, 90},
        {"perk ended before the start", std::pair{-500.0, -200.0}, 95, 100, 3, 90},
        // 30 s at 30, 30 s at 15, 90 s at 30: 1 + 2 + 3 points.
        {"perk inside the gap", std::pair{-120.0, -90.0}, 150, 100, 6, 150},
        {"perk inside the gap, capped in its window", std::pair{-120.0, -90.0}, 150, 2, 2, 45},
        {"start in the future", std::nullopt, -10, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Perks are static, so a window left by the case before would change this one's cooldown.
        PerkManager::ResetStaticParams();
        if (c.perkWindow) {
            SetRestorePerk(50, now + c.perkWindow->first, now + c.perkWindow->second);
        }
        const double start = now - c.startAgo;
        const auto result = ProfileManager::GetEnergyRestoreCycles(start, c.maxRestore);
        EXPECT_EQ(result.restored, c.restored);
        EXPECT_DOUBLE_EQ(result.lastRestoreTime, start + c.lastAfterStart);
    }
}

TEST_F(ProfileManagerEnergy, RefillsOverTimeAndAfterAPause) {
    struct Case {
        const char* name;
        int energy;
        std::optional<std::pair<double, double>> perkWindow;  // relative to the start
        double runSeconds;
        // In the last case 40 s of running pay one point at 30 s, and the 10 s left over join the
        // 55 s of pause. Together that is 95 s, so 3 points and a timestamp at 90, as if there had
        // been no pause.
        double pauseSeconds;
        int expectedEnergy;
        double expectedTsAfterStart;
    };
    const Case cases[] = {
        {"running, no perk", 190, std::nullopt, 95, 0, 193, 90},
        {"running, half cooldown", 190, std::pair{-10.0, 1000.0}, 95, 0, 196, 90},
        {"running up to the cap", 198, std::nullopt, 200, 0, 200, 60},
        {"paused, no perk", 190, std::nullopt, 0, 95, 193, 90},
        {"paused, perk ended before", 190, std::pair{-100.0, -50.0}, 0, 95, 193, 90},
        {"paused across a perk window", 150, std::pair{30.0, 60.0}, 0, 150, 156, 150},
        {"paused longer than the refill", 190, std::nullopt, 0, 1000, 200, 1000},
        {"ran, then paused", 190, std::nullopt, 40, 55, 193, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PerkManager::ResetStaticParams();
        const double start = TimeManager::currentTime();
        if (c.perkWindow) {
            SetRestorePerk(50, start + c.perkWindow->first, start + c.perkWindow->second);
        }
        // Starts from 0 instead of the 200 left by the case before. As the timestamp passed next
        // is the current time, nothing is caught up yet and the routine starts from exactly
        // c.energy.
        ProfileManager::SetAdventureEnergy(0);
        ProfileManager::SetAdventureParams(c.energy, start, 0, 0, 0);
        EXPECT_TRUE(ProfileManager::isAdventureEnergyRestoreTaskActive);
        harness.StepSeconds(c.runSeconds);
        if (c.pauseSeconds > 0) {
            // Real time passes here without any frames, so the running routine cannot pay these
            // points; the catch-up after the pause has to.
            harness.Pause();
            harness.AdvanceRealtime(c.pauseSeconds);
            harness.Resume();
            harness.Step(2);
        }
        EXPECT_EQ(ProfileManager::AdventureEnergy(), c.expectedEnergy);
        // A refill completed by the pause catch-up sets the timestamp to the time of the resume,
        // not to a multiple of the cooldown, hence the tolerance. Filling up while running leaves
        // it at the last point: 198 reaches 200 after 60 s.
        if (c.expectedEnergy == 200 && c.pauseSeconds > 0) {
            EXPECT_NEAR(ProfileManager::adventureEnergyTs, start + c.runSeconds + c.pauseSeconds, 0.1);
        } else {
            EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyTs, start + c.expectedTsAfterStart);
        }
        if (c.expectedEnergy == 200) {
            EXPECT_FALSE(ProfileManager::isAdventureEnergyRestoreTaskActive);
        }
        // Back to full; the routine notices at its next once-a-second pass.
        ProfileManager::SetAdventureEnergy(200);
        harness.StepSeconds(1.1);
        // The routine must have ended here, or the next case's check that it is active would pass
        // without a new start.
        EXPECT_FALSE(ProfileManager::isAdventureEnergyRestoreTaskActive);
    }
}

TEST_F(ProfileManagerEnergy, PauseCatchUpRestoresNothingForAFutureTimestampOrZeroCooldown) {
    ProfileManager::SetAdventureEnergy(100);
    const double future = TimeManager::currentTime() + 50;
    // Set directly, so that the pause catch-up is tested without the one in SetAdventureParams.
    ProfileManager::adventureEnergyTs = future;
    ProfileManager::CheckRestoreEnergyAfterApplicationPause();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 100);
    EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyTs, future);

    // With a cooldown of zero, 1000 s would hold no finite number of points, so the catch-up has
    // to leave the energy alone.
    ProfileManager::adventureEnergyCooldownSeconds = 0;
    ProfileManager::adventureEnergyTs = TimeManager::currentTime() - 1000;
    ProfileManager::CheckRestoreEnergyAfterApplicationPause();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 100);

    // With no cooldown the routine pays one point per frame, never a burst.
    ProfileManager::UpdateEnergy(195);
    harness.Step(3);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 198);
    // Five more points would make 203; the cap ends the payment at 200.
    harness.Step(5);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 200);
}

TEST_F(ProfileManagerEnergy, SpendingAtFullStartsTheClockAndIsRecorded) {
    Adventures::AdventureMainManager::adventureCollections = std::make_shared<Adventures::AdventureCollections>();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<MainSceneEnergyBar>();
    ProfileManager::SetAdventureEnergy(200);
    // A plainly stale value, so that the move to the current time shows. If it stayed, the time
    // spent at full would count as refill time and the spent points would come back at once.
    ProfileManager::adventureEnergyTs = 5;
    harness.StepSeconds(3);

    ProfileManager::UpdateEnergy(190);
    EXPECT_DOUBLE_EQ(ProfileManager::adventureEnergyTs, TimeManager::currentTime());
    ProfileManager::AddItem("energy", -4);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 186);
    // Both ways of spending are counted: 10 from 200 to 190, then 4 through the negative item
    // amount.
    EXPECT_EQ(Adventures::AdventureMainManager::adventureCollections->usedEnergy, 14);
    EXPECT_GE(bar->syncCount, 3);

    // In the adventure the adventure window manager shows the energy.
    MainManager::SetIsOnMainScene(false);
    engine::GameObject::Create("AdventureUi")->AddComponent<Adventures::AdventureUIManager>();
    ProfileManager::UpdateEnergyByCount(1);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 187);
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureUIManager::SetEnergy"));
    // A gain does not lower the count of used energy.
    EXPECT_EQ(Adventures::AdventureMainManager::adventureCollections->usedEnergy, 14);
}

TEST_F(ProfileManagerEnergy, MetaAnswerSetsCapCooldownAndBombParameters) {
    const double now = TimeManager::currentTime();
    // A cap of zero makes sure that the 120 checked below comes from the answer's settings.
    ProfileManager::SetMaxAdventureEnergy(0);
    const auto meta = Json(R"({"settings": {"energy_start": 120, "energy_restore_speed": 60, "bomb_power": 70},
        "profile": {"adventures": {"energy": 100, "energy_ts": )" +
                           std::to_string(now - 130) + R"(, "bomb": 3}}})");
    ProfileManager::SetAdventureData(meta);
    EXPECT_EQ(ProfileManager::MaxAdventureEnergy(), 120);
    EXPECT_EQ(ProfileManager::adventureEnergyCooldownSeconds, 60);
    // 130 s at 60 s a point give 2 points, 100 to 102. The cooldown of 30 s from SetUp would give
    // 4, so the settings have to take effect before the energy is caught up.
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 102);
    EXPECT_EQ(ProfileManager::BombsAmount(), 3);
    EXPECT_EQ(Adventures::AdventureBombManager::bombDefaultPower, 70);
    // The answer names no radius, so this is the value that holds without one.
    EXPECT_EQ(Adventures::AdventureBombManager::bombDefaultRadius, 2.f);

    // Later profiles set the adventure values only while a meta answer is cached.
    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"adventures": {"energy": 7, "bomb": 1}}})"));
    EXPECT_EQ(ProfileManager::BombsAmount(), 3);
    // From here on the same kind of profile update is let through: the bomb count now follows it,
    // while the cap stays at 120 although the update carries no settings.
    Adventures::AdventureMainManager::cachedMetaData = meta;
    ProfileManager::UpdateData(Json(R"({"current_ts": 2, "profile": {"adventures": {"bomb": 1}}})"));
    EXPECT_EQ(ProfileManager::BombsAmount(), 1);
    EXPECT_EQ(ProfileManager::MaxAdventureEnergy(), 120);
}

}  // namespace

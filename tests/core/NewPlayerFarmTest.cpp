// A player the stand-in has never seen opens the farm: the client is handed
// a fresh id, places the first run's start layout and keeps the record that
// says the first-run tutorial is not done.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/data/StoredSettings.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/NewPlayerFarmFixture.h"

namespace {

constexpr std::uint64_t kStartFields[] = {2105, 2106, 2107, 2108};
constexpr std::uint64_t kFeedMill = 2001;
constexpr std::uint64_t kChicken = 2002;
constexpr std::uint64_t kTutorialLand = 305;

class NewPlayerFarm : public testsupport::NewPlayerFarmFixture {
protected:
    NewPlayerFarm() : NewPlayerFarmFixture("new_player_farm") {}
    void SetUp() override { OpenTheNewPlayersFarm(); }
};

TEST_F(NewPlayerFarm, OpensTheStartLayoutWithTheFirstRunStillToCome) {
    ASSERT_FALSE(HasFatalFailure());
    const std::string uid = NewPlayerUid();
    ASSERT_EQ(uid, "200001");
    EXPECT_EQ(engine::StoredSettings::GetString(WWWManager::KEY_UID), uid) << "the client keeps the id it was handed";

    ASSERT_NE(MainManager::myUserInfo, nullptr);
    EXPECT_FALSE(MainManager::myUserInfo->main_tutorial) << "a new player's record says the first run is to come";
    EXPECT_TRUE(MainManager::myUserInfo->accept_terms) << "the terms were accepted on the way in";
    EXPECT_EQ(ProfileManager::level(), 1);

    for (const std::uint64_t id : kStartFields) {
        SCOPED_TRACE(id);
        FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->canPlant()) << "it still holds the crop the farm was made with";
        EXPECT_TRUE(field->canHarvest());
    }
    EXPECT_NE(MapObjectsManager::GetMapObject<BaseProductionBehaviour>(kFeedMill), nullptr);
    EXPECT_NE(MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(kChicken), nullptr);
    GrassBehaviour* land = MapObjectsManager::GetMapObject<GrassBehaviour>(kTutorialLand);
    ASSERT_NE(land, nullptr) << "the tutorial's land stands locked";
    EXPECT_TRUE(land->canUnlock()) << "beside open land, so it can be unlocked";

    // The first run opens on the start fields: they stand near its opening
    // point, well inside the view it zooms to (orthographic size 12).
    for (const std::uint64_t id : kStartFields) {
        SCOPED_TRACE(id);
        engine::GameObject* field = MapObjectsManager::GetPlacedMapObject(id);
        ASSERT_NE(field, nullptr);
        const engine::Vector3 at = engine::Transform::Of(*field)->position();
        EXPECT_LT(std::abs(at.x - -23.0f), 12.0f) << at.x;
        EXPECT_LT(std::abs(at.y - 1.0f), 8.0f) << at.y;
    }

    // What the client saves from here is the new player's own record.
    EXPECT_TRUE(server.PlayerFarm(uid).Has("i_plot_5"));
    EXPECT_FALSE(server.PlayerFarm(uid).Has("m1008"));
}

}  // namespace

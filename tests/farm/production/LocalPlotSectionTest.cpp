// An answer's plot section reaches the plants of the live fields on the
// farm the client opened: the drops a growing crop will give.
#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/local/LocalServer.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

TEST_F(Fields, APlotSectionSetsTheDropsOfThePlantsOnTheMapItNames) {
    FieldBehaviour* wheat = Field("m1204");
    FieldBehaviour* empty = Field("m1201");
    ASSERT_NE(wheat, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(wheat->plant);
    ASSERT_TRUE(LocalServer::map && LocalServer::map->main.Contains("m1204"));
    const std::string rmBefore = wheat->plant->rm;

    LocalServer::player->dataUpdate(engine::JSONNode::Parse(
        R"({"plot":{"m1204":{"tdrop":"material_feather"},"m1201":{"rdrop":"material_clay"},"nowhere":{"rdrop":"x"}}})"));
    EXPECT_EQ(wheat->plant->tdrop, "material_feather");
    EXPECT_EQ(wheat->plant->rm, rmBefore);
    EXPECT_FALSE(empty->plant);

    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"plot":{"m1204":{"rdrop":"material_clay"}}})"));
    EXPECT_EQ(wheat->plant->rm, "material_clay");
    EXPECT_EQ(wheat->plant->tdrop, "material_feather");
}

}  // namespace
}  // namespace fields

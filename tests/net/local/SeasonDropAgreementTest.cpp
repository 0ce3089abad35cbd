// The season event's tree material as the local answer predicts it and as
// the stand-in pays it: the same harvest of the world's ripe apple tree,
// carrying the running event, answered by both from the same progress.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/local/FarmAgreementFixture.h"

namespace {

using SeasonDropAgreement = FarmAgreementFixture;

TEST_F(SeasonDropAgreement, ATreeHarvestEarnsLocallyWhatTheStandInPays) {
    ASSERT_TRUE(agreement->SendReal({"uid", kUid, "url_path", "Seasonevents/get", "check_repeat", "0"}));
    const nlohmann::json season = nlohmann::json::parse(server.LastAnswerTo("Seasonevents/get").value_or("{}"));
    nlohmann::json event;
    for (const nlohmann::json& entry : season["events"]) {
        if (entry.value("event_type", "") == "season_type1") event = entry;
    }
    ASSERT_TRUE(event.is_object());
    const std::string eid = event["eid"];
    // The event's record as the client keeps it, and the copy's progress as the answer told it.
    OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
    OutmapSeasonEventType1Behaviour::m_Data->eid = eid;
    OutmapSeasonEventType1Behaviour::m_Data->material_from_trees_count = event["candles_per_tree"];
    LocalServer::player->season1_event = engine::JSONNode::Parse(season["profile"]["season1_event"].dump());

    const std::vector<std::string> harvest = {"uid",         kUid, "url_path", "Treebatch/work", "object_type",
                                              "tree",        "ids", "m1003",   "season_event",   "1",
                                              "eid",         eid};
    const std::optional<engine::JSONNode> local =
        LocalServer::Router(WWWRequestManager::WrapAndGetUrl(server.BaseUrl() + "/over_http.php", kNow, harvest));
    ASSERT_TRUE(local);
    ASSERT_TRUE(agreement->SendReal(harvest));
    const nlohmann::json real = nlohmann::json::parse(server.LastAnswerTo("Treebatch/work").value_or("{}"));
    ASSERT_EQ(real["status"], true) << real.dump();
    EXPECT_EQ(real["profile"]["season1_event"]["drop2"], event["candles_per_tree"]);
    EXPECT_EQ((*local)["profile"]["season1_event"]["drop2"].AsInt(),
              real["profile"]["season1_event"]["drop2"].get<int>());
}

}  // namespace

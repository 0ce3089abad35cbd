// The stand-in keeps the player's settings record as the client saves it
// and hands it back in the farm load, and takes ratings of one to five stars.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

class ServerRulesSettings : public testsupport::StandInRules {
protected:
    ServerRulesSettings() : StandInRules(1'700'000'000) {}

    // The client's save: the flag pair in the query, the record in the form.
    Json SaveSettings(const std::string& record, const std::string& uid = kPlayer) {
        httplib::Params form{{"settings", record}};
        auto result = client_->Post(("/201/over_http.php?uid=" + uid + "&save_settings=1").c_str(), form);
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    // The farm load's profile record, parsed, as the client reads it.
    Json FarmSettings(const std::string& uid = kPlayer) {
        const Json farm = Api("", uid);
        const Json text = farm["profile"]["settings"];
        return text.is_string() ? Json::parse(text.get<std::string>(), nullptr, false) : Json();
    }
};

TEST_F(ServerRulesSettings, TheSavedRecordComesBackInTheFarmLoadOfThatPlayerOnly) {
    EXPECT_EQ(FarmSettings(), Json::parse(R"({"farm_name":"Willow Creek","ben_greet":true,"chef_tutorial":true,"barn_tutorial":true,"dirigible_tutorial":true,"avatar_tutorial":true,"ava_default_index":2,"friend_send_gift_tutorial":true,"visitor_tutorial":true})")) << "the world's record first";
    const std::string record = R"({"farm_name":"Willow Creek","accept_terms":true,"last_version_rated":0})";
    ASSERT_TRUE(Accepted(SaveSettings(record)));
    EXPECT_EQ(server_->PlayerSettings(kPlayer), record);
    EXPECT_EQ(FarmSettings()["accept_terms"], true);
    EXPECT_EQ(FarmSettings("100002"), Json::parse(R"({"farm_name":"Willow Creek","ben_greet":true,"chef_tutorial":true,"barn_tutorial":true,"dirigible_tutorial":true,"avatar_tutorial":true,"ava_default_index":2,"friend_send_gift_tutorial":true,"visitor_tutorial":true})")) << "another player's own";

    // A record that is no object is refused and the kept one stays.
    for (const char* bad : {"", "[1,2]", "accept_terms", "{\"farm_name\":"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Refused(SaveSettings(bad)));
    }
    EXPECT_TRUE(Refused(Api("save_settings=1")));
    EXPECT_EQ(server_->PlayerSettings(kPlayer), record);
}

TEST_F(ServerRulesSettings, ARatingIsOneToFiveStars) {
    struct Case {
        const char* rating;
        bool accepted;
    };
    const Case cases[] = {{"1", true}, {"3", true}, {"5", true}, {"0", false}, {"6", false}, {"-2", false},
                          {"three", false}, {"", false}};
    std::vector<long long> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        const Json answer = Api(std::string("url_path=Rating/save&rating=") + c.rating);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Refused(answer), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(answer.contains("current_ts"));
            kept.push_back(std::stoll(c.rating));
        }
    }
    EXPECT_EQ(server_->PlayerRatings(kPlayer), kept);
}

}  // namespace

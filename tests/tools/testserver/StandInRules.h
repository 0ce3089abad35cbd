#pragma once

// The stand-in server started on the default world at a set time, and a
// plain HTTP client that sends it game commands as a player: what the
// stand-in's own rules accept, refuse, take and pay.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

// What the rules tests share: lengths of the server's time, the moments they
// set its clock to and the default world's co-op players they act as. Kept
// here once for the folder, whose tests compile in batches where two files'
// constants of one name clash.
inline constexpr long long kHour = 3600;
inline constexpr long long kDay = 86400;
// 2024-05-01 09:00 UTC: the moment of the co-op, event and competition tests.
inline constexpr long long kNow = 1714554000;
// 2027-01-15 08:00 UTC: the moment of the tests of the farm's own rules.
inline constexpr long long kFarmNow = 1800000000;
// The world's current co-op event began six hours before the server first needed it.
inline constexpr long long kStart = kNow - 6 * kHour;
// Co-op 7's deputy, and a member of it who joined nine days before.
inline constexpr const char* kDeputy = "100011";
inline constexpr const char* kMember = "100013";

class StandInRules : public ::testing::Test {
protected:
    using Json = nlohmann::json;
    static constexpr const char* kPlayer = "100001";

    explicit StandInRules(long long now) : now_(now) {}

    void SetUp() override {
        server_ = std::make_unique<testserver::TestServer>(SourceDir() / "tools/testserver/worlds/default");
        ASSERT_TRUE(server_->Start());
        server_->SetTime(now_);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
    }

    // A command's answer as JSON; null when none came.
    Json Api(const std::string& query, const std::string& uid = kPlayer) {
        auto result = client_->Get(("/201/over_http.php?uid=" + uid + "&" + query).c_str());
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    // A co-op event command's answer; `extra` adds its own query fields.
    Json Regatta(const std::string& action, const std::string& extra = {}, const std::string& uid = kPlayer) {
        return Api("url_path=Regatta/" + action + "&check_repeat=0" + (extra.empty() ? "" : "&" + extra), uid);
    }
    static bool Accepted(const Json& answer) { return answer.is_object() && answer.value("status", false) == true; }
    static bool Refused(const Json& answer) {
        return answer.is_object() && answer.value("status", true) == false && answer.value("error", "") == "refused";
    }
    long long Held(const std::string& name, const std::string& uid = kPlayer) const {
        return server_->PlayerHoldings(uid).Count(name);
    }

    const long long now_;
    std::unique_ptr<testserver::TestServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace testsupport

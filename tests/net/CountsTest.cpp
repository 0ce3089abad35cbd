/*
 * Checks the bookkeeping around requests without waiting for any answer: counting by id and tag,
 * tagging by command, reading settings, the defaults of a new record and the masking of log lines.
 * Most of this state is static or sits in singletons, so a test changes it in place and reads it
 * back through the same classes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/net/WWWRepeatRequestData.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;

// A waiting request in flight (no transfer needed to be counted).
WWWRequestManager::RequestPtr Waiting(double id, const char* tag = nullptr) {
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->requestId = id;
    if (tag) data->AddTag(tag);
    auto request = WWWRequestManager::Singleton().CreateRequest(data);
    // The counts go by this state. CreateRequest has already put the request into
    // listActiveRequests, where the counting finds it.
    request->responseResult = WWWRequestManager::ResponseResult::StartWaitResponse;
    return request;
}

TEST_F(NetFixture, CountsOlderRequestsInFlightAndQueued) {
    Waiting(100, "inventory");
    Waiting(200, "inventory");
    Waiting(1, "inventory");  // ids 0 and 1 never count by id
    auto queued = WWWRequestManager::WWWRequestData::Create();
    queued->requestId = 150;
    queued->AddTag("inventory");
    WWWRepeatRequestManager::Singleton().AddRequestToList(*queued);
    auto& manager = WWWRequestManager::Singleton();

    // Request 100 in flight and 150 in the queue are older than 180; 200 is newer and id 1 is left
    // out.
    EXPECT_EQ(manager.CountOfActiveResponseByRequestId(180), 2);
    // A bound of 0 means no bound by id: the three in flight, id 1 included, and the queued one
    // make 4.
    EXPECT_EQ(manager.CountOfActiveResponseByTag("inventory", 0), 4);
    // The comparison is strict, so 150 does not count itself and only 100 remains.
    EXPECT_EQ(manager.CountOfActiveResponseByTag("inventory", 150), 1);
    EXPECT_EQ(manager.CountOfActiveResponseByTag("agro", 0), 0);
    // This count covers requests in flight only; the queued one is not part of it.
    EXPECT_EQ(manager.CountOfActiveWaitResponse(), 3);

    // Classified: no longer waiting, even before its clean-up.
    manager.listActiveRequests[0]->responseResult = WWWRequestManager::ResponseResult::Success;
    // Index 0 is request 100, the first one created, so only the queued 150 is left.
    EXPECT_EQ(manager.CountOfActiveResponseByRequestId(180), 1);
}

struct TagCase {
    bool switchOn;
    // A flat list of alternating keys and values.
    std::vector<std::string> values;
    bool tagged;
};

TEST_F(NetFixture, InventoryTaggingFollowsTheConfiguredCommands) {
    engine::JSONNode settings = engine::JSONNode::Object();
    settings["new_request_manager"]["is_fix_resort_inventory"] = true;
    settings["new_request_manager"]["inventory_tag_responses"].Add("Sklad/get_sklad");
    settings["new_request_manager"]["inventory_tag_response_prefixes"].Add("Shop/");
    WWWRequestManager::InitParams(settings);
    // A full command must match exactly, so "Sklad/get" fails, while a prefix entry takes whatever
    // follows "Shop/". The word url_path counts only in a key's place, and the first of two such
    // keys decides. With the switch off, even a listed command gets no tag.
    const TagCase cases[] = {
        {true, {"uid", "1", "url_path", "Sklad/get_sklad"}, true},
        {true, {"uid", "1", "url_path", "Shop/buy_seeds"}, true},
        {true, {"uid", "1", "url_path", "Sklad/get"}, false},
        {true, {"uid", "1", "x", "url_path"}, false},
        {true, {"url_path", "Orderdesk/list", "url_path", "Shop/buy"}, false},
        {false, {"uid", "1", "url_path", "Sklad/get_sklad"}, false},
    };
    for (const auto& c : cases) {
        WWWRequestManager::isFixResortInventoryResponse = c.switchOn;
        WWWRequestManager::WWWRequestData data;
        data.urlValues = c.values;
        WWWRequestManager::Singleton().CheckInitializeResponseTags(data);
        EXPECT_EQ(data.HasTag("inventory"), c.tagged) << c.values.back();
        // The list stays null until a tag is added; a size of 1 shows the tag was not added twice.
        if (data.tagList) {
            EXPECT_EQ(data.tagList->size(), 1u);
        }
    }
}

TEST_F(NetFixture, SettingsTakeOnlyAcceptableValues) {
    engine::JSONNode settings = engine::JSONNode::Object();
    // A handle into the same tree as settings, so the later write through it is seen by the second
    // InitParams.
    auto section = settings["new_request_manager"];
    section["response_max_wait_time"] = 0.5;
    section["default_max_sent_request_count"] = "abc";
    section["default_min_step_bundle_progress"] = 0.01;
    section["repeat_request_in_group"] = 3;
    WWWRequestManager::InitParams(settings);
    // 0.5 is refused and the default 30 stays, whereas 0.6 is taken further down. The text "abc"
    // likewise leaves the default of 5.
    EXPECT_FLOAT_EQ(WWWRequestManager::responseMaxWaitTime, 30.0f);
    EXPECT_EQ(WWWRequestManager::sentRequestMaxCountDefault, 5);
    EXPECT_FLOAT_EQ(WWWRequestManager::bundleProgressMinStep, 0.01f);
    EXPECT_EQ(WWWRepeatRequestManager::maxRequestsInGroup, 3);
    section["response_max_wait_time"] = 0.6;
    WWWRequestManager::InitParams(settings);
    EXPECT_FLOAT_EQ(WWWRequestManager::responseMaxWaitTime, 0.6f);

    WWWRequestManager::ResetStaticParams();
    // Back from the configured 3 to the default.
    EXPECT_EQ(WWWRepeatRequestManager::maxRequestsInGroup, 5);
    EXPECT_TRUE(WWWRequestManager::myUID.empty());
    WWWRequestManager::InitParams(engine::JSONNode::Object());
    EXPECT_EQ(WWWRequestManager::platform, "android");
    EXPECT_FLOAT_EQ(WWWRequestManager::responseMaxWaitTime, 30.0f);
}

TEST_F(NetFixture, RecordDefaultsAndTags) {
    WWWRequestManager::WWWRequestData data;
    EXPECT_EQ(data.reactToSuccess, WWWRequestManager::ReactionToResponse::SendJsonToCallback);
    EXPECT_EQ(data.reactToStatusFalse, WWWRequestManager::ReactionToResponse::NoReact);
    EXPECT_EQ(data.maxSentCount, 5);
    EXPECT_EQ(data.tagList, nullptr);
    data.AddTag("a");
    data.AddTag("a");
    EXPECT_EQ(data.tagList->size(), 1u);
}

TEST_F(NetFixture, SecretsNeverReachTheLog) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const std::string url = WWWRequestManager::WrapAndGetUrl(WWWRequestManager::URL_FOR_API, 1, Command("A/b"));
    engine::Log::Warning("sending ", url);
    ASSERT_EQ(lines.size(), 1u);
    // The hash is sought as a bare value, the user id only together with its key, so the same
    // digits elsewhere in the line do not matter.
    EXPECT_EQ(lines[0].find(nettest::kUHash), std::string::npos);
    EXPECT_EQ(lines[0].find(std::string("uid=") + nettest::kUid), std::string::npos);
}

}  // namespace

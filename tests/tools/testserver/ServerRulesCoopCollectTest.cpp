// The stand-in's collect of a co-op request: it pays what was given and not
// yet taken into the storage that keeps the item, refuses while that storage
// has no room for all of it, and keeps the record of a member who left.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {


class ServerRulesCoopCollect : public StandInRules {
protected:
    ServerRulesCoopCollect() : StandInRules(kNow) {}

    void AskAndReceive(const std::string& item, int count, int given) {
        ASSERT_TRUE(Accepted(Api("url_path=Coop/request_create&coop_id=7&res_name=" + item +
                                 "&res_count=" + std::to_string(count))));
        server_->SetPlayerItem("100003", item, given);
        for (int i = 0; i < given; ++i) {
            ASSERT_TRUE(Accepted(Api("url_path=Coop/request_donate&coop_id=7&to=100001&res_name=" + item, "100003")));
        }
    }
};

TEST_F(ServerRulesCoopCollect, ACollectPaysWhatWaitsAndOnlyWhenItAllFits) {
    AskAndReceive("material_egg", 5, 4);
    ASSERT_FALSE(HasFatalFailure());
    const long long eggs = Held("material_egg");
    struct Case {
        const char* name;
        long long planks;  // in the barn beside the eggs
        bool paid;
    };
    // The world's barn holds a few hundred goods.
    const Case cases[] = {
        {"the barn full of planks", 100000, false},
        {"the planks gone", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->SetPlayerItem(kPlayer, "material_plank", c.planks);
        const Json answer = Api("url_path=Coop/request_collect&coop_id=7");
        EXPECT_EQ(Accepted(answer), c.paid) << answer.dump();
        if (c.paid) {
            EXPECT_EQ(answer["collected"], 4);
            EXPECT_EQ(answer["request"]["collected"], 4);
            EXPECT_EQ(Held("material_egg"), eggs + 4);
        } else {
            EXPECT_EQ(answer.value("error", ""), "storage full");
            EXPECT_EQ(Held("material_egg"), eggs);
        }
    }
    EXPECT_EQ(Api("url_path=Coop/request_collect&coop_id=7").value("error", ""), "nothing to collect");
}

TEST_F(ServerRulesCoopCollect, AMembersRequestStaysInTheRecordAfterHeLeft) {
    const Json info = Api("url_path=Coop/get_info&coop_id=7&nocache=1");
    ASSERT_TRUE(Accepted(info));
    EXPECT_EQ(info["coop"]["requests"]["100014"]["sname"], "agro_wheat");
    for (const Json& member : info["coop"]["members"]) {
        EXPECT_NE(member["uid"], "100014");
    }
}

}  // namespace
}  // namespace testsupport

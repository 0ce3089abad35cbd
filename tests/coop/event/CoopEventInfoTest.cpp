#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace {

engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

// A price text from the event's settings: the first field is not a price;
// a field that is not a number keeps the list there was.
TEST(CoopEventInfo, PerEventPricesAndSteps) {
    struct Case {
        const char* name;
        std::vector<int> before;
        const char* settings;
        std::vector<int> prices;
        int step;
    };
    const std::vector<Case> cases = {
        {"four fields", {}, R"({"new_task_time": 3600, "speedup_new_task": "0,10,20,30"})", {10, 20, 30}, 1200},
        {"one field", {7}, R"({"new_task_time": 3600, "speedup_new_task": "5"})", {}, 3600},
        {"a field not a number", {4, 8}, R"({"new_task_time": 3600, "speedup_new_task": "0,10,x"})", {4, 8}, 1800},
        {"no price text", {4, 8}, R"({"new_task_time": 100})", {4, 8}, 50},
    };
    for (const Case& c : cases) {
        CoopEventBehaviour::Info info;
        info.speedupRemovedTaskPriceList = c.before;
        info.UpdateFromRegatta(Json(c.settings));
        EXPECT_EQ(info.speedupRemovedTaskPriceList, c.prices) << c.name;
        EXPECT_EQ(info.speedupRemovedTaskPriceStep, c.step) << c.name;
    }
}

}  // namespace

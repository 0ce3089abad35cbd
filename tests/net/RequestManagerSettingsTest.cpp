/*
 * Checks that one settings section feeds both the request manager and the maintenance check, and
 * that the manager's reset restores both defaults.
 */
#include <gtest/gtest.h>

#include "src/net/CheckMaintenanceManager.h"
#include "src/net/WWWRequestManager.h"

TEST(RequestManagerSettings, MaintenanceCheckReadsTheSameSectionAndResetsWithTheManager) {
    WWWRequestManager::ResetStaticParams();
    const auto settings = engine::JSONNode::Parse(
        R"({"new_request_manager": {"maintenance_all_response_timeout": 4, "response_max_wait_time": 12}})");
    WWWRequestManager::InitParams(settings);
    EXPECT_FLOAT_EQ(WWWRequestManager::responseMaxWaitTime, 12.f);
    EXPECT_FLOAT_EQ(CheckMaintenanceManager::maxWaitResponseTime, 4.f);

    // Besides being tested, this reset keeps 12 and 4 from leaking into later tests.
    WWWRequestManager::ResetStaticParams();
    EXPECT_FLOAT_EQ(WWWRequestManager::responseMaxWaitTime, 30.f);
    EXPECT_FLOAT_EQ(CheckMaintenanceManager::maxWaitResponseTime, 10.f);
}

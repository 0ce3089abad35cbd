#include <gtest/gtest.h>

#include "src/net/local/LocalServer.h"

TEST(LocalServer, InitIsIdempotentAndTheCopyKeepsAnswerSections) {
    LocalServer::ResetStaticParams();
    LocalServer::init();
    auto first = LocalServer::player;
    LocalServer::init();
    EXPECT_EQ(LocalServer::player, first);

    LocalServer::player->dataUpdate(engine::JSONNode(nullptr));
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"items":{"a":1},"map":[1]})"));
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"items":{"a":2}})"));
    EXPECT_EQ(LocalServer::player->updateCount(), 2);
    EXPECT_EQ(LocalServer::player->Section("items")["a"].AsInt(), 2);
    EXPECT_EQ(LocalServer::player->Section("map").Count(), 1u);
    LocalServer::ResetStaticParams();
    EXPECT_FALSE(LocalServer::inited());
}

// The adventure save's check value, verified by the stand-in server.

#include "tests/net/api/FacadeFixture.h"

namespace {

// Gives the client cached metadata to build its key from, and successful answers for both save
// commands. Each test sets the server's key itself, to match or not.
class AdventureSaveCheck : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // After JSON unescaping the two values are 4f"a1 and c\9, so each holds one character that
        // the key must drop.
        Adventures::AdventureMainManager::cachedMetaData =
            Json(R"({"_tkn":"4f\"a1","_bzn":"c\\9","settings":{}})");
        server.SetAnswer("Adventures/save", R"({"status":true})");
        server.SetAnswer("AdventuresCompetitions/save", R"({"status":true})");
    }

    std::size_t ExecutedSaves() const {
        std::size_t count = 0;
        for (const auto& request : server.Executed()) {
            // Matching on "/save" counts plain and competition saves alike.
            count += request.command.find("/save") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AdventureSaveCheck, KeyFromTheMetaDropsQuotesAndBackslashes) {
    // The cleaned _tkn comes first and the cleaned _bzn follows directly: 4fa1 and c9.
    EXPECT_EQ(WWWManager::AdventureSaveKey(), "4fa1c9");
    Adventures::AdventureMainManager::cachedMetaData = engine::JSONNode();
    // Without metadata the key is empty and no error is raised.
    EXPECT_EQ(WWWManager::AdventureSaveKey(), "");
}

TEST_F(AdventureSaveCheck, ServerAcceptsSavesCheckedWithItsKey) {
    server.SetAdventureSaveKey(std::string("4fa1c9"));
    WWWManager& m = WWWManager::Singleton();
    const engine::JSONNode save = Json(R"({"id":3,"completed_ts":0,"objects":{"a":"ü"}})");
    m.SendAdventureSave64(save, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0);
    // The first save leaves every optional part out; this one fills them all, including negative
    // amounts.
    m.SendAdventureSave64(save, Json(R"({"material_nail":2})"), Json(R"({"coins":-5,"competition_token":4})"),
                          Json(R"({"c1":1})"), Json(R"({"ruby":1})"), std::string("ev1"), -3, 1'700'000'000);
    ASSERT_TRUE(Pump([&] { return ExecutedSaves() == 2 && NothingInFlight(); }));
    for (const auto& request : ReceivedFor("Adventures/save")) {
        const auto ht = request.Param("ht");
        ASSERT_TRUE(ht.has_value());
        // The accepted range is 100000 to 999998, so ht has six digits.
        EXPECT_GE(std::stoi(*ht), 100000);
        EXPECT_LT(std::stoi(*ht), 999999);
    }
}

TEST_F(AdventureSaveCheck, ServerRefusesASaveCheckedWithAnotherKey) {
    server.SetAdventureSaveKey(std::string("other-key"));
    WWWManager::Singleton().SendAdventureSave64(Json(R"({"id":3})"), std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt, 0, 0);
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Adventures/save").empty(); }));
    // Arrival alone does not show a refusal, so a few frames pass before checking that nothing was
    // executed.
    harness.Step(3);
    EXPECT_EQ(ExecutedSaves(), 0u);
}

}  // namespace

// The router of the local answer server: signed URLs to their handler and
// parameters, the common sections of every local answer in their order, and
// the change operations the handlers use.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/AnimalController.h"
#include "src/net/local/BuildingController.h"
#include "src/net/local/InventoryController.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/LocalServerController.h"
#include "src/net/local/OrderdeskController.h"
#include "src/net/local/ShopController.h"
#include "src/net/local/TreeController.h"

namespace {

class LocalServerRouter : public ::testing::Test {
protected:
    // The reset runs before and after each test, but init does not: each test calls it itself,
    // because what the profile holds at that moment goes into the copy.
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }

    // A URL signed as the request manager signs it.
    static std::string Signed(const WWWManager::Values& values) {
        // Values is a flat list of alternating names and values. The time is fixed, so the URL
        // does not depend on the clock.
        return WWWRequestManager::WrapAndGetUrl("http://127.0.0.1/over_http.php", 1700000000.0, values);
    }
};

// One URL and what Route must make of it. A null handler means that no handler exists for the
// command, and an empty params list checks the handler alone.
struct RouteCase {
    std::string name;
    std::string url;
    LocalServer::Handler handler;
    // Parameters the handler must be given (name, value); none: must be absent.
    std::vector<std::pair<std::string, std::optional<std::string>>> params;
};

TEST_F(LocalServerRouter, SignedUrlsReachTheirHandlerWithTheirParameters) {
    const std::string base = "http://host/over_http.php?uid=7&";
    // The id is the third part of an Animals path: "Animals/collect/s3/x" gives "s3" and the rest
    // is ignored. Without a third part the id is present but empty, while other controllers get no
    // id at all, which is why "Crafting/collect/5" expects nullopt. A repeated parameter keeps its
    // first value, and "x=a=b" is cut at the second equals sign.
    const RouteCase cases[] = {
        {"AnimalWithId", base + "url_path=Animals/feed/s17&hash=h", &AnimalController::feed, {{"id", "s17"}}},
        {"AnimalWithoutId", base + "url_path=Animals/feed", &AnimalController::feed, {{"id", ""}}},
        {"AnimalCollect", base + "url_path=Animals/collect/s3/x", &AnimalController::collect, {{"id", "s3"}}},
        {"AnimalExchange", base + "url_path=Animals/exchange/s9", &AnimalController::exchange, {{"id", "s9"}}},
        {"OnlyAnimalsGetAnId", base + "url_path=Crafting/collect/5", &BuildingController::collect, {{"id", std::nullopt}}},
        {"SnameTwiceKeepsTheFirst", base + "url_path=Shop/buy_product&sname=a&sname=b", &ShopController::buy_product,
         {{"sname", "a"}}},
        {"ValueWithEqualsKeepsItsHead", base + "x=a=b&url_path=Crafting/buy_and_start", &BuildingController::addToQueue,
         {{"x", "a"}, {"uid", "7"}}},
        {"FirstUrlPathWins", base + "url_path=Treebatch/work&url_path=Shop/buy_plots", &TreeController::collect, {}},
        {"Storage", base + "url_path=Sklad/get_sklad", &InventoryController::get, {}},
        {"OrderdeskSpeedup", base + "url_path=Orderdesk/speedup", &OrderdeskController::speedup, {}},
        {"UnknownAction", base + "url_path=Orderdesk/list", nullptr, {}},
        {"UnknownController", base + "url_path=Boat/send", nullptr, {}},
        {"ControllerCaseMatters", base + "url_path=sklad/get_sklad", nullptr, {}},
        {"NoCommand", base + "a=1", nullptr, {}},
        {"NoQuery", "http://host/over_http.php", nullptr, {}},
    };
    for (const RouteCase& c : cases) {
        // Route only resolves the URL, which is why this test can do without init.
        const LocalServer::Routed routed = LocalServer::Route(c.url);
        EXPECT_EQ(routed.handler, c.handler) << c.name;
        for (const auto& [key, value] : c.params) {
            const auto found = routed.params.find(key);
            if (value) {
                // Must end the test on failure, since the next line dereferences the iterator.
                ASSERT_NE(found, routed.params.end()) << c.name << ": " << key;
                EXPECT_EQ(found->second, *value) << c.name << ": " << key;
            } else {
                EXPECT_EQ(found, routed.params.end()) << c.name << ": " << key;
            }
        }
    }
}

TEST_F(LocalServerRouter, AnswersCarryTheCommonSectionsAfterTheHandlersKeysInOrder) {
    // Set before the routing, because the answer's stamp is counted from it: 1700000000.0 becomes
    // 1700000000.1.
    ProfileManager::m_Ts = 1700000000.0;
    LocalServer::init();
    LocalServer::inventory->updateData(engine::JSONNode::Parse(R"({"material_b":2,"material_a":5})"), 1000);
    LocalServer::inventory->UpdateAddedTimes(engine::JSONNode::Parse(R"({"material_a":1699999000})"));

    const auto storage = LocalServer::Router(Signed({"uid", "7", "url_path", "Sklad/get_sklad"}));
    ASSERT_TRUE(storage);
    // The handler's three keys come first and the common sections follow. The order is compared as
    // well, not just the presence.
    EXPECT_EQ(storage->Keys(),
              (std::vector<std::string>{"status", "items", "ts_list", "profile", "current_ts", "Events"}));
    // Storage order is the order received: material_b stays ahead of material_a.
    EXPECT_EQ((*storage)["items"].Keys(), (std::vector<std::string>{"material_b", "material_a"}));
    EXPECT_EQ((*storage)["items"]["material_a"].AsInt(), 5);
    EXPECT_EQ((*storage)["ts_list"]["material_a"].AsInt(), 1699999000);
    EXPECT_DOUBLE_EQ((*storage)["current_ts"].AsDouble(), 1700000000.1);
    EXPECT_TRUE((*storage)["Events"].IsArray());

    // One has an unknown controller, the other a known controller with an unknown action. Both
    // still get an answer, made of the common sections alone, so callers need not expect an empty
    // result here.
    for (const std::string command : {"Boat/send", "Orderdesk/list"}) {
        const auto unknown = LocalServer::Router(Signed({"uid", "7", "url_path", command}));
        ASSERT_TRUE(unknown) << command;
        EXPECT_EQ(unknown->Keys(), (std::vector<std::string>{"profile", "current_ts", "Events"})) << command;
        EXPECT_EQ((*unknown)["profile"]["uid"].Value(), LocalServer::player->uid);
    }
}

TEST_F(LocalServerRouter, ChangesMadeOutsideARoutingBelongToNoAnswer) {
    LocalServer::init();
    LocalServer::inventory->change("material_nail", 3);
    // The change raises an event at once, even with no routing under way. This check makes the
    // empty list further down mean something.
    ASSERT_EQ(LocalQuests::events.size(), 1u);
    const auto answer = LocalServer::Router(Signed({"uid", "7", "url_path", "Sklad/get_sklad"}));
    ASSERT_TRUE(answer);
    // The routing clears the recorded events and changed items before its handler runs, so both
    // are empty afterwards for a handler that only reads.
    EXPECT_TRUE(LocalQuests::events.empty());
    EXPECT_TRUE(LocalServer::inventory->changed_items.empty());
    // Only the record of the change is dropped; the three nails themselves stay in the storage.
    EXPECT_EQ((*answer)["items"]["material_nail"].AsInt(), 3);
    // The first routing creates the parts only it needs.
    EXPECT_TRUE(LocalServer::questEngine);
    ASSERT_TRUE(LocalServer::locations_unlock_conf);
    EXPECT_EQ(LocalServer::locations_unlock_conf->at("mine_cost"), 1000);
}

// A local answer stamps itself a tenth of a second after the last applied
// one and is applied; the real answer that follows is compared with the
// newest real one, so an older stamp than the local one still applies.
TEST_F(LocalServerRouter, LocalStampNeverMakesALaterRealAnswerSkipItsProfile) {
    WWWManager& www = WWWManager::Singleton();
    // Builds a small answer and applies it as real or local. The flag is how UpdateData learns the
    // origin, so it is set just before the call and put back right after; left on, it would make
    // later real answers count as local.
    const auto apply = [&www](double ts, int exp, bool fromLocal) {
        engine::JSONNode answer = engine::JSONNode::Object();
        answer.Add("current_ts", ts);
        answer.Add("profile", engine::JSONNode::Parse("{\"exp\":" + std::to_string(exp) + "}"));
        www.isCallbackFromLocal = fromLocal;
        ProfileManager::UpdateData(answer);
        www.isCallbackFromLocal = false;
    };
    // The baseline: the last real stamp is now 100.0.
    apply(100.0, 10, false);
    ASSERT_EQ(ProfileManager::xp(), 10);

    const auto local = LocalServer::Router(Signed({"uid", "7", "url_path", "Boat/send"}));
    ASSERT_TRUE(local);
    EXPECT_DOUBLE_EQ((*local)["current_ts"].AsDouble(), 100.1);
    // Applying the local answer moves the stamp that the next local one starts from, but not the
    // one real answers are compared with, which remains 100.0.
    apply((*local)["current_ts"].AsDouble(), 20, true);
    EXPECT_EQ(ProfileManager::xp(), 20);
    // The next local answer is another tenth later.
    EXPECT_DOUBLE_EQ((*LocalServer::Router(Signed({"url_path", "Boat/send"})))["current_ts"].AsDouble(), 100.2);

    struct Step {
        double ts;
        bool fromLocal;
        int expAfter;
    };
    // The answers carry 21, 22, 23, 24 and 25 in turn. The first applies, as 100.05 is above
    // 100.0; the next three are skipped and leave 21; the last applies its own 25.
    const Step steps[] = {
        {100.05, false, 21},  // real, older than the local stamp, newer than the last real one
        {100.05, false, 21},  // the same real stamp again: skipped
        {100.04, true, 21},   // a local answer older than the last applied one: skipped
        {99.0, false, 21},    // an older real answer: skipped
        {101.0, false, 25},
    };
    int exp = 21;
    for (const Step& step : steps) {
        // The value rises even when an answer is skipped, so the experience read afterwards tells
        // which answer was the last to apply.
        apply(step.ts, exp++, step.fromLocal);
        EXPECT_EQ(ProfileManager::xp(), step.expAfter) << step.ts;
    }
}

TEST_F(LocalServerRouter, ExperienceKeepsTheExcessAndRisesOneLevelAtMost) {
    struct Case {
        int exp, expMax, expMaxNext, xp;
        int level, expAfter, expMaxAfter;
    };
    // The sum is compared with the cap, and reaching it is enough: 70 + 30 = 100 gives level 6
    // with 0 left. At 90 + 400 the cap is taken off once, leaving 390 although the new cap is 150.
    // A cap of zero or below switches the level-up off, so the experience just adds up.
    const Case cases[] = {
        {90, 100, 150, 30, 6, 20, 150},   // over the cap: the excess counts on
        {50, 100, 150, 30, 5, 80, 100},   // below
        {70, 100, 150, 30, 6, 0, 150},    // exactly the cap
        {90, 100, 150, 400, 6, 390, 150}, // one level per call
        {10, 0, 150, 30, 5, 40, 0},       // no cap known: no level-up
        {10, -5, 150, 30, 5, 40, -5},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, because a level-up changes both the level and the cap. The
        // fields are set after init, which would otherwise fill them from the profile.
        LocalServer::ResetStaticParams();
        LocalServer::init();
        LocalServer::player->level = 5;
        LocalServer::player->exp = c.exp;
        LocalServer::player->exp_max = c.expMax;
        LocalServer::player->exp_max_next = c.expMaxNext;
        EXPECT_EQ(LocalServer::changePlayerXP(c.xp), c.expAfter) << c.exp << "+" << c.xp;
        EXPECT_EQ(LocalServer::getPlayerLevel(), c.level) << c.exp << "+" << c.xp;
        // On a level-up the next cap becomes the current one; otherwise the cap stays as it was.
        EXPECT_EQ(LocalServer::player->exp_max, c.expMaxAfter) << c.exp << "+" << c.xp;
    }
}

TEST_F(LocalServerRouter, ResourcesGoToTheWalletOrTheStorageByName) {
    // Set before init, which copies the balances from the profile.
    ProfileManager::SetCoins(100);
    ProfileManager::SetRubies(7);
    LocalServer::init();
    // A cap well above the 12 gained below, so that the result is the plain sum and not the excess
    // after a level-up.
    LocalServer::player->exp_max = 1000;
    LocalServer::inventory->change("material_iron", 5);
    // The return value is the new total and not the change: 100 - 30 = 70.
    EXPECT_EQ(LocalServer::changeResources("coins", -30), 70);
    EXPECT_EQ(LocalServer::changeResources("ruby", 3), 10);
    EXPECT_EQ(LocalServer::changeResources("exp", 12), 12);
    EXPECT_EQ(LocalServer::changeResources("pet_token", 4), 4);
    EXPECT_EQ(LocalServer::changeResources("material_iron", -2), 3);
    // An empty name changes nothing and returns 0.
    EXPECT_EQ(LocalServer::changeResources("", 2), 0);
    // The wallet names must not turn up in the storage as well, or they would be counted twice.
    EXPECT_FALSE(LocalServer::inventory->items.Contains("exp"));
    EXPECT_FALSE(LocalServer::inventory->items.Contains("coins"));
    // The change operations work on the copy alone.
    EXPECT_EQ(ProfileManager::coins(), 100);

    // Abilities add up under their name: 2 + 3 = 5. A name not seen before starts from nothing.
    LocalServer::changePlayerAbilities("decrease_crop_time", 2);
    LocalServer::changePlayerAbilities("decrease_crop_time", 3);
    LocalServer::changePlayerAbilities("faster_bees", 1);
    EXPECT_EQ(LocalServer::player->abilities["decrease_crop_time"].AsInt(), 5);
    EXPECT_EQ(LocalServer::player->abilities["faster_bees"].AsInt(), 1);
}

TEST_F(LocalServerRouter, ResetDropsTheCopyAndTheNextOneStartsFromTheProfile) {
    LocalServer::init();
    // Both values differ from their defaults, so the checks after the reset can tell a restored 3
    // and 20 from values never touched.
    LocalServer::orderDeskSpeedUpCost = 9;
    LocalServer::updateReward = 1;
    // Routed once so that the quest engine and the unlock costs exist; without it their checks
    // below would hold even if the reset left them alone.
    static_cast<void>(LocalServer::Router(Signed({"url_path", "Boat/send"})));
    LocalServer::ResetStaticParams();
    EXPECT_FALSE(LocalServer::player || LocalServer::map || LocalServer::inventory || LocalServer::recipes ||
                 LocalServer::orders || LocalServer::shop || LocalServer::questEngine);
    EXPECT_FALSE(LocalServer::locations_unlock_conf);
    EXPECT_EQ(LocalServer::orderDeskSpeedUpCost, 3);
    EXPECT_EQ(LocalServer::updateReward, 20);

    // The profile is changed after the reset, so these values can only come from the new init and
    // not from the dropped copy.
    ProfileManager::SetCoins(321);
    ProfileManager::SetRubies(12);
    ProfileManager::SetLevel(8);
    WWWRequestManager::SetMyUID("4242");
    LocalServer::init();
    EXPECT_EQ(LocalServer::getPlayerCoins(), 321);
    EXPECT_EQ(LocalServer::getPlayerRubies(), 12);
    EXPECT_EQ(LocalServer::getPlayerLevel(), 8);
    EXPECT_EQ(LocalServer::player->uid, "4242");
    // The engine is not part of init; the first routing makes it.
    EXPECT_FALSE(LocalServer::questEngine);
}

TEST(LocalServerController, RequireFieldsNeedsEveryName) {
    const LocalServerController::Params params{{"uid", "1"}, {"sname", ""}};
    // With no names required the check passes. A field counts as present even when its value is
    // empty, as "sname" is here, so a handler that needs a non-empty value must test for that
    // itself.
    EXPECT_TRUE(LocalServerController::requireFields({}, params));
    EXPECT_TRUE(LocalServerController::requireFields({"uid", "sname"}, params));
    EXPECT_FALSE(LocalServerController::requireFields({"uid", "id"}, params));
}

}  // namespace

// A storage reload the local road cannot answer (an inventory request is
// still busy, so its read gets none) ends the reload: its caller hears back,
// the reload mark clears, and the next reload is sent instead of waiting on
// one that will never answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/farm/storage/StoragesManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

using Values = WWWManager::Values;

class StorageReloadOnTheRoad : public FacadeFixture {};

TEST_F(StorageReloadOnTheRoad, AReloadAnsweredWithNoneClearsItsMarkAndTheNextOneGoes) {
    LocalServer::UpdateDataFromSync(engine::JSONNode::Parse(R"({"sklad":{"material_a":4},"start_ms":1000})"));
    WWWRequestManager::isFixResortInventoryResponse = true;
    WWWRequestManager::inventoryTagResponseList = std::vector<std::string>{"Material/buy"};
    server.SetAnswer("Material/buy", R"({"status":true})");
    server.SetAnswer("Sklad/get_sklad", R"({"status":true,"items":{"material_a":6}})");
    server.Script("Material/buy", {.delayMs = 300});
    WWWManager::Singleton().Coroutine(nullptr, Values{"uid", kUid, "url_path", "Material/buy"});

    int heard = 0;
    StoragesManager::UpdateData([&heard] { ++heard; }, false);
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    ASSERT_TRUE(Pump([] { return !StoragesManager::m_IsDataUpdating; }));
    ASSERT_TRUE(Pump([&] { return heard == 1; }));
    // It heard none: nothing reached the storages.
    EXPECT_EQ(StoragesManager::ItemCount("material_a"), 0);

    // Not swallowed as a caller of the reload that ended: it asks again.
    int again = 0;
    StoragesManager::UpdateData([&again] { ++again; }, true);
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    ASSERT_TRUE(Pump([&] { return again == 1 && !StoragesManager::m_IsDataUpdating; }));
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(Pump([] {
        return WWWRequestManager::Singleton().listActiveRequests.empty() &&
               !WWWRepeatRequestManager::Singleton().HasRepeatRequests() && !WWWManager::isWaitInventory;
    }));
    EXPECT_EQ(StoragesManager::ItemCount("material_a"), 6);
}

}  // namespace

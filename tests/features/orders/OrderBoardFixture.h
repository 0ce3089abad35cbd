#pragma once

// The farm opened against the stand-in on 127.0.0.1 with the order board and
// its truck standing on it; helpers to answer the board's list and to tap.
#include <string>
#include <vector>

#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace testsupport {

inline constexpr const char* kBoardUid = "100001";

// The papers the board hangs: an order's, the one marked for completion, and
// the torn-off one of an order that cools down or was delivered.
namespace board_paper {
inline constexpr const char* kPlain = "outmap_orders_board_paper";
inline constexpr const char* kMarked = "outmap_orders_board_paper_marked";
inline constexpr const char* kTorn = "outmap_orders_board_paper_torn";
}  // namespace board_paper

// One "list" entry: {"hero", "ts", "complete", "bonus", "list"}.
inline std::string BoardOrder(int hero, const std::string& ts, bool complete, int coins, int exp,
                              const std::string& goods = R"([{"sname": "material_wheat", "amount": 99}])") {
    return R"({"hero": )" + std::to_string(hero) + R"(, "ts": )" + ts + R"(, "complete": )" +
           (complete ? "true" : "false") + R"(, "bonus": {"coins": )" + std::to_string(coins) + R"(, "exp": )" +
           std::to_string(exp) + R"(}, "list": )" + goods + "}";
}

// An "Orderdesk/list" answer of the keyed entries, with more top-level members.
inline std::string BoardList(const std::vector<std::pair<std::string, std::string>>& entries,
                             const std::string& more = "") {
    std::string list;
    for (const auto& [key, value] : entries) {
        list += (list.empty() ? "\"" : ", \"") + key + "\": " + value;
    }
    return R"({"status": true, "start_ms": "${NOW_MS}", "list": {)" + list + "}" + (more.empty() ? "" : ", " + more) +
           "}";
}

class OrderBoardFixture : public OpenFarmFixture {
protected:
    explicit OrderBoardFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    OrderBoardBehaviour* Board() const { return OrderBoardBehaviour::Current(); }
    TruckBehaviour* Truck() const { return TruckBehaviour::Current(); }

    // Loads the board with that answer and waits until it is applied.
    bool Load(const std::string& body) {
        server.SetAnswer("Orderdesk/list", body);
        OrderBoardBehaviour::LoadData(0);
        return StepUntil([] { return OrderBoardBehaviour::dataSet(); });
    }

    // A tap on the board or the truck as the map's tap router hands it on.
    void Tap(BaseMapObjectBehaviour& base) {
        testsupport::TapOutmapObject(base);
    }

    long long StandInCount(const std::string& name) const { return server.PlayerHoldings(kBoardUid).Count(name); }
};

}  // namespace testsupport

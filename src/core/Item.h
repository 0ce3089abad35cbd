#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/Masked.h"
#include "src/core/NameIdInterfaces.h"

// A stack of one game thing: its client name id and a count. Prices, rewards,
// drops, recipe inputs and wallet changes all travel as lists of these. The
// count is one of the counters guarded against memory editors, so it is held
// masked and reached only through amount()/SetAmount().
class MainManager::Item : public MainManager::INameId {
public:
    static constexpr std::string_view DEFAULT_N = "name";
    static constexpr std::string_view DEFAULT_C = "count";
    static constexpr std::string_view DEFAULT_V = "value";
    static constexpr std::string_view DEFAULT_SNAME = "sname";

    // Orders two items; true when `a` goes before `b` (a strict weak order).
    using SortAction = std::function<bool(const Item&, const Item&)>;

    Item() = default;
    // "tokens" is the server's old spelling of the pet token.
    Item(std::string_view name_id, int count);
    // Reads the name under key `n` (converted to its client form) and the
    // count under `c` (0 when missing).
    Item(const engine::JSONNode& jsonNode, std::string_view n = DEFAULT_N, std::string_view c = DEFAULT_C);
    virtual ~Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;

    std::string GetNameId() const override { return name_id; }
    virtual int amount() const { return count_.Get(); }
    virtual void SetAmount(int value) { count_.Set(value); }
    virtual int itemCount() const { return amount(); }
    virtual void SetItemCount(int value) { SetAmount(value); }

    std::string name_id;
    std::string source;

    // --- list readers -----------------------------------------------------
    // An array of item objects, or an object whose member values are item
    // objects. Entries without a name under `n`, and "-", are dropped.
    static std::vector<Item> ParserArray(const engine::JSONNode& jsonNode, std::string_view n = DEFAULT_N,
                                         std::string_view c = DEFAULT_C, const SortAction& sortAction = {});
    // One item object; empty when it has no usable name.
    static std::vector<Item> ParserToArray(const engine::JSONNode& jsonNode, std::string_view n = DEFAULT_N,
                                           std::string_view c = DEFAULT_C);
    // An object of id-to-count members, {"coins": 10}. Zero counts, empty keys
    // and "-" are skipped.
    static std::vector<Item> ParserFieldValue(const engine::JSONNode& jsonNode);
    // The same shape where "exp" means experience; only zero counts are
    // skipped; sorted when `sortAction` is given.
    static std::vector<Item> ParserFieldValue(const engine::JSONNode& jsonNode, const SortAction& sortAction);

    // --- list operations --------------------------------------------------
    // Sums equal ids; one new item per id in order of first appearance.
    static void GroupByNameId(std::vector<Item>& items);
    static std::vector<Item> ToArray(const std::vector<std::string>& name_ids, int count);
    static std::pair<std::vector<std::string>, std::vector<int>> Split(const std::vector<Item>& items);

    // Through the request facade, which owns the id conversion tables.
    static std::string ToClientNameId(std::string_view server_name_id);
    static std::string ToServerNameId(std::string_view client_name_id);

    friend bool operator==(const Item& a, const Item& b) {
        return a.name_id == b.name_id && a.amount() == b.amount() && a.source == b.source;
    }

    // Fixed-shape form {"name_id": ..., "count": ...}, used where records
    // carry items by those keys.
    friend void EngineRecordRead(const engine::JSONNode& node, Item& item);
    friend engine::JSONNode EngineRecordWrite(const Item& item);

private:
    Masked<int> count_;
};

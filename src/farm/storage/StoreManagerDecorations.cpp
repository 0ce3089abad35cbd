// The shop's decorations and gift chests, read from the catalogue's rows.
#include <algorithm>

#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/storage/StoreManager.h"

void StoreManager::SetDecorationsInfo(const engine::JSONNode& shopProducts) {
    // First the names of limited life: the client names them by a category of their own.
    auto& limited = DecorationLifeTimeBehaviour::nameIdList;
    for (const auto& [unused, row] : shopProducts.Children()) {
        const std::string sname = row["sname"].Value();
        if (row["type"].Value() == "decorations" && row.HasKey("decoration_lifetime") && !sname.empty() &&
            std::find(limited.begin(), limited.end(), sname) == limited.end()) {
            limited.push_back(sname);
        }
    }
    // A new catalogue replaces the old one whole.
    decorations_info.clear();
    chestgifts_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        const std::string type = row["type"].Value();
        if (type == "decorations") {
            DecorationBehaviour::Info info = DecorationBehaviour::Info::FromJson(row);
            if (!info.name_id.empty()) {
                AddRecord(decorations_info, std::move(info));
            }
        } else if (type == "chestgift") {
            ChestGiftBehaviour::Info info = ChestGiftBehaviour::Info::FromJson(row);
            if (!info.name_id.empty()) {
                AddRecord(chestgifts_info, std::move(info));
            }
        }
    }
}

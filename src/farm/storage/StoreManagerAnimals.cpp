// The shop's animals and rare animals, read from the catalogue's rows.
#include "src/farm/storage/StoreManager.h"

void StoreManager::SetAnimalsInfo(const engine::JSONNode& shopProducts) {
    // The product indexes are rebuilt with the records they list.
    AnimalBehaviour::ResetStaticParams();
    RareAnimalBehaviour::ResetStaticParams();
    animals_info.clear();
    rareAnimals_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        const std::string type = row["type"].Value();
        if (type == "animals") {
            AnimalBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                AddRecord(animals_info, std::move(info));
            }
        } else if (type == "rareanimals") {
            RareAnimalBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                AddRecord(rareAnimals_info, std::move(info));
            }
        }
    }
}

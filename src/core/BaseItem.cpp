#include "src/core/BaseItem.h"

#include "src/core/Item.h"

MainManager::BaseItem::State MainManager::BaseItem::state;

void MainManager::BaseItem::AddNewBaseItem(const Item& item) {
    if (item.name_id.empty() || itemDictionary.find(item.name_id) != itemDictionary.end()) {
        return;
    }
    BaseItem record;
    record.name_id = item.name_id;
    record.server_name_id = Item::ToServerNameId(item.name_id);
    itemDictionary.emplace(item.name_id, std::move(record));
}

MainManager::BaseItem& MainManager::BaseItem::GetBaseItem(std::string_view name_id) {
    const std::string client = Item::ToClientNameId(name_id);
    auto it = itemDictionary.find(client);
    if (it == itemDictionary.end()) {
        BaseItem record;
        record.name_id = client;
        record.server_name_id = Item::ToServerNameId(client);
        it = itemDictionary.emplace(client, std::move(record)).first;
    }
    return it->second;
}

bool MainManager::BaseItem::Contains(std::string_view client_name_id) {
    return itemDictionary.find(client_name_id) != itemDictionary.end();
}

void MainManager::BaseItem::ResetStaticParams() { state = State{}; }

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"

// The barn's window lays its goods out five a row, two rows in its view.
namespace barnrows {

constexpr int kColumns = 5;

// Fills the barn with more kinds of goods than two rows hold: the
// catalogue's barn goods the player lacks, one of each, until a third row
// begins.
inline void FillPastTwoRows() {
    const std::shared_ptr<StorageEntity>& barn = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    ASSERT_TRUE(barn);
    for (const auto& [name_id, info] : MainManager::materials_info) {
        if (barn->sortedNameIds().size() >= 2 * kColumns + 3) {
            break;
        }
        if (StoragesManager::GetSiloBarnNumber(name_id) == StoragesManager::BARN_STORAGE_NUMBER &&
            ProfileManager::ItemCount(name_id) == 0) {
            ProfileManager::AddItem(name_id, 1);
        }
    }
    ASSERT_GT(barn->sortedNameIds().size(), static_cast<std::size_t>(2 * kColumns));
}

// The shown row of the list's item `index`, in the view or in the pool's
// spare lines beside it.
inline StorageElementUIBehaviour* ShownRow(const ScrollRectUIBehaviour& list, int index) {
    for (int i = 0; i < list.poolSize(); ++i) {
        auto* row = dynamic_cast<StorageElementUIBehaviour*>(list.GetElement(i));
        if (row != nullptr && row->realNumber() == index && row->gameObject().activeSelf()) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace barnrows

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class StorageEntity;

// The message dialog (window system). Given a storage, it shows the
// storage-full dialog with that storage's upgrade button; the dialog comes with
// the window system, today the storages it was asked about are recorded.
class MessageDialogUIBehaviour : public engine::Component {
public:
    void SetStorageEntity(std::shared_ptr<StorageEntity> storage) { storageEntities.push_back(std::move(storage)); }

    std::vector<std::shared_ptr<StorageEntity>> storageEntities;
};

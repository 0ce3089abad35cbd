#include "src/outmap/storybook/StorybookUnlockinfo.h"

#include "src/core/NotInClient.h"

bool StorybookUnlockinfo::Set(const std::string& /*obj_id*/, const std::function<void()>& callback) {
    NotInClient::Reached("StorybookUnlockinfo::Set");
    if (callback) {
        callback();
    }
    return false;
}

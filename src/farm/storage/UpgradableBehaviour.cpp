/*
 * Prices and carries out level-ups, the current level being the index of the next price: with
 * three prices, level 0 reads info[0] and level 3 gives nullopt. MakeUpgrade raises the level
 * before running the action, which therefore sees the new one.
 */
#include "src/farm/storage/UpgradableBehaviour.h"

#include "src/services/AudioManager.h"

std::optional<std::vector<MainManager::Item>> UpgradableBehaviour::upgradeItems() const {
    const int level = lvl();
    if (level < 0 || level >= static_cast<int>(info.size())) {
        return std::nullopt;
    }
    return info[static_cast<std::size_t>(level)].items;
}

void UpgradableBehaviour::MakeUpgrade(const std::function<void()>& action) {
    lvl(lvl() + 1);
    if (action) {
        action();
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("storage_upgrade");
    }
}

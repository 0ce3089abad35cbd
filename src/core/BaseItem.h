#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "src/core/MainManager.h"

// The display registry of item ids: one record per client name id with its
// server form and its icon, downloaded once from the asset host when an image
// first asks for it; images that ask meanwhile wait for that one download.
class MainManager::BaseItem {
public:
    using TexturePtr = std::shared_ptr<const engine::Texture>;

    std::string name_id;
    std::string server_name_id;
    // The downloaded icon; none until its download has succeeded.
    TexturePtr icon;
    // Images shown the placeholder until the icon arrives.
    std::vector<engine::Ref<engine::RawImage>> waitingList;
    bool isLoading = false;

    // Registers a record for a non-empty id not yet known.
    static void AddNewBaseItem(const Item& item);
    // The record of an id (converted to its client form), made when missing.
    static BaseItem& GetBaseItem(std::string_view name_id);
    static bool Contains(std::string_view client_name_id);
    static void ResetStaticParams();

    // Puts the icon on `avatar`: at once when it is loaded (the callback runs
    // then), otherwise the placeholder until the one download of the icon
    // ends; only the call that started the download has its callback run.
    void SetBaseItem(engine::RawImage* avatar, std::function<void()> callback = {});
    // The image no longer waits for the icon.
    void UnsetBaseItem(engine::RawImage* avatar);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, BaseItem, std::less<>> itemDictionary;
    };
    static State state;
    static inline std::map<std::string, BaseItem, std::less<>>& itemDictionary = state.itemDictionary;
};

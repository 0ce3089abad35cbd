/*
 * Keeps item records by client name id and fetches their icons on demand. The server form of the
 * id names the icon file. While a download runs, the record's isLoading flag holds back a second
 * one and its waiting list gathers the images; the answer finds the record again by id and serves
 * them together.
 */
#include "src/core/BaseItem.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "src/core/Item.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerSprites.h"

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

// The reference stays valid while other records are added, as std::map does not move its elements,
// but not past ResetStaticParams.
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

// Assigns into the existing object, so the itemDictionary reference stays bound to the same map.
void MainManager::BaseItem::ResetStaticParams() { state = State{}; }

namespace {

// The downloaded file as a picture; none when it does not decode as one.
MainManager::BaseItem::TexturePtr IconFromBytes(const std::string& name, std::span<const std::byte> body) {
    std::vector<std::uint8_t> bytes(body.size());
    std::transform(body.begin(), body.end(), bytes.begin(), [](std::byte b) { return static_cast<std::uint8_t>(b); });
    // The first decoded asset that is a texture wins.
    for (const auto& asset : engine::AssetDecoder::Decode(engine::AssetKind::Picture, name, bytes, nullptr)) {
        if (auto texture = engine::AssetCast<engine::Texture>(asset)) {
            return texture;
        }
    }
    return nullptr;
}

}  // namespace

void MainManager::BaseItem::SetBaseItem(engine::RawImage* avatar, std::function<void()> callback) {
    if (icon) {
        if (avatar != nullptr) {
            avatar->SetTexture(icon);
        }
        if (callback) {
            callback();
        }
        return;
    }
    if (avatar != nullptr) {
        // An image that asks twice is listed once.
        if (std::find(waitingList.begin(), waitingList.end(), avatar) == waitingList.end()) {
            waitingList.emplace_back(avatar);
        }
        if (auto placeholder = MainManager::LoadSpriteIcon("default_user_icon", true); placeholder) {
            avatar->SetTexture(placeholder->texture);
        }
    }
    if (isLoading) {
        return;
    }
    // Set before the request goes out, because the answer is dropped when it finds the flag down.
    isLoading = true;
    const std::string key = server_name_id + ".png";
    // The registry may be emptied by a cold start before the answer comes;
    // the answer then finds no record and is dropped.
    WWWManager::Singleton().LoadIcon(key, [id = name_id, key, callback = std::move(callback)](
                                              std::shared_ptr<engine::HttpRequest> request) {
        auto it = itemDictionary.find(id);
        if (it == itemDictionary.end() || !it->second.isLoading) {
            return;
        }
        BaseItem& record = it->second;
        // Lowered on failure too, otherwise the icon could never be asked for again.
        record.isLoading = false;
        if (request && request->Succeeded()) {
            record.icon = IconFromBytes(key, request->Bytes());
        }
        if (record.icon) {
            for (const auto& image : record.waitingList) {
                if (image) {
                    image->SetTexture(record.icon);
                }
            }
        } else {
            // The images keep the placeholder; the next image that asks tries again.
            engine::Log::Warning("Item icon not loaded: ", key);
        }
        // Cleared before the callback runs, so an image the callback registers anew is not lost.
        // The callback runs after a failed download as well.
        record.waitingList.clear();
        if (callback) {
            callback();
        }
    });
}

// Only the waiting ends: the download goes on and its callback still runs.
void MainManager::BaseItem::UnsetBaseItem(engine::RawImage* avatar) { std::erase(waitingList, avatar); }

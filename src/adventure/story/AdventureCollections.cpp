/*
 * Turns the collections' text asset into the table of farm flags and applies the player's choice
 * of one. LoadConfig is a coroutine that fills a private table across several awaits and hands it
 * to AdventureMainManager::flagParams only when it is complete; that pointer also tells later
 * calls that the work is done. After each await it checks a generation token and gives up if the
 * token has expired. Both LoadConfig and SaveFlag end by refreshing the flagpole icon, while the
 * start-up readers further down only report to NotInClient.
 */
#include "src/adventure/story/AdventureCollections.h"

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/services/Bundle.h"
#include "src/services/MainManagerSprites.h"

namespace Adventures {

namespace {

constexpr const char* kAdvCollectionsBundle = "adventure_collections";
constexpr const char* kAdvCollectionsConfig = "TextAssets/adventure_collections";
// The flags' pictures: "Images/AdventureFlags/<flag id>" in that bundle.
constexpr const char* kAdvFlagPictureFolder = "AdventureFlags";

// A flag id names its picture inside the bundle's manifest: only a plain
// name (letters, digits, '_' and '-') is looked up, never a path.
bool AdvIsPlainFlagId(std::string_view id) {
    // An id of 64 characters still passes, one of 65 does not. "sun_flag-2" is plain; "../sun"
    // fails at its first dot.
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (const char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Without a user record nothing is stored or sent, yet the icon is refreshed in both cases.
void AdventureCollections::SaveFlag(const std::string& newFlag) {
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->adventure_collections_selected_flag = newFlag;
        WWWManager::Singleton().SendUser();
    }
    OutmapAdventureCollections::UpdateFlagIcon();
}

engine::Task<> AdventureCollections::LoadConfig() {
    // Every farm build asks again; the table stays until a cold start's reset clears it.
    if (AdventureMainManager::flagParams) {
        OutmapAdventureCollections::UpdateFlagIcon();
        co_return;
    }
    // Held weakly, so this load does not keep the generation alive: once it has expired after an
    // await, the state the load began for is gone and its result must not be written.
    const std::weak_ptr<const bool> generation = AdventureMainManager::Generation();
    // Made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    auto load = MainManagerAssetLoaders::LoadTextAssetAsync(kAdvCollectionsConfig, ".txt",
                                                            MainManager::Bundle::assetPathPrefix, nullptr,
                                                            kAdvCollectionsBundle);
    std::shared_ptr<const engine::TextAsset> asset = co_await std::move(load);
    if (generation.expired()) {
        co_return;
    }
    if (!asset) {
        engine::Log::Warning(kAdvCollectionsConfig, " did not load; the farm's flagpole shows no flag");
        co_return;
    }
    const engine::JSONNode flags = engine::JSONNode::Parse(asset->text)["flags"];
    auto table = std::make_shared<std::map<std::string, FlagParams>>();
    int refused = 0;
    for (const auto& [key, flag] : flags.Children()) {
        const engine::JSONNode idNode = flag["id"];
        // An id that is no string becomes empty here, so the check below refuses it and it is
        // counted with the others left out.
        const std::string id = idNode.IsString() ? idNode.Value() : std::string();
        if (!AdvIsPlainFlagId(id)) {
            ++refused;
            continue;
        }
        auto lookup = MainManagerSprites::LoadSpriteBaseAsync(id, kAdvFlagPictureFolder, kAdvCollectionsBundle, true);
        std::shared_ptr<const engine::Sprite> picture = co_await std::move(lookup);
        // Each picture is another suspension, so the generation has to be checked again for every
        // flag.
        if (generation.expired()) {
            co_return;
        }
        // A flag whose picture is missing stays in the table with a null picture.
        if (!MainManagerSprites::IsRealSprite(picture)) {
            picture = nullptr;
        }
        // The id is copied, not moved, because it is still the key below; a later flag with the
        // same id replaces the earlier one.
        FlagParams params(id, std::move(picture));
        params.UpdateParams(flag);
        (*table)[id] = std::move(params);
    }
    if (refused > 0) {
        engine::Log::Warning(kAdvCollectionsConfig, ": ", refused, " flag(s) without a plain id left out");
    }
    // Published in one step, so no reader meets a half-filled table. Even an empty table is set,
    // and it stops later calls from loading again.
    AdventureMainManager::flagParams = std::move(table);
    if (!AdventureMainManager::adventureCollections) {
        AdventureMainManager::adventureCollections = std::make_shared<AdventureCollections>();
    }
    OutmapAdventureCollections::UpdateFlagIcon();
}

}  // namespace Adventures

namespace Adventures {

void AdventureCollections::UpdateStaticServerParams(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureCollections::UpdateStaticServerParams");
}

void AdventureCollections::InitConfigFromBundle() {
    NotInClient::Reached("Adventures::AdventureCollections::InitConfigFromBundle");
}

void AdventureCollections::UpdateDynamicParams(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureCollections::UpdateDynamicParams");
}

void AdventureCollections::ParseRandomItems(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureCollections::ParseRandomItems");
}

// With usedEnergy at 12 this gives "used_energy": 12 next to a constant false.
engine::JSONNode AdventureCollections::GetProgressJSON() const {
    engine::JSONNode progress = engine::JSONNode::Object();
    progress.Add("used_energy", engine::JSONNode(usedEnergy));
    progress.Add("at_least_one_collected", engine::JSONNode(false));
    return progress;
}

}  // namespace Adventures

#include "src/adventure/travel/AdventureBundleManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"

namespace Adventures {

namespace {

using Bundle = MainManagerAssets::Bundle;

bool IsMissing(const AdventureBundleManager::SpritePtr& sprite) {
    return !sprite || sprite == MainManagerSprites::nullSprite();
}

}  // namespace

// --- outcome ------------------------------------------------------------------------------------

std::string AdventureBundleManager::LoadOutcome::ToString() const {
    std::string text = result == Result::Loaded ? "loaded" : result == Result::Failed ? "failed" : "stalled";
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        text += (i == 0 ? ": " : ", ") + bundles[i];
    }
    return text;
}

// --- lookups ------------------------------------------------------------------------------------

bool AdventureBundleManager::SafeInner(std::string_view innerPath) {
    return engine::AssetPath::IsSafeRelative(innerPath);
}

bool AdventureBundleManager::Asked(const BundlePtr& record, bool narrow, bool global) {
    if (!narrow) {
        return true;
    }
    if (record->IsContainTag(kTagMain)) {
        return true;
    }
    // The global list's icons bundles are never asked when narrowed.
    return !global && record->IsContainTag(kTagIcons);
}

std::optional<std::string> AdventureBundleManager::LoadAsset(const std::string& path, const std::string& extension,
                                                             bool mainAdventureBundleOnly) {
    auto text = LoadAsset<engine::TextAsset>(path, extension, mainAdventureBundleOnly);
    if (!text) {
        return std::nullopt;
    }
    return text->text;
}

std::shared_ptr<const engine::ObjectTemplate> AdventureBundleManager::GetPrefab(const std::string& nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    return LoadAsset<engine::ObjectTemplate>("Prefabs/" + nameId, kPrefabExtension, false);
}

std::shared_ptr<const engine::AnimationClip> AdventureBundleManager::LoadAnimation(const std::string& characterId,
                                                                                   const std::string& animationId) {
    if (characterId.empty() || animationId.empty()) {
        return nullptr;
    }
    return LoadAsset<engine::AnimationClip>("Animations/" + characterId + "/" + animationId, kAnimationExtension,
                                            false);
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetAnimationSprite(const std::string& nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    return LoadAsset<engine::Sprite>("images/animated_sprites/" + nameId + "_anim001", ".png", false);
}

std::shared_ptr<const engine::SkeletonData> AdventureBundleManager::GetSkeletonAnimation(const std::string& nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    return LoadAsset<engine::SkeletonData>(std::string(kSkeletonFolder) + "/" + nameId + "/" + nameId +
                                               "_SkeletonData",
                                           kDataExtension, false);
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetSkeletonMaskImage(const std::string& nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    return LoadAsset<engine::Sprite>("MapObjectMaskImages/" + nameId, ".png", false);
}

void AdventureBundleManager::InitializeCharacters() {
    if (isCharactersInited) {
        return;
    }
    const std::optional<std::string> text = LoadAsset("TextAssets/adventure_editor", ".txt", false);
    if (!text) {
        return;  // looked for again at the next call
    }
    const engine::JSONNode root = engine::JSONNode::Parse(*text);
    const engine::JSONNode list = root["characters"];
    if (list.IsArray()) {
        for (const auto& [unused, element] : list.Children()) {
            EditorAssetManager::EditorCharacterOnMap character(element);
            if (character.id.empty()) {
                continue;
            }
            charactersOnMapDict[character.id] = std::move(character);
        }
    }
    isCharactersInited = true;
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetCharacterSprite(const std::string& characterId) {
    InitializeCharacters();
    const auto it = charactersOnMapDict.find(characterId);
    if (it == charactersOnMapDict.end()) {
        return nullptr;
    }
    const EditorAssetManager::EditorCharacterOnMap& character = it->second;
    if (!character.IsUsable()) {
        engine::Log::Warning("Adventure character ", characterId, " refused: its sprite path is not a plain path");
        return nullptr;
    }
    return LoadAsset<engine::Sprite>(character.pathToSprite, character.fileFormat, false);
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetIcon(const std::string& name,
                                                                  const std::string& imageType) {
    if (name.empty()) {
        return nullptr;
    }
    SpritePtr sprite;
    if (!imageType.empty()) {
        const std::string path = "Images/" + imageType + "/" + name;
        sprite = LoadAsset<engine::Sprite>(path, ".png", true);
        if (!sprite) {
            sprite = LoadAsset<engine::Sprite>(path, ".png", false);
        }
    }
    if (!sprite) {
        sprite = GetSpriteFromAtlases(name, false);
    }
    if (!sprite) {
        sprite = MainManagerSprites::LoadSpriteIcon(name, true);
    }
    if (!sprite && !imageType.empty()) {
        sprite = MainManagerSprites::LoadSpriteBase(name, imageType, true);
    }
    return sprite;
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetSprite(const std::string& name,
                                                                    const std::string& imageType) {
    if (name.empty()) {
        return nullptr;
    }
    SpritePtr sprite = GetSpriteFromAtlases(name, false);
    if (!sprite) {
        sprite = MainManagerSprites::LoadSpriteIcon(name, true);
    }
    if (!sprite && !imageType.empty()) {
        sprite = MainManagerSprites::LoadSpriteBase(name, imageType, true);
    }
    if (!sprite && !imageType.empty()) {
        sprite = LoadAsset<engine::Sprite>("Images/" + imageType + "/" + name, ".png", false);
    }
    return sprite;
}

AdventureBundleManager::SpritePtr AdventureBundleManager::LoadAdventureIcon(const std::string& adventureId,
                                                                            const std::string& imageType) {
    return GetSprite(adventureId, imageType);
}

engine::Task<AdventureBundleManager::SpritePtr> AdventureBundleManager::GetSpriteIconAsync(
    std::string nameId, std::string imageType, engine::Ref<engine::Image> image,
    engine::Ref<engine::SpriteRenderer> renderer, std::function<void(SpritePtr)> callback, std::string bundleName,
    bool nullAllowed) {
    SpritePtr sprite = GetIcon(nameId, imageType);
    if (IsMissing(sprite)) {
        auto load = MainManagerSprites::LoadSpriteBaseAsync(nameId, imageType, callback, bundleName, true);
        sprite = co_await std::move(load);
    }
    if (IsMissing(sprite)) {
        auto load = MainManagerSprites::LoadSpriteBaseAsync(nameId, imageType, callback, "adventure_collections", true);
        sprite = co_await std::move(load);
    }
    if (IsMissing(sprite)) {
        auto load = MainManagerSprites::LoadSpriteBaseFromAtlasAsync("adventure_collections", nameId, imageType,
                                                                     callback, "adventure_collections", true);
        sprite = co_await std::move(load);
    }
    if (!sprite && !nullAllowed) {
        sprite = MainManagerSprites::nullSprite();
    }
    if (sprite) {
        if (auto* target = renderer.Get()) {
            target->SetSprite(sprite);
        }
        if (auto* target = image.Get()) {
            target->SetSprite(sprite);
        }
    }
    co_return sprite;
}

void AdventureBundleManager::LoadIconAsync(std::string nameId, std::string imageType, engine::Ref<engine::Image> image,
                                           engine::Ref<engine::SpriteRenderer> renderer,
                                           std::function<void(SpritePtr)> callback, std::string bundleName,
                                           bool nullAllowed) {
    // The task runs on by itself; its result is not waited for.
    auto task = GetSpriteIconAsync(std::move(nameId), std::move(imageType), std::move(image), std::move(renderer),
                                   std::move(callback), std::move(bundleName), nullAllowed);
    (void)task;
}

// --- asset data ---------------------------------------------------------------------------------

const AdventureBundleManager::AtlasData* AdventureBundleManager::getAtlasByName(const std::string& atlasId) {
    if (atlasId.empty() || !atlasDataDict) {
        return nullptr;
    }
    const auto it = atlasDataDict->find(atlasId);
    if (it == atlasDataDict->end() || !it->second.atlas) {
        return nullptr;
    }
    return &it->second;
}

AdventureBundleManager::SpritePtr AdventureBundleManager::GetSpriteFromAtlases(const std::string& name,
                                                                               bool isTiles) {
    std::string atlasName;
    std::string spriteName;
    if (isTiles) {
        if (!tilesDataDict) {
            return nullptr;
        }
        const auto it = tilesDataDict->find(name);
        if (it == tilesDataDict->end()) {
            return nullptr;
        }
        atlasName = it->second.atlas_name;
        spriteName = it->second.name;
    } else {
        if (!objectsDataDict) {
            return nullptr;
        }
        const auto it = objectsDataDict->find(name);
        if (it == objectsDataDict->end()) {
            return nullptr;
        }
        atlasName = it->second.atlas_name;
        spriteName = it->second.name;
    }
    auto& cache = isTiles ? tilesSpritesDict : objectsSpritesDict;
    if (cache) {
        if (const auto hit = cache->find(name); hit != cache->end() && engine::Asset::Alive(hit->second)) {
            return hit->second;
        }
    }
    SpritePtr sprite;
    if (const AtlasData* atlas = getAtlasByName(atlasName)) {
        sprite = atlas->atlas->Find(spriteName);
        if (!sprite) {
            sprite = atlas->atlas->Find(name);
        }
    }
    if (sprite && !engine::Asset::Alive(sprite)) {
        sprite = nullptr;
    }
    if (sprite) {
        if (!cache) {
            cache.emplace();
        }
        (*cache)[name] = sprite;
    }
    return sprite;
}

std::shared_ptr<engine::Tile> AdventureBundleManager::GetTile(const std::string& tileName) {
    if (const auto it = tilesDict.find(tileName); it != tilesDict.end()) {
        return it->second;
    }
    auto tile = std::make_shared<engine::Tile>(GetSpriteFromAtlases(tileName, true));
    tilesDict.emplace(tileName, tile);
    return tile;
}

int AdventureBundleManager::GetTileSide(const std::string& tileName) {
    if (!tilesDataDict) {
        return 0;
    }
    const auto it = tilesDataDict->find(tileName);
    if (it == tilesDataDict->end()) {
        return 0;
    }
    return static_cast<int>(it->second.tilePosition) + 1;
}

const AdventureBundleManager::AssetData* AdventureBundleManager::GetAssetData(const std::string& name) {
    if (name.empty() || !objectsDataDict) {
        return nullptr;
    }
    const auto it = objectsDataDict->find(name);
    return it == objectsDataDict->end() ? nullptr : &it->second;
}

const std::vector<AdventureBundleManager::ColliderData>* AdventureBundleManager::GetCollider(const std::string& name) {
    const AssetData* data = GetAssetData(name);
    return data ? &data->collider : nullptr;
}

std::shared_ptr<const engine::AudioClip> AdventureBundleManager::GetAudioClip(const std::string& name) {
    if (name.empty() || !audioDataDict) {
        return nullptr;
    }
    const auto it = audioDataDict->find(name);
    if (it == audioDataDict->end() || !engine::Asset::Alive(it->second)) {
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<const engine::Texture> AdventureBundleManager::GetTexture2D(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    SpritePtr sprite = GetSpriteFromAtlases(name, false);
    if (!sprite) {
        sprite = MainManagerSprites::LoadSpriteIcon(name, false);
    }
    return GetTexture2D(sprite, name);
}

std::shared_ptr<const engine::Texture> AdventureBundleManager::GetTexture2D(const SpritePtr& sprite,
                                                                            const std::string& name) {
    if (!sprite || !sprite->texture) {
        return nullptr;
    }
    if (!name.empty() && texturesDict) {
        if (const auto it = texturesDict->find(name); it != texturesDict->end() && engine::Asset::Alive(it->second)) {
            return it->second;
        }
    }
    const engine::Texture& source = *sprite->texture;
    const int x = static_cast<int>(sprite->rect.x);
    const int y = static_cast<int>(sprite->rect.y);
    const int width = std::max(0, static_cast<int>(sprite->rect.width));
    const int height = std::max(0, static_cast<int>(sprite->rect.height));
    auto texture = std::make_shared<engine::Texture>(sprite->name, width, height);
    // Pixels are copied only when the source has been decoded; rows count
    // from the bottom, as the rect does.
    if (source.pixels && source.width > 0 && source.height > 0 && x >= 0 && y >= 0 && x + width <= source.width &&
        y + height <= source.height &&
        source.pixels->size() >= static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (int row = 0; row < height; ++row) {
            const std::size_t from =
                (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(x)) * 4;
            const std::size_t to = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
            std::copy_n(source.pixels->begin() + static_cast<std::ptrdiff_t>(from), static_cast<std::size_t>(width) * 4,
                        pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
        texture->pixels = std::move(pixels);
    }
    if (!name.empty()) {
        if (!texturesDict) {
            texturesDict.emplace();
        }
        (*texturesDict)[name] = texture;
    }
    return texture;
}

void AdventureBundleManager::ClearAssetData() {
    tilesDict.clear();
    tilesDataDict.reset();
    objectsDataDict.reset();
    atlasDataDict.reset();
    audioDataDict.reset();
    tilesSpritesDict.reset();
    objectsSpritesDict.reset();
    texturesDict.reset();
}

void AdventureBundleManager::MergeAssetData() {
    tilesDict.clear();
    tilesDataDict.emplace();
    objectsDataDict.emplace();
    atlasDataDict.emplace();
    audioDataDict.emplace();
    tilesSpritesDict.emplace();
    objectsSpritesDict.emplace();
    texturesDict.emplace();

    const auto add = [](const AdventureAssetDataScriptable& data) {
        for (const auto& tile : data.tilesData) {
            (*tilesDataDict)[tile.id] = tile;
        }
        for (const auto& object : data.assetData) {
            (*objectsDataDict)[object.id] = object;
        }
        for (const auto& atlas : data.atlasData) {
            (*atlasDataDict)[atlas.id] = atlas;
        }
        for (const auto& clip : data.audioData) {
            if (clip) {
                (*audioDataDict)[clip->name] = clip;
            }
        }
    };
    const auto addAll = [&](const std::vector<std::shared_ptr<const engine::DataAsset>>& assets,
                            const MainManagerAssets::Bundle* source) {
        for (const auto& asset : assets) {
            if (!asset || asset->dataType != AdventureAssetDataScriptable::kDataType) {
                continue;
            }
            if (auto data = AdventureAssetDataScriptable::Read(*asset, source)) {
                add(*data);
            }
        }
    };
    // Built-in resources, then the global bundles, then the adventure's own:
    // the adventure's entries win.
    addAll(engine::Resources::LoadAll<engine::DataAsset>(""), nullptr);
    const auto addList = [&](const BundleList& list) {
        for (const auto& record : list) {
            if (record) {
                addAll(record->LoadAllAssets<engine::DataAsset>(), record.get());
            }
        }
    };
    addList(m_GlobalAssetBundleList);
    if (m_StaticAssetBundleList) {
        addList(*m_StaticAssetBundleList);
    }
}

// --- bundle loading -----------------------------------------------------------------------------

void AdventureBundleManager::InitGlobalBundles(BundleList list) {
    for (const auto& record : m_GlobalAssetBundleList) {
        if (record) {
            record->UnloadBundle(true);
        }
    }
    isGlobalBundlesLoaded = false;
    m_GlobalAssetBundleList = std::move(list);
}

void AdventureBundleManager::InitAdventureInfo(std::optional<BundleList> list) {
    m_StaticAssetBundleList = std::move(list);
}

float AdventureBundleManager::LoadingProgress(const std::vector<const BundleList*>& lists) {
    bool any = false;
    double loaded = 0.0;
    double size = 0.0;
    double progress = 0.0;
    int cached = 0;
    for (const BundleList* list : lists) {
        if (!list) {
            continue;
        }
        for (const auto& record : *list) {
            if (!record) {
                continue;
            }
            any = true;
            if (record->cachedType() == Bundle::CachedType::NotInCache) {
                loaded += record->assetBundleLoadedSize();
                size += record->assetBundleSize;
            } else {
                ++cached;
                progress += record->assetBundleProgress;
            }
        }
    }
    if (!any) {
        return 1.0f;
    }
    if (cached > 0 && size > 0.0) {
        return static_cast<float>(0.99 * loaded / size + 0.01 * progress / cached);
    }
    if (size > 0.0) {
        return static_cast<float>(loaded / size);
    }
    if (cached > 0) {
        return static_cast<float>(progress / cached);
    }
    return 0.0f;
}

float AdventureBundleManager::GetAssetsBundlesLoadingProgress() {
    return LoadingProgress({&m_GlobalAssetBundleList, m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr});
}

float AdventureBundleManager::GetGlobalAssetsBundlesLoadingProgress() {
    return LoadingProgress({&m_GlobalAssetBundleList});
}

bool AdventureBundleManager::IsAllBundlesLoaded() {
    const auto loaded = [](const BundleList& list) {
        return std::all_of(list.begin(), list.end(), [](const BundlePtr& record) { return !record || record->IsLoaded(); });
    };
    return loaded(m_GlobalAssetBundleList) && (!m_StaticAssetBundleList || loaded(*m_StaticAssetBundleList));
}

engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::StartLoadAssetBundle(float start,
                                                                                              float end) {
    (void)start;
    (void)end;
    LoadOutcome outcome;
    co_return outcome;
}

engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::LoadGlobalAssetBundles() {
    LoadOutcome outcome;
    co_return outcome;
}

engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::OnLoadAssetBundles() {
    MergeAssetData();
    LoadOutcome outcome;
    co_return outcome;
}

void AdventureBundleManager::StartLoadAdventureIconsAssetBundle(std::function<void()> callback) {
    isAdventureIconsAssetBundleLoaded = true;
    if (callback) {
        callback();
    }
}

void AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle() {}

void AdventureBundleManager::OnSceneChanged() { ClearAssetData(); }

void AdventureBundleManager::ResetStaticParams() { state = State{}; }

void AdventureBundleManager::ResetProcessParams() {
    ClearAssetData();
    index = Index{};
}

}  // namespace Adventures

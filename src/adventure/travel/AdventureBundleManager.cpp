/*
 * Loads the adventure's asset bundles and answers lookups for the art, text and sounds in them. A
 * full load waits for the download cache, starts the records of the global and the adventure's own
 * list, polls them under a LoadWatch, and ends by merging their asset data into dictionaries keyed
 * by id. Sprite, tile, collider and sound lookups read those dictionaries, and the icon lookups
 * also fall back to the farm's loaders. Lists, dictionaries and caches are shared class-level
 * state, so a scene change drops the merged entries before it unloads bundles.
 */
#include "src/adventure/travel/AdventureBundleManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetPath.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"

namespace Adventures {

namespace {

using Bundle = MainManagerAssets::Bundle;

// Compares with the shared placeholder by pointer, so a null sprite and the placeholder both count
// as nothing found.
bool IsMissing(const AdventureBundleManager::SpritePtr& sprite) {
    return !sprite || sprite == MainManagerSprites::nullSprite();
}

}  // namespace

// --- outcome ------------------------------------------------------------------------------------

std::string AdventureBundleManager::LoadOutcome::ToString() const {
    // A failed load of bundles a and b reads "failed: a, b"; without bundles only the result word
    // is left.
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

// Decides whether one bundle takes part in a search. A search that is not narrowed asks every
// record; a narrowed one asks main-tagged records of either list, and icons-tagged ones only when
// they are not global. The record is followed as soon as narrow is set, so it must not be null
// then.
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

// The text form of the typed lookup. The text is copied into the result, so the caller's string
// does not depend on the asset staying loaded.
std::optional<std::string> AdventureBundleManager::LoadAsset(const std::string& path, const std::string& extension,
                                                             bool mainAdventureBundleOnly) {
    auto text = LoadAsset<engine::TextAsset>(path, extension, mainAdventureBundleOnly);
    if (!text) {
        return std::nullopt;
    }
    return text->text;
}

std::shared_ptr<const engine::ObjectTemplate> AdventureBundleManager::GetPrefab(const std::string& nameId) {
    // Without this check an empty id would ask for the bare folder "Prefabs/". The other lookups
    // by path guard their ids for the same reason.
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
    // The name is extended to its "_anim001" picture: "boat" looks for
    // "images/animated_sprites/boat_anim001".
    return LoadAsset<engine::Sprite>("images/animated_sprites/" + nameId + "_anim001", ".png", false);
}

std::shared_ptr<const engine::SkeletonData> AdventureBundleManager::GetSkeletonAnimation(const std::string& nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    // The id is used twice, as the folder and as the stem of the file: "boat" looks for
    // "boat/boat_SkeletonData" under kSkeletonFolder.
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

// Fills charactersOnMapDict from the text asset on first need. The flag goes on once the text has
// been found, even when it holds no usable list, so such a text is not parsed again at every
// lookup.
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
            // The move is only a cast until the assignment runs, so the id is still whole when it
            // is read as the key. Of two characters with the same id the later one stays.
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
    // The entry stays in the dictionary when it is refused, so the warning comes again with each
    // request for this character.
    if (!character.IsUsable()) {
        engine::Log::Warning("Adventure character ", characterId, " refused: its sprite path is not a plain path");
        return nullptr;
    }
    return LoadAsset<engine::Sprite>(character.pathToSprite, character.fileFormat, false);
}

// Tries the loose picture in the adventure bundles first, then the atlases, then the farm's icon
// loader and last its base loader. Without an imageType there is no folder to look in, so the
// first and the last step fall away.
AdventureBundleManager::SpritePtr AdventureBundleManager::GetIcon(const std::string& name,
                                                                  const std::string& imageType) {
    if (name.empty()) {
        return nullptr;
    }
    SpritePtr sprite;
    if (!imageType.empty()) {
        const std::string path = "Images/" + imageType + "/" + name;
        // The narrowed search goes first, so a picture it finds wins over one of the same path in
        // the other bundles.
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

// Searches in another order than GetIcon: atlases and the farm's loaders come first and the loose
// picture in the adventure bundles last. A name that exists both in an atlas and under "Images/"
// can therefore give different pictures from the two methods.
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

// The parameters are taken by value because the coroutine can go on after its caller has returned.
// The image and the renderer are asked for their object only after the waits, and one that is gone
// by then is skipped.
engine::Task<AdventureBundleManager::SpritePtr> AdventureBundleManager::GetSpriteIconAsync(
    std::string nameId, std::string imageType, engine::Ref<engine::Image> image,
    engine::Ref<engine::SpriteRenderer> renderer, std::function<void(SpritePtr)> callback, std::string bundleName,
    bool nullAllowed) {
    SpritePtr sprite = GetIcon(nameId, imageType);
    // Each further source is tried only while the earlier ones gave nothing: first the bundle
    // named by the caller, then "adventure_collections" as a bundle, then the atlas of that name.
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
    // The farm's loaders may answer their placeholder for nothing found: a
    // caller that allows none gets none, and its image keeps its picture.
    if (IsMissing(sprite)) {
        sprite = nullAllowed ? nullptr : MainManagerSprites::nullSprite();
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
    // An entry whose atlas is null counts as absent, so a caller may follow the atlas of a
    // returned entry without a check. The pointer leads into the dictionary and holds only until
    // the next merge or clear.
    if (atlasId.empty() || !atlasDataDict) {
        return nullptr;
    }
    const auto it = atlasDataDict->find(atlasId);
    if (it == atlasDataDict->end() || !it->second.atlas) {
        return nullptr;
    }
    return &it->second;
}

// Resolves a name in two steps: the name finds its entry, and the entry names an atlas and a
// sprite inside it. Tiles and objects have separate dictionaries, so the same name can stand for a
// different picture in each.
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
    // The cache is split in the same way as the entries; with a shared one, a tile could be
    // answered with the sprite of an object of the same name.
    auto& cache = isTiles ? tilesSpritesDict : objectsSpritesDict;
    if (cache) {
        // A cached sprite can die while it is still listed here; a dead one is not returned but
        // looked up again and replaced.
        if (const auto hit = cache->find(name); hit != cache->end() && engine::Asset::Alive(hit->second)) {
            return hit->second;
        }
    }
    SpritePtr sprite;
    if (const AtlasData* atlas = getAtlasByName(atlasName)) {
        sprite = atlas->atlas->Find(spriteName);
        // When the atlas does not know the entry's sprite name, the entry's own id is tried as the
        // sprite name.
        if (!sprite) {
            sprite = atlas->atlas->Find(name);
        }
    }
    if (sprite && !engine::Asset::Alive(sprite)) {
        sprite = nullptr;
    }
    // Only a hit is cached, so a sprite that was not found is searched for again at the next call.
    if (sprite) {
        if (!cache) {
            cache.emplace();
        }
        (*cache)[name] = sprite;
    }
    return sprite;
}

// Makes one shared tile for each name. A tile is kept even when no sprite was found for it, so
// that name stays without a picture until tilesDict is emptied, as the merge and the clear do.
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
    // Shifted by one so that 0 is left for an unknown tile: BottomLeft, 0, gives 1 and TopRight,
    // 8, gives 9.
    return static_cast<int>(it->second.tilePosition) + 1;
}

// The returned pointer leads into objectsDataDict; do not hold it across a merge, a clear or a
// scene change.
const AdventureBundleManager::AssetData* AdventureBundleManager::GetAssetData(const std::string& name) {
    if (name.empty() || !objectsDataDict) {
        return nullptr;
    }
    const auto it = objectsDataDict->find(name);
    return it == objectsDataDict->end() ? nullptr : &it->second;
}

const std::vector<AdventureBundleManager::ColliderData>* AdventureBundleManager::GetCollider(const std::string& name) {
    const AssetData* data = GetAssetData(name);
    // Null means that the object is unknown; a known object without outlines gives an empty list.
    return data ? &data->collider : nullptr;
}

std::shared_ptr<const engine::AudioClip> AdventureBundleManager::GetAudioClip(const std::string& name) {
    if (name.empty() || !audioDataDict) {
        return nullptr;
    }
    // The key is the clip's own name, as the merge files it, and not the path written in the asset
    // data.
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

// Gives the sprite's part of its atlas as a texture of its own. The cache goes by name alone:
// another sprite passed under the same name gets the first one's texture for as long as that is
// alive. With an empty name the cache is neither read nor filled.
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
    // The conversion drops fractions, so a width of 15.9 becomes 15, and a negative size is raised
    // to 0.
    const int width = std::max(0, static_cast<int>(sprite->rect.width));
    const int height = std::max(0, static_cast<int>(sprite->rect.height));
    auto texture = std::make_shared<engine::Texture>(sprite->name, width, height);
    std::optional<std::vector<std::uint8_t>> cut;
    if (source.pixels) {
        cut = engine::CutRgba(*source.pixels, source.width, source.height, x, y, width, height);
    }
    // The cut is empty when the source holds no pixels in memory or when CutRgba gave none; both
    // cases take the deferred way below.
    if (cut) {
        texture->pixels = std::move(cut);
    } else {
        // An atlas from a bundle keeps only its file until it is drawn: the
        // cut is drawn from it then.
        texture->cutFrom = sprite->texture;
        texture->cutX = x;
        texture->cutY = y;
    }
    if (!name.empty()) {
        if (!texturesDict) {
            texturesDict.emplace();
        }
        (*texturesDict)[name] = texture;
    }
    return texture;
}

// Leaves the dictionaries unset and not merely empty; the lookups test for that and answer null,
// or 0 for a tile side. The characters read from the text asset are not touched.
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

// Rebuilds the dictionaries from nothing out of every source. The tile, sprite and texture caches
// are emptied too, because their names may lead to other atlases after the merge.
void AdventureBundleManager::MergeAssetData() {
    tilesDict.clear();
    tilesDataDict.emplace();
    objectsDataDict.emplace();
    atlasDataDict.emplace();
    audioDataDict.emplace();
    tilesSpritesDict.emplace();
    objectsSpritesDict.emplace();
    texturesDict.emplace();

    // Entries are assigned whole by id. If two records both describe "palm", the later one
    // replaces the atlas, sprite name, tags and outlines together; nothing is combined from the
    // two.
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
            // Data assets of other types can lie in the same sources and are passed over.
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
    // The old records are unloaded before the list is replaced, since this list could not reach
    // them afterwards. The loaded flag stays off until LoadGlobalAssetBundles has succeeded.
    for (const auto& record : m_GlobalAssetBundleList) {
        if (record) {
            record->UnloadBundle(true);
        }
    }
    isGlobalBundlesLoaded = false;
    m_GlobalAssetBundleList = std::move(list);
}

void AdventureBundleManager::InitAdventureInfo(std::optional<BundleList> list) {
    // Only swaps the list: unlike the global list above, the replaced records are not unloaded
    // here. OnSceneChanged unloads from whichever list is set at that time.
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
    // No records means nothing to wait for; the answer 1 lets the load loops end at once.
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
    // Reached when there are only records to download and their sizes add up to 0, where a
    // division would give no usable number.
    return 0.0f;
}

float AdventureBundleManager::GetAssetsBundlesLoadingProgress() {
    return LoadingProgress({&m_GlobalAssetBundleList, m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr});
}

float AdventureBundleManager::GetGlobalAssetsBundlesLoadingProgress() {
    return LoadingProgress({&m_GlobalAssetBundleList});
}

// Null records and an unset adventure list count as loaded, so they never hold up the merge.
bool AdventureBundleManager::IsAllBundlesLoaded() {
    const auto loaded = [](const BundleList& list) {
        return std::all_of(list.begin(), list.end(), [](const BundlePtr& record) { return !record || record->IsLoaded(); });
    };
    return loaded(m_GlobalAssetBundleList) && (!m_StaticAssetBundleList || loaded(*m_StaticAssetBundleList));
}

namespace {

// Watches the bundles of a load for the ones that can never open: a record
// whose load ended without a bundle (its tries used up, or unloaded for good)
// fails at once; one whose progress stands still for stallSeconds of real
// time is given up as stalled. Each is named in the outcome.
class LoadWatch {
public:
    explicit LoadWatch(std::vector<AdventureBundleManager::BundlePtr> records) : records_(std::move(records)) {
        const double now = engine::Time::realtimeSinceStartup();
        for (const auto& record : records_) {
            // A null record gets an entry as well, which keeps seen_ and records_ matched by
            // index.
            seen_.push_back({record ? record->assetBundleProgress : 0.0f, now});
        }
    }

    // Not yet ended: every record open, or still on its way.
    std::optional<AdventureBundleManager::LoadOutcome> Check() {
        using Result = AdventureBundleManager::LoadOutcome::Result;
        const double now = engine::Time::realtimeSinceStartup();
        AdventureBundleManager::LoadOutcome failed{Result::Failed, {}};
        AdventureBundleManager::LoadOutcome stalled{Result::Stalled, {}};
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const auto& record = records_[i];
            if (!record || record->IsLoaded()) {
                continue;
            }
            // A record that is neither open nor downloading is taken as ended. The records must
            // therefore be started before the first check, or they would be reported as failed.
            if (!record->needLoad || !record->IsDownloading()) {
                failed.bundles.push_back(record->sname);
                continue;
            }
            // The test is for any difference, not for growth: progress that falls back also
            // restarts the record's clock.
            if (record->assetBundleProgress != seen_[i].progress) {
                seen_[i] = {record->assetBundleProgress, now};
            } else if (now - seen_[i].since >= AdventureBundleManager::stallSeconds) {
                stalled.bundles.push_back(record->sname);
            }
        }
        // Failures go before stalls: when one bundle has failed and another stands still, only the
        // failed one is named.
        if (!failed.bundles.empty()) {
            return failed;
        }
        if (!stalled.bundles.empty()) {
            return stalled;
        }
        return std::nullopt;
    }

private:
    struct Seen {
        float progress;
        double since;
    };
    std::vector<AdventureBundleManager::BundlePtr> records_;
    std::vector<Seen> seen_;
};

// Joins the lists into one and leaves out unset lists and null records. The pointers are copied,
// so a running load keeps its records even if a list is replaced while it waits.
std::vector<AdventureBundleManager::BundlePtr> Records(const std::vector<const AdventureBundleManager::BundleList*>& lists) {
    std::vector<AdventureBundleManager::BundlePtr> out;
    for (const auto* list : lists) {
        if (!list) {
            continue;
        }
        for (const auto& record : *list) {
            if (record) {
                out.push_back(record);
            }
        }
    }
    return out;
}

// Logs an outcome that is not Ok and hands it on, so that a failing load can report and return in
// one step.
AdventureBundleManager::LoadOutcome Ended(AdventureBundleManager::LoadOutcome outcome) {
    if (!outcome.Ok()) {
        engine::Log::Error("Adventure bundles not loaded, ", outcome.ToString());
    }
    return outcome;
}

void SetCheckpoint(float fraction) {
    // A load can run without the loading screen; its progress is then shown nowhere.
    if (AdventureLoadingScreen* screen = AdventureLoadingScreen::Singleton()) {
        screen->SetCheckpoint(fraction);
    }
}

// The engine's download cache, once it is ready; false when it never got
// ready within the stall bound.
engine::Task<bool> WaitForCache() {
    const double since = engine::Time::realtimeSinceStartup();
    while (true) {
        // Asked for anew on each pass, because the cache may not exist yet when the wait begins.
        auto cache = WWWRequestManager::GetBundleCache();
        if (cache && cache->IsReady()) {
            co_return true;
        }
        // Tested after the readiness check, so a cache that gets ready on the last pass still
        // counts.
        if (engine::Time::realtimeSinceStartup() - since >= AdventureBundleManager::stallSeconds) {
            co_return false;
        }
        co_await engine::EndOfFrame();
    }
}

// Classifies each record (cache state first, so the progress groups are
// right from the first frame), then starts each.
void StartAll(const std::vector<AdventureBundleManager::BundlePtr>& records) {
    for (const auto& record : records) {
        record->cachedType();
    }
    for (const auto& record : records) {
        record->StartLoadAssetBundle(nullptr);
    }
}

}  // namespace

// Loads both lists and moves the loading screen's checkpoint from start to end. With start 0.2 and
// end 0.8, a load that is half done sets 0.2 + 0.6 * 0.5 = 0.5.
engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::StartLoadAssetBundle(float start,
                                                                                              float end) {
    const float span = end - start;
    auto cacheReady = WaitForCache();
    if (!co_await std::move(cacheReady)) {
        // The cache stands in the place of a bundle name, so the log reads "stalled: download
        // cache".
        co_return Ended(LoadOutcome{LoadOutcome::Result::Stalled, {"download cache"}});
    }
    std::vector<BundlePtr> records =
        Records({&m_GlobalAssetBundleList, m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr});
    // This must come before the watch's first check, which takes a record that is not under way
    // for a failed one.
    StartAll(records);
    LoadWatch watch(records);
    while (GetAssetsBundlesLoadingProgress() < 1.0f) {
        if (auto ended = watch.Check()) {
            co_return Ended(std::move(*ended));
        }
        SetCheckpoint(start + span * GetAssetsBundlesLoadingProgress());
        co_await engine::EndOfFrame();
    }
    auto merge = OnLoadAssetBundles();
    LoadOutcome outcome = co_await std::move(merge);
    // The outcome is not passed through Ended here, because OnLoadAssetBundles has already logged
    // a failure. The end checkpoint is set only on success.
    if (outcome.Ok()) {
        SetCheckpoint(end);
    }
    co_return outcome;
}

// Loads the global list alone, without the wait for the cache and without moving the loading
// screen. The closing step covers both lists, so if an adventure list is set, its records must be
// open or on their way too.
engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::LoadGlobalAssetBundles() {
    std::vector<BundlePtr> records = Records({&m_GlobalAssetBundleList});
    StartAll(records);
    LoadWatch watch(records);
    while (GetGlobalAssetsBundlesLoadingProgress() < 1.0f) {
        if (auto ended = watch.Check()) {
            co_return Ended(std::move(*ended));
        }
        co_await engine::EndOfFrame();
    }
    auto merge = OnLoadAssetBundles();
    LoadOutcome outcome = co_await std::move(merge);
    if (outcome.Ok()) {
        // Set only after the merge, so the flag means that the entries can be looked up and not
        // just that the downloads are over.
        isGlobalBundlesLoaded = true;
    }
    co_return outcome;
}

// The closing step of both loads: waits until every record of the two lists is open, then merges
// their asset data.
engine::Task<AdventureBundleManager::LoadOutcome> AdventureBundleManager::OnLoadAssetBundles() {
    co_await engine::NextFrame();
    // A progress of 1 does not yet mean every bundle is open.
    LoadWatch watch(Records({&m_GlobalAssetBundleList, m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr}));
    // The watch above is a new one, so time that a record stood still during the download phase
    // does not count against it here.
    while (!IsAllBundlesLoaded()) {
        if (auto ended = watch.Check()) {
            co_return Ended(std::move(*ended));
        }
        co_await engine::EndOfFrame();
    }
    // Run only when all the bundles are open, since the merge reads the data assets out of the
    // bundles themselves.
    MergeAssetData();
    co_return LoadOutcome{};
}

namespace {

// Loads just the icons-tagged bundles of the adventure's list and merges no asset data. The
// callback may be empty; it runs after a success or when no list is set, and not after a failure.
engine::Routine LoadIconsRoutine(std::function<void()> callback) {
    using Manager = AdventureBundleManager;
    // Without a list there is nothing to wait for: the callback runs at once and the icons flag
    // stays as it was.
    if (!Manager::m_StaticAssetBundleList) {
        if (callback) {
            callback();
        }
        co_return;
    }
    std::vector<Manager::BundlePtr> icons;
    for (const auto& record : *Manager::m_StaticAssetBundleList) {
        if (record && record->IsContainTag(Manager::kTagIcons)) {
            icons.push_back(record);
        }
    }
    StartAll(icons);
    LoadWatch watch(icons);
    // Compares sizes: a record to be downloaded counts with what has arrived, any other with its
    // whole size whatever its progress. With a cached 300 and 50 of 100 downloaded, 350 of 400 is
    // not done yet. With no icons bundles 0 >= 0 holds, and the load ends at once as a success.
    const auto loaded = [&icons] {
        double total = 0.0;
        double done = 0.0;
        for (const auto& record : icons) {
            total += record->assetBundleSize;
            done += record->cachedType() == Bundle::CachedType::NotInCache ? record->assetBundleLoadedSize()
                                                                          : record->assetBundleSize;
        }
        return done >= total;
    };
    while (!loaded()) {
        if (auto ended = watch.Check()) {
            // The farm goes on without the icons; the flag stays off, so
            // what waits for them does not run on missing pictures.
            Ended(std::move(*ended));
            co_return;
        }
        co_await engine::EndOfFrame();
    }
    // Runs before the flag and the callback, so whatever waits for either finds this check already
    // made.
    AdventureRepairManager::CheckCollected();
    Manager::isAdventureIconsAssetBundleLoaded = true;
    if (callback) {
        callback();
    }
}

}  // namespace

void AdventureBundleManager::StartLoadAdventureIconsAssetBundle(std::function<void()> callback) {
    // The routine is given to the scheduler directly and not to a component of a scene; the caller
    // does not wait for it and hears of its end only through the callback or the flag.
    engine::RoutineScheduler::Start(LoadIconsRoutine(std::move(callback)));
}

// Joins the bundles of the remembered adventures into one list, makes that the current adventure
// list, and loads its icons bundles. The list is set even when nothing is remembered; it is then
// empty and the load succeeds at once.
void AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle() {
    BundleList list;
    for (const auto& kept : {AdventureMainManager::lastAdventureInfo, AdventureMainManager::lastAdventureEventInfo,
                             AdventureMainManager::lastAdventureCompetitionInfo}) {
        if (kept) {
            list.insert(list.end(), kept->bundleList.begin(), kept->bundleList.end());
        }
    }
    InitAdventureInfo(std::move(list));
    StartLoadAdventureIconsAssetBundle(nullptr);
}

void AdventureBundleManager::OnSceneChanged() {
    // Done first, because the entries and caches hold atlases, sprites and sounds from the bundles
    // that are unloaded below.
    ClearAssetData();
    if (m_StaticAssetBundleList) {
        const ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
        // With no switcher, or one without an id, the target stays empty, which is read below as
        // going home.
        const std::optional<std::string> target = switcher ? switcher->id : std::nullopt;
        // Going home, or to the kept campaign island or timed adventure,
        // keeps the icons bundles the farm shows.
        const auto isKept = [&target](const AdventureMainManager::AdventureInfoPtr& kept) {
            // Follows target without a test; this holds because keepIcons asks for a missing
            // target first and then stops before calling isKept.
            return kept && kept->id == *target;
        };
        const bool keepIcons = !target || isKept(AdventureMainManager::lastAdventureEventInfo) ||
                               isKept(AdventureMainManager::lastAdventureInfo);
        for (const auto& record : *m_StaticAssetBundleList) {
            // When the icons are kept, only icons-tagged records stay loaded; otherwise every
            // record of the list is unloaded.
            if (record && !(keepIcons && record->IsContainTag(kTagIcons))) {
                record->UnloadBundle(true);
            }
        }
        // Goes off together with the icons bundles, so that it never claims pictures that were
        // just unloaded.
        if (!keepIcons) {
            isAdventureIconsAssetBundleLoaded = false;
        }
    }
    // The global bundles go at every scene change, icons-tagged ones included: keepIcons applies
    // to the adventure's own list only.
    for (const auto& record : m_GlobalAssetBundleList) {
        if (record) {
            record->UnloadBundle(true);
        }
    }
}

// Puts state back to its defaults and leaves index alone, which ResetProcessParams replaces as
// well.
void AdventureBundleManager::ResetStaticParams() { state = State{}; }

void AdventureBundleManager::ResetProcessParams() {
    ClearAssetData();
    index = Index{};
    state = State{};
}

}  // namespace Adventures

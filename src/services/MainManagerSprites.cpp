/*
 * Finds pictures by name in the built-in resources and the asset bundles, in general built-in
 * first, then the start, main and, for some kinds, partition bundles. A miss ends as null or as
 * the shared placeholder, depending on the loader and its nullAllowed flag. Map, grass, ground and
 * shadow pictures are answered from name caches that are built only once the start bundles have
 * loaded. Icon and typed answers are remembered in the shared state until CheckKnownSprites sees
 * that the bundles or resources changed. The resets at the end drop caches so that the next lookup
 * builds them anew.
 */
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/MainManagerSprites.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/SingleIconInsteadOfAtlasParams.h"
#include "src/services/MissingContent.h"

// Carries the remembered icon and typed sprites together with the signature they were found under;
// ResetSpriteCaches replaces the whole value, which empties them together.
MainManagerSprites::State MainManagerSprites::state;

namespace {

using SpritePtr = MainManagerSprites::SpritePtr;
using BundlePtr = MainManagerAssets::BundlePtr;

// A loader callback that puts the sprite on its target, unless the target was
// destroyed while the sprite loaded.
template <typename Target>
std::function<void(SpritePtr)> SetSpriteOn(engine::Ref<Target> target) {
    return [target](SpritePtr sprite) {
        if (auto* alive = target.Get()) {
            alive->SetSprite(std::move(sprite));
        }
    };
}

using Bundle = MainManagerAssets::Bundle;

// Slightly below 1, so a progress that falls short of 1 by a floating-point rounding error still
// counts as finished.
constexpr float kStartDone = 0.999999f;
// The order matters: LoadCropFruitIcon keeps the first sprite of each name, so an earlier atlas
// wins over a later one.
const std::vector<std::string> kCropFruitAtlases = {"Images/Atlas/crops_fruits_icons", "Images/Atlas/IconsPack1",
                                                    "Images/Atlas/IconsPack2_small", "Images/Atlas/IconsPack2_big",
                                                    "Images/Atlas/IconsPack3"};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string TypedPath(const std::string& type, const std::string& name) { return "Images/" + type + "/" + name; }

// An asset that is no longer alive is turned into null, so callers need only a null test before
// they go on to the bundles.
SpritePtr BuiltIn(const std::string& path) {
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    return engine::Asset::Alive(sprite) ? sprite : nullptr;
}

// A sprite's texture name, or its own name for a sprite without one.
bool StartBundlesDone() { return MainManagerAssets::GetAssetsBundlesLoadingProgress(true) > kStartDone; }
bool AllStartTimeBundlesDone() { return MainManagerAssets::GetAssetsBundlesLoadingProgress(false) > kStartDone; }

void ReportMissing(const std::string& path) { MainManagerAssetLoaders::ReportMissingPicture(path); }

// The sprite at one path of the list's bundles, first bundle wins.
template <typename Getter>
SpritePtr FirstInList(const std::vector<BundlePtr>& list, const Getter& getter) {
    // A placeholder or destroyed sprite from one bundle does not end the search. The result is
    // therefore either null or a real sprite, and callers may test it for null alone. The records
    // themselves must not be null, as they are dereferenced here.
    for (const auto& record : list) {
        if (auto sprite = getter(*record); MainManagerSprites::IsRealSprite(sprite)) {
            return sprite;
        }
    }
    return nullptr;
}

// The start bundles first, then the main bundles.
template <typename Getter>
SpritePtr FirstInStartThenMain(const Getter& getter) {
    if (auto sprite = FirstInList(MainManagerAssets::m_StaticAssetBundleStartList, getter)) {
        return sprite;
    }
    return FirstInList(MainManagerAssets::m_StaticAssetBundleMainList, getter);
}

// On a miss this neither reports nor substitutes the placeholder. LoadSpriteOutmap and
// LoadSpriteWindowBackground do that themselves, while LoadSpriteCharacter and LoadSpriteSlide
// hand the null on to their caller.
SpritePtr PathLoader(const std::string& path, bool searchBundles) {
    if (auto sprite = BuiltIn(path)) {
        return sprite;
    }
    if (!searchBundles) {
        return nullptr;
    }
    return FirstInStartThenMain([&](Bundle& record) { return record.GetSprite(path, ".png"); });
}

// An entry already in the cache stays, so the order of the calls sets the priority. With
// ignoredTest, sprites whose texture belongs to an ignored atlas are left out, which leaves their
// name free for another source.
void AddFirstWins(MainManagerSprites::SpriteCache& cache, const std::vector<SpritePtr>& sprites, bool ignoredTest) {
    for (const auto& sprite : sprites) {
        if (!sprite || (ignoredTest && MainManagerSprites::IsSpriteInIgnoredAtlas(sprite))) {
            continue;
        }
        cache.try_emplace(sprite->name, sprite);
    }
}

// The counterpart of AddFirstWins: a later sprite replaces an earlier one of the same name. Bundle
// pictures are stored this way after the built-in ones, so a bundle's "tree" takes the place of a
// built-in "tree".
void StoreLastWins(MainManagerSprites::SpriteCache& cache, const std::vector<SpritePtr>& sprites, bool ignoredTest) {
    for (const auto& sprite : sprites) {
        if (!sprite || (ignoredTest && MainManagerSprites::IsSpriteInIgnoredAtlas(sprite))) {
            continue;
        }
        cache[sprite->name] = sprite;
    }
}

// False while there are no settings yet. IsAtlasPathIgnored relies on this test before it
// dereferences the settings.
bool SwitchActive() {
    return MainManager::settings && MainManager::settings->singleIconInsteadOfAtlasParams.isActivated;
}

// Bundle pictures of the map cache from one asset-name list.
void AddMapBundlePictures(MainManagerSprites::SpriteCache& cache, const std::vector<std::string>& names,
                          const std::vector<BundlePtr>& bundles) {
    const bool active = SwitchActive();
    for (const std::string& name : names) {
        if (!name.ends_with(".png")) {
            continue;
        }
        // The folder parts are in lower case and the comparison is case-sensitive, so only names
        // listed in lower case match.
        if (Contains(name, "images/mapobjects/")) {
            StoreLastWins(cache, MainManagerSprites::GetAllSprites(bundles, name), true);
        }
        // These pictures count only while the switch is on, and they skip the ignored-atlas test
        // that the map objects above go through.
        if (active && Contains(name, "images/fromatlases/")) {
            StoreLastWins(cache, MainManagerSprites::GetAllSprites(bundles, name), false);
        }
    }
}

// Grass, ground and shadow caches: a built-in folder and the start bundles' pictures.
void BuildFolderCache(std::optional<MainManagerSprites::SpriteCache>& cache, const std::string& builtInFolder,
                      std::string_view bundleFolder, bool builtInLastWins) {
    // Nothing is created while the start bundles are absent or still loading, so a later call
    // tries again. A cache made too early would stay incomplete, because an existing one is never
    // extended here. Until it is built, FromCache answers null.
    if (cache || MainManagerAssets::m_StaticAssetBundleStartList.empty() || !StartBundlesDone()) {
        return;
    }
    cache.emplace();
    const auto builtIn = MainManagerSprites::LoadSprites(builtInFolder);
    // The flag only decides between built-in sprites that share a name; bundle pictures stored
    // below replace either choice.
    if (builtInLastWins) {
        StoreLastWins(*cache, builtIn, false);
    } else {
        AddFirstWins(*cache, builtIn, false);
    }
    MainManagerAssets::InitAssetBundlesStartNameList();
    for (const std::string& name : *MainManagerAssets::m_StaticAssetBundleStartAssetNameList) {
        if (Contains(name, bundleFolder) && name.ends_with(".png")) {
            StoreLastWins(*cache, MainManagerSprites::GetAllSprites(MainManagerAssets::m_StaticAssetBundleStartList, name),
                          false);
        }
    }
}

// Null stands both for a cache that is not built and for a name it lacks. A caller that must tell
// the two apart has to test the cache itself, as LoadSpriteMap does.
SpritePtr FromCache(const std::optional<MainManagerSprites::SpriteCache>& cache, const std::string& name) {
    if (!cache) {
        return nullptr;
    }
    const auto found = cache->find(name);
    return found == cache->end() ? nullptr : found->second;
}

}  // namespace

// --- placeholder and common lookups -------------------------------------------------------------------

SpritePtr MainManagerSprites::nullSprite() {
    // Created on first use and then shared. IsRealSprite recognises the placeholder by comparing
    // pointers, so every loader has to return this one instance and not a copy.
    if (!m_NullSprite) {
        auto sprites = engine::Resources::LoadAll<engine::Sprite>("Images/null_sprite");
        if (!sprites.empty() && sprites.front()) {
            m_NullSprite = sprites.front();
        } else {
            // Magenta and black checks of its own pixels: a picture without
            // pixels would leave a UI image with nothing to draw.
            constexpr int kSide = 8;
            auto texture = std::make_shared<engine::Texture>("null_sprite", kSide, kSide);
            std::vector<std::uint8_t> pixels(kSide * kSide * 4);
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    // Squares of 4 by 4 pixels alternate: x=0, y=0 gives 0 and is magenta, x=4,
                    // y=0 gives 1 and is black, x=4, y=4 gives 2 and is magenta again.
                    const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                    // Four bytes per pixel, row after row: x=3, y=1 starts at byte (8 + 3) * 4 =
                    // 44.
                    std::uint8_t* p = pixels.data() + (y * kSide + x) * 4;
                    p[0] = magenta ? 255 : 0;
                    p[1] = 0;
                    p[2] = magenta ? 255 : 0;
                    p[3] = 255;
                }
            }
            // The pixels have to be set before the next statement, which moves the texture pointer
            // into the sprite and leaves it empty here.
            texture->pixels = std::move(pixels);
            m_NullSprite = std::make_shared<engine::Sprite>("null_sprite", std::move(texture),
                                                            engine::Sprite::Rect{0, 0, kSide, kSide});
        }
    }
    return m_NullSprite;
}

bool MainManagerSprites::IsRealSprite(const SpritePtr& sprite) {
    // The test to use before a sprite is remembered or a search is stopped: a non-null pointer
    // alone may still be the placeholder or a destroyed sprite.
    return sprite != nullptr && sprite != nullSprite() && !sprite->IsDestroyed();
}

std::vector<SpritePtr> MainManagerSprites::LoadSprites(const std::string& name) {
    std::vector<SpritePtr> out;
    // Folder names are written with their closing "/"; the resources take a folder without it.
    std::string path = "Images/" + name;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    for (auto& sprite : engine::Resources::LoadAll<engine::Sprite>(path)) {
        if (engine::Asset::Alive(sprite)) {
            out.push_back(std::move(sprite));
        }
    }
    return out;
}

// Searches the built-in resources only. When the path yields several sprites, as a sliced picture
// or a folder can, the first one is the answer.
SpritePtr MainManagerSprites::LoadSprite(const std::string& name, bool nullAllowed) {
    auto sprites = LoadSprites(name);
    if (!sprites.empty()) {
        return sprites.front();
    }
    if (nullAllowed) {
        return nullptr;
    }
    if (!name.empty()) {
        ReportMissing("Images/" + name);
    }
    return nullSprite();
}

std::vector<SpritePtr> MainManagerSprites::LoadSpritesIcon(const std::string& name) { return LoadSprites("Icons/" + name); }

std::vector<SpritePtr> MainManagerSprites::GetAllSprites(const std::vector<BundlePtr>& list,
                                                         const std::string& innerPath) {
    std::vector<SpritePtr> out;
    const std::string lower = Bundle::Lower(innerPath);
    for (const auto& record : list) {
        // An unloaded record has to be skipped before its bundle is dereferenced. Bundles of
        // streamed scenes hold scenes and cannot be asked for sprites.
        if (!record->IsLoaded() || record->bundle->isStreamedSceneAssetBundle()) {
            continue;
        }
        // The path is tried under the bundle's own folder, as given, and under the partition
        // folder. Every hit is added rather than just the first, so the result can hold a sprite
        // more than once; callers that mind store by name or filter repeats.
        for (const std::string& path : {Bundle::assetPathPrefix + record->sname + "/" + lower, lower,
                                        Bundle::assetPathPrefix + "partition/" + record->sname + "/" + lower}) {
            auto sprites = record->LoadSubSprites(path);
            out.insert(out.end(), sprites.begin(), sprites.end());
        }
    }
    return out;
}

SpritePtr MainManagerSprites::LoadSpriteBase(const std::string& name_id, const std::string& type, bool nullAllowed) {
    const std::string path = TypedPath(type, name_id);
    SpritePtr sprite = BuiltIn(path);
    // Both endings are tried within one bundle before the next bundle is asked, so a .jpg in the
    // first bundle wins over a .png in the second.
    auto getter = [&](Bundle& record) {
        auto found = record.GetSprite(path, ".png");
        return found ? found : record.GetSprite(path, ".jpg");
    };
    if (!sprite) {
        sprite = FirstInStartThenMain(getter);
    }
    if (sprite) {
        return sprite;
    }
    if (nullAllowed) {
        return nullptr;
    }
    // An empty name gets the placeholder without a report, since there is no picture that could be
    // named as missing.
    if (!name_id.empty()) {
        ReportMissing(path);
    }
    return nullSprite();
}

SpritePtr MainManagerSprites::LoadSpriteBaseFromAtlases(const std::string& atlas_name, const std::string& name_id,
                                                        const std::string& type, bool nullAllowed) {
    SpritePtr sprite;
    // The order is a single built-in picture, then the built-in atlas, then the start and main
    // bundles. An empty name skips all of it and ends as null or as the placeholder, without a
    // report.
    if (!name_id.empty()) {
        const std::string path = TypedPath(type, name_id);
        const std::string atlasPath = TypedPath(type, atlas_name);
        sprite = BuiltIn(path);
        if (!sprite) {
            // Loading the atlas path yields all its slices, so the wanted one is picked by its
            // exact name.
            for (const auto& candidate : engine::Resources::LoadAll<engine::Sprite>(atlasPath)) {
                if (candidate && candidate->name == name_id) {
                    sprite = candidate;
                    break;
                }
            }
        }
        auto getter = [&](Bundle& record) { return record.GetSpriteFromAtlas(atlasPath, path, name_id, ".png"); };
        if (!sprite) {
            sprite = FirstInStartThenMain(getter);
        }
    }
    if (sprite) {
        return sprite;
    }
    if (nullAllowed) {
        return nullptr;
    }
    if (!name_id.empty()) {
        ReportMissing(TypedPath(type, name_id));
    }
    return nullSprite();
}

std::vector<SpritePtr> MainManagerSprites::LoadSpriteBaseFolder(const std::string& folderName) {
    std::vector<SpritePtr> out;
    // Repeats are recognised by pointer, not by name: two different sprites that share a name are
    // both kept. Built-in sprites come first in the result.
    auto addOnce = [&out](const std::vector<SpritePtr>& sprites) {
        for (const auto& sprite : sprites) {
            if (std::find(out.begin(), out.end(), sprite) == out.end()) {
                out.push_back(sprite);
            }
        }
    };
    addOnce(LoadSprites(folderName));
    if (!m_StaticAssetBundleStartList.empty()) {
        InitAssetBundlesStartNameList();
        const std::string folder = Bundle::Lower("Images/" + folderName);
        for (const std::string& name : *m_StaticAssetBundleStartAssetNameList) {
            // The folder is matched as a part of the name, so "Trees" also takes pictures under
            // "images/trees_big/". A closing "/" in folderName narrows it to one folder, and
            // LoadSprites accepts that form too.
            if (Contains(name, folder) && name.ends_with(".png")) {
                addOnce(GetAllSprites(m_StaticAssetBundleStartList, name));
            }
        }
    }
    return out;
}

SpritePtr MainManagerSprites::LoadCropFruitIcon(const std::string& name_id) {
    // Filled once, on the first call. The ignored atlases are judged at that moment, so a later
    // change of the switch has no effect on this cache until it is dropped.
    if (!m_CropFruitsXPSprites) {
        m_CropFruitsXPSprites.emplace();
        for (const std::string& atlas : kCropFruitAtlases) {
            if (!IsAtlasPathIgnored(atlas)) {
                AddFirstWins(*m_CropFruitsXPSprites, engine::Resources::LoadAll<engine::Sprite>(atlas), false);
            }
        }
    }
    return FromCache(m_CropFruitsXPSprites, name_id);
}

SpritePtr MainManagerSprites::LoadSpriteIcon(const std::string& name_id, bool nullAllowed) {
    // The crop and fruit atlases come before every other source, so a name found there never
    // reaches the special cases or the remembered icons below.
    if (auto sprite = LoadCropFruitIcon(name_id)) {
        return sprite;
    }
    // An empty name gives the placeholder even when nullAllowed is true.
    if (name_id.empty()) {
        return nullSprite();
    }
    // A copy, because two names are mapped to the picture they share with another icon; everything
    // below, the remembered answers included, uses the mapped name.
    std::string icon = name_id;
    if (icon == "material_balloon_seller_point") {
        icon = "balloon_seller_point";
    }
    if (icon == "material_postman_point") {
        icon = "postman_point";
    }
    const std::vector<std::string>& islandKeys = TreasureIslandBehaviour::keylist;
    // Island keys are shown by a picture named with "island_" in front. This branch always
    // returns, and it ends in the reported placeholder whatever nullAllowed says. The inner lookup
    // passes true so that a miss is reported once, by the last call, and not twice.
    if (std::find(islandKeys.begin(), islandKeys.end(), icon) != islandKeys.end()) {
        if (SpritePtr builtIn = LoadSprite("Icons/island_" + icon, true)) {
            return builtIn;
        }
        // Without a built-in picture the key is the content's own icon of
        // that name; without either, the placeholder as before.
        if (SpritePtr content = LoadSpriteIcon("island_" + icon, true); IsRealSprite(content)) {
            return content;
        }
        return LoadSprite("Icons/island_" + icon, false);
    }
    if (icon == "wildanimal_card") {
        return LoadSpriteBase(icon, SanctuaryManager::sanctuaryIconSpriteDir, nullAllowed);
    }
    // The answer holds while the bundles, their lists and the built-in assets
    // stay as they were; a miss is looked for again (and reported) each time.
    CheckKnownSprites();
    // A remembered sprite is always a real one, so it suits callers with either value of
    // nullAllowed.
    if (auto known = state.m_IconSprites.find(icon); known != state.m_IconSprites.end()) {
        return known->second;
    }
    SpritePtr found = LoadSpriteIconFromBundles(icon, nullAllowed);
    // Storing the placeholder would also hand it to a later caller that expects null for a miss.
    if (IsRealSprite(found)) {
        state.m_IconSprites.emplace(icon, found);
    }
    return found;
}

// Has to run before either m_IconSprites or m_TypedSprites is read, otherwise a sprite found in a
// bundle that has since gone could be returned. Both maps share one signature and are cleared
// together. The swap keeps the two buffers allocated, so repeated checks need no new memory; the
// old values left in the scratch buffer are cleared on the next call.
void MainManagerSprites::CheckKnownSprites() {
    IconLookupSignature(state.m_IconSignatureScratch);
    if (state.m_IconSignatureScratch != state.m_IconSpritesSignature) {
        state.m_IconSprites.clear();
        state.m_TypedSprites.clear();
        state.m_IconSpritesSignature.swap(state.m_IconSignatureScratch);
    }
}

// Writes down everything the remembered answers depend on as a flat list of numbers, so that one
// vector comparison tells whether they still hold. A new source for icon or typed lookups has to
// be added here too, or its changes go unnoticed.
void MainManagerSprites::IconLookupSignature(std::vector<std::uintptr_t>& out) {
    out.clear();
    out.push_back(static_cast<std::uintptr_t>(engine::AssetBundle::Generation()));
    out.push_back(static_cast<std::uintptr_t>(engine::Resources::Generation()));
    out.push_back(SwitchActive() ? 1 : 0);
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList,
                             &m_StaticAssetBundlePartitionList}) {
        // The size marks where each list begins. Without it, one record in the start list and the
        // same record in the main list would give the same numbers.
        out.push_back(list->size());
        for (const BundlePtr& record : *list) {
            // The addresses serve as identities only and are never followed. The bundle's address
            // is noted beside the record's, so a record that gains, loses or swaps its bundle
            // changes the signature as well.
            out.push_back(reinterpret_cast<std::uintptr_t>(record.get()));
            out.push_back(record ? reinterpret_cast<std::uintptr_t>(record->bundle.get()) : 0);
        }
    }
}

SpritePtr MainManagerSprites::LoadSpriteIconFromBundles(const std::string& icon, bool nullAllowed) {
    const std::string path = "Images/Icons/" + icon;
    // The built-in icon first; a miss here is not the answer yet, the bundles follow.
    SpritePtr sprite = LoadSprite("Icons/" + icon, true);
    // Within one list, single pictures in all bundles come before any atlas: a single picture in
    // the last bundle wins over an atlas sprite in the first. The list as a whole is finished
    // before the next list is asked.
    auto search = [&](const std::vector<BundlePtr>& list) -> SpritePtr {
        if (list.empty()) {
            return nullptr;
        }
        if (auto single = FirstInList(list, [&](Bundle& record) { return record.GetSprite(path, ".png"); })) {
            return single;
        }
        return FirstInList(list, [&](Bundle& record) { return record.GetSpriteFromAtlas("images/icons/", icon); });
    };
    if (!IsRealSprite(sprite)) {
        if (auto found = search(m_StaticAssetBundleStartList)) {
            sprite = found;
        }
    }
    if (!IsRealSprite(sprite)) {
        if (auto found = search(m_StaticAssetBundleMainList)) {
            sprite = found;
        }
    }
    if (IsRealSprite(sprite)) {
        return sprite;
    }
    // The partition bundles are the last source, asked only when built-in, start and main had
    // nothing real.
    if (auto found = search(m_StaticAssetBundlePartitionList)) {
        return found;
    }
    if (nullAllowed) {
        return nullptr;
    }
    ReportMissing(path);
    return nullSprite();
}

// --- single-icon switch ---------------------------------------------------------------------------------

bool MainManagerSprites::IsAtlasPathIgnored(std::string_view atlasPath) {
    if (!SwitchActive()) {
        return false;
    }
    for (const auto& entry : MainManager::settings->singleIconInsteadOfAtlasParams.ignoredAtlasList) {
        // An entry matches as a part of the path, so "IconsPack2" would cover both the small and
        // the big atlas of that name.
        if (Contains(atlasPath, entry)) {
            return true;
        }
    }
    return false;
}

bool MainManagerSprites::IsSpriteInIgnoredAtlas(const SpritePtr& sprite) {
    // A sprite without a texture cannot be tied to an atlas and is therefore never ignored. The
    // texture's name stands in for the atlas path.
    if (!SwitchActive() || !sprite || !sprite->texture) {
        return false;
    }
    return IsAtlasPathIgnored(sprite->texture->name);
}

// --- loaders by kind ----------------------------------------------------------------------------------

SpritePtr MainManagerSprites::LoadSpriteOutmap(const std::string& name_id, bool nullAllowed) {
    // The path serves both the search and the report, so a missing picture is named exactly as it
    // was looked for.
    const std::string path = "Images/Outmaps/" + name_id;
    auto sprite = PathLoader(path, true);
    if (sprite || nullAllowed) {
        return sprite;
    }
    ReportMissing(path);
    return nullSprite();
}

SpritePtr MainManagerSprites::LoadSpriteWindowBackground(const std::string& name_id, bool nullAllowed) {
    const std::string path = "Images/WindowBackgrounds/" + name_id;
    auto sprite = PathLoader(path, true);
    if (sprite || nullAllowed) {
        return sprite;
    }
    ReportMissing(path);
    return nullSprite();
}

SpritePtr MainManagerSprites::LoadSpriteCharacter(const std::string& name_id) {
    // An empty name gives the placeholder, but an unknown one gives null, so callers have to be
    // ready for both. LoadSpriteSlide answers the same way.
    if (name_id.empty()) {
        return nullSprite();
    }
    return PathLoader("Images/Characters/" + name_id, true);
}

SpritePtr MainManagerSprites::LoadSpriteSlide(const std::string& name_id) {
    if (name_id.empty()) {
        return nullSprite();
    }
    return PathLoader("Images/Slides/" + name_id, true);
}

SpritePtr MainManagerSprites::LoadSpriteLogo(const std::string& name_id) {
    if (name_id.empty()) {
        return nullSprite();
    }
    // Logos come from the built-in resources only; the bundles are not searched, and a miss is
    // reported.
    return LoadSprite("Logo/" + name_id, false);
}

SpritePtr MainManagerSprites::LoadSpriteMapObjects(const std::string& name_id, bool nullAllowed) {
    return LoadSpriteBase(name_id, "MapObjects", nullAllowed);
}

SpritePtr MainManagerSprites::MapPicture(const std::string& name_id) {
    // These names live in the grass cache. Its answer may be null, whereas the other path through
    // this method ends in the placeholder.
    if (name_id.starts_with("hurdle_") || name_id == "outmap_zone_sign") {
        return LoadSpriteGrass(name_id);
    }
    // A name already cached returns here, before the main bundles are looked at. The cache is
    // therefore built and extended by the first lookup that misses.
    if (auto cached = FromCache(m_MapSprites, name_id)) {
        return cached;
    }
    if (!m_MapSprites && !m_StaticAssetBundleStartList.empty() && StartBundlesDone()) {
        m_MapSprites.emplace();
        // The order sets the priority among built-in sprites: "Map/", then "MapObjects/", then
        // "FromAtlases/" while the switch is on. Pictures from the bundles replace any of them
        // afterwards.
        AddFirstWins(*m_MapSprites, LoadSprites("Map/"), true);
        AddFirstWins(*m_MapSprites, LoadSprites("MapObjects/"), true);
        if (SwitchActive()) {
            AddFirstWins(*m_MapSprites, LoadSprites("FromAtlases/"), false);
        }
        InitAssetBundlesStartNameList();
        AddMapBundlePictures(*m_MapSprites, *m_StaticAssetBundleStartAssetNameList, m_StaticAssetBundleStartList);
    }
    // The empty name list is the sign that the main bundles' pictures are not merged yet; filling
    // it keeps the merge from running on each miss. Whoever drops m_MapSprites must drop this list
    // as well, or the rebuilt cache would lack the main pictures.
    if (m_MapSprites && !m_StaticAssetBundleMainList.empty() && AllStartTimeBundlesDone() &&
        (!m_StaticAssetBundleMainAssetNameList || m_StaticAssetBundleMainAssetNameList->empty())) {
        InitAssetBundlesMainNameList();
        AddMapBundlePictures(*m_MapSprites, *m_StaticAssetBundleMainAssetNameList, m_StaticAssetBundleMainList);
    }
    auto sprite = FromCache(m_MapSprites, name_id);
    return sprite ? sprite : nullSprite();
}

SpritePtr MainManagerSprites::LoadSpriteMap(const std::string& name_id) {
    SpritePtr sprite = MapPicture(name_id);
    // Only a built cache answers; the bundles' map pictures it holds sit
    // under "MapObjects", so that is where a world adds a missing one.
    if (sprite != nullptr && sprite == nullSprite() && m_MapSprites && !name_id.empty()) {
        ReportMissing(TypedPath("MapObjects", name_id));
    }
    return sprite;
}

SpritePtr MainManagerSprites::LoadSpriteGrass(const std::string& name_id) {
    // With false, the first of several built-in sprites sharing a name is kept; LoadSpriteShadow
    // passes true and keeps the last. The result is null when the cache is not built or lacks the
    // name.
    BuildFolderCache(m_GrassesSprites, "Grasses_and_hurdles/", "/images/grasses/", false);
    return FromCache(m_GrassesSprites, name_id);
}

SpritePtr MainManagerSprites::LoadSpriteGround(const std::string& name_id) {
    BuildFolderCache(m_GroundsSprites, "Grounds/", "/images/grounds/", false);
    return FromCache(m_GroundsSprites, name_id);
}

SpritePtr MainManagerSprites::LoadSpriteShadow(const std::string& name_id) {
    BuildFolderCache(m_ShadowsSprites, "Shadows/", "/images/shadows/", true);
    if (auto cached = FromCache(m_ShadowsSprites, name_id)) {
        return cached;
    }
    const std::string path = "Images/Shadows/" + name_id;
    // The folder cache covers only the built-in and start pictures, so the main bundles are asked
    // one name at a time. A hit is stored under the requested name to spare the next search,
    // provided the cache exists by then; a miss is searched again.
    auto sprite = FirstInList(m_StaticAssetBundleMainList, [&](Bundle& record) { return record.GetSprite(path, ".png"); });
    if (sprite && m_ShadowsSprites) {
        m_ShadowsSprites->try_emplace(name_id, sprite);
    }
    return sprite;
}

// The rotated picture is a separate sprite whose name ends in "_r", so "tree" asks for "tree_r".
SpritePtr MainManagerSprites::LoadSpriteShadowRotated(const std::string& name_id) { return LoadSpriteShadow(name_id + "_r"); }

SpritePtr MainManagerSprites::LoadSpriteIslandTreasureCollection(const std::string& name_id) {
    if (m_StaticAssetBundleMainList.empty()) {
        return nullptr;
    }
    // A miss rebuilds the whole cache, which picks up sprites of bundles loaded since the last
    // build. The main bundles are added first and so win over a partition bundle that has a sprite
    // of the same name.
    if (!FromCache(m_IslandTreasureCollectionsSprites, name_id)) {
        m_IslandTreasureCollectionsSprites.emplace();
        AddFirstWins(*m_IslandTreasureCollectionsSprites,
                     LoadSpritesIslandTreasureCollection(name_id, m_StaticAssetBundleMainList), false);
        AddFirstWins(*m_IslandTreasureCollectionsSprites,
                     LoadSpritesIslandTreasureCollection(name_id, m_StaticAssetBundlePartitionList), false);
    }
    return FromCache(m_IslandTreasureCollectionsSprites, name_id);
}

std::vector<SpritePtr> MainManagerSprites::LoadSpritesMap(const std::string& name) { return LoadSprites("Map/" + name); }
std::vector<SpritePtr> MainManagerSprites::LoadSpritesGrass(const std::string& name) {
    return LoadSprites("Grasses_and_hurdles/" + name);
}
std::vector<SpritePtr> MainManagerSprites::LoadSpritesShadow(const std::string& name) {
    return LoadSprites("Shadows/" + name);
}
std::vector<SpritePtr> MainManagerSprites::LoadSpritesIslandTreasureCollection(const std::string& /*name_id*/,
                                                                               const std::vector<BundlePtr>& bundles) {
    // The name plays no part here: all slices of the one sheet are returned, and the caller picks
    // by name from its cache.
    return GetAllSprites(bundles, "images/collections/collections.png");
}

// The name lists go together with the map cache, because a main list that is still filled would
// keep MapPicture from merging the main bundles again. The lookup of an empty name then starts the
// rebuild at once; when the bundles are not ready it builds nothing, and a later lookup does.
void MainManagerSprites::UpdateSpriteCache() {
    m_MapSprites.reset();
    m_StaticAssetBundleStartAssetNameList.reset();
    m_StaticAssetBundleMainAssetNameList.reset();
    LoadSpriteMap("");
}

// --- asynchronous -----------------------------------------------------------------------------------------

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                                std::function<void(SpritePtr)> callback,
                                                                std::string bundle_name, bool nullAllowed) {
    // The strings are taken by value because the coroutine may be suspended below; references to
    // the caller's strings could dangle by the time it resumes. Without a bundle name, the
    // sprite's own name is used for the partition lookup.
    if (bundle_name.empty()) {
        bundle_name = name_id;
    }
    const std::string inner = TypedPath(type, name_id);
    // Holds its own copy of the path, so it stays valid wherever the partition lookup keeps it.
    Getter<engine::Sprite> getter = [inner](Bundle& record) {
        auto sprite = record.GetSprite(inner, ".png");
        return IsRealSprite(sprite) ? sprite : record.GetSprite(inner, ".jpg");
    };
    // Found in place before, the same answer stands while the bundles,
    // their lists and the built-in assets do; a miss is looked for again.
    CheckKnownSprites();
    SpritePtr result;
    if (auto known = state.m_TypedSprites.find(inner); known != state.m_TypedSprites.end()) {
        result = known->second;
    } else {
        result = BuiltIn(inner);
        for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList,
                                 &m_StaticAssetBundlePartitionList}) {
            // Each list is asked only while nothing has been found, which keeps the order
            // built-in, start, main, partition.
            if (!result) {
                result = FirstInList(*list, getter);
            }
        }
        if (IsRealSprite(result)) {
            state.m_TypedSprites.emplace(inner, result);
        }
    }
    // MapPicture and not LoadSpriteMap, since the latter would report a miss although the
    // partition lookup below may still find the picture. The placeholder it can return does not
    // count as real and so does not stop the search.
    if (!result && type == "MapObjects") {
        result = MapPicture(name_id);
    }
    if (!IsRealSprite(result)) {
        // From here the coroutine may wait. The awaited answer replaces whatever result held
        // before, a placeholder included.
        auto lookup = PartitionLookupAsync<engine::Sprite>(nullptr, inner, bundle_name, getter);
        result = co_await lookup;
        if (!IsRealSprite(result)) {
            const std::string folder = Bundle::Lower("Images/" + type + "/");
            // The last attempt looks the name up among the atlas sprites of the type's folder.
            // Capturing by reference is enough, as the getter is used up before this block ends
            // and no wait lies in between.
            const Getter<engine::Sprite> indexed = [&](Bundle& record) {
                return record.GetSpriteFromAtlas(folder, name_id);
            };
            result = FirstInList(m_StaticAssetBundleStartList, indexed);
            if (!result) {
                result = FirstInList(m_StaticAssetBundleMainList, indexed);
            }
        }
    }
    // This loader never returns null. With nullAllowed, a miss goes unreported and the callback
    // receives the placeholder; without it, the miss is reported and the callback is not called,
    // so an image keeps the picture it has.
    if (!result) {
        result = nullSprite();
    }
    if (!IsRealSprite(result) && !nullAllowed) {
        ReportMissing(inner);
    }
    if (callback && (IsRealSprite(result) || nullAllowed)) {
        callback(result);
    }
    co_return result;
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                                std::string bundle_name, bool nullAllowed) {
    // The explicit empty function selects the overload with a callback; that overload tests it
    // before calling.
    return LoadSpriteBaseAsync(std::move(name_id), std::move(type), std::function<void(SpritePtr)>(),
                               std::move(bundle_name), nullAllowed);
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                                engine::Ref<engine::Image> image,
                                                                std::string bundle_name, bool nullAllowed) {
    // The sprite may arrive after a wait, so the target is passed as a Ref and checked at the
    // moment of setting.
    return LoadSpriteBaseAsync(
        std::move(name_id), std::move(type),
        SetSpriteOn(image),
        std::move(bundle_name), nullAllowed);
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                                engine::Ref<engine::SpriteRenderer> renderer,
                                                                std::string bundle_name, bool nullAllowed) {
    return LoadSpriteBaseAsync(
        std::move(name_id), std::move(type),
        SetSpriteOn(renderer),
        std::move(bundle_name), nullAllowed);
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteIconAsync(std::string name_id, engine::Ref<engine::Image> image,
                                                                std::string bundle_name, bool nullAllowed) {
    // Goes straight to the typed lookup: the crop atlases, the mapped names and the island keys of
    // LoadSpriteIcon do not apply here.
    return LoadSpriteBaseAsync(std::move(name_id), "Icons", std::move(image), std::move(bundle_name), nullAllowed);
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseFromAtlasAsync(std::string atlas_name, std::string name_id,
                                                                         std::string type,
                                                                         std::function<void(SpritePtr)> callback,
                                                                         std::string bundle_name, bool nullAllowed) {
    if (bundle_name.empty()) {
        bundle_name = name_id;
    }
    const std::string inner = TypedPath(type, name_id);
    const std::string innerAtlas = TypedPath(type, atlas_name);
    // As in the typed loader, .png is tried before .jpg within the same bundle, and the captured
    // copies outlive a wait.
    Getter<engine::Sprite> getter = [inner, innerAtlas, name_id](Bundle& record) {
        auto sprite = record.GetSpriteFromAtlas(innerAtlas, inner, name_id, ".png");
        return sprite ? sprite : record.GetSpriteFromAtlas(innerAtlas, inner, name_id, ".jpg");
    };
    // Unlike LoadSpriteBaseAsync, this neither consults nor fills the remembered sprites, and it
    // goes from the built-in picture and atlas directly to the partition lookup.
    SpritePtr result = BuiltIn(inner);
    if (!result) {
        for (const auto& candidate : engine::Resources::LoadAll<engine::Sprite>(innerAtlas)) {
            if (candidate && candidate->name == name_id) {
                result = candidate;
                break;
            }
        }
    }
    if (!IsRealSprite(result)) {
        auto lookup = PartitionLookupAsync<engine::Sprite>(nullptr, inner, bundle_name, getter);
        result = co_await lookup;
    }
    if (!result) {
        result = nullSprite();
    }
    if (!IsRealSprite(result) && !nullAllowed) {
        ReportMissing(inner);
    }
    // Same contract as in LoadSpriteBaseAsync: the placeholder reaches the callback only when
    // nullAllowed is set, while the awaiting caller receives it in either case.
    if (callback && (IsRealSprite(result) || nullAllowed)) {
        callback(result);
    }
    co_return result;
}

engine::Task<SpritePtr> MainManagerSprites::LoadSpriteBaseFromAtlasAsyncImage(std::string atlas_name,
                                                                              std::string name_id, std::string type,
                                                                              engine::Ref<engine::Image> image,
                                                                              std::string bundle_name,
                                                                              bool nullAllowed) {
    return LoadSpriteBaseFromAtlasAsync(
        std::move(atlas_name), std::move(name_id), std::move(type),
        SetSpriteOn(image),
        std::move(bundle_name), nullAllowed);
}

// --- resets ---------------------------------------------------------------------------------------------

void MainManagerSprites::ResetSpriteCaches() {
    // The name lists are dropped along with the state so that caches built later read the names of
    // the bundles present then.
    state = State{};
    m_StaticAssetBundleStartAssetNameList.reset();
    m_StaticAssetBundleMainAssetNameList.reset();
}

void MainManagerSprites::DropSpriteCachesForAdventure() {
    // Drops only the caches filled by folder or sheet. The remembered icons stay, because their
    // signature already tells when they are out of date. The start name list stays too, while the
    // main one has to go so that MapPicture merges the main bundles into the new map cache.
    m_MapSprites.reset();
    m_GrassesSprites.reset();
    m_GroundsSprites.reset();
    m_ShadowsSprites.reset();
    m_IslandTreasureCollectionsSprites.reset();
    m_StaticAssetBundleMainAssetNameList.reset();
}

void MainManagerSprites::ResetAssetStaticParams() {
    // The full reset: sprite caches, bundle records and the loaders' own state all return to their
    // initial values, so no remembered sprite is left over beside an emptied bundle list.
    ResetSpriteCaches();
    ResetAssetBundleParams();
    MainManagerAssetLoaders::state = MainManagerAssetLoaders::State{};
}

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/net/DeviceInfo.h"
#include "engine/core/Task.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "src/services/MainManagerAssetLoaders.h"

// Every picture the game shows by name: the placeholder sprite, the typed and
// item-icon lookups, the loaders of each kind of art with their caches, and
// the asynchronous loaders that fetch a partition bundle first. Lookups never
// fail loudly: a missing picture gives the placeholder (compared by identity)
// or null where the caller allows none. Main thread only.
class MainManagerSprites : public MainManagerAssetLoaders {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using SpriteCache = std::map<std::string, SpritePtr>;

private:
    // The sprite caches, as a fresh process has them; ResetSpriteCaches replaces them whole.
    struct State {
        SpritePtr m_NullSprite;
        std::optional<SpriteCache> m_CropFruitsXPSprites;
        std::optional<SpriteCache> m_MapSprites;
        std::optional<SpriteCache> m_GrassesSprites;
        std::optional<SpriteCache> m_GroundsSprites;
        std::optional<SpriteCache> m_ShadowsSprites;
        std::optional<SpriteCache> m_IslandTreasureCollectionsSprites;
        // The item icons found so far by name, and what they were found in
        // (see IconLookupSignature): a drop of many items asks for the same
        // few icons, each lookup a walk over every bundle list.
        std::unordered_map<std::string, SpritePtr> m_IconSprites;
        // The typed pictures the asynchronous loader found in place, by
        // their path: every flying icon asks for its item's picture.
        std::unordered_map<std::string, SpritePtr> m_TypedSprites;
        std::vector<std::uintptr_t> m_IconSpritesSignature;
        std::vector<std::uintptr_t> m_IconSignatureScratch;
    };
    static State state;

public:
    static inline SpritePtr& m_NullSprite = state.m_NullSprite;
    static inline std::optional<SpriteCache>& m_CropFruitsXPSprites = state.m_CropFruitsXPSprites;
    static inline std::optional<SpriteCache>& m_MapSprites = state.m_MapSprites;
    static inline std::optional<SpriteCache>& m_GrassesSprites = state.m_GrassesSprites;
    static inline std::optional<SpriteCache>& m_GroundsSprites = state.m_GroundsSprites;
    static inline std::optional<SpriteCache>& m_ShadowsSprites = state.m_ShadowsSprites;
    static inline std::optional<SpriteCache>& m_IslandTreasureCollectionsSprites =
        state.m_IslandTreasureCollectionsSprites;

    // The first sprite under "Images/null_sprite", kept; a visible stand-in
    // of our own (magenta and black checks) when the application ships none,
    // so it is never null.
    static SpritePtr nullSprite();
    // Neither null nor the placeholder.
    static bool IsRealSprite(const SpritePtr& sprite);

    // --- common lookups --------------------------------------------------------
    static std::vector<SpritePtr> LoadSprites(const std::string& name);
    static SpritePtr LoadSprite(const std::string& name, bool nullAllowed = false);
    static std::vector<SpritePtr> LoadSpritesIcon(const std::string& name);
    static std::vector<SpritePtr> GetAllSprites(const std::vector<BundlePtr>& list, const std::string& innerPath);
    static SpritePtr LoadSpriteBase(const std::string& name_id, const std::string& type, bool nullAllowed = false);
    static SpritePtr LoadSpriteBaseFromAtlases(const std::string& atlas_name, const std::string& name_id,
                                               const std::string& type, bool nullAllowed = false);
    static std::vector<SpritePtr> LoadSpriteBaseFolder(const std::string& folderName);
    static SpritePtr LoadCropFruitIcon(const std::string& name_id);
    static SpritePtr LoadSpriteIcon(const std::string& name_id, bool nullAllowed = false);

    // --- the single-icon switch (the record lives in the game settings) --------
    // Decides the switch for this device: the first category whose device
    // name prefixes the model decides alone, else `other`.
    template <typename Params>
    static void CheckActivateSingleIcon(Params& params) {
        if (engine::DeviceInfo::UniqueId() == "n/a" || !params.isNeedCheck) {
            return;
        }
        const std::string model = engine::DeviceInfo::Model();
        const int memory = engine::DeviceInfo::MemoryMB();
        for (const auto& category : params.list) {
            if (!category.deviceName.empty() && model.starts_with(category.deviceName)) {
                params.isActivated = memory <= category.systemMemorySize;
                return;
            }
        }
        if (params.other) {
            params.isActivated = memory <= params.other->systemMemorySize;
        }
    }
    static bool IsAtlasPathIgnored(std::string_view atlasPath);
    static bool IsSpriteInIgnoredAtlas(const SpritePtr& sprite);

    // --- loaders by kind ---------------------------------------------------------
    static SpritePtr LoadSpriteOutmap(const std::string& name_id, bool nullAllowed = false);
    static SpritePtr LoadSpriteWindowBackground(const std::string& name_id, bool nullAllowed = false);
    static SpritePtr LoadSpriteCharacter(const std::string& name_id);
    static SpritePtr LoadSpriteSlide(const std::string& name_id);
    static SpritePtr LoadSpriteLogo(const std::string& name_id);
    static SpritePtr LoadSpriteMapObjects(const std::string& name_id, bool nullAllowed = false);
    // The map picture, or the placeholder; reports a miss the player sees.
    static SpritePtr LoadSpriteMap(const std::string& name_id);
    static SpritePtr LoadSpriteGrass(const std::string& name_id);
    static SpritePtr LoadSpriteGround(const std::string& name_id);
    static SpritePtr LoadSpriteShadow(const std::string& name_id);
    static SpritePtr LoadSpriteShadowRotated(const std::string& name_id);
    static SpritePtr LoadSpriteIslandTreasureCollection(const std::string& name_id);
    static std::vector<SpritePtr> LoadSpritesMap(const std::string& name);
    static std::vector<SpritePtr> LoadSpritesGrass(const std::string& name);
    static std::vector<SpritePtr> LoadSpritesShadow(const std::string& name);
    static std::vector<SpritePtr> LoadSpritesIslandTreasureCollection(const std::string& name_id,
                                                                      const std::vector<BundlePtr>& bundles);
    static void UpdateSpriteCache();

    // --- asynchronous ------------------------------------------------------------
    static engine::Task<SpritePtr> LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                       std::function<void(SpritePtr)> callback,
                                                       std::string bundle_name, bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteBaseAsync(std::string name_id, std::string type, std::string bundle_name,
                                                       bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                       engine::Ref<engine::Image> image, std::string bundle_name,
                                                       bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteBaseAsync(std::string name_id, std::string type,
                                                       engine::Ref<engine::SpriteRenderer> renderer,
                                                       std::string bundle_name, bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteIconAsync(std::string name_id, engine::Ref<engine::Image> image,
                                                       std::string bundle_name, bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteBaseFromAtlasAsync(std::string atlas_name, std::string name_id,
                                                                std::string type,
                                                                std::function<void(SpritePtr)> callback,
                                                                std::string bundle_name, bool nullAllowed);
    static engine::Task<SpritePtr> LoadSpriteBaseFromAtlasAsyncImage(std::string atlas_name, std::string name_id,
                                                                     std::string type,
                                                                     engine::Ref<engine::Image> image,
                                                                     std::string bundle_name, bool nullAllowed);

    // Cold start: every cache, both asset-name lists and the placeholder.
    static void ResetSpriteCaches();
    // The trip to an adventure: the caches and the main asset-name list.
    static void DropSpriteCachesForAdventure();
    // The whole content-loading state: registries, records, caches.
    static void ResetAssetStaticParams();

private:
    // LoadSpriteMap without the report: the asynchronous loaders ask the map
    // cache on the way to other places to look.
    static SpritePtr MapPicture(const std::string& name_id);
    // LoadSpriteIcon's walk for an item icon: built in, then the start, main
    // and partition bundles.
    static SpritePtr LoadSpriteIconFromBundles(const std::string& icon, bool nullAllowed);
    // What that walk's answer rests on, written into out.
    static void IconLookupSignature(std::vector<std::uintptr_t>& out);
    // Forgets the pictures found so far when what they were found in changed.
    static void CheckKnownSprites();
};

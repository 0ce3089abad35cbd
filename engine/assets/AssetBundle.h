#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleManifest.h"

namespace engine {

class AssetBundle;

enum class BundleError {
    None,
    Unreadable,       // the file could not be read
    NotAnArchive,     // not a zip archive, or truncated
    MissingManifest,  // no manifest.json entry
    BadManifest,      // the manifest is malformed or inconsistent
    UnsafeEntry,      // an entry name that would leave the archive root
    DuplicateEntry,   // two entries of one name
    MissingEntry,     // the manifest names an entry the archive lacks
    UnlistedEntry,    // the archive holds an entry the manifest does not list
    EntryMismatch,    // an entry's size or checksum disagrees with the manifest
    CorruptEntry,     // an entry's data does not match its checksum
    TooLarge,         // more content than a bundle may unpack to
};

const char* BundleErrorName(BundleError error);

struct BundleLoadResult {
    std::shared_ptr<AssetBundle> bundle;
    BundleError error = BundleError::None;
    std::string detail;

    explicit operator bool() const { return bundle != nullptr; }
};

// A bundle of assets: a zip archive with a manifest (see BundleManifest).
//
// Loading reads and checks the whole archive at once: every entry name is
// safe, the manifest agrees with the archive's directory, and every entry's
// data matches its CRC. After that the archive is closed; assets are decoded
// on first request and the same objects are returned for later requests.
//
// Assets are found by their full lower-case path with extension, e.g.
// "assets/assetsbundleparts/start/images/icons/coin.png" (the request is
// lower-cased). A scene bundle holds only scenes: its asset queries give
// nothing. After Unload every query gives nothing. Main thread only.
class AssetBundle {
public:
    static BundleLoadResult LoadFromFile(const std::filesystem::path& file);
    static BundleLoadResult LoadFromMemory(std::vector<std::uint8_t> bytes);

    const std::string& Name() const { return manifest_.name; }
    std::uint32_t Version() const { return manifest_.version; }
    bool isStreamedSceneAssetBundle() const { return !manifest_.scenes.empty(); }
    bool IsUnloaded() const { return unloaded_; }

    // The first object of type T at the path (for a picture: its texture, its
    // first sprite or its atlas), or null.
    template <typename T>
    std::shared_ptr<const T> LoadAsset(std::string_view path) {
        return AssetCast<T>(LoadAsset(path, T::kType));
    }
    // Every object of type T at the path: all sprites cut from one picture.
    template <typename T>
    std::vector<std::shared_ptr<const T>> LoadAssetWithSubAssets(std::string_view path) {
        return Cast<T>(LoadAssetWithSubAssets(path, T::kType));
    }
    // Every object of type T in the bundle, in manifest order.
    template <typename T>
    std::vector<std::shared_ptr<const T>> LoadAllAssets() {
        return Cast<T>(LoadAllAssets(T::kType));
    }

    std::shared_ptr<const Asset> LoadAsset(std::string_view path, AssetType type);
    std::vector<std::shared_ptr<const Asset>> LoadAssetWithSubAssets(std::string_view path, AssetType type);
    std::vector<std::shared_ptr<const Asset>> LoadAllAssets(AssetType type);

    bool Contains(std::string_view path) const;
    // The asset paths in manifest order (empty for a scene bundle or after Unload).
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    // The stored description of a scene, for the scene loader.
    std::optional<std::string> LoadSceneData(std::string_view scenePath) const;

    // Releases the content. With unloadAllLoadedObjects the objects already
    // handed out are marked destroyed; without it they stay usable.
    void Unload(bool unloadAllLoadedObjects);

    // Grows whenever a bundle is loaded or unloaded: whoever remembers what
    // the bundles answered knows when to ask again. Never goes back, resets
    // included.
    static std::uint64_t Generation();

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

private:
    AssetBundle() = default;

    template <typename T>
    static std::vector<std::shared_ptr<const T>> Cast(const std::vector<std::shared_ptr<const Asset>>& assets) {
        std::vector<std::shared_ptr<const T>> out;
        out.reserve(assets.size());
        for (const auto& asset : assets) {
            out.push_back(AssetCast<T>(asset));
        }
        return out;
    }

    const std::vector<std::shared_ptr<const Asset>>* Objects(std::string_view path);
    const std::vector<std::shared_ptr<const Asset>>& Decode(std::size_t assetIndex);

    BundleManifest manifest_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> entries_;
    using AssetIndex = std::map<std::string, std::size_t, std::less<>>;
    // The record of a path, lowering it only when it has capitals.
    AssetIndex::const_iterator FindIndex(std::string_view path) const;
    AssetIndex assetIndex_;
    std::map<std::size_t, std::vector<std::shared_ptr<const Asset>>> decoded_;
    bool unloaded_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Hash128.h"

namespace engine {

enum class CacheError {
    None,
    NotReady,        // the cache folder could not be made or is not a folder (or the cache is gone)
    BadName,         // a name that is not a plain file name, or a link where the cache expects a folder or file
    NotCached,       // no copy of that version
    CrcMismatch,     // the bytes do not have the expected CRC-32
    WriteFailed,
    ReadFailed,
    BadArchive,      // the bytes are not a loadable bundle
    DownloadFailed,
};

const char* CacheErrorName(CacheError error);

// Downloaded bundles kept on disk, one copy per (name, version hash):
//
//   <root>/<name>/<32 hex digits of the hash>_<8 hex digits of the CRC-32>.bundle
//
// The CRC rule: a bundle's checksum is the CRC-32 (zip polynomial) of the
// whole bundle file as downloaded; 0 means "not checked". Store refuses bytes
// whose CRC differs from a non-zero expected one, and records the actual CRC
// in the file name, so Load checks the copy on disk before using it and a
// request for a different non-zero CRC does not take a stale copy.
//
// Names come from the server, so they are checked, never pasted into a path:
// a name is 1 to 128 characters of [A-Za-z0-9._-], not starting with ".", and
// the cache never follows a link inside its folder. Files are written to a
// temporary name, synced and renamed, so a crash leaves the old copy or none.
// Main thread only.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root);
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    bool IsReady() const;
    const std::filesystem::path& Root() const;

    static bool IsValidName(std::string_view name);
    // The cache name of a download URL: its last path segment, without query
    // or fragment ("https://host/b/assetsbundlestart?cache=1" -> "assetsbundlestart").
    static std::optional<std::string> NameFromUrl(std::string_view url);

    // Takes a URL (anything with "://") or a bundle name.
    bool IsVersionCached(std::string_view urlOrName, const Hash128& hash) const;
    // The CRC recorded for that cached version.
    std::optional<std::uint32_t> CachedCrc(std::string_view name, const Hash128& hash) const;
    std::vector<Hash128> CachedVersions(std::string_view name) const;

    CacheError Store(std::string_view name, const Hash128& hash, std::uint32_t expectedCrc,
                     std::span<const std::uint8_t> bytes);

    struct LoadResult {
        std::shared_ptr<AssetBundle> bundle;
        CacheError error = CacheError::None;
        explicit operator bool() const { return bundle != nullptr; }
    };
    // A copy that fails its recorded CRC or does not load as a bundle is
    // removed and reported.
    LoadResult Load(std::string_view name, const Hash128& hash) const;

    // Each returns true when it removed at least one cached copy.
    bool ClearCachedVersion(std::string_view name, const Hash128& hash);
    bool ClearOtherCachedVersions(std::string_view name, const Hash128& keep);
    bool ClearAllCachedVersions(std::string_view name);

    // The download a cached load falls back to. The function fetches url,
    // reports progress (0..1) and calls done once, on the main thread (the
    // HTTP client posts its completions there).
    struct DownloadOutcome {
        bool ok = false;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    using ProgressFunction = std::function<void(float)>;
    using DownloadFunction = std::function<void(const std::string& url, ProgressFunction progress,
                                                std::function<void(DownloadOutcome)> done)>;

    struct Request {
        std::string url;
        std::string name;  // the cache name; NameFromUrl(url) when empty
        Hash128 hash;
        std::uint32_t crc = 0;  // 0: no check
    };
    struct DownloadResult {
        std::shared_ptr<AssetBundle> bundle;
        CacheError error = CacheError::None;
        bool fromCache = false;
        std::string detail;
    };

    // The cached copy when there is one with a matching CRC (done is called
    // before this returns); otherwise downloads, checks the CRC, stores and
    // loads the bundle. A copy that fails is never kept. If the cache is
    // destroyed before the download ends, done gets NotReady.
    void CachedDownload(const Request& request, const DownloadFunction& download, ProgressFunction progress,
                        std::function<void(DownloadResult)> done);

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine

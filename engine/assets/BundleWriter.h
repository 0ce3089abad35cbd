#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleManifest.h"

namespace engine {

struct BundleWriteResult {
    bool ok = false;
    std::string error;
    std::vector<std::uint8_t> bytes;  // the archive, when written to memory
    std::uint32_t crc = 0;            // CRC-32 of the whole archive: the value a bundle list carries
};

struct BundlePackResult;

// Builds a bundle archive with its manifest. The output is reproducible (fixed
// entry times, manifest order), so the same content always gives the same CRC.
// Used by tools/bundletool and by tests that need bundles.
class BundleWriter {
public:
    BundleWriter(std::string name, std::uint32_t version);

    // Adds an asset under its full path (lower-cased here), optionally with its
    // side file, which is stored next to it. False, with nothing added, for an
    // unsafe or repeated path.
    bool AddAsset(std::string_view path, AssetKind kind, std::vector<std::uint8_t> bytes,
                  std::optional<AssetFile> side = std::nullopt);
    bool AddScene(std::string_view path, std::vector<std::uint8_t> bytes);

    const BundleManifest& Manifest() const { return manifest_; }

    BundleWriteResult WriteToMemory() const;
    // Written to a temporary file next to the target and renamed into place.
    BundleWriteResult WriteToFile(const std::filesystem::path& file) const;

    // Packs a folder: every asset file (by extension, AssetDecoder::KindForFile)
    // under it becomes an asset at prefix + its lower-cased relative path, with
    // its side file; files ending in ".scene" become scenes. Other files are
    // skipped and named in skipped. Links are not followed.
    static BundlePackResult PackFolder(const std::filesystem::path& folder, std::string name, std::uint32_t version,
                                 std::string_view prefix = {});

private:
    bool AddEntry(const std::string& entry, std::vector<std::uint8_t> bytes);

    BundleManifest manifest_;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries_;
};

struct BundlePackResult {
    std::optional<BundleWriter> writer;  // empty on failure
    std::string error;
    std::vector<std::string> skipped;  // files that are no asset (relative paths)
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDecoder.h"

namespace engine {

// The table of contents of a bundle, stored in the archive as manifest.json:
//
//   {"format": 1, "name": "assetsbundlestart", "version": 3,
//    "files":  [{"entry": "<entry name>", "crc": <CRC-32 of its content>, "size": <bytes>}],
//    "assets": [{"path": "<full lower-case path>", "type": "picture", "entry": "<entry name>",
//                "meta": "<entry name of the side file>"}],
//    "scenes": [{"path": "<scene path>", "entry": "<entry name>"}]}
//
// "files" lists every entry of the archive except the manifest itself, with
// the checksum the archive must agree with. A bundle holds assets or scenes,
// never both. Only data is described; nothing in a bundle is ever run.
class BundleManifest {
public:
    static constexpr const char* kEntryName = "manifest.json";
    static constexpr int kFormat = 1;

    struct File {
        std::string entry;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
    };
    struct AssetRecord {
        std::string path;
        AssetKind kind = AssetKind::Text;
        std::string entry;
        std::string meta;  // empty: no side file
    };
    struct Scene {
        std::string path;
        std::string entry;
    };

    // Checks the manifest on its own terms: known format, safe and unique
    // entry names and paths, lower-case asset paths, every referenced entry
    // listed in "files", no mix of assets and scenes. On failure, error says why.
    static std::optional<BundleManifest> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;

    const File* FindFile(std::string_view entry) const;

    std::string name;
    std::uint32_t version = 1;
    std::vector<File> files;
    std::vector<AssetRecord> assets;
    std::vector<Scene> scenes;
};

}  // namespace engine

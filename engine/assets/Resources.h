#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The assets shipped inside the application, read from one folder (the
// "resources" folder next to the client unless a setting says otherwise).
//
// Paths are written relative to that folder, with "/" and without the file
// extension, and compared case-sensitively as written: Load<Sprite>("Images/
// Icons/coin") finds Images/Icons/coin.png. A missing asset gives null, never a
// crash; a path that could leave the folder (absolute, "..", a link pointing
// outside) is refused and logged. Repeated loads of one file give the same
// objects until UnloadUnusedAssets() or ResetStaticParams(). Main thread only.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return AssetCast<T>(Load(path, T::kType));
    }

    // Every asset of type T under path: the sprites of a picture named by the
    // path (a multi-sprite picture) and everything in the folder of that name
    // and its sub-folders, in path order. "" is the whole folder.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view path) {
        std::vector<std::shared_ptr<const T>> out;
        for (const auto& asset : LoadAll(path, T::kType)) {
            out.push_back(AssetCast<T>(asset));
        }
        return out;
    }

    static std::shared_ptr<const Asset> Load(std::string_view path, AssetType type);
    static std::vector<std::shared_ptr<const Asset>> LoadAll(std::string_view path, AssetType type);

    // Forgets the loaded objects; holders keep theirs, later loads read again.
    static void UnloadUnusedAssets();

    static void ResetStaticParams();

    // Grows whenever what loads give may change (a new root, the loaded
    // objects forgotten, a reset). Never goes back.
    static std::uint64_t Generation();
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The map editor's asset lists (map editor). The adventure mode reads its
// characters list, "TextAssets/adventure_editor", through the entries here.
class EditorAssetManager {
public:
    // Where one character's sprite lies: an inner path of the adventure
    // assets and its file extension. The path comes from a text asset, so it
    // is only ever used as a lookup key of the resources and the bundles'
    // manifests, and one that could leave its root is refused (IsUsable).
    class EditorCharacterOnMap {
    public:
        EditorCharacterOnMap() = default;
        // "id", "path_to_sprite", "file_format" (".png" when absent).
        explicit EditorCharacterOnMap(const engine::JSONNode& node);

        // A plain relative path and an extension of a dot and letters or digits.
        bool IsUsable() const;

        std::string id;
        std::string pathToSprite;
        std::string fileFormat = ".png";
    };
};

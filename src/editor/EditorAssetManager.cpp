/*
 * Reads a character's sprite entry from JSON, keeping the default for any value that is not a
 * string, and checks whether the entry may be used as a lookup key.
 */
#include "src/editor/EditorAssetManager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetPath.h"

EditorAssetManager::EditorCharacterOnMap::EditorCharacterOnMap(const engine::JSONNode& node) {
    if (node["id"].IsString()) {
        id = node["id"].Value();
    }
    if (node["path_to_sprite"].IsString()) {
        pathToSprite = node["path_to_sprite"].Value();
    }
    if (node.HasKey("file_format") && node["file_format"].IsString()) {
        fileFormat = node["file_format"].Value();
    }
}

bool EditorAssetManager::EditorCharacterOnMap::IsUsable() const {
    if (!engine::AssetPath::IsSafeRelative(pathToSprite)) {
        return false;
    }
    // Two to eight characters, dot included: ".png" passes, while "." and "png" are refused.
    if (fileFormat.size() < 2 || fileFormat.size() > 8 || fileFormat[0] != '.') {
        return false;
    }
    return std::all_of(fileFormat.begin() + 1, fileFormat.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

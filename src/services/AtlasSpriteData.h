#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/data/JSONNode.h"
#include "src/services/MainManagerAssets.h"

// One sprite found inside an atlas picture of a loaded bundle; held by the
// bundle's atlas index.
class MainManagerAssets::AtlasSpriteData {
public:
    std::shared_ptr<const engine::Sprite> sprite;
    std::string spriteName;
    std::string atlasName;        // file name of the atlas picture, extension included
    std::string atlasFolderPath;  // folder key inside the bundle's own folder, ending with "/"

    // Further atlases every bundle indexes besides its two standard atlas
    // folders: paths inside the bundle's folder, lower case, without ".png".
    // Only grows while the process runs: outside any state, since a cold
    // start keeps the atlases already indexed.
    static std::vector<std::string> exceptionAtlasList;
    // Empties the list as a fresh process has it; for the whole-client reset only.
    static void ResetProcessParams() { exceptionAtlasList.clear(); }

    // Adds the texts of the array "atlas_list" of the game settings (non-empty, once each).
    static void InitConfig(const engine::JSONNode& node);
};

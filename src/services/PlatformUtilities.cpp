/*
 * Builds the server addresses by plain joining, from the bundle record and the chosen host.
 */
#include "src/services/PlatformUtilities.h"

#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/Bundle.h"

std::string PlatformUtilities::GetServerAssetPath() {
    using Bundle = MainManagerAssets::Bundle;
    if (!Bundle::bundlePackUrl.empty()) {
        std::string url = Bundle::bundlePackUrl;
        while (!url.empty() && url.back() == '/') {
            url.pop_back();
        }
        return url;
    }
    // The path constant has no leading slash, so URL_DOMAIN must end with one; version "7" gives
    // "file_assets/test/platforms/Android/7" after the host.
    return WWWRequestManager::URL_DOMAIN + std::string(TEST_ASSET_PATH) + std::string(PLATFORM) + "/" +
           Bundle::bundlePackVersion;
}

std::string PlatformUtilities::GetServerSettings() {
    return WWWRequestManager::URL_DOMAIN + MainManager::VERSION_CODE_URL + "/game_settings.php";
}

// With both fields empty, GetServerAssetPath takes its fallback branch.
void PlatformUtilities::ResetStaticParams() {
    MainManagerAssets::Bundle::bundlePackUrl.clear();
    MainManagerAssets::Bundle::bundlePackVersion.clear();
}

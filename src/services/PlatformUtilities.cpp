#include "src/services/PlatformUtilities.h"

#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"

std::string PlatformUtilities::GetServerAssetPath() {
    if (!bundlePackUrl.empty()) {
        return bundlePackUrl;
    }
    return WWWRequestManager::URL_DOMAIN + std::string(TEST_ASSET_PATH) + std::string(PLATFORM) + "/" +
           bundlePackVersion;
}

std::string PlatformUtilities::GetServerSettings() {
    return WWWRequestManager::URL_DOMAIN + MainManager::VERSION_CODE_URL + "/game_settings.php";
}

void PlatformUtilities::ResetStaticParams() {
    bundlePackUrl.clear();
    bundlePackVersion.clear();
}

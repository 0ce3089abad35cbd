#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// What the country check learned and the migration offer of the game
// settings' "migrate" section. The country and currency codes of the run are
// sent with every signed request when known.
class MainManager::MigrateData {
public:
    // The geolocation service's JSON endpoint; the game settings can replace it.
    static constexpr const char* DEFAULT_IP_CHECK_URL = "http://geolocation.invalid/json";

    std::string appStoreUrl;
    std::string appDeepLink;
    bool active = false;
    std::vector<std::string> countryCodeList;
    std::vector<std::string> currencyCodeList;
    int ipCheckInterval = 3600;
    std::string ipCheckUrl = DEFAULT_IP_CHECK_URL;
    std::string ipCheckParam = "countryCode";
    std::string currentCountryCode;
    std::string currentCurrencyCode;
    std::string MIGRATE_WINDOW_DESC_OLD =
        "Для того, чтобы продолжить играть, установите новое приложение и получите награду";
    std::string MIGRATE_WINDOW_DESC_NEW = "Для того, чтобы играть, установите новое приложение";
    std::string MIGRATE_WINDOW_BUTTON = "УСТАНОВИТЬ";
    int windowBonusCount = 30;
    bool isNewPlayer = false;
    int windowHeightNew = 400;
    int windowHeightOld = 600;
    float deepLinkPause = 2.f;
    float buttonClickPause = 10.f;

    // Reads the game settings' "migrate"; without one nothing changes.
    void InitParams(const engine::JSONNode& gameSettings);

    static constexpr const char* KEY_COUNTRY_CODE = "user_country_code";
    static constexpr const char* KEY_COUNTRY_GET_TIME = "user_country_get_time";
    static constexpr const char* KEY_CURRENCY_CODE = "user_currency_code";
};

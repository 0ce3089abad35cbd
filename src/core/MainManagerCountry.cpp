// The country check: the player's country from an outside geolocation
// lookup, remembered on the device, and the migration decision it feeds.
#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/services/JSONUtilities.h"

namespace {

// Decides whether a player counts as migrating, from a country or currency code matched against
// lists in the game settings. InitParams fills those lists and the lookup's parameters, so it has
// to run before the other methods can give a useful answer. PrepareCheckIP may send a lookup,
// whose answer reaches GetIPData later and is written to the stored settings. IsMigratingPlayer
// reads the stored codes, not the one in memory, so a country found in an earlier run still
// counts.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

long long NowSeconds() { return static_cast<long long>(std::floor(engine::Clock::UnixNow())); }

// Appends to what the list already holds, and leaves it unchanged when the node is not an array.
void ReadList(const engine::JSONNode& node, std::vector<std::string>& list) {
    if (!node.IsArray()) {
        return;
    }
    for (const auto& [key, element] : node.Children()) {
        (void)key;
        list.push_back(element.Value());
    }
}

}  // namespace

void MainManager::MigrateData::InitParams(const engine::JSONNode& gameSettings) {
    const engine::JSONNode migrate = gameSettings["migrate"];
    // Without a migrate section every field keeps its present value.
    if (gameSettings.IsNull() || migrate.IsNull()) {
        return;
    }
    // Both flags fall back to false when their key is absent, whereas the texts and numbers below
    // fall back to the value they already have.
    active = JSONUtilities::GetBoolFromJson(migrate, "active", false);
    isNewPlayer = JSONUtilities::GetBoolFromJson(migrate, "is_new_player", false);
    auto text = [&](const char* key, std::string& field) {
        if (migrate.HasKey(key)) {
            field = migrate[key].Value();
        }
    };
    text("store_url", appStoreUrl);
    text("deep_link", appDeepLink);
    text("ip_check_url", ipCheckUrl);
    text("ip_check_param", ipCheckParam);
    text("window_desc_old", MIGRATE_WINDOW_DESC_OLD);
    text("window_desc_new", MIGRATE_WINDOW_DESC_NEW);
    text("window_button", MIGRATE_WINDOW_BUTTON);
    ReadList(migrate["country"], countryCodeList);
    ReadList(migrate["currency"], currencyCodeList);
    ipCheckInterval = JSONUtilities::GetIntFromJson(migrate, "ip_check_interval", ipCheckInterval);
    windowBonusCount = JSONUtilities::GetIntFromJson(migrate, "window_bonus_count", windowBonusCount);
    windowHeightNew = JSONUtilities::GetIntFromJson(migrate, "window_height_new", windowHeightNew);
    windowHeightOld = JSONUtilities::GetIntFromJson(migrate, "window_height_old", windowHeightOld);
    deepLinkPause = JSONUtilities::GetFloatFromJson(migrate, "deep_link_pause", deepLinkPause);
    buttonClickPause = JSONUtilities::GetFloatFromJson(migrate, "window_click_pause", buttonClickPause);
}

void MainManager::PrepareCheckIP() {
    if (!migrateData) {
        return;
    }
    const std::string stored = engine::StoredSettings::GetString(MigrateData::KEY_COUNTRY_CODE, "");
    const long long lastLookup = engine::StoredSettings::GetInt(MigrateData::KEY_COUNTRY_GET_TIME, 0);
    // A stored code that is in the country list settles the matter and stops further lookups. A
    // missing or unlisted code is looked up again once the interval has passed. With a last lookup
    // at 1000 and an interval of 3600, second 4600 is still too early and 4601 is the first that
    // passes.
    const bool lookUp = !migrateData->ipCheckUrl.empty() &&
                        (stored.empty() || !Contains(migrateData->countryCodeList, stored)) &&
                        lastLookup + migrateData->ipCheckInterval < NowSeconds();
    if (lookUp) {
        // A plain GET without any of the game's parameters: nothing of the
        // player goes to the outside service.
        engine::HttpRequestOptions options;
        options.timeoutSeconds = 30.0;
        // The callback captures nothing, because the answer can come long after this method has
        // returned. A failed request stores no time, so it does not start a new waiting interval.
        options.onDone = [](engine::HttpRequest& request) {
            if (!request.Succeeded()) {
                engine::Log::Info("Country lookup failed: ", request.Error());
                return;
            }
            GetIPData(engine::JSONNode::Parse(request.Text()));
        };
        static_cast<void>(engine::HttpClient::Get(migrateData->ipCheckUrl, std::move(options)));
    }
    // The remembered code is used at once, even while a new lookup is under way; a usable answer
    // replaces it in GetIPData.
    if (!stored.empty()) {
        migrateData->currentCountryCode = stored;
    }
}

void MainManager::GetIPData(const engine::JSONNode& answer) {
    // The migration data is checked again here since this runs from the request's callback. An
    // answer without the configured key, or with an empty code, leaves both the stored country and
    // the lookup time as they were.
    if (!migrateData || answer.IsNull() || migrateData->ipCheckParam.empty() ||
        !answer.HasKey(migrateData->ipCheckParam)) {
        return;
    }
    const std::string code = answer[migrateData->ipCheckParam].Value();
    if (code.empty()) {
        return;
    }
    // Code and time are written together, so the interval counts from the last usable answer, not
    // from the last attempt.
    engine::StoredSettings::SetString(MigrateData::KEY_COUNTRY_CODE, code);
    engine::StoredSettings::SetInt(MigrateData::KEY_COUNTRY_GET_TIME, static_cast<int>(NowSeconds()));
    if (!engine::StoredSettings::Save()) {
        engine::Log::Warning("Country lookup: stored settings could not be saved");
    }
    migrateData->currentCountryCode = code;
}

bool MainManager::IsMigratingPlayer() {
    if (!migrateData || !migrateData->active) {
        return false;
    }
    const std::string country = engine::StoredSettings::GetString(MigrateData::KEY_COUNTRY_CODE, "");
    // A country match is enough by itself. Otherwise the currency decides, so a player with an
    // unlisted country but a listed currency still counts as migrating. Empty codes never match.
    if (!country.empty() && Contains(migrateData->countryCodeList, country)) {
        return true;
    }
    const std::string currency = engine::StoredSettings::GetString(MigrateData::KEY_CURRENCY_CODE, "");
    return !currency.empty() && Contains(migrateData->currencyCodeList, currency);
}

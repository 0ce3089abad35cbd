#pragma once

#include <array>
#include <string>
#include <string_view>

// What differs between platforms, for this (Android) build: the platform's
// name in server paths, the asset and game-settings addresses, the input
// kind. Every address is built from settings (the chosen game host, the
// settings' asset base), never from a built-in outside host.
class PlatformUtilities {
public:
    static constexpr std::string_view PLATFORM = "Android";
    static constexpr std::string_view TEST_ASSET_PATH = "file_assets/test/platforms/";

    static std::string GetPlatform() { return std::string(PLATFORM); }
    // The bundle records' bundlePackUrl when set (without a trailing "/");
    // else the game host + TEST_ASSET_PATH + platform + "/" + bundlePackVersion.
    // No "/" at the end: callers append "/version.txt" or a bundle path.
    static std::string GetServerAssetPath();
    // The game host + the server code path + "/game_settings.php".
    static std::string GetServerSettings();
    // Input is always by touch on this build.
    static bool IsPCControl() { return false; }

    // The keys the client keeps in the device key-value store.
    enum class StoredType { String, Int };
    struct StoredKey {
        std::string_view key;
        StoredType type;
        std::string_view meaning;
    };
    static constexpr std::array<StoredKey, 22> STORED_KEYS = {{
        {"server_list", StoredType::String, "game hosts for the next cold start, a JSON array of base URLs"},
        {"user_country_code", StoredType::String, "last country code learned by the country check"},
        {"user_country_get_time", StoredType::Int, "Unix time of that lookup"},
        {"user_currency_code", StoredType::String, "the player's currency code"},
        {"key_uid", StoredType::String, "player id"},
        {"key_uhash", StoredType::String, "user hash"},
        {"lang", StoredType::String, "the chosen language's short name"},
        {"mute_music", StoredType::Int, "music muted"},
        {"mute_sounds", StoredType::Int, "sounds muted"},
        {"preloader_background_image", StoredType::String, "name of the preloader's background image"},
        {"install_referer", StoredType::String, "the install referrer once read, JSON"},
        {"KEY_GDPR_TIME", StoredType::Int, "time of the last advertising consent"},
        {"community_reload_list", StoredType::String, "community list reload bookkeeping"},
        {"community_reload_last_time", StoredType::Int, "community list reload bookkeeping"},
        {"newspaper_soldout_list", StoredType::String, "sold-out offers of the newspaper"},
        {"coop_chat_ui_data", StoredType::String, "co-op chat window state"},
        {"coop_chat_ui_last_coop_id", StoredType::String, "co-op chat window state"},
        {"coop_event_incompleted_tasks", StoredType::String, "co-op event tasks not completed"},
        {"inventory_ui_data", StoredType::Int, "inventory window state"},
        {"shop_ui_data", StoredType::String, "shop window state"},
        {"order_board_ad_index", StoredType::Int, "order board advertising slot"},
        {"device_unique_id", StoredType::String, "the device id made on first use"},
    }};

    static void ResetStaticParams();
};

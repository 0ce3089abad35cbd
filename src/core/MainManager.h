#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/core/MainManagerVocabulary.h"

// The farm scene's root component and the hub of the client's class-level
// state. Exactly one lives in the farm scene; the class-level fields outlive
// the scene so a return from an adventure re-applies them instead of starting
// cold. Records nested here (Settings, UserInfo, Item, MigrateData, ...) are
// defined in headers of their own.
class MainManager : public engine::Component, public MainManagerVocabulary {
public:
    class Settings;
    class UserInfo;
    class MigrateData;

    enum class Visiting { None = 0, Coop = 1, Friend = 2, Player = 3 };

    // The client's build number, sent as "version" and compared with the
    // settings' release_version.
    static constexpr int VERSION_CODE = 205;
    // The server code path between the base URL and every server file.
    static std::string VERSION_CODE_URL;

    static bool isInitialInitialized;
    static bool m_Initialized;
    static bool localization_inited;
    static bool gpgs_connected;
    static bool isLoadAfterAdventure;
    static bool isTravelingToAdventure;
    static bool isChangeScene;
    static int lastLevel;

    // Null until a cold start's reset puts a record with the defaults in
    // place; replaced when the game settings arrive.
    static std::shared_ptr<Settings> settings;
    static std::shared_ptr<UserInfo> myUserInfo;
    static std::shared_ptr<MigrateData> migrateData;

    // The farm scene's MainManager, or null while another scene is active.
    static MainManager* Singleton();
    static bool IsOnMainScene();
    static void SetIsOnMainScene(bool value);
    static bool isInitialized() { return m_Initialized; }

    // Back to the state of a fresh process (tests and the cold start).
    static void ResetStaticParams();

    // Instance state of the farm scene.
    bool isLoading = false;
    bool isInited = false;
    bool maintenance_mode = false;
    Visiting visiting = Visiting::None;
    std::string visiting_uid;

    // Game events features subscribe to.
    engine::Event<std::uint64_t> OnRemove;
    engine::Event<> OnXpChanged;
    engine::Event<int> OnLeveledUp;
    engine::Event<const std::string&, int> OnInventoryAdded;
    engine::Event<const std::string&, int> OnInventoryTaken;
    engine::Event<std::uint64_t, int, int> OnMoved;
    engine::Event<std::uint64_t, int, int, bool> OnRotated;

protected:
    void OnDestroy() override;

private:
    static MainManager* m_Singleton;
    static bool isOnMainScene_;
};

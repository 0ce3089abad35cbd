#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/social/ChoosenUserAvatarData.h"

// One shared record per player id. Windows hand it their name, avatar and
// level widgets; it fills them at once when it knows the player, otherwise
// it asks the server once and fills every waiting widget when the answer and
// the avatar arrive. The cache lives for the process; a cold start empties it.
class MainManager::UserData : public std::enable_shared_from_this<MainManager::UserData> {
public:
    using Ptr = std::shared_ptr<UserData>;
    using TexturePtr = std::shared_ptr<const engine::Texture>;
    using Callback = std::function<void()>;
    // Sends the record request for a uid; `done` gets the answer, or a null
    // node when the request failed. Replaceable so the record cache can be
    // driven without a server; the default goes through the request manager.
    using RecordRequest = std::function<void(const std::string& uid, std::function<void(const engine::JSONNode&)> done)>;
    // Downloads a picture; `done` gets the texture or null on failure.
    using PictureRequest = std::function<void(const std::string& url, std::function<void(TexturePtr)> done)>;

    static inline const engine::Rect defaultUV{0.f, 0.f, 1.f, 1.f};

    explicit UserData(const engine::JSONNode& node);
    explicit UserData(std::string uid);
    UserData(std::string uid, const engine::JSONNode& settingsText);
    // A record named and pictured by the caller: the name, and the image's
    // texture and UV rectangle as the avatar.
    UserData(std::string uid, std::string username, const engine::RawImage* image);

    // --- cache -----------------------------------------------------------------------
    static Ptr GetUserData(const std::optional<std::string>& uid);
    static Ptr AddUserData(const engine::JSONNode& node);
    static Ptr GetMyUserData();
    // Each uid once, in order of first appearance; not put in the cache.
    static std::vector<Ptr> ParserArray(const engine::JSONNode& node);
    // The own record's avatar holder re-reads the own user info.
    static void UpdateMyUserDataAvatar();
    static void UnloadAvatars();
    // Whether the uid is a member of the player's current co-op.
    static bool IsMyCoopMember(std::string_view uid);
    static void ResetStaticParams();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole. State() installs the requests through the request
    // manager.
    struct State {
        State();
        RecordRequest recordRequest;
        PictureRequest pictureRequest;
        std::vector<std::string> avatarHostAllowList;
        std::map<std::string, Ptr> s_cache;
    };
    static State state;

public:
    static inline RecordRequest& recordRequest = state.recordRequest;
    static inline PictureRequest& pictureRequest = state.pictureRequest;
    // Hosts another player's social-network picture may come from (https
    // only). The address comes from that player's own record, so it is not
    // fetched from anywhere else.
    static inline std::vector<std::string>& avatarHostAllowList = state.avatarHostAllowList;
    // Stored setting: the allowed hosts, separated by commas; none by default.
    static constexpr const char* KEY_AVATAR_HOSTS = "avatar_host_allow_list";
    // The hosts of that setting, lower case, blanks and empty entries dropped.
    static std::vector<std::string> AllowListFromSettings();
    static bool IsAllowedAvatarUrl(std::string_view url);

    // --- the record -----------------------------------------------------------------
    int lvl() const;
    void SetLevel(int level);
    void UpdateFromNeighborsData(const engine::JSONNode& node);
    void SetUserInfo(engine::Text* nameText, engine::RawImage* avatar, Callback callback = {},
                     std::optional<std::string> nameKey = std::nullopt);
    void SetUserDataToUI(engine::Text* nameText, engine::RawImage* avatar, engine::GameObject* levelContainer,
                         engine::Text* levelText, Callback callback = {},
                         std::optional<std::string> nameKey = std::nullopt);
    void UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar);
    void UnsetUserDataFromUI(engine::Text* nameText, engine::RawImage* avatar, engine::GameObject* levelContainer,
                             engine::Text* levelText);
    // Sets the name and takes the avatar texture and UV rectangle from the image.
    void InitParams(std::string username, const engine::RawImage* image);
    void ResetAvatarTexture() { m_DefaultAvatar.reset(); }
    // Sends a neighbour invitation to this player.
    void SendInvite();
    std::optional<std::string> GetAdventureFlag() const;
    // Applies a record answer (or, without one, the user info already known).
    void LoadUserHandler(const engine::JSONNode& node);

    const std::string& uid() const { return m_UID; }
    const std::string& username() const { return m_Username; }
    const std::optional<UserInfo>& userInfo() const { return m_UserInfo; }
    const TexturePtr& defaultAvatar() const { return m_DefaultAvatar; }
    engine::Rect avatarUV() const { return m_AvatarUV; }
    bool isOnLoadInfo() const { return m_IsOnLoadInfo; }
    bool isWaitLoadAvatar() const { return m_IsWaitLoadAvatar; }
    int rankPoints() const { return m_RankPoints; }
    bool needHelp = false;
    std::string FBuid;
    bool isFBFriend = false;
    bool m_IsInvited = false;
    bool m_IsInviteAccepted = false;
    bool isInvited() const { return m_IsInvited; }
    bool isInviteAccepted() const { return m_IsInviteAccepted; }
    // The player's avatar choice; never null.
    std::shared_ptr<ChoosenUserAvatarData> avatarData;

private:
    void ReadEntry(const engine::JSONNode& node);
    void ReadHelp(const engine::JSONNode& node);
    void CheckVirtualNeighborData();
    void ShowName(engine::Text* text, const std::optional<std::string>& key) const;
    void MakeAvatarData(const UserInfo* info);
    const UserInfo* OwnUserInfoIfMine() const;
    void StartAvatarLoad();
    void LoadSocialPicture();
    void LoadBuiltInAvatar();
    static engine::Task<bool> LoadBuiltInAvatarAsync(std::weak_ptr<UserData> self, int index);
    void OnLoadAvatarTexture();

    std::string m_UID;
    std::string m_Username;
    bool m_HasName = false;
    int m_Lvl = 0;
    int m_RankPoints = 0;
    std::optional<UserInfo> m_UserInfo;
    TexturePtr m_DefaultAvatar;
    engine::Rect m_AvatarUV = defaultUV;
    bool m_IsOnLoadInfo = false;
    bool m_IsWaitLoadAvatar = false;
    std::vector<engine::Ref<engine::RawImage>> goodAvatarList;
    std::vector<engine::Ref<engine::Text>> goodTextFieldList;
    std::vector<engine::Ref<engine::Text>> levelTextFieldList;
    std::vector<engine::Ref<engine::GameObject>> levelContainerList;
    std::map<const engine::Text*, std::string> textFieldLocaleKeyDict;
    std::vector<Callback> OnAvatarReceived;

    static inline std::map<std::string, Ptr>& s_cache = state.s_cache;
};

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/features/social/BaseAvatarData.h"
#include "src/features/social/FacebookAvatarData.h"
#include "src/features/social/LockedAvatarData.h"
#include "src/features/social/StartAvatarData.h"

// The avatar holder of one player: which option he chose, the picture that
// results, the widgets and callbacks waiting for it, and the listeners of the
// own player's changes. The picture is resolved in this order: the social
// picture when that is the choice and a URL is known, the chosen locked
// option, the locked option of his start picture, the default user icon.
//
// The class also keeps the table of locked options read from the avatar list;
// it survives a restart of the game (ResetParams leaves it alone). Held by
// shared pointer; its routines do nothing once it is gone. Main thread only.
class ChoosenUserAvatarData : public std::enable_shared_from_this<ChoosenUserAvatarData> {
public:
    using Callback = BaseAvatarData::Callback;
    using TexturePtr = BaseAvatarData::TexturePtr;
    using LockedPtr = std::shared_ptr<LockedAvatarData>;

    static constexpr std::string_view FACEBOOK_AVATAR_ID = "facebook";
    static constexpr std::string_view AVATAR_LIST_PATH = "TextAssets/avatar_list";
    static inline const engine::Rect defaultUV = BaseAvatarData::defaultUV;
    static constexpr int kDefaultUnlockLevel = 10;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole, the cold start's ResetParams leaves it.
    struct State {
        std::vector<LockedPtr> allInnerAvatarList;
        std::map<std::string, LockedPtr, std::less<>> allInnerAvatars;
        int unlockLevel = kDefaultUnlockLevel;
    };
    static State state;

public:
    static inline std::vector<LockedPtr>& allInnerAvatarList = state.allInnerAvatarList;
    static inline std::map<std::string, LockedPtr, std::less<>>& allInnerAvatars = state.allInnerAvatars;
    // The player level from which the avatar can be changed.
    static inline int& unlockLevel = state.unlockLevel;

    explicit ChoosenUserAvatarData(std::string uid);

    std::string uid;
    bool isFb = true;
    std::string currentAvatarId;
    TexturePtr currentAvatarTexture;
    std::shared_ptr<BaseAvatarData> currentAvatar;
    engine::Rect currentUV = defaultUV;
    std::shared_ptr<FacebookAvatarData> facebookAvatar;
    std::shared_ptr<StartAvatarData> startAvatar;
    bool isInited = false;
    std::vector<Callback> OnAvatarReceived;
    std::vector<engine::Ref<engine::RawImage>> waitingAvatarImageList;
    std::vector<Callback> OnAvatarChanged;

    // Reads the choice from a user info; null does nothing.
    void InitParamsFromUserInfo(const MainManager::UserInfo* info);
    void UpdateFacebookParams();
    // Resolves the picture, then calls the callback once.
    void LoadAvatar(Callback callback);
    // The same, and the widget gets the resolved picture.
    void LoadAvatar(engine::RawImage* image, Callback callback);
    // A listener already registered is not added again.
    void AddAvatarChangedListener(Callback callback);
    // The own player takes the option with this id: stored in the own user
    // info, sent to the server, resolved, listeners told.
    void AvatarChanged(const std::string& choosenId);
    // What the choice window offers, in display order: the social option when
    // the settings enable it, then every locked option sorted.
    std::vector<std::shared_ptr<BaseAvatarData>> GetList();
    // Display order of locked options: negative when a comes first.
    static int Sort(const LockedAvatarData& a, const LockedAvatarData& b);

    // Starts loading the avatar list from the bundles.
    static void LoadAvatarConfig();
    static void OnLoadAvatarConfig(const std::shared_ptr<const engine::TextAsset>& asset);
    // Adds the entries of ids not seen before; the first entry of an id wins.
    static void InitParams(const engine::JSONNode& root);
    // The cold start keeps the table and the unlock level.
    static void ResetParams() {}
    // A fresh process (tests): empty table, unlock level 10.
    static void ResetStaticParams();

    static bool IsFacebookId(std::string_view id) { return id.empty() || id == FACEBOOK_AVATAR_ID; }

private:
    static engine::Task<bool> LoadAvatarTexture(std::weak_ptr<ChoosenUserAvatarData> self);
    void OnLoadAvatarTexture();
};

/*
 * Fetches the player's social-network picture address and passes it on to the views that draw the
 * avatar. The network's answer comes later and takes one of two paths: straight to storing, or
 * first through a server link whose answer the caller's action judges. Callbacks wait in one
 * static list shared by all requests, so the first picture stored runs every callback waiting
 * then, whichever request brought it.
 */
#include "src/settings/SettingsUIBehaviour.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/settings/FBWrapper.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

SettingsUIBehaviour::State SettingsUIBehaviour::state;

void SettingsUIBehaviour::GSLogin() {
    NotInClient::Reached("SettingsUIBehaviour::GSLogin");
}

void SettingsUIBehaviour::OnGSGetLinkData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SettingsUIBehaviour::OnGSGetLinkData");
}

// Callbacks still waiting are dropped without being run. A request already under way is not
// cancelled: its answer can still store a picture.
void SettingsUIBehaviour::ResetStaticParams() { state = State{}; }

void SettingsUIBehaviour::LoadFBPicture(LinkAction linkAction, bool checkLink, PictureCallback pictureCallback) {
    const auto& settings = MainManager::settings;
    if (!settings || !settings->facebook_active || !settings->facebook_avatar_active) {
        // No social picture: the avatars show what they have.
        UpdateFBAvatar();
        return;
    }
    // Queued before the request goes out, so it is already in the list if the answer comes at
    // once.
    if (pictureCallback) {
        state.pictureCallbacks.push_back(std::move(pictureCallback));
    }
    // The action is moved into the handler because the answer may come after this call has
    // returned.
    FBWrapper::API("me", {{"fields", kPictureFields}},
                   [linkAction = std::move(linkAction), checkLink](const std::string& text) {
                       const engine::JSONNode me = engine::JSONNode::Parse(text);
                       const std::string url = me["picture"]["data"]["url"].Value();
                       const std::string id = me["id"].Value();
                       // Linking needs both the action and `checkLink`. With only one of them the
                       // picture is stored directly and the id plays no part.
                       if (!linkAction || !checkLink) {
                           StorePicture(url);
                           return;
                       }
                       // Without an id there is no account to link, so the picture is not stored
                       // either.
                       if (id.empty()) {
                           return;
                       }
                       WWWManager::Singleton().LinkFB(id, [linkAction, url](const engine::JSONNode& answer) {
                           if (!linkAction(answer)) {
                               return;
                           }
                           // Reached only after the action accepted the link. The friends are
                           // asked for first, so they load even when the picture address is then
                           // refused.
                           OnFBGetLinkData(answer);
                           StorePicture(url);
                       });
                   });
}

void SettingsUIBehaviour::StorePicture(const std::string& url) {
    // The address is downloaded later: only a web address is kept.
    if (url.empty() || !MainManager::UserData::IsAllowedAvatarUrl(url)) {
        if (!url.empty()) {
            engine::Log::Warning("Settings: social picture address refused");
        }
        // Nothing is sent and no callback runs; the waiting ones stay in the list for a later
        // picture.
        return;
    }
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->ava_fb_url = url;
    }
    WWWManager::Singleton().SendUser();
    UpdateFBAvatar();
    // The list is emptied before the first call. Each callback runs once, and one that asks for
    // another picture adds to the fresh list instead of the one being walked here.
    const auto callbacks = std::exchange(state.pictureCallbacks, {});
    for (const auto& callback : callbacks) {
        callback();
    }
}

void SettingsUIBehaviour::UpdateFBAvatar() {
    if (const auto mine = MainManager::UserData::GetMyUserData(); mine && mine->avatarData) {
        mine->avatarData->UpdateFacebookParams();
    }
    // The own data, the HUD icon and the avatar window are looked up separately, so a missing one
    // does not keep the others from updating.
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (AvatarChangeIconUIBehaviour* icon = hud != nullptr ? hud->userAvatarButton.Get() : nullptr) {
        icon->OnUpdateAvatar();
    }
    const ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
    if (ChooseAvatarWindowPrefabUIBehaviour* body = shell != nullptr ? shell->mainPrefabWindow() : nullptr;
        body != nullptr && shell->baseUI && shell->baseUI->isActive()) {
        body->OnFacebookLogin();
    }
}

void SettingsUIBehaviour::OnFBGetLinkData(const engine::JSONNode& /*answer*/) { SocialUIBehaviour::LoadFBFriends(); }

// Has the shape of a LinkAction. Any state but exactly "connected" gives false, and LoadFBPicture
// then loads neither friends nor picture.
bool SettingsUIBehaviour::OnLink(const engine::JSONNode& answer) {
    if (answer["state"].Value() == "connected") {
        return true;
    }
    // The account belongs to another save: choosing between the saves is
    // the settings window's, which the client does not have yet.
    NotInClient::Reached("SettingsUIBehaviour::OnLink");
    return false;
}

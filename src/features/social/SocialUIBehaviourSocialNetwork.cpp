// The neighbours window's social-network part: starting the service, the
// player's friends there, the neighbours asked together with them, and the
// invite button's share.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sdk/UrlOpener.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/FBWrapper.h"
#include "src/settings/SettingsUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

bool FacebookActive() { return MainManager::settings && MainManager::settings->facebook_active; }

bool FriendsActive() { return FacebookActive() && MainManager::settings->facebook_friends_active; }

void AskNeighbours(const std::vector<std::string>& fbUIDs) {
    WWWManager::Singleton().LoadNeighbors(SocialUIBehaviour::m_CommunityUIDs(), fbUIDs,
                                          [](const engine::JSONNode& answer) {
                                              SocialUIBehaviour::LoadNeighborsHandler(answer);
                                          });
}

}  // namespace

void SocialUIBehaviour::CheckFBInit() {
    if (FBWrapper::isInitialized() || !FacebookActive()) {
        OnFBInit();
        return;
    }
    FBWrapper::Initialize([] { OnFBInit(); });
}

void SocialUIBehaviour::OnFBInit() {
    if (FBWrapper::isInitialized()) {
        FBWrapper::ActivateApp();
    }
    // A login whose friends may not be read still has the profile's
    // neighbours: they are asked without ids rather than never.
    if (FBWrapper::isLoggedIn() && FriendsActive()) {
        LoadFBFriends();
        SettingsUIBehaviour::LoadFBPicture({}, false, {});
        return;
    }
    if (FBWrapper::isLoggedIn()) {
        SettingsUIBehaviour::LoadFBPicture({}, false, {});
    }
    AskNeighbours({});
}

void SocialUIBehaviour::LoadFBFriends() {
    if (!FriendsActive()) {
        return;
    }
    FBWrapper::API("me/friends", {{"limit", "5000"}, {"fields", "id"}},
                   [](const std::string& text) { OnLoadFriends(text); });
}

void SocialUIBehaviour::OnLoadFriends(const std::string& text) {
    state.fbUIDs.clear();
    if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
        // A bad text parses to nothing: no ids, and the neighbours are
        // asked all the same.
        const engine::JSONNode answer = engine::JSONNode::Parse(text);
        const engine::JSONNode data = answer["data"];
        if (data.IsArray()) {
            for (const auto& [key, entry] : data.Children()) {
                (void)key;
                const engine::JSONNode id = entry.IsObject() ? entry["id"] : engine::JSONNode();
                if (id.Exists() && !id.IsNull() && !id.Value().empty()) {
                    state.fbUIDs.push_back(id.Value());
                }
            }
        }
    }
    AskNeighbours(state.fbUIDs);
}

void SocialUIBehaviour::InviteFriends() {
    if (FBWrapper::isLoggedIn()) {
        const std::string link = MainManager::settings ? MainManager::settings->facebook_poster_link : std::string();
        // The link comes from the server's settings: only a web page is shared.
        if (!engine::UrlOpener::IsWebAddress(link)) {
            engine::Log::Warning("Neighbours: the poster link is no web address; nothing shared");
            return;
        }
        FBWrapper::ShareLink(link, LocalizationManager::GetText("post_title"),
                             LocalizationManager::GetText("post_desc", WWWManager::myUID()));
        return;
    }
    // Not logged in: the settings window has the login.
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->settingsUI) {
        ui->Show(ui->settingsUI->gameObject().name());
    }
    MainManager::block_curtain_hide = true;
    if (baseUI) {
        baseUI->Hide();
    }
}

/*
 * Keeps player records by uid and fills name, level and avatar widgets from them. A display is
 * served at once when the record knows enough; otherwise its widgets and callback wait in lists,
 * the record is requested if needed, and LoadUserHandler fills the texts before a picture is
 * sought. That search goes from the player's own choice to the social picture to a built-in sprite
 * and ends in OnLoadAvatarTexture, which fills the images and runs the callbacks. Asynchronous
 * answers hold weak pointers, so a record that loads anything should be owned by a shared_ptr.
 */
#include "src/core/UserData.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/data/JSONRecord.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "src/core/CoreHelpers.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"

namespace {

// "level" counts when present and truthy: any number (0 included), a text
// unless empty or "false", never a JSON false.
bool LevelPresent(const engine::JSONNode& level) {
    if (!level.Exists() || level.IsNull()) {
        return false;
    }
    if (level.IsNumber()) {
        return true;
    }
    if (level.IsBool()) {
        return level.AsBool();
    }
    if (level.IsString()) {
        const std::string text = level.Value();
        // Lowering the text makes "False" and "FALSE" count as absent too, while "0" still counts
        // as present.
        return !text.empty() && CoreHelpers::Lower(text) != "false";
    }
    return true;
}

// Settings arrive as JSON inside a text. Anything that does not parse to an object gives nullopt,
// so callers can tell "no settings" from a UserInfo full of defaults.
std::optional<MainManager::UserInfo> UserInfoFromText(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const engine::JSONNode parsed = engine::JSONNode::Parse(text);
    if (!parsed.IsObject()) {
        return std::nullopt;
    }
    return MainManager::UserInfo(parsed);
}

// Both callbacks end in done: an object answer is passed on as it is, anything else becomes a null
// node, which SetUserDataToUI takes as a failed request.
void DefaultRecordRequest(const std::string& uid, std::function<void(const engine::JSONNode&)> done) {
    std::string url = WWWRequestManager::URL_DOMAIN + MainManager::VERSION_CODE_URL + "/get_user.php";
    // An & or # in the uid would otherwise cut the query parameter short.
    url += "?uid=" + engine::Url::Encode(uid);
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = url;
    data->fullUrl = url;
    data->callbackApiSuccess = [done](const engine::JSONNode& answer) { done(answer.IsObject() ? answer : nullptr); };
    // A failed record request is reported back so the record can be asked again.
    data->callbackApiFailure = [done](const engine::JSONNode&) { done(nullptr); };
    data->reactToStatusFalse = WWWRequestManager::ReactionToResponse::SendJsonToCallback;
    data->reactToError = WWWRequestManager::ReactionToResponse::SendJsonToCallback;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, true);
    static_cast<void>(send);
}

// The picture as the engine knows it: its size read from the file, the file kept.
MainManager::UserData::TexturePtr PictureFromBytes(const std::string& url, std::span<const std::byte> body) {
    // The response gives std::byte and the decoder takes uint8_t, so the body is copied; the copy
    // can also outlive the request as the texture's encoded data.
    std::vector<std::uint8_t> bytes(body.size());
    std::transform(body.begin(), body.end(), bytes.begin(), [](std::byte b) { return static_cast<std::uint8_t>(b); });
    for (const auto& asset : engine::AssetDecoder::Decode(engine::AssetKind::Picture, "avatar.png", bytes, nullptr)) {
        if (auto texture = engine::AssetCast<engine::Texture>(asset)) {
            return texture;
        }
    }
    // No decoded asset was a texture, so the raw bytes travel in a texture of size 0 by 0. The
    // result is therefore never null, and a null passed to done means that the download itself
    // failed.
    auto texture = std::make_shared<engine::Texture>(url, 0, 0);
    texture->encoded = std::move(bytes);
    return texture;
}

void DefaultPictureRequest(const std::string& url, std::function<void(MainManager::UserData::TexturePtr)> done) {
    WWWRequestManager::Singleton().LoadTexture(url, [url, done](std::shared_ptr<engine::HttpRequest> request) {
        // The request pointer can be null as well as unsuccessful; both are reported as null,
        // which sends LoadSocialPicture on to the built-in avatar.
        if (request && request->Succeeded()) {
            done(PictureFromBytes(url, request->Bytes()));
        } else {
            done(nullptr);
        }
    });
}

}  // namespace

// Runs for the static object and again in each ResetStaticParams, so the host setting is then read
// anew and replaced requests return to these defaults.
MainManager::UserData::State::State()
    : recordRequest(DefaultRecordRequest),
      pictureRequest(DefaultPictureRequest),
      avatarHostAllowList(AllowListFromSettings()) {}

// Splits the setting at commas. "A, ,b" gives the pieces "a", " " and "b"; the blank one strips to
// nothing and is dropped, which leaves the hosts a and b.
std::vector<std::string> MainManager::UserData::AllowListFromSettings() {
    std::vector<std::string> hosts;
    const std::string text = engine::StoredSettings::GetString(KEY_AVATAR_HOSTS);
    std::size_t begin = 0;
    // The bound includes size(). For "a," begin reaches 2, find returns npos, min turns that into
    // 2, and the last piece is empty; begin then becomes 3 and the loop ends. An empty setting
    // makes one such pass and yields no hosts.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        std::string host = CoreHelpers::Lower(text.substr(begin, end - begin));
        // isspace is undefined for negative char values, hence the unsigned char parameter.
        std::erase_if(host, [](unsigned char c) { return std::isspace(c) != 0; });
        if (!host.empty()) {
            hosts.push_back(std::move(host));
        }
        begin = end + 1;
    }
    return hosts;
}

MainManager::UserData::State MainManager::UserData::state;

// --- construction -----------------------------------------------------------------------

MainManager::UserData::UserData(const engine::JSONNode& node) {
    // Reading comes first because MakeAvatarData needs the m_UID and m_UserInfo that it sets.
    ReadEntry(node);
    MakeAvatarData(m_UserInfo ? &*m_UserInfo : nullptr);
}

MainManager::UserData::UserData(std::string uid) : m_UID(std::move(uid)) {
    MakeAvatarData(OwnUserInfoIfMine());
    CheckVirtualNeighborData();
}

// settingsText is a text node with JSON inside, the same form as "settings" in a record entry.
MainManager::UserData::UserData(std::string uid, const engine::JSONNode& settingsText) : m_UID(std::move(uid)) {
    m_UserInfo = UserInfoFromText(settingsText.Value());
    MakeAvatarData(m_UserInfo ? &*m_UserInfo : nullptr);
    CheckVirtualNeighborData();
}

MainManager::UserData::UserData(std::string uid, std::string username, const engine::RawImage* image)
    : m_UID(std::move(uid)) {
    m_Username = std::move(username);
    m_HasName = true;
    if (image != nullptr) {
        m_DefaultAvatar = image->texture();
        m_AvatarUV = image->uvRect();
    }
    MakeAvatarData(OwnUserInfoIfMine());
    // Runs last so that a built-in neighbour takes its localized name over the caller's; for other
    // uids it returns without a change.
    CheckVirtualNeighborData();
}

// The constructors above all come through here, which lets later code use avatarData without a
// null check. A null info means that no settings are known yet.
void MainManager::UserData::MakeAvatarData(const UserInfo* info) {
    avatarData = std::make_shared<ChoosenUserAvatarData>(m_UID);
    avatarData->InitParamsFromUserInfo(info);
}

// The pointer is borrowed from myUserInfo, which InitUserInfoFromProfileSettings can replace, so
// use it at once and do not store it. The test for an empty uid keeps a nameless record from
// matching an empty myUID.
const MainManager::UserInfo* MainManager::UserData::OwnUserInfoIfMine() const {
    if (m_UID.empty() || m_UID != WWWManager::myUID() || !myUserInfo || !myUserInfo->isInited) {
        return nullptr;
    }
    return myUserInfo.get();
}

// A null image changes only the name; the avatar and its UV rectangle stay as they were.
void MainManager::UserData::InitParams(std::string username, const engine::RawImage* image) {
    m_Username = std::move(username);
    m_HasName = true;
    if (image != nullptr) {
        m_DefaultAvatar = image->texture();
        m_AvatarUV = image->uvRect();
    }
    CheckVirtualNeighborData();
}

void MainManager::UserData::ReadEntry(const engine::JSONNode& node) {
    // The uid must be set before the rest, since the neighbour check and SetUserLevel below both
    // use it.
    m_UID = node["uid"].Value();
    // The virtual neighbour takes its level from the game settings, so a "level" in the node is
    // ignored for it.
    if (m_UID == WWWManager::VIRTUAL_NEIGHBOR_UID) {
        CheckVirtualNeighborData();
    } else if (LevelPresent(node["level"])) {
        m_Lvl = node["level"].AsInt();
    }
    if (node["settings"].Exists()) {
        m_UserInfo = UserInfoFromText(node["settings"].Value());
    }
    m_RankPoints = JSONUtilities::GetIntFromJson(node, "rank_points", m_RankPoints);
    CoopHouseBehaviour::User::SetUserLevel(m_UID, m_Lvl);
    ReadHelp(node);
}

// boat_help has to be exactly 1, while any positive tree_help will do. With both missing the flag
// becomes false, so an update without them withdraws an earlier call for help.
void MainManager::UserData::ReadHelp(const engine::JSONNode& node) {
    needHelp = JSONUtilities::GetIntFromJson(node, "boat_help", 0) == 1 ||
               JSONUtilities::GetIntFromJson(node, "tree_help", 0) > 0;
}

// Gives the virtual neighbour and the heroes a level, a localized name and an icon; other uids
// leave early. A hero uid "Abc" is looked up as "abc" and named by "visitor_abc", but its icon is
// loaded under "Abc" as written.
void MainManager::UserData::CheckVirtualNeighborData() {
    const std::string lower = CoreHelpers::Lower(m_UID);
    std::string nameKey;
    if (m_UID == WWWManager::VIRTUAL_NEIGHBOR_UID) {
        nameKey = "visitor_kevin";
    } else {
        const auto& heroes = WWWManager::HERO_NAME_ID();
        if (m_UID.empty() || std::find(heroes.begin(), heroes.end(), lower) == heroes.end()) {
            return;
        }
        nameKey = "visitor_" + lower;
    }
    // Without loaded settings the level stays as it was.
    if (settings) {
        m_Lvl = settings->neighbour.virtual_neighbor_lvl;
    }
    m_Username = LocalizationManager::GetText(nameKey);
    m_HasName = true;
    const std::string icon = m_UID == WWWManager::VIRTUAL_NEIGHBOR_UID ? "avatar_virtual_neighbor" : m_UID;
    if (auto sprite = MainManager::LoadSpriteIcon(icon, true); sprite && sprite->texture) {
        m_DefaultAvatar = sprite->texture;
        m_AvatarUV = defaultUV;
    }
}

// --- cache ------------------------------------------------------------------------------

MainManager::UserData::Ptr MainManager::UserData::GetUserData(const std::optional<std::string>& uid) {
    // An absent uid gives null, but an empty string is a key like any other and gets a record.
    if (!uid) {
        return nullptr;
    }
    auto it = s_cache.find(*uid);
    if (it != s_cache.end()) {
        return it->second;
    }
    // The loads rely on weak_from_this, which works only for a record owned by a shared_ptr.
    auto record = std::make_shared<UserData>(*uid);
    s_cache[*uid] = record;
    return record;
}

// Replaces a cached record of the same uid. Holders of the old pointer keep the old object, and
// widgets waiting on it are not carried over to the new one.
MainManager::UserData::Ptr MainManager::UserData::AddUserData(const engine::JSONNode& node) {
    auto record = std::make_shared<UserData>(node);
    s_cache[record->m_UID] = record;
    return record;
}

MainManager::UserData::Ptr MainManager::UserData::GetMyUserData() {
    // Without this test an empty myUID would put a record under the empty key into the cache.
    if (WWWManager::myUID().empty()) {
        return nullptr;
    }
    return GetUserData(WWWManager::myUID());
}

std::vector<MainManager::UserData::Ptr> MainManager::UserData::ParserArray(const engine::JSONNode& node) {
    std::vector<Ptr> result;
    std::map<std::string, Ptr> made;
    for (const auto& [key, child] : node.Children()) {
        (void)key;
        const std::string uid = child["uid"].Value();
        if (uid.empty()) {
            continue;
        }
        // operator[] leaves a null pointer for a new uid, and the reference lets the code below
        // fill that slot. Uids 7, 9, 7 give two records; the third entry can only add its fbuid to
        // the first record.
        Ptr& record = made[uid];
        if (!record) {
            record = std::make_shared<UserData>(child);
            result.push_back(record);
        }
        if (child.HasKey("fbuid")) {
            record->FBuid = child["fbuid"].Value();
        }
    }
    return result;
}

void MainManager::UserData::UpdateMyUserDataAvatar() {
    if (WWWManager::myUID().empty() || !myUserInfo || !myUserInfo->isInited) {
        return;
    }
    // GetMyUserData may create the record here, in which case its constructor has already read the
    // same user info and this call repeats it.
    if (auto mine = GetMyUserData()) {
        mine->avatarData->InitParamsFromUserInfo(myUserInfo.get());
    }
}

bool MainManager::UserData::IsMyCoopMember(std::string_view uid) {
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    return coop && coop->HasMember(uid);
}

// Names and levels stay, but without a texture the quick path in SetUserDataToUI fails, so the
// next display looks for the picture again. Records outside the cache keep theirs.
void MainManager::UserData::UnloadAvatars() {
    for (auto& [uid, record] : s_cache) {
        (void)uid;
        record->m_DefaultAvatar.reset();
    }
}

// Assignment keeps the address of state and its members, so the class's references such as s_cache
// and recordRequest stay bound. A record that someone still holds lives on outside the emptied
// cache.
void MainManager::UserData::ResetStaticParams() { state = State{}; }

// Asks for https and a host equal to a listed one, ignoring case. A subdomain of a listed host
// does not match, and an empty list refuses every address.
bool MainManager::UserData::IsAllowedAvatarUrl(std::string_view url) {
    // libcurl's parser, the one the download itself goes through.
    CURLU* handle = curl_url();
    if (handle == nullptr) {
        return false;
    }
    std::string scheme;
    std::string host;
    // If parsing fails, scheme and host stay empty and the test below refuses the address.
    if (curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
            scheme = part;
            // curl_url_get hands over an allocated string that the caller must free, here after it
            // has been copied.
            curl_free(part);
        }
        part = nullptr;
        if (curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
            host = CoreHelpers::Lower(part);
            curl_free(part);
        }
    }
    curl_url_cleanup(handle);
    if (CoreHelpers::Lower(scheme) != "https" || host.empty()) {
        return false;
    }
    return std::any_of(avatarHostAllowList.begin(), avatarHostAllowList.end(),
                       [&](const std::string& allowed) { return CoreHelpers::Lower(allowed) == host; });
}

// --- the record ---------------------------------------------------------------------------

int MainManager::UserData::lvl() const {
    // The player's own level is read live from the profile, so m_Lvl does not matter here for the
    // own record.
    if (!m_UID.empty() && m_UID == WWWManager::myUID()) {
        return ProfileManager::level();
    }
    return m_Lvl;
}

void MainManager::UserData::SetLevel(int level) {
    // Values of 1 and below are ignored, so a 1 cannot replace a level already known.
    if (level > 1) {
        m_Lvl = level;
    }
}

// Missing rank points or level keep their present values, whereas needHelp is worked out afresh
// from this node alone.
void MainManager::UserData::UpdateFromNeighborsData(const engine::JSONNode& node) {
    if (node.IsNull()) {
        return;
    }
    ReadHelp(node);
    m_RankPoints = JSONUtilities::GetIntFromJson(node, "rank_points", m_RankPoints);
    if (m_UID != WWWManager::VIRTUAL_NEIGHBOR_UID && LevelPresent(node["level"])) {
        m_Lvl = node["level"].AsInt();
    }
    CoopHouseBehaviour::User::SetUserLevel(m_UID, m_Lvl);
}

std::optional<std::string> MainManager::UserData::GetAdventureFlag() const {
    // nullopt means that the settings are unknown, not that the player chose no flag.
    if (!m_UserInfo) {
        return std::nullopt;
    }
    return m_UserInfo->adventure_collections_selected_flag;
}

void MainManager::UserData::ShowName(engine::Text* text, const std::optional<std::string>& key) const {
    if (text == nullptr) {
        return;
    }
    // With a key the name is handed to GetText along with it; without one the bare name is shown.
    // Emoji are removed only from the shown text, and m_Username keeps them.
    const std::string shown = key ? LocalizationManager::GetText(*key, m_Username) : m_Username;
    TextUtil::SetText(text, TextUtil::RemoveEmoji(shown));
}

void MainManager::UserData::SetUserInfo(engine::Text* nameText, engine::RawImage* avatar, Callback callback,
                                        std::optional<std::string> nameKey) {
    SetUserDataToUI(nameText, avatar, nullptr, nullptr, std::move(callback), std::move(nameKey));
}

// Pass null for widgets the window does not have. The callback may run before this method returns,
// when everything is known, or later when the avatar arrives, so callers must be ready for both.
void MainManager::UserData::SetUserDataToUI(engine::Text* nameText, engine::RawImage* avatar,
                                            engine::GameObject* levelContainer, engine::Text* levelText,
                                            Callback callback, std::optional<std::string> nameKey) {
    // The tutorial neighbour is the client's own: after UnloadAvatars it
    // takes its icon again instead of asking the server for a record.
    if (m_UID == WWWManager::VIRTUAL_NEIGHBOR_UID) {
        if (m_Username.empty()) {
            m_Username = LocalizationManager::GetText("visitor_kevin");
            m_HasName = true;
        }
        if (!m_DefaultAvatar) {
            if (auto sprite = MainManager::LoadSpriteIcon("avatar_virtual_neighbor", true); sprite && sprite->texture) {
                m_DefaultAvatar = sprite->texture;
                m_AvatarUV = defaultUV;
            }
        }
    }
    const bool withLevel = levelContainer != nullptr || levelText != nullptr;
    // The level matters only to a caller that shows one. A record with a name, a picture and m_Lvl
    // 0 serves a name and avatar display at once, but a display with a level text has to wait.
    if (m_HasName && m_DefaultAvatar && (!withLevel || m_Lvl > 0)) {
        ShowName(nameText, nameKey);
        if (avatar != nullptr) {
            avatar->SetTexture(m_DefaultAvatar);
            avatar->SetUvRect(m_AvatarUV);
        }
        if (levelText != nullptr) {
            levelText->SetText(std::to_string(m_Lvl));
        }
        if (levelContainer != nullptr) {
            levelContainer->SetActive(true);
        }
        if (callback) {
            callback();
        }
        return;
    }
    // A widget shown twice while waiting is listed once. The lists hold engine::Ref, which is
    // tested before use, because a widget may be gone by the time the answer comes.
    auto addOnce = [](auto& list, auto* widget) {
        if (widget != nullptr && std::find(list.begin(), list.end(), widget) == list.end()) {
            list.emplace_back(widget);
        }
    };
    addOnce(goodAvatarList, avatar);
    addOnce(goodTextFieldList, nameText);
    addOnce(levelTextFieldList, levelText);
    addOnce(levelContainerList, levelContainer);
    if (nameText != nullptr && nameKey) {
        textFieldLocaleKeyDict[nameText] = *nameKey;
    }
    // Callbacks are not compared, so two displays of the same widgets run both of theirs.
    if (callback) {
        OnAvatarReceived.push_back(std::move(callback));
    }
    if (nameText != nullptr) {
        if (m_HasName) {
            ShowName(nameText, nameKey);
        } else {
            // Removes what the widget showed before, perhaps another player's name, until this one
            // is known.
            TextUtil::SetText(nameText, "");
        }
    }
    if (avatar != nullptr) {
        // The placeholder is what the player sees until the avatar comes:
        // a world without it is reported.
        if (auto placeholder = MainManager::LoadSpriteIcon("default_user_icon"); placeholder) {
            avatar->SetTexture(placeholder->texture);
        }
    }
    if (m_Lvl > 0) {
        if (levelText != nullptr) {
            TextUtil::SetText(levelText, std::to_string(m_Lvl));
        }
        if (levelContainer != nullptr) {
            levelContainer->SetActive(true);
        }
    }
    // A request is already out, and its answer will serve the widgets queued above.
    if (m_IsOnLoadInfo) {
        return;
    }
    // The settings are already held, so the server is not asked; the null node makes
    // LoadUserHandler work from m_UserInfo.
    if (m_UserInfo) {
        LoadUserHandler(nullptr);
        return;
    }
    if (!recordRequest) {
        engine::Log::Warning("Player records: no way to request ", m_UID);
        return;
    }
    // Set before the call because recordRequest may answer at once. Set afterwards, the flag would
    // undo the reset made by the answer and block every later request.
    m_IsOnLoadInfo = true;
    // The answer reaches the record only while someone still holds it.
    std::weak_ptr<UserData> weak = weak_from_this();
    recordRequest(m_UID, [weak](const engine::JSONNode& answer) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // After a failure the widgets and callbacks stay in their lists, to be served by a later
        // answer.
        if (!answer.IsObject()) {
            // The request failed: the next display asks again.
            self->m_IsOnLoadInfo = false;
            return;
        }
        self->LoadUserHandler(answer);
    });
}

// A callback queued along with these widgets stays queued and still runs. If the last waiting
// image is removed before the record arrives, LoadUserHandler loads no picture.
void MainManager::UserData::UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar) {
    // Null widgets are skipped.
    if (nameText != nullptr) {
        std::erase(goodTextFieldList, engine::Ref<engine::Text>(nameText));
    }
    if (avatar != nullptr) {
        std::erase(goodAvatarList, engine::Ref<engine::RawImage>(avatar));
    }
}

void MainManager::UserData::UnsetUserDataFromUI(engine::Text* nameText, engine::RawImage* avatar,
                                                engine::GameObject* levelContainer, engine::Text* levelText) {
    UnsetUserInfo(nameText, avatar);
    if (levelContainer != nullptr) {
        std::erase(levelContainerList, engine::Ref<engine::GameObject>(levelContainer));
    }
    if (levelText != nullptr) {
        std::erase(levelTextFieldList, engine::Ref<engine::Text>(levelText));
    }
}

void MainManager::UserData::SendInvite() {
    WWWManager::Singleton().SendInvite(m_UID);
    // The mark is set at once, without waiting for the server's answer.
    m_IsInvited = true;
}

// Texts and levels are served before the picture, so a name does not wait for a download.
void MainManager::UserData::LoadUserHandler(const engine::JSONNode& node) {
    if (node.IsObject()) {
        m_UserInfo = UserInfo(node);
        m_Lvl = JSONUtilities::GetIntFromJson(node, "level", m_Lvl);
        // The holder is given the stored copy, so m_UserInfo has to be assigned first.
        avatarData->InitParamsFromUserInfo(&*m_UserInfo);
    }
    // Cleared before the callbacks run, so that one of them can display this record again and
    // start a new request.
    m_IsOnLoadInfo = false;
    if (m_UserInfo) {
        m_Username = m_UserInfo->farm_name;
        m_HasName = true;
    }
    for (auto& text : goodTextFieldList) {
        if (text) {
            auto key = textFieldLocaleKeyDict.find(text.Get());
            ShowName(text.Get(), key == textFieldLocaleKeyDict.end() ? std::nullopt
                                                                      : std::optional<std::string>(key->second));
        }
    }
    goodTextFieldList.clear();
    // With the level still unknown, level texts and containers are left as they are, but their
    // lists are emptied all the same.
    if (m_Lvl > 0) {
        for (auto& text : levelTextFieldList) {
            if (text) {
                TextUtil::SetText(text.Get(), std::to_string(m_Lvl));
            }
        }
        for (auto& container : levelContainerList) {
            if (container) {
                container->SetActive(true);
            }
        }
    }
    levelTextFieldList.clear();
    levelContainerList.clear();
    // No image is waiting, so no picture is loaded and the callbacks run now; otherwise they wait
    // for OnLoadAvatarTexture.
    if (goodAvatarList.empty()) {
        // A callback may display this record again and push onto OnAvatarReceived, which could
        // invalidate the loop's iterators. The list is moved out first, and clear() settles the
        // moved-from vector's state.
        auto callbacks = std::move(OnAvatarReceived);
        OnAvatarReceived.clear();
        for (auto& callback : callbacks) {
            callback();
        }
        return;
    }
    // The load already running reads goodAvatarList at its end, so images added meanwhile are
    // filled too.
    if (m_IsWaitLoadAvatar) {
        return;
    }
    m_IsWaitLoadAvatar = true;
    StartAvatarLoad();
}

void MainManager::UserData::StartAvatarLoad() {
    // First the player's own choice; its holder reports back once.
    std::weak_ptr<UserData> weak = weak_from_this();
    // A record without a shared owner cannot be locked again in the callback, so the player's own
    // choice is skipped.
    if (weak.expired()) {
        LoadSocialPicture();
        return;
    }
    avatarData->LoadAvatar([weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // No texture means that the choice gave no picture, and the search goes on to the next
        // source.
        if (self->avatarData->currentAvatarTexture) {
            self->m_DefaultAvatar = self->avatarData->currentAvatarTexture;
            self->m_AvatarUV = self->avatarData->currentUV;
            self->OnLoadAvatarTexture();
            return;
        }
        self->LoadSocialPicture();
    });
}

// An empty address, a refused one and a failed download all go on to LoadBuiltInAvatar, so the
// waiting images and callbacks are still served.
void MainManager::UserData::LoadSocialPicture() {
    const std::string url = m_UserInfo ? m_UserInfo->ava_fb_url : std::string();
    if (url.empty()) {
        LoadBuiltInAvatar();
        return;
    }
    if (!IsAllowedAvatarUrl(url)) {
        engine::Log::Warning("Player records: picture address refused for ", m_UID);
        LoadBuiltInAvatar();
        return;
    }
    std::weak_ptr<UserData> weak = weak_from_this();
    if (weak.expired() || !pictureRequest) {
        LoadBuiltInAvatar();
        return;
    }
    pictureRequest(url, [weak](TexturePtr texture) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_IsWaitLoadAvatar = false;
        if (texture) {
            self->m_DefaultAvatar = std::move(texture);
            self->m_AvatarUV = defaultUV;
            self->OnLoadAvatarTexture();
        } else {
            self->LoadBuiltInAvatar();
        }
    });
}

void MainManager::UserData::LoadBuiltInAvatar() {
    m_IsWaitLoadAvatar = false;
    // The index becomes part of the sprite name: 3 asks for "avatar_3", and a record without
    // settings asks for "avatar_0".
    const int index = m_UserInfo ? m_UserInfo->ava_default_index : 0;
    auto routine = LoadBuiltInAvatarAsync(weak_from_this(), index);
    static_cast<void>(routine);
}

// Static and given a weak pointer because the record may be gone when the lookup resumes. Both
// parameters are passed by value, so they live in the coroutine's own frame across the co_await.
engine::Task<bool> MainManager::UserData::LoadBuiltInAvatarAsync(std::weak_ptr<UserData> weak, int index) {
    auto lookup = BaseAvatarData::LoadAtlasSpriteAsync("avatar_" + std::to_string(index));
    BaseAvatarData::SpritePtr sprite = co_await lookup;
    auto self = weak.lock();
    if (!self) {
        co_return false;
    }
    if (sprite) {
        // An atlas sprite covers only part of its texture, so its UV rectangle must go with it;
        // the fallback icon uses the whole texture.
        self->m_DefaultAvatar = sprite->texture;
        self->m_AvatarUV = BaseAvatarData::SpriteUV(*sprite);
    } else if (auto fallback = MainManager::LoadSpriteIcon(std::string(BaseAvatarData::DEFAULT_USER_ICON), true);
               fallback) {
        self->m_DefaultAvatar = fallback->texture;
        self->m_AvatarUV = defaultUV;
    }
    // Runs even when neither sprite was found; the images then get whatever m_DefaultAvatar holds,
    // and the callbacks are not left waiting.
    self->OnLoadAvatarTexture();
    co_return true;
}

// The common last step for each picture source. Images are filled before the callbacks run, so a
// callback finds the avatar in place.
void MainManager::UserData::OnLoadAvatarTexture() {
    m_IsWaitLoadAvatar = false;
    for (auto& image : goodAvatarList) {
        if (image) {
            image->SetTexture(m_DefaultAvatar);
            image->SetUvRect(m_AvatarUV);
        }
    }
    goodAvatarList.clear();
    auto callbacks = std::move(OnAvatarReceived);
    OnAvatarReceived.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

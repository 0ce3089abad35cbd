/*
 * Resolves which picture stands for a player, hands it to the waiting widgets and callbacks, and
 * keeps the class-wide table of locked options. LoadAvatar queues the waiters and starts
 * LoadAvatarTexture, at once or after the social download; OnLoadAvatarTexture then delivers the
 * result and empties both queues. AvatarChanged records a new choice and runs the same resolution
 * before telling its listeners. InitParams fills the table that both the resolution and GetList
 * read, so until the avatar list has loaded no locked option can be found.
 */
#include "src/features/social/ChoosenUserAvatarData.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/Bundle.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

ChoosenUserAvatarData::State ChoosenUserAvatarData::state;

// The social option is built from uid, not playerUid, which has been moved from by then. This
// relies on uid being declared before facebookAvatar in the class.
ChoosenUserAvatarData::ChoosenUserAvatarData(std::string playerUid)
    : uid(std::move(playerUid)),
      facebookAvatar(std::make_shared<FacebookAvatarData>(uid)),
      startAvatar(std::make_shared<StartAvatarData>()) {}

void ChoosenUserAvatarData::InitParamsFromUserInfo(const MainManager::UserInfo* info) {
    if (info == nullptr) {
        return;
    }
    facebookAvatar->UpdateParams(info->ava_fb_url);
    startAvatar->UpdateParams(info->ava_default_index);
    currentAvatarId = info->ava_id;
    // An empty ava_id counts as the social choice too, so a player who never chose gets isFb =
    // true.
    isFb = IsFacebookId(currentAvatarId);
    isInited = true;
}

void ChoosenUserAvatarData::UpdateFacebookParams() { facebookAvatar->CheckFBUrl(); }

void ChoosenUserAvatarData::LoadAvatar(Callback callback) { LoadAvatar(nullptr, std::move(callback)); }

// The waiters are queued before any loading starts, so they are in place however soon the
// resolution ends. When two calls overlap, the first resolution to finish serves the waiters of
// both, and the second finds the queues empty.
void ChoosenUserAvatarData::LoadAvatar(engine::RawImage* image, Callback callback) {
    if (callback) {
        OnAvatarReceived.push_back(std::move(callback));
    }
    BaseAvatarData::AddWaitingImage(waitingAvatarImageList, image);
    // The weak pointer lets the holder be destroyed during a download. The holder must be owned by
    // a shared_ptr, otherwise this pointer is empty and the resolution ends without delivering.
    std::weak_ptr<ChoosenUserAvatarData> weak = weak_from_this();
    if (isFb && facebookAvatar->IsFbUrlExist()) {
        // The resolution runs when the download ended or failed.
        facebookAvatar->LoadAvatar([weak] {
            auto routine = LoadAvatarTexture(weak);
            static_cast<void>(routine);
        });
        return;
    }
    auto routine = LoadAvatarTexture(weak);
    static_cast<void>(routine);
}

// A static coroutine that takes a weak pointer, so it never keeps the holder alive while
// suspended. It locks the pointer again after each wait and returns false if the holder is gone.
// The block below copies the ids it needs and lets go of its strong reference before the first
// co_await.
engine::Task<bool> ChoosenUserAvatarData::LoadAvatarTexture(std::weak_ptr<ChoosenUserAvatarData> weak) {
    TexturePtr picture;
    engine::Rect uvCandidate = defaultUV;
    std::string chosenId;
    std::string startId;
    bool startKnown = false;
    {
        auto self = weak.lock();
        if (!self) {
            co_return false;
        }
        self->currentAvatarTexture.reset();
        if (self->isFb) {
            self->currentAvatar = self->facebookAvatar;
            picture = self->facebookAvatar->fbAvatar;
            uvCandidate = self->facebookAvatar->uv;
        }
        if (picture) {
            // The downloaded picture is the one delivered.
            self->currentAvatarTexture = picture;
            self->currentUV = uvCandidate;
            self->OnLoadAvatarTexture();
            co_return true;
        }
        chosenId = self->currentAvatarId;
        startKnown = self->startAvatar->isInited;
        startId = self->startAvatar->id;
    }
    BaseAvatarData::SpritePtr sprite;
    auto tryLocked = [&](const std::string& optionId) -> LockedPtr {
        if (optionId.empty()) {
            return nullptr;
        }
        auto it = allInnerAvatars.find(optionId);
        return it == allInnerAvatars.end() ? nullptr : it->second;
    };
    // The chosen option first, then the start picture's option.
    const std::array<std::string, 2> candidates = {chosenId, startKnown ? startId : std::string()};
    // A candidate is skipped when its id is empty or not in the table, or when a sprite was
    // already found. If the chosen option yields no sprite, the start option is tried and replaces
    // both currentAvatar and the UV rectangle. If neither yields one, the default icon below is
    // used with startAvatar and defaultUV.
    for (const std::string& optionId : candidates) {
        LockedPtr option = sprite ? nullptr : tryLocked(optionId);
        if (!option) {
            continue;
        }
        auto lookup = option->GetAvatar();
        sprite = co_await lookup;
        auto self = weak.lock();
        if (!self) {
            co_return false;
        }
        self->currentAvatar = option;
        uvCandidate = option->uv;
    }
    auto self = weak.lock();
    if (!self) {
        co_return false;
    }
    if (!sprite) {
        sprite = MainManagerSprites::LoadSpriteIcon(std::string(BaseAvatarData::DEFAULT_USER_ICON));
        self->currentAvatar = self->startAvatar;
        uvCandidate = defaultUV;
    }
    self->currentAvatarTexture = sprite ? sprite->texture : nullptr;
    self->currentUV = uvCandidate;
    self->OnLoadAvatarTexture();
    co_return true;
}

// Without a texture the widgets are left as they are, but they still leave the queue and the
// callbacks still run, so a caller is told of a failed load too.
void ChoosenUserAvatarData::OnLoadAvatarTexture() {
    if (currentAvatarTexture) {
        for (auto& image : waitingAvatarImageList) {
            if (image) {
                image->SetTexture(currentAvatarTexture);
                image->SetUvRect(currentUV);
            }
        }
    }
    waitingAvatarImageList.clear();
    // The callbacks are moved out before they run, so one that calls LoadAvatar again joins a
    // fresh queue and does not disturb this loop.
    auto callbacks = std::move(OnAvatarReceived);
    OnAvatarReceived.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

void ChoosenUserAvatarData::AddAvatarChangedListener(Callback callback) {
    if (!callback || std::find(OnAvatarChanged.begin(), OnAvatarChanged.end(), callback) != OnAvatarChanged.end()) {
        return;
    }
    OnAvatarChanged.push_back(std::move(callback));
}

// The id is written to the own user info before SendUser is called, and isFb is set before the
// resolution because that branches on it. LoadAvatarTexture is started directly, so a social
// choice uses the picture facebookAvatar already holds and starts no download here.
void ChoosenUserAvatarData::AvatarChanged(const std::string& choosenId) {
    currentAvatarId = choosenId;
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->ava_id = choosenId;
    }
    WWWManager::Singleton().SendUser();
    if (auto mine = MainManager::UserData::GetMyUserData()) {
        mine->ResetAvatarTexture();
    }
    isFb = IsFacebookId(choosenId);
    auto routine = LoadAvatarTexture(weak_from_this());
    static_cast<void>(routine);
    // Looping over a copy lets a listener register another one without invalidating the iteration.
    const auto listeners = OnAvatarChanged;
    for (const auto& listener : listeners) {
        listener();
    }
}

std::vector<std::shared_ptr<BaseAvatarData>> ChoosenUserAvatarData::GetList() {
    const auto& info = MainManager::myUserInfo;
    if (!isInited && info && info->isInited) {
        InitParamsFromUserInfo(info.get());
    }
    // The resolution may still be running when this method returns, so currentAvatar can be null
    // for the caller.
    if (!currentAvatar) {
        LoadAvatar(Callback());
    }
    std::vector<std::shared_ptr<BaseAvatarData>> result;
    const auto& settings = MainManager::settings;
    if (settings && settings->facebook_active && settings->facebook_avatar_active) {
        result.push_back(facebookAvatar);
    }
    // Sorting a copy leaves the shared table in file order. The order is worked out on each call
    // because CanUse can change as the player progresses.
    std::vector<LockedPtr> locked = allInnerAvatarList;
    std::stable_sort(locked.begin(), locked.end(),
                     [](const LockedPtr& a, const LockedPtr& b) { return Sort(*a, *b) < 0; });
    result.insert(result.end(), locked.begin(), locked.end());
    return result;
}

// Usable options come first, then lock type, lock parameter, sortOrder and id decide in turn. A
// usable option with parameter 20 precedes a locked one with 5, but between two locked options of
// the same type 5 precedes 20. Ids are unique in the table, so two different entries never tie.
int ChoosenUserAvatarData::Sort(const LockedAvatarData& a, const LockedAvatarData& b) {
    if (&a == &b) {
        return 0;
    }
    const bool useA = a.CanUse();
    const bool useB = b.CanUse();
    if (useA != useB) {
        return useA ? -1 : 1;
    }
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (int c = order(static_cast<int>(a.lockType), static_cast<int>(b.lockType))) {
        return c;
    }
    if (int c = order(a.lockTypeParamInt, b.lockTypeParamInt)) {
        return c;
    }
    if (int c = order(a.sortOrder, b.sortOrder)) {
        return c;
    }
    return a.id.compare(b.id) < 0 ? -1 : (a.id == b.id ? 0 : 1);
}

void ChoosenUserAvatarData::LoadAvatarConfig() {
    auto load = MainManagerAssetLoaders::LoadTextAssetAsync(
        std::string(AVATAR_LIST_PATH), ".txt", MainManager::Bundle::assetPathPrefix,
        [](std::shared_ptr<const engine::TextAsset> asset) { OnLoadAvatarConfig(asset); },
        std::string(BaseAvatarData::ATLAS_BUNDLE));
    static_cast<void>(load);
}

// A missing asset or unreadable JSON leaves the table and the unlock level as they were.
void ChoosenUserAvatarData::OnLoadAvatarConfig(const std::shared_ptr<const engine::TextAsset>& asset) {
    if (!asset) {
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    if (root.IsNull()) {
        return;
    }
    InitParams(root);
}

void ChoosenUserAvatarData::InitParams(const engine::JSONNode& root) {
    // The present level is passed as the fallback. It is read before the list is checked, so a
    // root without a list array can still change the level.
    unlockLevel = JSONUtilities::GetIntFromJson(root, "unlock_level", unlockLevel);
    const engine::JSONNode list = root["list"];
    if (!list.IsArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Count(); ++i) {
        auto option = std::make_shared<LockedAvatarData>(list[i]);
        // Skipping known ids makes it possible to load the list again without doubling entries:
        // ids a, b, a add two options, and a second run adds none.
        if (option->id.empty() || allInnerAvatars.contains(option->id)) {
            continue;
        }
        // The map and the list share one object per option. The map comes first because the
        // push_back moves the pointer away.
        allInnerAvatars.emplace(option->id, option);
        allInnerAvatarList.push_back(std::move(option));
    }
}

// Assigns into the existing object, so the class's static references to its members stay valid.
void ChoosenUserAvatarData::ResetStaticParams() { state = State{}; }

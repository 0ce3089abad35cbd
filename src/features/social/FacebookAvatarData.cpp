#include "src/features/social/FacebookAvatarData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"

FacebookAvatarData::FacebookAvatarData(std::string ownerUid) : m_OwnerUid(std::move(ownerUid)) {
    id = "facebook";
    descriptionText = "AVATAR_FROM_FACEBOOK";
}

std::weak_ptr<FacebookAvatarData> FacebookAvatarData::Self() {
    return std::static_pointer_cast<FacebookAvatarData>(weak_from_this().lock());
}

void FacebookAvatarData::UpdateParams(const std::string& url) {
    if (url.empty()) {
        return;
    }
    fbUrl = url;
    isInited = true;
}

void FacebookAvatarData::CheckFBUrl() {
    // Another player's option keeps the URL of his own record: the own user
    // info's URL is the own player's picture, never his.
    if (m_OwnerUid.empty() || m_OwnerUid != WWWManager::myUID()) {
        return;
    }
    const auto& info = MainManager::myUserInfo;
    if (!info || info->ava_fb_url == fbUrl) {
        return;
    }
    fbAvatar.reset();
    fbUrl = info->ava_fb_url;
    isInited = !fbUrl.empty();
}

void FacebookAvatarData::LoadAvatarToUI(engine::RawImage* image, Callback callback) {
    if (callback) {
        mainCallback.push_back(std::move(callback));
    }
    BaseAvatarData::AddWaitingImage(waitingAvatarImageList, image);
    CheckFBUrl();
    if (fbAvatar || !IsFbUrlExist()) {
        auto routine = InvokeCallback(Self());
        static_cast<void>(routine);
        return;
    }
    if (loadingUrl != fbUrl) {
        loadingUrl = fbUrl;
        StartDownload(fbUrl);
    }
    // The download may have ended at once (a refused address); the default
    // picture then has no widget left to go to.
    auto routine = LoadDefaultSprite(Self());
    static_cast<void>(routine);
}

void FacebookAvatarData::StartDownload(const std::string& url) {
    std::weak_ptr<FacebookAvatarData> weak = Self();
    if (!MainManager::UserData::IsAllowedAvatarUrl(url) || !MainManager::UserData::pictureRequest) {
        engine::Log::Warning("Avatars: picture address refused for ", m_OwnerUid.empty() ? "a player" : m_OwnerUid);
        LoadFBTextureHandler(url, nullptr);
        return;
    }
    MainManager::UserData::pictureRequest(url, [weak, url](MainManager::UserData::TexturePtr texture) {
        if (auto self = weak.lock()) {
            self->LoadFBTextureHandler(url, std::move(texture));
        }
    });
}

void FacebookAvatarData::LoadFBTextureHandler(const std::string& url, TexturePtr texture) {
    // A download overtaken by one for a newer URL is dropped: the newer one
    // serves everyone waiting, and its picture is the one to keep.
    if (loadingUrl != url) {
        return;
    }
    if (texture) {
        fbAvatar = std::move(texture);
        loadedUrl = url;
    }
    auto routine = InvokeCallback(Self());
    static_cast<void>(routine);
}

engine::Task<bool> FacebookAvatarData::InvokeCallback(std::weak_ptr<FacebookAvatarData> weak) {
    TexturePtr picture;
    engine::Rect pictureUV = defaultUV;
    {
        auto self = weak.lock();
        if (!self) {
            co_return false;
        }
        if (self->fbAvatar) {
            picture = self->fbAvatar;
            self->uv = defaultUV;
            pictureUV = defaultUV;
        }
    }
    if (!picture) {
        auto lookup = LoadAtlasSpriteAsync(std::string(DEFAULT_FB_ICON));
        SpritePtr sprite = co_await lookup;
        auto self = weak.lock();
        if (!self) {
            co_return false;
        }
        if (sprite) {
            picture = sprite->texture;
            self->uv = SpriteUV(*sprite);
            pictureUV = self->uv;
        }
    }
    auto self = weak.lock();
    if (!self) {
        co_return false;
    }
    if (picture) {
        for (auto& image : self->waitingAvatarImageList) {
            if (image) {
                image->SetTexture(picture);
                image->SetUvRect(pictureUV);
            }
        }
    }
    self->waitingAvatarImageList.clear();
    // Taken out before they run: a callback that asks again starts a fresh
    // wait instead of being dropped with this one.
    auto callbacks = std::move(self->mainCallback);
    self->mainCallback.clear();
    self->loadingUrl.reset();
    for (const auto& callback : callbacks) {
        callback();
    }
    co_return true;
}

engine::Task<bool> FacebookAvatarData::LoadDefaultSprite(std::weak_ptr<FacebookAvatarData> weak) {
    auto lookup = LoadAtlasSpriteAsync(std::string(DEFAULT_FB_ICON));
    SpritePtr sprite = co_await lookup;
    auto self = weak.lock();
    if (!self || !sprite) {
        co_return false;
    }
    for (auto& image : self->waitingAvatarImageList) {
        if (image) {
            image->SetTexture(sprite->texture);
            image->SetUvRect(SpriteUV(*sprite));
        }
    }
    co_return true;
}

void FacebookAvatarData::UnloadAvatarFromUI(engine::RawImage* image, const Callback& callback) {
    if (callback) {
        auto it = std::find(mainCallback.rbegin(), mainCallback.rend(), callback);
        if (it != mainCallback.rend()) {
            mainCallback.erase(std::next(it).base());
        }
    }
    std::erase(waitingAvatarImageList, engine::Ref<engine::RawImage>(image));
}

void FacebookAvatarData::InvalidateAvatarUI(engine::RawImage* image, Callback callback) {
    // A URL the own user info changed counts as a change of picture.
    CheckFBUrl();
    if (loadedUrl != fbUrl) {
        LoadAvatarToUI(image, std::move(callback));
    }
}

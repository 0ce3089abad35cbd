#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/features/social/BaseAvatarData.h"

// A player's social-network profile picture, downloaded once from the URL his
// user info keeps. Widgets and callbacks that ask while the download runs
// wait for it and are all served by its one completion; until then they show
// the default social picture. Only https addresses on the allowed avatar
// hosts are fetched (the player records' own rule).
class FacebookAvatarData : public BaseAvatarData {
public:
    static constexpr std::string_view DEFAULT_FB_ICON = "default_fb_icon";

    // ownerUid: the player whose picture this is. Only the own player's
    // option follows the own user info's URL (CheckFBUrl).
    explicit FacebookAvatarData(std::string ownerUid = {});

    TexturePtr fbAvatar;
    std::string fbUrl;
    std::optional<std::string> loadingUrl;
    std::optional<std::string> loadedUrl;
    std::vector<Callback> mainCallback;
    std::vector<engine::Ref<engine::RawImage>> waitingAvatarImageList;

    const std::string& ownerUid() const { return m_OwnerUid; }

    // An empty URL changes nothing.
    void UpdateParams(const std::string& url);
    bool IsFbUrlExist() const { return isInited && !fbUrl.empty(); }
    // The own player's option takes a changed URL from the own user info and
    // forgets the picture of the old one.
    void CheckFBUrl();
    void LoadAvatar(Callback callback) { LoadAvatarToUI(nullptr, std::move(callback)); }
    // The end of the download of `url`: a texture, or null when it failed.
    void LoadFBTextureHandler(const std::string& url, TexturePtr texture);

    AvatarType GetAvatarType() const override { return AvatarType::Facebook; }
    void LoadAvatarToUI(engine::RawImage* image, Callback callback) override;
    // Takes out the last occurrence of the callback and every occurrence of the widget.
    void UnloadAvatarFromUI(engine::RawImage* image, const Callback& callback) override;
    // Loads again when the picture held is not the one of the current URL.
    void InvalidateAvatarUI(engine::RawImage* image, Callback callback) override;
    bool CanUse() const override { return fbAvatar != nullptr; }
    bool NeedLoadAvatar() const override { return !fbAvatar && IsFbUrlExist(); }

private:
    std::weak_ptr<FacebookAvatarData> Self();
    void StartDownload(const std::string& url);
    static engine::Task<bool> InvokeCallback(std::weak_ptr<FacebookAvatarData> self);
    static engine::Task<bool> LoadDefaultSprite(std::weak_ptr<FacebookAvatarData> self);

    std::string m_OwnerUid;
};

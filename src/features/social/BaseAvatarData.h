#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector.h"
#include "engine/ui/RawImage.h"

// One picture a player can choose as his avatar: it knows its id, puts its
// picture into an image widget, and tells whether the player may take it,
// whether the game can lead him to where it is earned, and how it is earned.
// Options are held by shared pointer: their loading routines reach them
// weakly and do nothing once the option is gone. Main thread only.
class BaseAvatarData : public std::enable_shared_from_this<BaseAvatarData> {
public:
    enum class AvatarType { None = 0, Start = 1, Facebook = 2, Locked = 3 };

    // A callback with an identity, so a waiting list can drop the very
    // callback it was given: copies are the same callback, two callbacks made
    // from separate functions never are.
    class Callback {
    public:
        Callback() = default;
        Callback(std::nullptr_t) {}
        template <typename F>
        requires std::is_invocable_v<F&> && (!std::is_same_v<std::decay_t<F>, Callback>)
        Callback(F&& fn) : fn_(std::make_shared<std::function<void()>>(std::forward<F>(fn))) {
            if (!*fn_) {
                fn_.reset();
            }
        }
        explicit operator bool() const { return fn_ != nullptr; }
        void operator()() const {
            if (fn_) {
                (*fn_)();
            }
        }
        friend bool operator==(const Callback& a, const Callback& b) { return a.fn_ == b.fn_; }

    private:
        std::shared_ptr<std::function<void()>> fn_;
    };

    using TexturePtr = std::shared_ptr<const engine::Texture>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // Every avatar picture lives in one atlas of one bundle.
    static constexpr std::string_view ATLAS_NAME = "avatar_icons";
    static constexpr std::string_view ATLAS_TYPE = "Avatars";
    static constexpr std::string_view ATLAS_BUNDLE = "avatar_icons";
    static constexpr std::string_view DEFAULT_USER_ICON = "default_user_icon";
    // The whole texture.
    static inline const engine::Rect defaultUV{0.f, 0.f, 1.f, 1.f};

    BaseAvatarData() = default;
    virtual ~BaseAvatarData() = default;
    BaseAvatarData(const BaseAvatarData&) = delete;
    BaseAvatarData& operator=(const BaseAvatarData&) = delete;

    bool isInited = false;
    std::string id;
    std::string descriptionText;
    std::optional<std::vector<std::string>> descriptionTextParams;
    bool isAvailableFromStart = false;
    engine::Rect uv = defaultUV;

    virtual AvatarType GetAvatarType() const { return AvatarType::None; }
    // Shows the picture in the widget once it is at hand, then calls the
    // callback; may finish in a later frame. The base does nothing.
    virtual void LoadAvatarToUI(engine::RawImage* image, Callback callback);
    virtual void UnloadAvatarFromUI(engine::RawImage* image, const Callback& callback);
    virtual void InvalidateAvatarUI(engine::RawImage* image, Callback callback);
    virtual bool CanUse() const { return false; }
    virtual bool CanShow() const { return false; }
    virtual bool StartShow() { return false; }
    // The localised text of descriptionText with its parameters (one empty
    // text when there are none).
    virtual std::string GetDescription() const;
    virtual bool NeedLoadAvatar() const { return false; }

    // A sprite of the avatar atlas, or null when the atlas lacks it (or the
    // name is empty). May finish in a later frame.
    static engine::Task<SpritePtr> LoadAtlasSpriteAsync(std::string spriteName);
    // The sprite's part of its texture.
    static engine::Rect SpriteUV(const engine::Sprite& sprite);
    // Adds a present widget to a list of widgets waiting for a picture,
    // at most once.
    static void AddWaitingImage(std::vector<engine::Ref<engine::RawImage>>& list, engine::RawImage* image);

protected:
    // The shared routine of the start and locked kinds: the atlas sprite, else
    // the default user icon with the whole texture, into the widget, then the
    // callback.
    static engine::Task<bool> LoadSpriteToUI(std::weak_ptr<BaseAvatarData> self, std::string spriteName,
                                             engine::Ref<engine::RawImage> image, Callback callback);
};

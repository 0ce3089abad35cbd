/*
 * Drives one gift balloon, from the template object to the tap that takes the gift. Awake gathers
 * the renderers, canvas, avatar slot and animator that the other methods work on, so it has to run
 * before Set and SetSortingOrder can have their effect. Set then places the balloon, stores its
 * gift, shows the sender's picture and starts the sway, which finishes later in a routine of its
 * own. CollectGift hands the take to the gift data, plays the effects and destroys the balloon.
 * Position, lookups and removal go through RootOf, because the component may sit on a child of the
 * placed object.
 */
#include "src/features/social/FriendGiftBehaviour.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/core/UserData.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr int kNameFontSize = 42;
// The animator's speed while a balloon's clip is run on to its own phase.
constexpr float kPhaseSpeed = 1000.f;
// Used only when the template's first renderer comes without a sprite of its own.
constexpr const char* kBalloonPicture = "friend_gift_balloon";
constexpr const char* kBalloonLayer = "Sky";
constexpr const char* kAvatarPlaceholder = "default_user_icon";
// The avatar sits on the balloon's heart, which fills the top of its picture:
// its width and the height of its centre as shares of the balloon picture.
constexpr float kAvatarWidthShare = 0.55f;
constexpr float kAvatarHeightShare = 0.74f;

// The balloon's placed root: the object the template was built as.
engine::GameObject& RootOf(engine::GameObject& carrier) {
    // Only a direct parent tagged "FriendGift" counts as the root; otherwise the component's own
    // object is taken for it.
    engine::GameObject* parent = carrier.parent();
    return parent != nullptr && parent->tag() == "FriendGift" ? *parent : carrier;
}

// The sway clip is loaded under this fixed name, so a different prefab name in the settings does
// not change where the clip comes from.
constexpr const char* kTemplateName = "FriendGiftMapObject";

// One clip, forwards or, while "reverseB" holds, backwards.
std::shared_ptr<engine::AnimatorController> SwayController() {
    using C = engine::AnimatorController;
    // Built once and shared by every balloon. StartSway compares pointers with this one instance
    // to see whether a balloon already has the sway controller, so a new controller per call would
    // break that test.
    static const std::shared_ptr<C> made = [] {
        auto controller = std::make_shared<C>();
        controller->AddParameter({"reverseB", C::ParameterType::Bool, 0, false})
            .AddClip(FriendGiftBehaviour::kSway, 1.0f, true);
        C::Layer& layer = controller->AddLayer("Base Layer");
        layer.defaultState = FriendGiftBehaviour::kSway;
        layer.states.push_back({FriendGiftBehaviour::kSway, FriendGiftBehaviour::kSway, 1.0f, {}});
        // Both states play the same clip and differ only in speed, 1 and -1, so one loaded clip
        // serves both directions.
        layer.states.push_back({FriendGiftBehaviour::kSwayReverse, FriendGiftBehaviour::kSway, -1.0f, {}});
        layer.transitions.push_back(
            {FriendGiftBehaviour::kSway, FriendGiftBehaviour::kSwayReverse, {{C::ConditionMode::If, "reverseB", 0}}, false, 1.0f});
        layer.transitions.push_back(
            {FriendGiftBehaviour::kSwayReverse, FriendGiftBehaviour::kSway, {{C::ConditionMode::IfNot, "reverseB", 0}}, false,
             1.0f});
        return controller;
    }();
    return made;
}

}  // namespace

const int FriendGiftBehaviour::animatorReverseB_ID = engine::Animator::StringToHash("reverseB");

void FriendGiftBehaviour::Awake() {
    engine::GameObject& root = RootOf(gameObject());
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Balloons float over the farm: above its objects and its locked
        // land's cover, ordered among themselves alone.
        renderer->SetSortingLayerName(kBalloonLayer);
        // The position in this list becomes the renderer's draw order within the balloon, see
        // SetSortingOrder. The front entry is also taken as the balloon's picture, whose size
        // ShowSenderAvatar measures.
        sortedGraphics.emplace_back(renderer);
    }
    sortedCanvas = root.GetComponentInChildren<engine::Canvas>(true);
    if (!sortedGraphics.empty() && sortedGraphics.front() && !sortedGraphics.front()->sprite()) {
        sortedGraphics.front()->SetSprite(MainManagerSprites::LoadSpriteOutmap(kBalloonPicture));
    }
    // A template without "Ava" leaves m_Ava empty, and ShowSenderAvatar then does nothing.
    if (engine::GameObject* ava = root.FindChild("Ava")) {
        m_Ava = ava->GetComponent<engine::SpriteRenderer>();
    }
    m_Animator = root.GetComponent<engine::Animator>();
}

// Takes a Ref and not a bare pointer because the balloon can be tapped away while the clip loads.
// The routine looks the balloon up again after the wait and ends quietly if it or its animator is
// gone.
engine::Routine FriendGiftBehaviour::StartSway(engine::Ref<FriendGiftBehaviour> self) {
    engine::Animator* animator = self ? self->m_Animator.Get() : nullptr;
    if (animator == nullptr) {
        co_return;
    }
    // The balloon's animator plays its sway only; the map objects' common
    // controller, put on by the map object, has no "reverseB".
    const auto* installed =
        dynamic_cast<const engine::AnimatorOverrideController*>(animator->runtimeAnimatorController().get());
    // A balloon that already has an override of the sway controller skips this block, so calling
    // Set again does not load the clip a second time.
    if (installed == nullptr || installed->runtimeAnimatorController() != SwayController()) {
        auto over = std::make_shared<engine::AnimatorOverrideController>(SwayController());
        animator->SetRuntimeAnimatorController(over);
        // The callback holds the slots and not the animator or the balloon, so a clip that arrives
        // after the balloon has gone is still written to valid memory.
        auto slots = over->slots();
        std::function<void(MainManagerAssetLoaders::AssetPtr<engine::AnimationClip>)> put =
            [slots](MainManagerAssetLoaders::AssetPtr<engine::AnimationClip> clip) {
                if (clip) {
                    (*slots)[kSway] = std::move(clip);
                }
            };
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(kTemplateName, kSway, put, std::string());
        (void)co_await load;
    }
    // Everything read before the wait may be stale, so the animator is fetched afresh. There is no
    // further wait below, which is why self can be used without another check at the end.
    animator = self ? self->m_Animator.Get() : nullptr;
    if (animator == nullptr) {
        co_return;
    }
    const int layer = animator->GetLayerIndex("Base Layer");
    if (layer < 0) {
        co_return;
    }
    // Into its first state, so the clip it plays is known.
    animator->Evaluate(0.f);
    const std::vector<engine::AnimatorClipInfo> playing = animator->GetCurrentAnimatorClipInfo(layer);
    // With no clip playing the length is 0 and the routine ends here, leaving phase and direction
    // unset.
    const float length = !playing.empty() && playing.front().clip ? playing.front().clip->length : 0.f;
    if (length <= 0.f) {
        co_return;
    }
    // A random share of the clip. With a clip of 2 seconds and a draw of 0.25, t is 0.5; the
    // evaluation below then gets 0.0005 seconds, which at speed 1000 advances the clip by those
    // 0.5 seconds.
    const float t = length * engine::Random::value();
    animator->SetBool(animatorReverseB_ID, engine::Random::value() > 0.5f);
    // t milliseconds at a thousandfold speed run t seconds of the clip. They
    // pass in one evaluation: a frame lasts longer than the wait, and at that
    // speed would carry the balloon far past its phase.
    animator->SetSpeed(kPhaseSpeed);
    animator->Evaluate(t / kPhaseSpeed);
    animator->SetSpeed(1.f);
    FriendGiftBehaviour* balloon = self.Get();
    engine::GameObject& root = RootOf(balloon->gameObject());
    auto* owner = root.GetComponent<BaseMapObjectBehaviour>();
    // A skeleton on the map object gets the same time, so that it starts in step with the sway.
    if (engine::SkeletonAnimation* skeleton = owner != nullptr ? owner->skeletonAnimation.Get() : nullptr) {
        skeleton->SetTrackTime(0, t);
    }
}

// The gift is stored before ShowSenderAvatar runs, since that method reads the sender from it.
void FriendGiftBehaviour::Set(float x, float y, float z, std::shared_ptr<FriendGiftReceiveData> gift) {
    engine::Transform::Of(RootOf(gameObject()))->SetPosition(engine::Vector3{x, y, z});
    m_Data = std::move(gift);
    ShowSenderAvatar();
    StartRoutine(StartSway(engine::Ref<FriendGiftBehaviour>(this)));
    // The sender's picture is requested only while the user has none. The call above has shown the
    // placeholder by then, and the callback runs the same method again to replace it.
    if (m_Data && m_Data->user && !m_Data->user->defaultAvatar()) {
        // The answer may come after the balloon has been removed, so the callback keeps a Ref and
        // checks it before use.
        const engine::Ref<FriendGiftBehaviour> self(this);
        m_Data->user->SetUserDataToUI(nullptr, nullptr, nullptr, nullptr, [self] {
            if (FriendGiftBehaviour* balloon = self.Get()) {
                balloon->ShowSenderAvatar();
            }
        });
    }
}

// Puts the sender's picture, or the placeholder, on the balloon, scaled and placed by the balloon
// sprite's own size. It can be called repeatedly; each call replaces the sprite shown. Without an
// avatar renderer, balloon sprite, gift or sender it changes nothing.
void FriendGiftBehaviour::ShowSenderAvatar() {
    engine::SpriteRenderer* ava = m_Ava.Get();
    const engine::SpriteRenderer* balloon = sortedGraphics.empty() ? nullptr : sortedGraphics.front().Get();
    if (ava == nullptr || balloon == nullptr || !balloon->sprite() || !m_Data || !m_Data->user) {
        return;
    }
    std::shared_ptr<const engine::Sprite> picture;
    if (const auto& texture = m_Data->user->defaultAvatar(); texture && texture->width > 0 && texture->height > 0) {
        const engine::Rect uv = m_Data->user->avatarUV();
        const auto w = static_cast<float>(texture->width);
        const auto h = static_cast<float>(texture->height);
        // The UV rectangle is in shares of the texture and the sprite wants pixels. For a 256 by
        // 128 texture, a UV of (0.5, 0, 0.5, 1) becomes the rectangle (128, 0, 128, 128).
        picture = std::make_shared<engine::Sprite>("friend_gift_avatar", texture,
                                                   engine::Rect{uv.x * w, uv.y * h, uv.width * w, uv.height * h});
    } else {
        picture = MainManagerSprites::LoadSpriteIcon(kAvatarPlaceholder);
    }
    // A width of 0 would give the sprite 0 pixels per unit below.
    if (!picture || picture->rect.width <= 0.f) {
        return;
    }
    const engine::Sprite& shape = *balloon->sprite();
    const float balloonWidth = shape.rect.width / shape.pixelsPerUnit;
    const float balloonHeight = shape.rect.height / shape.pixelsPerUnit;
    // The scale is set on a copy, because the picture itself is const and the icon may be in use
    // elsewhere.
    auto sized = std::make_shared<engine::Sprite>(*picture);
    // Fewer pixels per unit draw a sprite larger. A balloon 2 units wide leaves 1.1 units for the
    // avatar, so a picture 110 pixels wide gets 100 pixels per unit. Height follows in proportion.
    sized->pixelsPerUnit = picture->rect.width / (balloonWidth * kAvatarWidthShare);
    ava->SetSprite(std::move(sized));
    // Measured from the balloon's pivot, since the local position starts there. With a height of 3
    // units and a pivot at 0.5, the avatar's position is 3 × 0.24 = 0.72 units above it.
    const float above = balloonHeight * (kAvatarHeightShare - shape.pivot.y);
    engine::Transform::Of(ava->gameObject())->SetLocalPosition(engine::Vector3{0.f, above, 0.f});
}

void FriendGiftBehaviour::SetSortingOrder(int order) {
    const int n = static_cast<int>(sortedGraphics.size());
    // Each balloon gets a block of numbers as long as its own graphics. With three renderers and a
    // canvas, order 2 uses 8, 9 and 10 for the renderers and 11 for the canvas, and order 3 starts
    // at 12. Blocks stay apart only between balloons with the same number of graphics.
    const int step = n + (sortedCanvas ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        if (engine::SpriteRenderer* renderer = sortedGraphics[static_cast<std::size_t>(i)].Get()) {
            renderer->SetSortingOrder(order * step + i);
        }
    }
    if (engine::Canvas* canvas = sortedCanvas.Get()) {
        canvas->SetSortingOrder(order * step + n);
    }
}

void FriendGiftBehaviour::CollectGift() {
    // A balloon that was never bound carries no gift: there is nothing to take.
    if (IsDestroyed() || !m_Data) {
        return;
    }
    engine::GameObject& root = RootOf(gameObject());
    // A gift already marked as collected sends no request and shows no effects; its balloon is
    // just removed.
    if (m_Data && !m_Data->isCollected) {
        m_Data->CollectGift();
        // Position, icon and name are taken from the root while it still stands; Remove has to
        // come last.
        const engine::Vector3 at = engine::Transform::Of(root)->position();
        if (m_Data->giftItem) {
            MovingObjectBehaviour::DataList flight;
            flight.position = at;
            flight.items = {*m_Data->giftItem};
            flight.isQueue = false;
            flight.forceText = true;
            MapObjectsManager::AddMovingIcons(std::move(flight));
        }
        if (m_Data->user && !m_Data->user->username().empty()) {
            MapObjectsManager::InstateFlyingWithOffset(m_Data->user->username(), root, kNameFontSize, "");
        }
    }
    Remove();
}

// Destroys the root and not just this object, so the whole balloon goes even when the component
// sits on a child.
void FriendGiftBehaviour::Remove() { engine::Object::Destroy(&RootOf(gameObject())); }

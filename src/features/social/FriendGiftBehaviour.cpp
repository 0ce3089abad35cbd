#include "src/features/social/FriendGiftBehaviour.h"

#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/core/UserData.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr int kNameFontSize = 42;
constexpr const char* kBalloonPicture = "friend_gift_balloon";
constexpr const char* kAvatarPlaceholder = "default_user_icon";
// The avatar sits on the balloon's heart, which fills the top of its picture:
// its width and the height of its centre as shares of the balloon picture.
constexpr float kAvatarWidthShare = 0.55f;
constexpr float kAvatarHeightShare = 0.74f;

// The balloon's placed root: the object the template was built as.
engine::GameObject& RootOf(engine::GameObject& carrier) {
    engine::GameObject* parent = carrier.parent();
    return parent != nullptr && parent->tag() == "FriendGift" ? *parent : carrier;
}

}  // namespace

void FriendGiftBehaviour::Awake() {
    engine::GameObject& root = RootOf(gameObject());
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sortedGraphics.emplace_back(renderer);
    }
    sortedCanvas = root.GetComponentInChildren<engine::Canvas>(true);
    if (!sortedGraphics.empty() && sortedGraphics.front() && !sortedGraphics.front()->sprite()) {
        sortedGraphics.front()->SetSprite(MainManagerSprites::LoadSpriteOutmap(kBalloonPicture));
    }
    if (engine::GameObject* ava = root.FindChild("Ava")) {
        m_Ava = ava->GetComponent<engine::SpriteRenderer>();
    }
}

void FriendGiftBehaviour::Set(float x, float y, float z, std::shared_ptr<FriendGiftReceiveData> gift) {
    engine::Transform::Of(RootOf(gameObject()))->SetPosition(engine::Vector3{x, y, z});
    m_Data = std::move(gift);
    ShowSenderAvatar();
    if (m_Data && m_Data->user && !m_Data->user->defaultAvatar()) {
        const engine::Ref<FriendGiftBehaviour> self(this);
        m_Data->user->SetUserDataToUI(nullptr, nullptr, nullptr, nullptr, [self] {
            if (FriendGiftBehaviour* balloon = self.Get()) {
                balloon->ShowSenderAvatar();
            }
        });
    }
}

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
        picture = std::make_shared<engine::Sprite>("friend_gift_avatar", texture,
                                                   engine::Rect{uv.x * w, uv.y * h, uv.width * w, uv.height * h});
    } else {
        picture = MainManagerSprites::LoadSpriteIcon(kAvatarPlaceholder);
    }
    if (!picture || picture->rect.width <= 0.f) {
        return;
    }
    const engine::Sprite& shape = *balloon->sprite();
    const float balloonWidth = shape.rect.width / shape.pixelsPerUnit;
    const float balloonHeight = shape.rect.height / shape.pixelsPerUnit;
    auto sized = std::make_shared<engine::Sprite>(*picture);
    sized->pixelsPerUnit = picture->rect.width / (balloonWidth * kAvatarWidthShare);
    ava->SetSprite(std::move(sized));
    const float above = balloonHeight * (kAvatarHeightShare - shape.pivot.y);
    engine::Transform::Of(ava->gameObject())->SetLocalPosition(engine::Vector3{0.f, above, 0.f});
}

void FriendGiftBehaviour::SetSortingOrder(int order) {
    const int n = static_cast<int>(sortedGraphics.size());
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
    if (m_Data && !m_Data->isCollected) {
        m_Data->CollectGift();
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

void FriendGiftBehaviour::Remove() { engine::Object::Destroy(&RootOf(gameObject())); }

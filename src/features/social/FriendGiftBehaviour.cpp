#include "src/features/social/FriendGiftBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr int kNameFontSize = 42;
constexpr const char* kBalloonPicture = "friend_gift_balloon";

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
}

void FriendGiftBehaviour::Set(float x, float y, float z, std::shared_ptr<FriendGiftReceiveData> gift) {
    engine::Transform::Of(RootOf(gameObject()))->SetPosition(engine::Vector3{x, y, z});
    m_Data = std::move(gift);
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

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Canvas;
class SpriteRenderer;
}  // namespace engine

class FriendGiftReceiveData;

// A friend's gift floating over a tile beside the own farm: a tap takes it.
class FriendGiftBehaviour : public engine::Component {
public:
    // Moves the balloon to its place and binds it to its gift.
    void Set(float x, float y, float z, std::shared_ptr<FriendGiftReceiveData> gift);
    // Renderer i draws at order × (n + k) + i, a canvas after them (k = 1 with one).
    void SetSortingOrder(int order);
    // Takes the gift once: request, icon flight, the sender's name; the balloon goes.
    void CollectGift();
    void Remove();

    const std::shared_ptr<FriendGiftReceiveData>& data() const { return m_Data; }
    // The renderers in draw order, as the template lists them.
    std::vector<engine::Ref<engine::SpriteRenderer>> sortedGraphics;
    engine::Ref<engine::Canvas> sortedCanvas;
    // The sender's avatar on the balloon (the template's "Ava").
    engine::Ref<engine::SpriteRenderer> m_Ava;
    // The balloon's sway, when the template has an animator: "reverseB"
    // plays it backwards.
    engine::Ref<engine::Animator> m_Animator;
    static const int animatorReverseB_ID;
    // The sway's clip name, and the state that plays it backwards. Not
    // "idle": the map object would load that clip into a controller of its own.
    static constexpr const char* kSway = "sway";
    static constexpr const char* kSwayReverse = "sway_reverse";

    void Awake() override;

private:
    // Shows the sender's avatar, the placeholder until it has come.
    void ShowSenderAvatar();
    // Its clip in, each balloon sways from a phase and in a direction of its own.
    static engine::Routine StartSway(engine::Ref<FriendGiftBehaviour> self);

    std::shared_ptr<FriendGiftReceiveData> m_Data;
};

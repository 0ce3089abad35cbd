#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class MarketStandLeftUIBehaviour;
class RubyApproveBehaviour;

// One slot row of the stand window.
class MarketStandLeftElementUIBehaviour : public engine::Component {
public:
    // The virtual buyers: their avatar is the item icon of their name.
    static inline const std::vector<std::string> VIRTUAL_NEIGHBOR_UIDS{"Abby", "Kevin", "Maria", "Grace"};

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> m_UnlockText;
    engine::Ref<ItemCountElementUIBehaviour> placedItemCountElementUIBehaviour;
    engine::Ref<ItemCountElementUIBehaviour> priceItemCountElementUIBehaviour;
    engine::Ref<engine::GameObject> unlockGroup, soldGroup, promoMark, lockedMark;
    // The buyer's avatar: a player's picture, or a virtual buyer's icon.
    engine::Ref<engine::RawImage> m_Ava;
    engine::Ref<engine::Image> m_AvaIcon;
    engine::Ref<engine::Text> soldText;
    engine::Ref<engine::Button> m_MainButton;

    void Initialize(MarketStandLeftUIBehaviour& window, int slot);
    // Binds the row to its slot of the own stand.
    void OnVirtualNumberSet();
    void OnClick();
    void Unlock();

    int m_RealNumber = 0;
    int m_Rubies = 0;
    bool m_IsLocked = false;
    bool m_IsSoldOut = false;
    bool isOnClick = false;
    // No goods shown.
    bool isEmpty() const { return m_IsEmpty; }
    // The buyer whose avatar the sold group shows; empty while unsold.
    const std::string& buyerUid() const { return m_BuyerUid; }

private:
    engine::Ref<MarketStandLeftUIBehaviour> m_Window;
    std::vector<engine::Subscription> m_Subscriptions;
    bool m_IsEmpty = true;
    std::string m_BuyerUid;
};

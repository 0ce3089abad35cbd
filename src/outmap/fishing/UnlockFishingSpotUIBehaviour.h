#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class FishingSpotBehaviour;
class ItemProgressElementUIBehaviour;

// The unlock window of a locked fishing spot: the items the spot needs, the
// missing ones for sale for rubies row by row, and the unlock button, which
// takes the items and calls back when all are held and otherwise hands over
// to the window that buys what is missing, coming back here afterwards.
class UnlockFishingSpotUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    using UnlockAction = std::function<void(bool bought)>;

    // Item rows of the built-in look.
    static constexpr int kElementCount = 3;

    // The component on the registry's window, or null.
    static UnlockFishingSpotUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Fills the window for the spot; the caller shows it.
    void Set(FishingSpotBehaviour& spotData, UnlockAction onUnlock);
    // The rubies of what the rows miss, shown, and the unlock button's look.
    void OnCheckItems();
    void UpdateCompleteButton();
    // A row could not buy (rubies short, the bank opened): the window gives way.
    void OnTryToBuyItems(const std::string& price);
    // The unlock button's action.
    void Unlock();

    // The rubies the rows' missing items cost together, in 64 bits and held
    // within m_RubyCount's range.
    std::int32_t RowsRubies(bool onlyRowsWithItems) const;

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> unlockButtonText;
    engine::Ref<engine::Text> rubyText;
    engine::Ref<engine::Image> rubyImage;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<BaseUIBehaviour> baseUI;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<engine::RectTransform> m_MainRectTransform;
    engine::Ref<engine::RectTransform> m_PanelRectTransform;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_Elements;
    std::int32_t m_RubyCount = 0;
    engine::Ref<FishingSpotBehaviour> m_Spot;
    std::vector<MainManager::Item> m_Items;
    UnlockAction OnUnlock;
    bool isActive = false;

private:
    void BuildLook(BaseUIBehaviour& window);
    void Close();

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

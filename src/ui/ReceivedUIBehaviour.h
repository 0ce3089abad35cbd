#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The window that tells the player what was received: a header, a
// description, a button, a row of item elements and an optional picture.
// It credits nothing (the caller has already added the items); when the
// player closes it, each shown item's icon flies from its element to the
// item's place in the HUD and the window closes shortly after. The registry
// holds two: rewardUI, queued like any window (it may offer the rate-us
// window after it), and exchangeUI, shown and hidden at once.
class ReceivedUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // The start-up preparation is undone this long after it, unless filled meanwhile.
    static constexpr float kHideAfterInitDelay = 3.0f;
    // After a close: the reward window that may offer the rate-us window,
    // and every other window.
    static constexpr float kRateTheGameDelay = 1.0f;
    static constexpr float kHideDelay = 0.7f;
    static constexpr float kFlightSpreadSize = 100.0f;

    engine::Ref<BaseUIBehaviour> baseUI;
    // The item elements under the window, inactive ones included, in scene order.
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> buttonText;
    bool isNeedHideAfterInit = false;
    // The closing sequence has started.
    bool isOnHide = false;
    RateTheGameUIBehaviour::TriggerType triggerType = RateTheGameUIBehaviour::TriggerType::None;
    std::function<void()> OnBack;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Fills the window and shows it. `rawImage` may be null; `plusses` asks
    // the elements to show their counts with a plus sign.
    void Set(const std::vector<MainManager::Item>& items, const std::string& header, const std::string& description,
             const std::string& button, const engine::RawImage* rawImage, bool plusses, std::function<void()> OnBack,
             RateTheGameUIBehaviour::TriggerType trigger);
    // The back button: flies the items and closes the window.
    void OnBackPressed();

    // The item each element was given (none for an element left empty), in
    // element order.
    const std::vector<std::optional<MainManager::Item>>& elementItems() const { return m_ElementItems; }

    // Elements the built-in look lays out in its row.
    static constexpr int kLookElements = 6;

private:
    void BuildLook(BaseUIBehaviour& window);
    void GiveElement(std::size_t index, const std::optional<MainManager::Item>& item);
    bool IsRegistryWindow(bool exchange) const;

    std::vector<std::optional<MainManager::Item>> m_ElementItems;
    bool m_Plusses = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/bank/BankManager.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class DelayedPaymentCompletePrefabUI;

namespace Adventures::UIComponents {

// The island's purchase-complete window: the same body as the farm's
// ("DelayedPaymentCompletePrefabUI"), created under its panel the first time
// and kept. It waits for the island to be free for it, shows, lets the body
// fly the items to the island's HUD and on closing asks the queue for the
// next one.
class AdventureUIDelayedPaymentComplete : public engine::Component {
public:
    static constexpr const char* kTemplate = "DelayedPaymentCompletePrefabUI";

    // The window under the island's interface root, inactive until used.
    static AdventureUIDelayedPaymentComplete* Build(engine::GameObject& uiRoot);

    void AddWindowToQueue(std::shared_ptr<BankManager::SavedPaymentOrderData> record);
    void Close();
    bool isActive() const;

    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<DelayedPaymentCompletePrefabUI> body;
    bool isPrefabInitInProgress = false;
    std::shared_ptr<BankManager::SavedPaymentOrderData> windowData;

    // The island is free for this window: up, this window closed, window
    // changes unlocked, no scripted sequence, no other island window open
    // (the bomb's panel aside: the bomb is put away when this one opens).
    bool IslandFreeForDelivery() const;

private:
    static engine::Routine LoadBody(engine::Ref<AdventureUIDelayedPaymentComplete> self);
    static engine::Routine ShowWhenReady(engine::Ref<AdventureUIDelayedPaymentComplete> self,
                                         std::shared_ptr<BankManager::SavedPaymentOrderData> record);
};

}  // namespace Adventures::UIComponents

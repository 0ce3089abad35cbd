#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The window after a silo or barn upgrade was sent: the old and the new
// capacity (with the storage perk, rounded down) and an OK button.
//
// Its action runs once whichever way the window goes: by OK, by its back
// button, by the curtain or by another window closing it. The upgrade was
// taken and sent before the window showed, so leaving it any way must not
// leave the building a level behind what the server holds.
class StorageUpgradeCompleteUIBehaviour : public engine::Component,
                                          public BaseUIBehaviour::IPreInitialize,
                                          public BaseUIBehaviour::IInitialize {
public:
    // `storageNameId` is "storage_silo" or "storage_barn".
    void Set(const std::string& storageNameId, int oldCapacity, int newCapacity, std::function<void()> OnOk);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<engine::Text> headerText, descriptionText, oldCapacityText, newCapacityText, m_OkButtonText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::function<void()> OnOk;

    // What the window was last given, as given.
    std::string storageNameId;
    int oldCapacity = 0;
    int newCapacity = 0;

private:
    void BuildLook(BaseUIBehaviour& window);
    // Runs the action if it has not run yet.
    void Settle();

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "src/bank/BankManager.h"
#include "src/ui/BaseWindowUIBehaviour.h"

class DelayedPaymentCompletePrefabUI;

// The farm's purchase-complete window (UIManager::delayedPaymentCompleteUI).
// Its body is the template "DelayedPaymentCompletePrefabUI", loaded once and
// kept. The queue hands it one record at a time; it waits for a free moment
// on the farm, shows itself directly (outside the window queues), lets the
// body fly the items and on closing asks the queue for the next record.
class DelayedPaymentCompleteUIBehaviour : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kTemplate = "DelayedPaymentCompletePrefabUI";

    DelayedPaymentCompleteUIBehaviour() { prefabName = kTemplate; }

    // The registry's window, or null.
    static DelayedPaymentCompleteUIBehaviour* Current();

    void Initialize(BaseUIBehaviour& window) override;
    // The body's close is this window's CloseWindow.
    BaseWindowPrefabUIBehaviour::InitData GetPrefabInitData() override;
    // Waits for the moment on the farm's root object, then Set.
    void AddWindowToQueue(std::shared_ptr<BankManager::SavedPaymentOrderData> record);
    // Shows the record's window; when a tutorial runs or the daily bonus is
    // not ready, the record goes back to waiting for the moment.
    void Set(std::shared_ptr<BankManager::SavedPaymentOrderData> record, bool ignoreOpenWindow);
    void OnStartShow() override {}
    void OnEndShow() override;
    void OnEndHide() override;
    void CloseWindow();
    void Hide() { CloseWindow(); }

    DelayedPaymentCompletePrefabUI* body() const;
    bool isPrefabsInited() const { return body() != nullptr; }

    // Every condition of the farm's free moment but the body's: no object
    // being placed and no visit among them.
    static bool IsFarmFree();

    std::shared_ptr<BankManager::SavedPaymentOrderData> windowData;

private:
    static engine::Routine WaitForMoment(engine::Ref<DelayedPaymentCompleteUIBehaviour> self,
                                         std::shared_ptr<BankManager::SavedPaymentOrderData> record);
};

#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Subscription.h"

#include "engine/core/GameObject.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"

namespace testsupport {

// The farm's bank window opened: shown by its queue, or waiting in it.
inline bool BankWindowOpened() {
    UIManager* ui = UIManager::Singleton();
    BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr;
    if (bank == nullptr) {
        return false;
    }
    const std::string& name = bank->gameObject().name();
    if (ui->currentShowingBaseUIName() == name) {
        return true;
    }
    const UIQueEntity* que = ui->GetUIQue(UIManager::GetTypeName(name));
    if (que == nullptr) {
        return false;
    }
    for (const UIManager::Elem& elem : que->openQue) {
        if (elem.name_id == name) {
            return true;
        }
    }
    return false;
}

// The bank's window object, or null.
inline BaseUIBehaviour* BankWindow() {
    UIManager* ui = UIManager::Singleton();
    BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr;
    return bank != nullptr ? bank->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
}

// Frames until the bank window opened (it may have at once), bounded.
inline bool WaitForBankWindow(FrameHarness& harness, int maxFrames = 600) {
    return BankWindowOpened() ||
           StandInClient::StepUntil(harness, [] { return BankWindowOpened(); }, maxFrames);
}

// The bank window, once it is up, closed again: false when there is none,
// it never came up or it did not go within the bound.
inline bool CloseBankWindow(FrameHarness& harness, int maxFrames = 3000) {
    BaseUIBehaviour* window = BankWindow();
    if (window == nullptr ||
        !StandInClient::StepUntil(harness, [&] { return window->isActive(); }, maxFrames)) {
        return false;
    }
    window->Hide();
    return StandInClient::StepUntil(harness, [&] { return !window->isActive(); }, maxFrames);
}

// A press that spends rubies, and the second press when the first only armed
// the ruby confirmation. `press` presses the control (returning whether it
// was pressed, or nothing); false when a press was not taken.
template <typename Press>
bool PressThroughRubyApprove(const RubyApproveBehaviour* approve, Press&& press) {
    const auto once = [&] {
        if constexpr (std::is_void_v<decltype(press())>) {
            press();
            return true;
        } else {
            return static_cast<bool>(press());
        }
    };
    if (!once()) {
        return false;
    }
    return approve == nullptr || !approve->isSecondClick() || once();
}

// Counts the requests to show the bank window as the window system takes
// them: each time a window is asked for and the bank is the one it queued
// last (or shows at once). Made once the farm is open.
class BankOpenings {
public:
    BankOpenings() {
        if (UIManager* ui = UIManager::Singleton()) {
            subscription_ = ui->OnShow.Subscribe([this] {
                if (JustAsked()) {
                    ++count_;
                }
            });
        }
    }
    std::size_t count() const { return count_; }

private:
    static bool JustAsked() {
        UIManager* ui = UIManager::Singleton();
        BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr;
        if (bank == nullptr) {
            return false;
        }
        const std::string& name = bank->gameObject().name();
        const UIQueEntity* que = ui->GetUIQue(UIManager::GetTypeName(name));
        if (que != nullptr && !que->openQue.empty()) {
            return que->openQue.back().name_id == name;
        }
        return ui->currentShowingBaseUIName() == name;
    }

    std::size_t count_ = 0;
    engine::Subscription subscription_;
};

}  // namespace testsupport

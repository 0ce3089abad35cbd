#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Subscription.h"

#include "engine/core/GameObject.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"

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

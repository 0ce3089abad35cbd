#include "src/bank/RubyApproveBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/NotInClient.h"

void RubyApproveBehaviour::BindCreateFlyingText() {
    NotInClient::Reached("RubyApproveBehaviour::BindCreateFlyingText");
}

void RubyApproveBehaviour::Initialize(std::function<void()> onSecond, std::function<bool()> skip,
                                      std::function<void()> onFirst) {
    onSecondClick = std::move(onSecond);
    skipTest = std::move(skip);
    onFirstClick = std::move(onFirst);
    SetApproving(false);
    if (engine::Button* control = button.Get()) {
        const engine::Ref<RubyApproveBehaviour> self(this);
        m_Click = control->onClick().Subscribe([self] {
            if (RubyApproveBehaviour* approve = self.Get()) {
                approve->OnClick();
            }
        });
    }
}

void RubyApproveBehaviour::OnClick() {
    // Copied: the action may wire the button again.
    const std::function<void()> act = onSecondClick;
    if ((skipTest && skipTest()) || m_Approving) {
        SetApproving(false);
        if (act) {
            act();
        }
        return;
    }
    SetApproving(true);
    if (onFirstClick) {
        onFirstClick();
    }
}

void RubyApproveBehaviour::ResetState() { SetApproving(false); }

void RubyApproveBehaviour::OnDisable() { SetApproving(false); }

void RubyApproveBehaviour::SetApproving(bool value) {
    m_Approving = value;
    if (engine::GameObject* look = approveObject.Get()) {
        look->SetActive(value);
    }
}

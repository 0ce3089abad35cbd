#include "src/bank/RubyApproveBehaviour.h"

#include <utility>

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
    m_Approving = false;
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
        m_Approving = false;
        if (act) {
            act();
        }
        return;
    }
    m_Approving = true;
    if (onFirstClick) {
        onFirstClick();
    }
}

void RubyApproveBehaviour::ResetState() { m_Approving = false; }

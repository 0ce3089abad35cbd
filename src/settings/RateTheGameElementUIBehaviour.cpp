/*
 * Stores a star's place and callback, and connects its button on the first call that finds one.
 */
#include "src/settings/RateTheGameElementUIBehaviour.h"

#include <utility>

#include "engine/ui/Button.h"

void RateTheGameElementUIBehaviour::Set(int index_, std::function<void(int)> callback) {
    index = index_;
    OnClick = std::move(callback);
    engine::Button* control = button.Get();
    // The handler reads index and OnClick at the tap, so a repeated Set needs no new subscription.
    if (control == nullptr || m_Click.IsConnected()) {
        return;
    }
    const engine::Ref<RateTheGameElementUIBehaviour> self(this);
    m_Click = control->onClick().Subscribe([self] {
        RateTheGameElementUIBehaviour* star = self.Get();
        if (star != nullptr && star->OnClick) {
            star->OnClick(star->index);
        }
    });
}

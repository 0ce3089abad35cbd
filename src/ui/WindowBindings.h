#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

// What a window's buttons and its show and hide moments do, for the windows
// that wire them in code: each handler holds the window weakly, so a click
// that comes after the window is gone does nothing.
class WindowBindings {
public:
    // The event reaches the window's method while the window lives.
    template <class Window>
    [[nodiscard]] static engine::Subscription Calls(engine::Event<>& event, engine::Ref<Window> self,
                                                    void (Window::*method)()) {
        return event.Subscribe([self, method]() {
            if (self) {
                (self.Get()->*method)();
            }
        });
    }

    // The event runs the window's action, then closes the window unless the
    // action took it away. The action is copied first: it may replace itself.
    template <class Window>
    [[nodiscard]] static engine::Subscription RunsThenHides(engine::Event<>& event, engine::Ref<Window> self,
                                                            std::function<void()> Window::*action) {
        return event.Subscribe([self, action]() {
            if (!self) {
                return;
            }
            if (std::function<void()> run = self.Get()->*action) {
                run();
            }
            if (self) {
                self->Hide();
            }
        });
    }
};

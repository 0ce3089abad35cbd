#pragma once

#include "engine/core/Component.h"

namespace Adventures {

// The window base of the adventure scene (adventure UI); answers neutrally
// until that subsystem is built.
class AdventureUIBaseWindow : public engine::Component {
public:
    // What a window is shown with: empty here; every window's own record
    // derives from it, so the farm's windows and the adventure's share one type.
    struct WindowData {
        virtual ~WindowData() = default;
    };

    static void BindUICanvas();

    void Initialize();
    // Shows the window with no parameters.
    void SetAndShow();
    void Close();
    void SetInteractable(bool value);
    // Whether the window's object is active.
    bool isActive() const;
};

}  // namespace Adventures
